#pragma once
// The end of a party that can no longer fight, in the maze or in battle.

namespace qz {

struct Game;
class Ui;

// The whole party is down: every member stays where it fell (to be found
// again), out of the party; the lost are erased; the game is saved and the
// player told. The caller then sends the party back to town.
void PartyAnnihilated(Game& game, Ui& ui);

}  // namespace qz
