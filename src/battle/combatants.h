#pragma once
// Who stands in a battle and who can be reached: the party by marching
// position, the monsters by group and slot, and the small lookups every
// battle rule makes on them.

#include <cstdint>

#include "core/clamp.h"

namespace qz {
struct CharaRecord;
struct Game;
}  // namespace qz

namespace qz::battle {

// Slots 1..9 of a group fight; slot 0 is the group's template.
inline constexpr int kFirstFighter = 1;
inline constexpr int kLastFighter = 9;

// Monster records carry this sex code; party members never do.
bool IsMonster(const CharaRecord& c);

// The monster at (group, slot), or null outside groups 1..4 and slots 0..9.
CharaRecord* Monster(Game& game, int group, int slot);

// Whether the slot holds a monster that fights on: a monster number above 0
// and no dead bit.
bool IsLiving(const CharaRecord& c);
// Whether the group has a living member in slots 1..9.
bool GroupAlive(Game& game, int group);
// Calls visit(CharaRecord&) on each living member of the group, slots 1..9 in
// order.
template <typename Visit>
void ForEachLiving(Game& game, int group, Visit&& visit) {
  for (int slot = kFirstFighter; slot <= kLastFighter; ++slot) {
    CharaRecord* m = Monster(game, group, slot);
    if (m != nullptr && IsLiving(*m)) visit(*m);
  }
}

// The roster slot of the first party member, in marching order, that has
// the skill; 0 when nobody has it.
int PartyHasSkill(const Game& game, int skill);

// The first slot 1..9 of the group without the dead bit; 0 when none, which
// callers read as "nobody", never as a slot.
int FirstLivingMember(Game& game, int group);

// Up to 51 draws of a party position, taking the first member that can be
// targeted; 0 when none was found. The front version draws among the first
// three positions (or fewer when the party is smaller).
int RandomPartyMember(Game& game);
int RandomFrontMember(Game& game);

// The item in the first slot worn in the off hand that is a weapon; 0 if none.
int16_t OffhandWeapon(const Game& game, const CharaRecord& c);
// The item in the first slot worn in the main hand; 0 if none.
int16_t MainHandItem(const CharaRecord& c);

// Conversions of wider amounts into record fields: they clamp, never wrap.
inline int16_t ClampTo16(long long v) { return ClampToInt16(v); }
inline int32_t ClampTo32(long long v) { return ClampToInt32(v); }
int32_t ClampTo32(double v);

}  // namespace qz::battle
