#pragma once
// One round of a battle: initiative, the actions in order, and the upkeep
// at its end; and the ways a battle ends without a victory.

#include <cstdint>

namespace qz {
struct Game;
class Ui;
}  // namespace qz

namespace qz::battle {

class BattleHost;

// Member commands.
inline constexpr int16_t kCommandFight = 1;
inline constexpr int16_t kCommandDefend = 8;

// Initiative is capped so that every combatant gets its turn in the scan.
inline constexpr int kTopInitiative = 50;

enum class RoundEnd {
  kGoesOn,     // the next round's orders are wanted
  kWon,        // every monster is down; the victory has been told
  kDestroyed,  // the party is destroyed; it goes back to town
  kLeft,       // a spell took the party away; the battle has ended
};

void RollPartyInitiative(Game& game);
// Not rolled while the party has the first strike.
void RollMonsterInitiative(Game& game);

// The round: every combatant acts by initiative, then the upkeep.
RoundEnd ResolveRound(Game& game, Ui& ui, BattleHost& host);

// The battle ends without reward: conditions of the fight lifted, the lost
// erased, the orders cleared, the hazards gone; the game is saved.
void EndBattle(Game& game, Ui& ui);

// The escape roll of the member in marching position `position`: true when
// the party got away (it stands on the square it came from and the battle is
// over); false when the monsters get a round.
bool EscapeRoll(Game& game, Ui& ui, int position);

}  // namespace qz::battle
