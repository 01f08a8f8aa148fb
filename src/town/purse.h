#pragma once
// A character's purse and the pooling of the party's gold, which the camp and
// the shop both offer.

#include <string>

#include "core/game.h"

namespace qz::town {

// The largest purse: beyond it a float no longer counts single pieces.
inline constexpr double kMaxGold = 2147483647.0;

// Gold as a purse holds it: a damaged save may hold anything there.
bool SoundPurse(float gold);

// Pools the gold of every party member into the character's purse. The
// total is kept wide; what a purse cannot hold stays with its owner. A purse
// that is not a number or is below 0 (a damaged save) counts as empty and is
// reported in the returned text, which is empty otherwise.
std::string PoolGoldInto(Game& game, CharaRecord& receiver);

}  // namespace qz::town
