#pragma once
// The monsters are beaten: experience and gold shared out, the party's
// after-battle skills, the end of the battle and the chest roll.

#include <cstdint>

namespace qz {
struct Game;
class Ui;
}  // namespace qz

namespace qz::battle {

class BattleHost;

// The experience factor of a battle won in so many rounds.
double RoundFactor(int rounds);

// Shares the battle's worth, ends the battle and rolls for a chest; with a
// chest the battle's phase is kChest when it returns.
void Victory(Game& game, Ui& ui, BattleHost& host);

}  // namespace qz::battle
