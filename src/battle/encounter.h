#pragma once
// Meeting monsters: the encounter roll after a step, the monster groups of
// an encounter, and the monster list with the monsters' recovery between
// rounds.

#include <cstdint>
#include <string>

namespace qz {
struct Game;
}

namespace qz::battle {

// Skills of the party that shape the groups.
inline constexpr int kSkillFullGroups = 87;
inline constexpr int kSkillSmallerGroups = 71;
inline constexpr int kSkillWeakerMonsters = 72;

// The random-encounter roll after a step: Dice(1, 1400) below the steps so
// far times the level's multiplier plus its base meets monsters and starts
// the count again; otherwise the count grows.
bool CheckEncounter(Game& game);

// The encounter a battle fights: the number given, or for 0 a draw from the
// level's list; 0 when the list is empty or the number is outside the
// encounter table, which starts no battle.
int16_t ChooseEncounter(Game& game, int16_t encounter);

// Fills groups 1..4 from the encounter's row: members, hit points,
// identification; every other slot is dead. False when the row names a
// monster outside the monster table (nothing is filled then).
bool FillGroups(Game& game, int16_t encounter);

// Fills the group with the monster's members, as many as its group dice give
// (at least one, at most nine), each a copy of its row with rolled hit
// points; slot 0 becomes the template. Identification is rolled anew.
void FillGroup(Game& game, int group, int16_t monster);
// One slot (0..9) of a group becomes a fresh copy of the monster's row with
// rolled hit points; nothing for a monster outside the table.
void FillSlot(Game& game, int group, int slot, int16_t monster);
// How many slots FillSlot has filled in this thread so far: a new count tells
// whoever keeps pointers to the monsters that acted on (the round's turn
// order) that a record may have been replaced.
uint64_t SlotsFilled();

// The monster list line of a group; the group's members recover first.
std::string FormatGroupLine(Game& game, int group);

// The monster list rebuilt from the groups that still have a living member.
void RebuildMonsterList(Game& game);

}  // namespace qz::battle
