#pragma once
// Where the maze hands over to the battle: the encounter roll after a step,
// the start of a battle, and the end of a party that can no longer fight.
//
// No battle can be fought yet: the roll never meets monsters and a battle
// that is asked for does not begin.

#include <cstdint>

#include "core/annihilation.h"

namespace qz {

struct Game;
class Ui;

// The random-encounter roll after a step; true when monsters appear.
bool CheckEncounter(Game& game, Ui& ui);

// Begins the battle of an encounter number; 0 draws one from the level's list.
void StartBattle(Game& game, Ui& ui, int16_t encounter);

}  // namespace qz
