#pragma once
// Whom a monster's blow falls on: each party member it can reach weighs
// by its place in the line and by what a cleverer monster sees in it.

#include <vector>

namespace qz {
struct CharaRecord;
struct Game;
}  // namespace qz

namespace qz::battle {

struct TargetWeight {
  int rosterSlot = 0;
  int weight = 0;
};

// The candidates in marching order with their weights.
std::vector<TargetWeight> MonsterTargetWeights(const Game& game, const CharaRecord& monster);

// One candidate drawn by weight; 0 when there is none or every weight is 0.
int PickMonsterTarget(Game& game, const CharaRecord& monster);

}  // namespace qz::battle
