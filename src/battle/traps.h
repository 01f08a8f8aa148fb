#pragma once
// The traps of chests: every trap effect, and what the traps ask of the
// world beyond the battle (the maze's test of where a teleport ended, the
// program's exit).

#include <cstdint>

namespace qz {
struct Game;
class Ui;
}  // namespace qz

namespace qz::battle {

// What the chest's traps ask of the places around the battle.
class ChestPorts {
 public:
  virtual ~ChestPorts() = default;
  // The party stands where a teleport put it: true when that destroyed it
  // (inside the rock, or off the tower), which the maze has told the player.
  virtual bool PartyLostAtDestination() = 0;
  // The program ends by its orderly exit (the game has been saved).
  virtual void EndProgram() = 0;
};

enum class TrapEnd {
  kGoesOn,          // the chest is opened as usual
  kPartyDestroyed,  // a teleport ended in the rock: the party is gone
  kProgramEnds,     // the orderly exit has begun
};

// The effect of a trap (1..56) on the party; CurrentMember is the opener.
// The first message has been shown when the effect begins.
TrapEnd SpringTrap(Game& game, Ui& ui, ChestPorts& ports, int16_t effect);

// Spells known by the character that the trap makes it forget, each drawn in
// up to 100 tries; the number forgotten.
int ForgetSpells(Game& game, int rosterSlot, int count);

}  // namespace qz::battle
