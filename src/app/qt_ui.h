#pragma once
// The game's questions as real windows: ShowInpBox in the dialog (the battle
// variant while a battle is on screen), the choosers in the selection window.
// Notifications go to whatever the main window connects. Once the game is
// being left, no window opens: every question gets its cancel answer.

#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "core/ui.h"

namespace qz {

struct Game;

// A short English name of a place, for transcripts and logs.
const char* PlaceName(Place place);

class QtUi : public Ui {
 public:
  explicit QtUi(Game& game);

  std::string ShowInpBox(const std::string& title, const std::string& message, int16_t mode,
                         const std::string& defaultText = "") override;
  int16_t SelectCharacter(int16_t mode, const std::string& caption) override;
  int ChooseFromList(const std::vector<std::string>& lines) override;
  int ChooseFromPairs(const std::vector<std::string>& texts, const std::vector<int>& values,
                      const std::string& caption) override;
  int16_t ChooseItem(int16_t rosterSlot) override;

  void RefreshPartyPanel() override;
  void DrawView() override;
  void PlaceChanged(Place place) override;
  void PlayScene(int16_t scene) override;
  void StartEndingCaption() override;
  void BattleStarted(int16_t encounter) override;
  // Monster special actions and chests.
  void SetBackground(int32_t colour) override;
  void ShowChestLabel(const std::string& text) override;
  void CloseProgram() override;

  // The windows the dialogs belong to: a dialog's owner is the status window
  // while it is visible, else the main window while it is visible. Either
  // may be null, and either may go away later.
  void SetWindows(QWidget* mainWindow, QWidget* statusWindow);

  // The answer of the last yes/no question: -1 yes, 0 no.
  int16_t DialogResult() const { return dialogResult_; }

  // Ctrl in a dialog. By default the game is saved (a failure goes to the log).
  std::function<void()> saveGame;
  // The music keep-alive, ticked by the dialog shown during a battle. While
  // a battle is on screen the dialog sits centred near the top of the main
  // window, with no owner.
  std::function<void()> pollMusic;
  std::function<void()> onRefreshPartyPanel;
  std::function<void()> onDrawView;
  // Shows the place the logic says the player is in.
  std::function<void(Place)> onPlaceChanged;
  std::function<void(int16_t)> onPlayScene;
  std::function<void()> onEndingCaption;
  // Monster special actions and chests: the main window's background colour
  // (a colour value, 0 black), the chest's trap label, the program's end.
  std::function<void(int32_t)> onBackground;
  std::function<void(const std::string&)> onChestLabel;
  std::function<void()> onCloseProgram;
  // Receives every message shown ("title\nmessage" when there is a title),
  // every place change ("[place: castle]") and every battle begun ("[battle:
  // 955]", its encounter number), for the scripted plays.
  std::function<void(const std::string&)> transcript;

 private:
  QWidget* Owner() const;
  void Transcribe(const std::string& line) const;

  Game& game_;
  QPointer<QWidget> mainWindow_;
  QPointer<QWidget> statusWindow_;
  int16_t dialogResult_ = 0;
};

}  // namespace qz
