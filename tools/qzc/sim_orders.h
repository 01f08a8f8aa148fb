#pragma once
// The orders a sensible player gives in a battle the simulator fights,
// entered through the battle's own command entry as keys and choices would
// enter them, so every gate of the battle (points, silence, reach, items)
// still applies:
//   - when at most two members can still act, the party tries to run;
//   - a member who can heal heals the worst wounded member below a third of
//     their hit points, with the smallest heal that covers the wound;
//   - a caster puts the strongest group spell on the biggest group of three
//     or more (a spell on every monster when four or more stand);
//   - whoever can reach fights the first group; a back-row caster casts
//     its cheapest one-monster spell (group spells wait for big groups);
//     anyone else defends.
// Spells and usable items count alike: a scroll of fire is a fire spell.
// The Alchemist's spells, which need materials, are left to fighting.

#include "battle/battle.h"
#include "core/game.h"
#include "core/place_request.h"

namespace qz::qzc {

// Gives every member able to act an order and starts the round (or the run
// away); what the battle asks of the place flow comes back.
PlaceRequest PlaySensibleRound(Game& game, battle::Battle& battle);

}  // namespace qz::qzc
