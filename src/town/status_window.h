#pragma once
// The status window: one character in full, and what can be done to it
// outside battle. It always works on CurrentMember and changes the roster
// record in place. The front end shows the caption, the sheet, the command
// list and the item list, passes on the chosen command, and asks the window
// again after every command; the questions in between go through the Ui.
//
// What only the front end can do (the map, the skill window, the move panel
// of the coordinate teleport) goes through the CampHost.

#include <cstdint>
#include <string>
#include <vector>

#include "core/ui.h"

namespace qz {
struct CharaRecord;
struct Game;
}  // namespace qz

namespace qz::town {

class SkillWindow;
enum class CampCast;

// Where the window was opened from: it decides the commands offered.
enum class StatusMode : int16_t {
  kView = 0,      // the roster list: looking only
  kTraining = 1,  // the training grounds, by name
  kTavern = 2,
  kCamp = 3,  // the maze
};

// What the maze has to do once the window has closed.
struct CampOutcome {
  enum class Kind {
    kNone,
    kTeleport,  // the coordinate teleport, by these offsets
    kReturn,    // the party stands on level 1 at (0, 0): the level is entered anew
  };
  Kind kind = Kind::kNone;
  int16_t east = 0;
  int16_t south = 0;
  int16_t up = 0;
};

class CampHost {
 public:
  virtual ~CampHost() = default;
  // The map window, modal; the caller goes on once it is closed.
  virtual void ShowAutoMap() = 0;
  // The skill window, modal, until the list says it is done.
  virtual void RunSkillWindow(SkillWindow& window) = 0;
  // A roster character picked in the roster list (locate); 0 when cancelled.
  virtual int16_t PickRosterCharacter() = 0;
  // The spell picker for the caster's spell in camp, when the settings ask
  // for it instead of a typed name: the chosen spell's name, or "" when the
  // player cancelled.
  virtual std::string PickSpell(int16_t rosterSlot) {
    (void)rosterSlot;
    return {};
  }
};

class StatusWindow {
 public:
  StatusWindow(Game& game, Ui& ui, CampHost& host, StatusMode mode);

  StatusMode mode() const { return mode_; }
  CharaRecord& chara();
  const CharaRecord& chara() const;

  // The window's title: the name and the marks the character has earned.
  std::string Caption() const;
  // The status sheet, line by line.
  std::vector<std::string> Sheet() const;
  // The command list for the mode and the character's condition.
  std::vector<std::string> Commands() const;
  // The carried items, one line per item (marker, name, count of a stack).
  std::vector<std::string> ItemLines() const;
  // The spell book: for school 0..2, level 1..9 and slot 1..3 the spell's
  // name and whether the character knows it; an empty name for no spell.
  struct BookEntry {
    std::string name;
    bool known = false;
  };
  BookEntry SpellBookEntry(int school, int level, int slot) const;

  // Enter on a command line (0-based), or the access letter of one.
  void Choose(int line);
  bool Key(char letter);
  // The command line a key chooses (Esc and Backspace: the leave line), or -1.
  int LineOfKey(int key) const;

  // The move panel of the coordinate teleport is shown.
  bool MovePanelOpen() const { return movePanelOpen_; }
  // Enter in the move panel: the three fields as typed. A field that is no
  // number keeps the panel open and says so.
  void Teleport(const std::string& east, const std::string& south, const std::string& up);
  // Esc in the move panel.
  void CancelMovePanel();
  // The spell book is shown in place of the sheet until the next command.
  bool SpellBookShown() const { return spellBookShown_; }

  bool done() const { return done_; }
  const CampOutcome& outcome() const { return outcome_; }

  // The spell name last typed, offered the next time.
  const std::string& lastSpell() const { return lastSpell_; }

  // Commands, one by one (also reached through Choose).
  void Equip();
  void Give();
  void PoolGold();
  void Drop();
  void Use();
  void Identify();
  void Appraise();
  void Cast();
  void Mix();
  void Next(int step);
  void Leave();

 private:
  // One of the character's slots, picked from its item list; -1 on Esc.
  int PickItem(const std::string& title, const std::string& prompt);
  bool HasItems() const;
  void Close(CampOutcome outcome);
  // The encyclopedia (items) or the dictionary (monsters): a unit is used up
  // and one page drawn among what the party has found or defeated.
  void ReadReference(int slot, bool items);
  // An item that teaches an alchemist spell instead of casting it.
  void LearnFromItem(int reference);
  // After a spell cast from the item in the slot: it may break.
  void WearOut(int slot, int16_t item, int effect);
  // What a cast leaves for the window to do.
  void Carry(CampCast cast);

  Game& game_;
  Ui& ui_;
  CampHost& host_;
  StatusMode mode_;
  std::string lastSpell_;
  bool movePanelOpen_ = false;
  bool spellBookShown_ = false;
  bool done_ = false;
  CampOutcome outcome_;
};

// Parses a field of the move panel: digits with an optional leading minus,
// within the 16-bit range. False for anything else ("--5", "", "99999").
bool ParseMoveField(const std::string& text, int16_t& value);

}  // namespace qz::town
