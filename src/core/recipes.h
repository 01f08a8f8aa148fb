#pragma once
// The alchemy recipes as the Alchemist's spells read them: the recipe of a
// spell, whether a character carries its materials, and their use.

#include <cstdint>

namespace qz {

struct CharaRecord;
struct Game;

// The first recipe row 1..120 that casts the spell (kind 0, result its
// identifier); 0 when no recipe casts it.
int SpellRecipe(const Game& game, int16_t spellId);

// Whether the character carries every material of the recipe: a material
// listed twice needs two units (a stack counts its units). A recipe row
// outside the table, or one without materials, is never satisfied.
bool HasRecipeMaterials(const Game& game, const CharaRecord& c, int recipe);

// Takes one unit of each material from the character's slots; false, and
// nothing taken, when a material is missing.
bool ConsumeRecipeMaterials(Game& game, CharaRecord& c, int recipe);

}  // namespace qz
