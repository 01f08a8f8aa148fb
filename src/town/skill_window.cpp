/*
 * Builds the list of skills a character may equip and writes the player's marks back into the
 * character's skill words. The constructor first lists, in skill order, each skill whose learn
 * level in the class's column of the skill table the character has reached. It then adds skills
 * from equipped items that are not already listed. Each line starts marked when its skill word is
 * nonzero. Toggle flips marks, and Finish checks their count against SkillSlots before writing
 * anything.
 */
#include "town/skill_window.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>

#include "core/game.h"
#include "core/items.h"
#include "core/text_encoding.h"
#include "core/ui.h"

namespace qz::town {

namespace {

constexpr int kFirstSkill = 1;
constexpr int kLastSkill = 100;
constexpr int kBaseSkillSlots = 2;
// The game-state entries of the events that each grant one more slot.
constexpr int kFirstSlotEvent = 40;
constexpr int kLastSlotEvent = 45;
constexpr int kClassColumns = 17;

size_t At(int i) { return static_cast<size_t>(i); }

// A class's column of the skill table: log2 of its code, plus one.
int ClassColumn(int32_t cls) {
  // Class codes are single bits, so bit_width gives the column: code 1 gives column 1, code 4
  // gives 3, code 8 gives 4. A code of 0 or less gives -1, which SkillLearnLevel treats as never
  // learning.
  if (cls <= 0) return -1;
  return std::bit_width(static_cast<uint32_t>(cls));
}

}  // namespace

int SkillSlots(const Game& game) {
  int slots = kBaseSkillSlots;
  for (int entry = kFirstSlotEvent; entry <= kLastSlotEvent; ++entry) {
    // Each nonzero entry from 40 to 45 adds one slot, so the count ranges from 2 to 8.
    if (game.GameState.Get(entry) != 0) ++slots;
  }
  return slots;
}

int32_t SkillLearnLevel(const Game& game, int skill, int32_t cls) {
  const int column = ClassColumn(cls);
  // A skill outside 1..100 or a column of 17 or more also yields 0, so the read below never goes
  // past byte 4 × 16 + 3.
  if (skill < kFirstSkill || skill > kLastSkill || column < 0 || column >= kClassColumns) return 0;
  const auto& data = game.Skill.Get(skill).Data;
  int32_t level = 0;
  // The level is a 32-bit value at byte 4 × column. memcpy reads it without needing alignment, in
  // the machine's byte order.
  std::memcpy(&level, data.data() + 4 * column, sizeof level);
  return level;
}

SkillWindow::SkillWindow(Game& game, Ui& ui, CharaRecord& chara)
    : game_(game), ui_(ui), chara_(chara) {
  auto listed = [this](int skill) {
    return std::any_of(lines_.begin(), lines_.end(),
                       [skill](const Line& l) { return l.skill == skill; });
  };
  auto add = [this](int skill) {
    lines_.push_back(
        {static_cast<int16_t>(skill), game_.Skill.Get(skill).Name, chara_.Skills[At(skill)] != 0});
  };
  for (int skill = kFirstSkill; skill <= kLastSkill; ++skill) {
    const int32_t from = SkillLearnLevel(game_, skill, chara_.Class);
    // A learn level of 0 means the class never gets the skill. Otherwise the character's level
    // must have reached it.
    if (from != 0 && from <= chara_.Level) add(skill);
  }
  for (int slot = kFirstItemSlot; slot <= kLastItemSlot; ++slot) {
    const int16_t item = chara_.Items[At(slot)];
    // Only an equipped item with a real item number lends its skill.
    if (!IsItemNumber(item) || (chara_.ItemFlags[At(slot)] & kEquipSlotMask) == kEquipNone)
      continue;
    const int16_t skill = game_.Item.Get(item).I16(item_field::kSkill.at);
    // listed keeps a skill from appearing twice when both the class and an item grant it, or when
    // two items do.
    if (skill >= kFirstSkill && skill <= kLastSkill && !listed(skill)) add(skill);
  }
}

void SkillWindow::Toggle(int line) {
  if (line < 0 || line >= static_cast<int>(lines_.size())) return;
  lines_[At(line)].marked = !lines_[At(line)].marked;
}

bool SkillWindow::Finish() {
  const auto marked =
      std::count_if(lines_.begin(), lines_.end(), [](const Line& l) { return l.marked; });
  const int slots = SkillSlots(game_);
  // For example, with two slot events lived there are 4 slots, and a fifth mark makes Finish fail
  // and leaves the character unchanged.
  if (marked > slots) {
    ui_.ShowMessage("現在、一度に装備できるスキルは『" + FullWidthNumber(slots) + "』個までです");
    return false;
  }
  // Only the listed skills are written: a skill word set by other means
  // stays as it is.
  for (const Line& l : lines_) chara_.Skills[At(l.skill)] = l.marked ? 1 : 0;
  done_ = true;
  return true;
}

}  // namespace qz::town
