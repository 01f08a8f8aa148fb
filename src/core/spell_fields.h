#pragma once
// The values of a spell row that SpellRecord does not name, and how a spell's
// name is stored. Decided here once for the game and the scenario compiler.
//
// Before the name: identifier, school, level, slot.
// After the name:  effect type, element, target kind, use mask, dice count,
//                  dice sides, dice bonus.
// Names are stored as a player types them after upper-casing (half-width
// "HYDE"); the game shows them widened ("ＨＹＤＥ").

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/content_records.h"

namespace qz {

namespace spell_field {
// Indexes into SpellRecord::Head.
inline constexpr int kId = 0;  // compared with item spell references and recipe results
inline constexpr int kSchool = 1;
inline constexpr int kLevel = 2;  // 1..9; 10 and above are forbidden spells
inline constexpr int kSlot = 3;   // 1..3 within school and level
// Indexes into SpellRecord::Tail.
inline constexpr int kEffect = 0;
inline constexpr int kElement = 1;  // effect code of the damage or hazard
inline constexpr int kTarget = 2;   // 1 monster, 2 group, 3 all monsters, 4 member, 5 party
inline constexpr int kUseMask = 3;
inline constexpr int kDiceCount = 4;
inline constexpr int kDiceSides = 5;
inline constexpr int kDiceBonus = 6;
}  // namespace spell_field

// Schools.
inline constexpr int kSchoolWizard = 0;
inline constexpr int kSchoolCleric = 1;
inline constexpr int kSchoolAlchemist = 2;

// Bits of the use mask.
inline constexpr int kSpellInBattle = 1;
inline constexpr int kSpellInCamp = 2;
inline constexpr int kSpellByMonsters = 4;

// Spell levels from this one up are forbidden ("禁呪").
inline constexpr int kForbiddenSpellLevel = 10;

// Where a character's record keeps a spell: its known flag at school + 3 ×
// level + 30 × slot, the points of its school and level at school + 3 × level.
inline size_t SpellKnownIndex(int school, int level, int slot) {
  return static_cast<size_t>(school + 3 * level + 30 * slot);
}
inline size_t SpellPointIndex(int school, int level) {
  return static_cast<size_t>(school + 3 * level);
}

inline int16_t SpellId(const SpellRecord& s) { return s.Head[spell_field::kId]; }
inline int16_t SpellSlot(const SpellRecord& s) { return s.Head[spell_field::kSlot]; }
inline int16_t SpellElement(const SpellRecord& s) { return s.Tail[spell_field::kElement]; }
inline int16_t SpellUseMask(const SpellRecord& s) { return s.Tail[spell_field::kUseMask]; }
inline bool SpellUsableIn(const SpellRecord& s, int useBit) {
  return (SpellUseMask(s) & useBit) != 0;
}
// Count, sides, bonus.
inline std::array<int16_t, 3> SpellDice(const SpellRecord& s) {
  return {s.Tail[spell_field::kDiceCount], s.Tail[spell_field::kDiceSides],
          s.Tail[spell_field::kDiceBonus]};
}

}  // namespace qz
