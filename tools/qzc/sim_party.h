// tools/qzc/sim_party.h
#pragma once
#include <cstdint>

#include "core/game.h"
namespace qz::qzc {
// Puts the six reference characters of a party of `level`, meant for `floor`, into the
// roster slots 1..6 of `game` as party `partyNo` in marching order: a balanced mix of
// classes, hit points, spells and spell points of that level, wearing what a party of
// that level could have bought or found. Replaces whatever those slots held.
void PutReferenceParty(Game& game, int level, int floor, int16_t partyNo);
}  // namespace qz::qzc
