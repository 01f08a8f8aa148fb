#pragma once
// What a monster does on its turn besides a blow: its spells and its
// special actions, each reached through one call.

#include <cstdint>

namespace qz {
struct CharaRecord;
struct Game;
class Ui;
}  // namespace qz

namespace qz::battle {

// Entries of a monster's action table.
inline constexpr int16_t kActionAttack = 1;
inline constexpr int16_t kFirstSpellAction = 2;  // 2..10 wizard, 11..19 cleric, 20..28 alchemist
inline constexpr int16_t kLastSpellAction = 28;  // above: special actions

// A spell of the action's school and level (monster_cast.cpp).
void MonsterCasts(Game& game, Ui& ui, CharaRecord& monster, int16_t action);
// A special action (flight, a call for help, breath, ...); a code that has
// none passes the turn.
void MonsterSpecial(Game& game, Ui& ui, CharaRecord& monster, int16_t action);

}  // namespace qz::battle
