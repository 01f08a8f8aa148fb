#pragma once
// Spells a character learns as it rises in level, and the spell points a
// night's rest gives back. Where the record keeps them: SpellKnownIndex and
// SpellPointIndex.

#include <cstddef>
#include <cstdint>

#include "core/spell_fields.h"
#include "core/spell_names.h"

namespace qz {
struct CharaRecord;
struct Game;
}  // namespace qz

namespace qz::town {

inline constexpr int kWizardSchool = kSchoolWizard;
inline constexpr int kClericSchool = kSchoolCleric;
inline constexpr int kAlchemistSchool = kSchoolAlchemist;
inline constexpr int kSpellLevels = qz::kSpellLevels;
inline constexpr int kSpellsPerLevel = kSpellSlots;
inline constexpr int16_t kSpellKnown = -1;
// Spell points of one school and level never rise above this by learning.
inline constexpr int16_t kMostSpellPoints = 9;

// Spell levels 1..min(maxSpellLevel, 9), three spells each: for every spell
// a die of 知恵 - 7 and one of 信仰心 - 7 are rolled, and the spell passes
// when the school's die (知恵 for wizards, 信仰心 for clerics) beats its
// level; alchemist spells are never learned this way. A passing spell raises
// the level's maximum points by one (up to 9) and becomes known if it was
// not. Returns the number of spells newly known.
int LearnSpells(Game& game, CharaRecord& chara, int school, int maxSpellLevel);

// Every school's points of levels 1..9 back to their maximum.
void RestoreSpellPoints(CharaRecord& chara);

// Known spells of one school and level (0..3).
int KnownSpells(const CharaRecord& chara, int school, int level);

}  // namespace qz::town
