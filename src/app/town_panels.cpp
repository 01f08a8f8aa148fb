/*
 * Shared helpers build, fill, size and wire ListEx menus, and TownPanels uses them to put the
 * town's menus on the main window. The constructor makes the party and reorder panels. Attach must
 * come next: it records the place flow, builds one menu per place in kMenuPlaces, and builds the
 * training panel, all through town(). Choices and keys go to flow_, and Redraw keeps the training
 * panel, the open service place and the party panel's member pick in step with the town logic. As
 * the town's host it also runs the roster, ranking, status and auto-map windows.
 */
#include "app/town_panels.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <memory>

#include "app/automap_window.h"
#include "app/fonts.h"
#include "app/main_window.h"
#include "app/menu_style.h"
#include "app/party_list_panel.h"
#include "app/qt_ui.h"
#include "app/ranking_window.h"
#include "app/reorder_panel.h"
#include "app/roster_list_window.h"
#include "app/status_window.h"
#include "app/training_panel.h"
#include "controls/key_codes.h"
#include "controls/list_ex.h"
#include "core/game.h"
#include "play/place_flow.h"

namespace qz {

namespace {

// Rows are at most this far apart, and at least this close.
constexpr double kWidestSpacing = 8;
// Both bounds are passed to std::clamp in FitMenu and limit the extra spacing given to each row.
constexpr double kNarrowestSpacing = 1;

// The places whose menus live here; the training grounds have a panel of their own.
constexpr std::array<Place, 7> kMenuPlaces{Place::kCastle,  Place::kEdgeOfTown, Place::kTavern,
                                           Place::kRanking, Place::kInn,        Place::kShop,
                                           Place::kTemple};

}  // namespace

ListEx* MakeMenu(QWidget* parent, const QString& caption) {
  auto* list = new ListEx(parent);
  StyleMenu(list);
  list->SetCaption(caption);
  return list;
}

void FillMenu(ListEx* list, const std::vector<std::string>& lines) {
  list->SetRedraw(false);
  list->Clear();
  for (const std::string& line : lines) list->AddItem(QString::fromStdString(line));
  list->SetListIndex(lines.empty() ? -1 : 0);
  FitMenu(list);
  list->SetRedraw(true);
}

// Example: height 200 with border 2 gives room 200 - 6 = 194. Nine lines plus a caption make 10
// rows, so 19.4 per row; with font height 14 that is 5.4, inside the 1-8 range. Before layout the
// height may be 0, and an empty list has nothing to space, so both return early.
void FitMenu(ListEx* list) {
  const int rows = list->ListCount() + (list->Caption().isEmpty() ? 0 : 1);
  if (rows == 0 || list->height() <= 0) return;
  const double room = list->height() - 2.0 * (list->BorderWidth() + 1);
  list->SetListHeight(
      std::clamp(room / rows - list->FontHeight(), kNarrowestSpacing, kWidestSpacing));
}

void WireMenu(ListEx* list, std::function<void(int)> choose, std::function<int(int)> keyLine) {
  QObject::connect(list, &ListEx::Enter, list, [list, choose] {
    // Enter with no line selected chooses nothing.
    if (list->ListIndex() >= 0) choose(list->ListIndex());
  });
  QObject::connect(list, &ListEx::KeyDown, list,
                   [list, choose, keyLine](int& key, Qt::KeyboardModifiers modifiers) {
                     // Key combinations with Ctrl or Alt are left to the list.
                     if (modifiers & (Qt::ControlModifier | Qt::AltModifier)) return;
                     const int line = keyLine(key);
                     if (line < 0) return;
                     // Zeroing the key by reference keeps the list, and any later KeyDown
                     // handlers, from acting on it again.
                     key = 0;
                     list->SetListIndex(line);
                     choose(line);
                   });
  // A click is a press on a line and its release inside the list; the list
  // raises Click for the cursor keys too, so that signal is not the one.
  auto pressed = std::make_shared<bool>(false);
  QObject::connect(list, &ListEx::MouseDown, list,
                   [list, pressed](Qt::MouseButtons button, Qt::KeyboardModifiers, int, int y) {
                     const double top = list->FirstRowTop();
                     *pressed = button == Qt::LeftButton && list->ListIndex() >= 0 && y >= top &&
                                y < top + list->RowPitch() * list->ListCount();
                   });
  QObject::connect(
      list, &ListEx::MouseUp, list,
      [list, choose, pressed](Qt::MouseButtons button, Qt::KeyboardModifiers, int x, int y) {
        const bool onLine = *pressed;
        *pressed = false;
        if (onLine && button == Qt::LeftButton && list->rect().contains(x, y)) {
          choose(list->ListIndex());
        }
      });
}

// Only the party and reorder panels are made here; the menus need the town, which exists only
// after Attach. QtUi's party-refresh callback is pointed at the party panel.
TownPanels::TownPanels(MainWindow* main, QtUi& ui, Game& game, Actions actions)
    : QObject(main), main_(main), ui_(ui), game_(game), actions_(std::move(actions)) {
  party_ = new PartyListPanel(main->PartyPanel(), game);
  reorder_ = new ReorderPanel(main, game, ui);
  ui.onRefreshPartyPanel = [this] { party_->Refresh(); };
}

TownPanels::~TownPanels() = default;

void TownPanels::Attach(play::PlaceFlow& flow) {
  // Set first: AddMenu and the training panel reach the town through flow_.
  flow_ = &flow;
  for (Place place : kMenuPlaces) AddMenu(place);
  training_ = new TrainingPanel(main_->PlacePanel(Place::kTraining), flow.town());
}

// Requires Attach, since flow_ is null until then.
town::Town& TownPanels::town() { return flow_->town(); }

// The list fills its place panel, takes focus in the panel's place, and refits its rows on resize
// through this object's eventFilter.
ListEx* TownPanels::AddMenu(Place place) {
  QWidget* host = main_->PlacePanel(place);
  auto* layout = new QVBoxLayout(host);
  layout->setContentsMargins(0, 0, 0, 0);
  ListEx* list = MakeMenu(host, QString::fromStdString(town().MenuCaption(place)));
  layout->addWidget(list);
  host->setFocusProxy(list);
  list->installEventFilter(this);
  FillMenu(list, town().MenuLines(place));
  WireMenu(
      list, [this, place](int line) { flow_->ChooseInTown(place, line); },
      [this, place](int key) { return town().KeyLine(place, key); });
  if (town().Service(place) != nullptr) {
    // Wares, items and patients are listed in columns: a smaller type fits them.
    list->setFont(GothicFont(10));
    list->SetSelectionFont(GothicFont(10));
    // Esc and Backspace go back a step in the inn, the shop and the temple.
    connect(list, &ListEx::KeyDown, list, [this, place](int& key, Qt::KeyboardModifiers) {
      if (key != kKeyEscape && key != kKeyBack) return;
      key = 0;
      flow_->KeyInTown(place, kKeyEscape);
    });
  }
  static const std::map<Place, const char*> kNames{
      {Place::kCastle, "lstCastle"}, {Place::kEdgeOfTown, "lstEdge"},
      {Place::kTavern, "lstTavern"}, {Place::kRanking, "lstRanking"},
      {Place::kInn, "lstInn"},       {Place::kShop, "lstShop"},
      {Place::kTemple, "lstTemple"}};
  // at() throws for a place missing from the map; every place in kMenuPlaces has an entry.
  list->setObjectName(kNames.at(place));
  menus_[place] = list;
  return list;
}

bool TownPanels::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize) {
    if (auto* list = qobject_cast<ListEx*>(watched)) FitMenu(list);
  }
  return QObject::eventFilter(watched, event);
}

ListEx* TownPanels::Menu(Place place) const {
  // Before Attach, or for the training grounds without a panel, this is null.
  if (place == Place::kTraining) return training_ ? training_->menu() : nullptr;
  auto it = menus_.find(place);
  return it == menus_.end() ? nullptr : it->second;
}

void TownPanels::ShowPlace(Place place) {
  // What a service place said goes with it.
  if (serviceShown_) main_->MessageLabel()->clear();
  serviceShown_ = false;
  if (ListEx* list = menus_.count(place) != 0 ? menus_.at(place) : nullptr) {
    FillMenu(list, town().MenuLines(place));
  }
  if (place == Place::kTraining && training_) training_->Sync();
  main_->ShowPlace(place);
  if (ListEx* list = Menu(place)) {
    list->SetListIndex(0);
    list->setFocus();
  }
  Redraw();
}

void TownPanels::Redraw() {
  // Redraw can be called before Attach, and then it does nothing.
  if (flow_ == nullptr) return;
  training_->Sync();
  QLabel* message = main_->MessageLabel();
  SyncService(message);
  // These two checks keep the party panel's pick mode the same as the town's: a pick still open in
  // the panel is cancelled, and a pick the town now asks for is started.
  if (!town().PickingMember() && party_->picking()) {
    // A menu line was chosen meanwhile: the question is no longer asked.
    party_->CancelPick();
    message->clear();
  }
  if (town().PickingMember() && !party_->picking()) {
    message->setText(QString::fromStdString(town().PickPrompt()));
    message->show();
    // The callback clears the prompt and passes the slot to the town. If the town at once asks for
    // another member, the panel is picking again and keeps focus; otherwise focus goes back to the
    // current place's menu.
    party_->BeginPick([this, message](int16_t slot) {
      message->clear();
      town().MemberPicked(slot);
      // The place may ask for another member at once (a guest refused).
      if (party_->picking()) return;
      if (ListEx* menu = Menu(town().place())) menu->setFocus();
    });
  }
}

void TownPanels::SyncService(QLabel* message) {
  const town::ServicePlace* service = town().Service(town().place());
  ListEx* list = service != nullptr ? Menu(town().place()) : nullptr;
  if (list == nullptr || main_->PlacePanel(town().place())->isHidden()) return;
  serviceShown_ = true;
  const std::vector<std::string> lines = service->Lines();
  std::vector<std::string> shown;
  for (int i = 0; i < list->ListCount(); ++i) shown.push_back(list->List(i).toStdString());
  if (lines != shown) {
    FillMenu(list, lines);
    if (!lines.empty()) {
      list->SetListIndex(std::clamp(service->CursorLine(), 0, static_cast<int>(lines.size()) - 1));
    }
  }
  list->SetCaption(QString::fromStdString(service->Caption()));
  // While the service is picking a member, the label holds the pick prompt that Redraw set, so the
  // service prompt is not written over it.
  if (!service->PickingMember()) {
    message->setText(QString::fromStdString(service->Prompt()));
    message->show();
    // The menu does not take focus while the party panel is picking.
    if (!party_->picking()) list->setFocus();
  }
}

void TownPanels::RunRosterList(town::RosterList& list) {
  RosterListWindow window(list, main_);
  window.exec();
}

void TownPanels::ShowTally(const town::TallyList& list) {
  RankingWindow window(list, main_);
  window.exec();
}

// While the status window runs, QtUi is pointed at it so questions open over it; afterwards it is
// pointed back. The party panel is refreshed, and the outcome is read while the window object
// still exists.
town::CampOutcome TownPanels::RunStatusWindow(town::StatusMode mode) {
  StatusWindowDialog::Actions actions{
      [this] { ShowAutoMap(); },
      [this] { return town().PickRosterCharacter(town::RosterMode::kLocate); }};
  StatusWindowDialog window(game_, ui_, mode, std::move(actions), main_);
  // The questions asked meanwhile belong to the status window.
  ui_.SetWindows(main_, &window);
  window.exec();
  ui_.SetWindows(main_, nullptr);
  party_->Refresh();
  return window.logic().outcome();
}

void TownPanels::ShowAutoMap() {
  // automap_ is a QPointer, so it becomes null if the window is destroyed and a new one is made on
  // the next call.
  if (!automap_) automap_ = new AutoMapWindow(game_, main_);
  automap_->ShowAutoMap();
}

void TownPanels::OpenConfig() {
  // Each action is optional; without it the call does nothing.
  if (actions_.openConfig) actions_.openConfig();
}

void TownPanels::CloseGame() {
  if (actions_.quit) actions_.quit();
}

}  // namespace qz
