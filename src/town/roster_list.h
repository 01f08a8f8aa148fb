#pragma once
// The roster list: the window in which the player picks a roster character
// outside battle, in one of its modes, with the highlighted character's
// details beside the list. The logic lives here; the window shows the lines
// and details and passes on the choices.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qz {
struct CharaRecord;
struct Game;
class Ui;
}  // namespace qz

namespace qz::town {

enum class RosterMode : int16_t {
  kAdd = 1,     // join the party being formed
  kResume = 2,  // take up an expedition left in the maze
  kLocate = 3,  // anybody, for the locate spell
  kInTown = 4,  // free in town, for class change
  kDelete = 5,
  kRename = 6,
  kView = 7,
  kMove = 10,  // move a character to another roster slot
};

// The last line of every list; it closes the window.
inline constexpr const char* kRosterBackLine = "Ｒ）戻る";

// Moves the record in roster slot `from` to slot `to`: the records between
// them shift one slot towards `from`, and every character's Id becomes its
// slot again. Slots outside 1..50 change nothing.
void MoveRosterEntry(Game& game, int from, int to);

// A list line: running number, name, level, alignment and class, race, and
// the marks for ashes, death and the maze.
std::string RosterLine(const Game& game, int number, int slot);
// The detail panel: level, class, race, sex, experience, gold, steps walked,
// kills, the six attributes and the twelve item slots.
std::vector<std::string> RosterDetail(const Game& game, int slot);

class RosterList {
 public:
  struct Line {
    std::string text;
    int16_t id = 0;  // roster identifier; 0 on the back line
  };

  RosterList(Game& game, Ui& ui, RosterMode mode);

  RosterMode mode() const { return mode_; }
  // Fills the list. False, after saying so, when the mode needs somebody and
  // nobody can be listed: the window then does not open.
  bool Open();

  const std::vector<Line>& Lines() const { return lines_; }
  // Above the list: what the mode is for, or the move's question.
  std::string Caption() const;
  // The detail panel of a line; empty for the back line.
  std::vector<std::string> Detail(int line) const;

  // Enter or a click on a line. Returns false once the window is to close.
  bool Choose(int line);
  // Esc or Backspace.
  void Cancel();
  bool done() const { return done_; }
  // The character picked (modes 2, 3 and 4), or 0.
  int16_t Result() const { return result_; }

  // Shows a character's status (view mode). Until the status window exists
  // the player is told it is not open.
  std::function<void(int16_t)> onView;
  // Called after every change to the roster or the party.
  std::function<void()> onChanged;

 private:
  void Rebuild();
  bool Listed(const CharaRecord& chara) const;
  void Close(int16_t result);
  void Changed();
  void Delete(int16_t id);
  void Rename(int16_t id);
  void Move(int16_t id);

  Game& game_;
  Ui& ui_;
  RosterMode mode_;
  std::vector<Line> lines_;
  int16_t marked_ = 0;  // move mode: the character to move
  int16_t partyMask_ = 0;
  int openedWith_ = 0;  // party members when the window opened
  bool done_ = false;
  int16_t result_ = 0;
};

}  // namespace qz::town
