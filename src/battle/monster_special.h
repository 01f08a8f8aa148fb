#pragma once
// The special actions of monsters (action codes 29 and above): flight, calls
// for help, breath, storms, drains, thefts, summons and named techniques.
// Each code is one row of a table: its text, the party members it falls on
// and what it does to each of them (or to the battle as a whole).

#include <cstdint>
#include <string>

namespace qz {
struct CharaRecord;
struct Game;
class Ui;
}  // namespace qz

namespace qz::battle {

// Elements of breath.
inline constexpr int kElementFire = 4;
inline constexpr int kElementCold = 8;
inline constexpr int kElementLightning = 9;
inline constexpr int kElementAcid = 10;
inline constexpr int kElementLight = 12;
inline constexpr int kElementDarkness = 13;

// The most damage dice a monster's blow may roll: a force field doubles the
// count, and a count past this would only make the rolls slow and then wrap.
inline constexpr int32_t kMostDamageDice = 100;

// The breath of a monster on every member that can be hurt.
void MonsterBreath(Game& game, Ui& ui, CharaRecord& monster, int element);

// The action of that code for the monster acting (Game::Battle.ActingGroup
// and ActingSlot); a code without a row does nothing.
void RunMonsterSpecial(Game& game, Ui& ui, CharaRecord& monster, int16_t action);

// Whether the code has a row (tests and the benchmark walk the table).
bool HasSpecialAction(int16_t action);

// The party's seal against monster spells: true (and told) when a member with
// the seal's skill turned the spell away.
bool SpellSealed(Game& game, Ui& ui, const CharaRecord& monster);

}  // namespace qz::battle
