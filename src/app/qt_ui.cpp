/*
 * QtUi answers the game's questions with Qt windows and passes its notifications on to hooks. Each
 * question opens a fresh InpBox or SelectBox inside a Once guard, runs it to an answer and deletes
 * it on return. Once Leaving() is true, each question returns its cancel answer without opening a
 * window. The notification methods only call the matching std::function when one is set. Messages,
 * place changes, battle starts and non-empty chest labels are also copied to the transcript hook.
 * Owner() finds a parent only after SetWindows has been called; until then dialogs open with no
 * owner.
 */
#include "app/qt_ui.h"

#include <QtGlobal>
#include <algorithm>

#include "app/inp_box.h"
#include "app/select_box.h"
#include "core/data_files.h"
#include "core/game.h"

namespace qz {
namespace {

// During a battle the dialog sits 500 twips below the main window's top edge.
constexpr int kBattleDialogTop = 500 / 15;

// The windows are deleted when the question is answered. Should their owner go
// first, it takes them along and the guard forgets them.
template <class Window>
class Once {
 public:
  // The guard holds a QPointer, so if the owner deletes the window first, window_ reads as null.
  explicit Once(Window* window) : window_(window) {}
  // Deleting a null pointer does nothing, so a window its owner already deleted is not freed
  // twice.
  ~Once() { delete window_.data(); }
  Once(const Once&) = delete;
  Once& operator=(const Once&) = delete;
  Window* operator->() const { return window_.data(); }

 private:
  QPointer<Window> window_;
};

}  // namespace

const char* PlaceName(Place place) {
  switch (place) {
    case Place::kTitle:
      return "title";
    case Place::kCastle:
      return "castle";
    case Place::kEdgeOfTown:
      return "edge of town";
    case Place::kTavern:
      return "tavern";
    case Place::kInn:
      return "inn";
    case Place::kShop:
      return "shop";
    case Place::kTemple:
      return "temple";
    case Place::kRanking:
      return "ranking";
    case Place::kTraining:
      return "training grounds";
    case Place::kMaze:
      return "maze";
    case Place::kBattle:
      return "battle";
    case Place::kChest:
      return "chest";
    case Place::kResident:
      return "resident";
  }
  // Reached only for a value that matches none of the enumerators above.
  return "unknown";
}

QtUi::QtUi(Game& game) : game_(game) {
  // The default Ctrl hook saves the game; a failed Status is logged through qWarning and play goes
  // on.
  saveGame = [this] {
    const Status saved = SaveGame(game_);
    if (!saved) qWarning("%s", saved.error().c_str());
  };
}

void QtUi::SetWindows(QWidget* mainWindow, QWidget* statusWindow) {
  mainWindow_ = mainWindow;
  statusWindow_ = statusWindow;
}

QWidget* QtUi::Owner() const {
  // The status window wins when both are visible; a window that has been destroyed reads as null
  // through its QPointer and is skipped.
  if (statusWindow_ && statusWindow_->isVisible()) return statusWindow_;
  if (mainWindow_ && mainWindow_->isVisible()) return mainWindow_;
  return nullptr;
}

void QtUi::Transcribe(const std::string& line) const {
  if (transcript) transcript(line);
}

std::string QtUi::ShowInpBox(const std::string& title, const std::string& message, int16_t mode,
                             const std::string& defaultText) {
  // Text questions get an empty string and every other mode gets "0".
  if (Leaving()) return mode == kInpModeText ? "" : "0";
  // A title "Inn" with the message "Rest?" is transcribed as "Inn\nRest?"; with an empty title
  // only the message is sent.
  Transcribe(title.empty() ? message : title + "\n" + message);
  const bool battle = game_.Battle.OnScreen();
  Once<InpBox> box(new InpBox(battle, battle ? nullptr : Owner()));
  box->onSave = [this] {
    if (saveGame) saveGame();
  };
  box->onPoll = [this] {
    if (pollMusic) pollMusic();
  };
  if (battle && mainWindow_) {
    const QRect main = mainWindow_->frameGeometry();
    // The box is centred on the main window and sits 33 pixels (500 / 15 in integer division)
    // below its top; a main window at left 100 and 800 wide with a 400-wide box puts it at x = 100
    // + 400 - 200 = 300.
    box->move(main.left() + main.width() / 2 - box->width() / 2, main.top() + kBattleDialogTop);
  }
  // dialogResult_ is passed to Run, and DialogResult() reads it afterwards.
  return box->Run(title, message, mode, defaultText, dialogResult_);
}

int16_t QtUi::SelectCharacter(int16_t mode, const std::string& caption) {
  if (Leaving()) return -1;
  Once<SelectBox> box(new SelectBox(game_, Owner()));
  box->PrepareCharacters(mode, caption);
  const int32_t slot = box->Run();
  // Any slot outside 0..kMaxRoster becomes -1, the same answer as a cancel.
  return slot >= 0 && slot <= kMaxRoster ? static_cast<int16_t>(slot) : int16_t{-1};
}

int QtUi::ChooseFromList(const std::vector<std::string>& lines) {
  if (Leaving()) return -1;
  std::vector<std::pair<std::string, int32_t>> choices;
  // lines[0] is the caption and each later line gets its own index as its value: {"Pick", "A",
  // "B"} gives ("A", 1) and ("B", 2).
  for (size_t i = 1; i < lines.size(); ++i) {
    choices.emplace_back(lines[i], static_cast<int32_t>(i));
  }
  Once<SelectBox> box(new SelectBox(game_, Owner()));
  // An empty vector gives an empty caption and no choices.
  box->PrepareLines(lines.empty() ? std::string() : lines.front(), choices);
  return box->Run();
}

int QtUi::ChooseFromPairs(const std::vector<std::string>& texts, const std::vector<int>& values,
                          const std::string& caption) {
  if (Leaving()) return -1;
  std::vector<std::pair<std::string, int32_t>> choices;
  // Entries past the shorter vector's end are ignored, and an empty text drops its value as well.
  const size_t count = std::min(texts.size(), values.size());
  for (size_t i = 0; i < count; ++i) {
    if (!texts[i].empty()) choices.emplace_back(texts[i], values[i]);
  }
  Once<SelectBox> box(new SelectBox(game_, Owner()));
  box->PrepareLines(caption, choices);
  return box->Run();
}

int16_t QtUi::ChooseItem(int16_t rosterSlot) {
  if (Leaving()) return -1;
  // The item chooser has no owner, and when PrepareItems fails it returns -1 without showing
  // anything.
  Once<SelectBox> box(new SelectBox(game_, nullptr));
  if (!box->PrepareItems(rosterSlot)) return -1;
  const int32_t slot = box->Run();
  // Item slots count from 1, so only 1..kItemSlots pass through.
  return slot >= 1 && slot <= kItemSlots ? static_cast<int16_t>(slot) : int16_t{-1};
}

void QtUi::RefreshPartyPanel() {
  if (onRefreshPartyPanel) onRefreshPartyPanel();
}

void QtUi::DrawView() {
  if (onDrawView) onDrawView();
}

void QtUi::PlaceChanged(Place place) {
  // Place::kEdgeOfTown is transcribed as "[place: edge of town]".
  Transcribe(std::string("[place: ") + PlaceName(place) + "]");
  if (onPlaceChanged) onPlaceChanged(place);
}

void QtUi::PlayScene(int16_t scene) {
  if (onPlayScene) onPlayScene(scene);
}

void QtUi::StartEndingCaption() {
  if (onEndingCaption) onEndingCaption();
}

void QtUi::BattleStarted(int16_t encounter) {
  Transcribe("[battle: " + std::to_string(encounter) + "]");
}

// ---- Monster special actions and chests ----

void QtUi::SetBackground(int32_t colour) {
  if (onBackground) onBackground(colour);
}

void QtUi::ShowChestLabel(const std::string& text) {
  // An empty label is not transcribed but is still passed to onChestLabel.
  if (!text.empty()) Transcribe("[chest label: " + text + "]");
  if (onChestLabel) onChestLabel(text);
}

void QtUi::CloseProgram() {
  if (onCloseProgram) onCloseProgram();
}

}  // namespace qz
