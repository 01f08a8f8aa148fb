// tools/qzc/sim_party.h
#pragma once
#include <cstdint>

#include "core/game.h"
namespace qz::qzc {
// Puts the six reference characters of a party of `level`, meant for `floor`, into the
// roster slots 1..6 of `game` as party `partyNo` in marching order: a balanced mix of
// classes, hit points, spells and spell points of that level, wearing what a party of
// that level could have bought or found. Replaces whatever those slots held.
// Each `draw` raises the same six with other dice; the same draw of a level is
// always the same party.
void PutReferenceParty(Game& game, int level, int floor, int16_t partyNo, int draw = 0);
}  // namespace qz::qzc
