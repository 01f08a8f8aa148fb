#pragma once
// What a character's record derives from its race, class and what it wears:
// armour class, regeneration, resistances and damage multipliers, and who may
// equip which item.

#include <cstdint>

namespace qz {

struct CharaRecord;
struct Game;
struct ItemRecord;

// Puts back the values that follow from race and class alone: regeneration,
// bare hands, resistances and damage multipliers, and the base armour class.
void ResetDerivedStats(CharaRecord& chara);
// The same for a roster slot; nothing for a slot outside the roster.
void ResetDerivedStats(Game& game, long long rosterIndex);

// Whether the character's class, race, sex and alignment are each in the
// item's masks; a mask of 0 restricts nobody.
bool MayEquip(const ItemRecord& item, const CharaRecord& chara);

// Sets the not-equippable mark on every carried item the character may not
// equip and clears it on the others; a slot holding no item of the table is
// left as it is.
void MarkUnequippable(const Game& game, CharaRecord& chara);

// The current armour class while nothing in battle has changed it: the base,
// lowered by the party's protection spell.
int32_t RestingArmourClass(const Game& game, const CharaRecord& chara);

// Recomputes everything the character derives from race, class and what it
// wears: ResetDerivedStats, then each worn item lowers the base armour class
// by its armour value, adds its regeneration and lends its resistances (the
// better of the character's and the item's counts); a ninja who wears
// nothing fights from a base of 8 - level / 3. The current armour class
// becomes the resting one. Call it after anything is put on, taken off,
// given, dropped or destroyed, and after a change of class, race or level.
void RecomputeCharacter(const Game& game, CharaRecord& chara);

}  // namespace qz
