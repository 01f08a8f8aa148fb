/*
 * Changes and reads a character's spell records. LearnSpells rolls for each spell up to a level
 * cap. RestoreSpellPoints copies every school's maximum points into its remaining points.
 * KnownSpells counts the known marks of one school and level.
 */
#include "town/spell_learning.h"

#include <algorithm>

#include "core/chara_record.h"
#include "core/dice.h"

namespace qz::town {

int LearnSpells(Game& game, CharaRecord& chara, int school, int maxSpellLevel) {
  int learned = 0;
  const int top = std::min(maxSpellLevel, kSpellLevels);
  for (int level = 1; level <= top; ++level) {
    for (int slot = 1; slot <= kSpellsPerLevel; ++slot) {
      // Both dice are rolled for every spell, whatever the school. With 知恵 15 the die has 8 faces,
      // so no wizard spell of level 8 or above can pass.
      const int32_t wisdom = Dice(game, 1, chara.IQ - 7, 0);
      const int32_t faith = Dice(game, 1, chara.Piety - 7, 0);
      const bool passes =
          (school == kWizardSchool && level < wisdom) || (school == kClericSchool && level < faith);
      if (!passes) continue;
      int16_t& most = chara.SpellMax[SpellPointIndex(school, level)];
      // Points rise on every pass, even for a spell already known, until the cap of 9 stops them.
      if (most < kMostSpellPoints) ++most;
      int16_t& known = chara.SpellKnown[SpellKnownIndex(school, level, slot)];
      // Only a spell that was not yet known counts toward the returned total.
      if (known != kSpellKnown) {
        known = kSpellKnown;
        ++learned;
      }
    }
  }
  return learned;
}

void RestoreSpellPoints(CharaRecord& chara) {
  for (int school = kWizardSchool; school <= kAlchemistSchool; ++school) {
    for (int level = 1; level <= kSpellLevels; ++level) {
      chara.SpellLeft[SpellPointIndex(school, level)] =
          chara.SpellMax[SpellPointIndex(school, level)];
    }
  }
}

int KnownSpells(const CharaRecord& chara, int school, int level) {
  int known = 0;
  for (int slot = 1; slot <= kSpellsPerLevel; ++slot) {
    if (chara.SpellKnown[SpellKnownIndex(school, level, slot)] == kSpellKnown) ++known;
  }
  return known;
}

}  // namespace qz::town
