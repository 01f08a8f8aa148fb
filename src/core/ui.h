#pragma once
// The seam between the game logic and the player. The Qt front end shows the
// questions as modal dialogs (their nested event loop keeps timers and music
// going), so the logic reads top to bottom like the rules; the tests answer
// from a script and record every message.
//
// Line breaks in messages are line feeds ("\n").

#include <cstdint>
#include <string>
#include <vector>

namespace qz {

// Modes of ShowInpBox.
inline constexpr int16_t kInpModeText = 1;     // returns the typed text, "" on Esc
inline constexpr int16_t kInpModeMessage = 2;  // a message; returns the last yes/no answer
inline constexpr int16_t kInpModeYesNo = 3;    // returns "-1" for yes, "0" for no

// Places of the main window: exactly one is shown at a time.
enum class Place {
  kTitle,
  kCastle,
  kEdgeOfTown,
  kTavern,
  kInn,
  kShop,
  kTemple,
  kRanking,
  kTraining,
  kMaze,
  kBattle,
  kChest,
  kResident,
};

class Ui {
 public:
  virtual ~Ui() = default;

  virtual std::string ShowInpBox(const std::string& title, const std::string& message, int16_t mode,
                                 const std::string& defaultText = "") = 0;
  // A party member picked in the selection window: its roster slot, or -1.
  // Mode 1 also shows the highlighted member's items.
  virtual int16_t SelectCharacter(int16_t mode, const std::string& caption) = 0;
  // lines[0] is the caption, lines[1..n] the choices; the chosen index 1..n, or -1.
  virtual int ChooseFromList(const std::vector<std::string>& lines) = 0;
  // The value paired with the chosen text, or -1; empty texts are left out.
  virtual int ChooseFromPairs(const std::vector<std::string>& texts, const std::vector<int>& values,
                              const std::string& caption) = 0;
  // One of the character's item slots 1..12, or -1. The logic asks only
  // about a character who carries something (ChooseCarriedItem).
  virtual int16_t ChooseItem(int16_t rosterSlot) = 0;

  // Notifications: the logic changed something the player sees.
  virtual void RefreshPartyPanel() = 0;
  virtual void DrawView() = 0;
  // The place the player is in now: the front end shows it, nothing more.
  virtual void PlaceChanged(Place place) = 0;
  // Switches the music to a scene's track (0 stops it).
  virtual void PlayScene(int16_t scene) = 0;
  // The ending has been told: a last caption follows after a while.
  virtual void StartEndingCaption() = 0;
  // A battle begins, with the monsters of this encounter number. Only the
  // transcript of a scripted play needs to know so far.
  virtual void BattleStarted(int16_t encounter) { (void)encounter; }

  // ---- Monster special actions and chests ----
  // The main window's background colour (0 black) behind the messages.
  virtual void SetBackground(int32_t colour) { (void)colour; }
  // The chest's trap label shows a name until the chest timer hides it
  // again; the front end calls Chest::LabelTimerFired then.
  virtual void ShowChestLabel(const std::string& text) { (void)text; }
  // A trap ends the program: the front end closes the main window, the
  // orderly exit.
  virtual void CloseProgram() {}

  // The orderly exit has begun (the window is closing): from now on every
  // question is answered at once as if the player had cancelled it, and the
  // logic stops at the next one it asks.
  void BeginLeaving() { leaving_ = true; }
  bool Leaving() const { return leaving_; }

  // Shorthands the logic uses everywhere.
  void ShowMessage(const std::string& message) { ShowInpBox("", message, kInpModeMessage); }
  bool AskYesNo(const std::string& message) {
    return ShowInpBox("", message, kInpModeYesNo) == "-1";
  }

 private:
  bool leaving_ = false;
};

}  // namespace qz
