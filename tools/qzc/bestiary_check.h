#pragma once
// The rules a battle relies on for the monsters and the encounter rows: what a
// monster row must hold so that a group of it can be rolled, fight and die,
// and what an encounter row must hold so that the random battles of its level
// find it.

#include <vector>

#include "content_source.h"
#include "core/game.h"

namespace qz::qzc {

// Every broken rule of the monsters in use (a monster is in use when its id is
// its row), of the encounter rows, and of the spells monsters cast, each with
// the source file and row that must change.
std::vector<RowProblem> FindBattleRuleBreaks(const Game& game);

}  // namespace qz::qzc
