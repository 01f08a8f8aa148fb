#pragma once
// The skill window: the skills a character has learned (by class and level,
// and from what it wears), of which as many as it has slots are equipped.

#include <cstdint>
#include <string>
#include <vector>

namespace qz {
struct CharaRecord;
struct Game;
class Ui;
}  // namespace qz

namespace qz::town {

// Skill slots: two, and one more for each slot event the party has lived.
int SkillSlots(const Game& game);

// The level from which a class learns a skill (1..100); 0 when it never does.
int32_t SkillLearnLevel(const Game& game, int skill, int32_t cls);

class SkillWindow {
 public:
  struct Line {
    int16_t skill = 0;
    std::string name;
    bool marked = false;
  };

  SkillWindow(Game& game, Ui& ui, CharaRecord& chara);

  const std::vector<Line>& Lines() const { return lines_; }
  static std::string Caption() { return "習得しているスキル"; }
  static std::string Help() { return "スペースキーでスキル装備\nＥｎｔｅｒで終了"; }

  // Space on a line (0-based).
  void Toggle(int line);
  // Enter: true, with the marks written back, when they fit the slots;
  // otherwise the limit is told and the window stays.
  bool Finish();
  bool done() const { return done_; }

 private:
  Game& game_;
  Ui& ui_;
  CharaRecord& chara_;
  std::vector<Line> lines_;
  bool done_ = false;
};

}  // namespace qz::town
