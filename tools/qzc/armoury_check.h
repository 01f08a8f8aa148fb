#pragma once
// The rules the shop and the chests rely on for the items and the starting
// stock: an item list without gaps, something of every kind on sale in a new
// game, something in every chest, shields that fit the off hand, and items
// offered in battle that cast a spell the battle can cast.

#include <vector>

#include "content_source.h"
#include "core/game.h"

namespace qz::qzc {

// Every broken rule, each with the source file and row that must change (row
// 0 where no single row is to blame).
std::vector<RowProblem> FindArmouryRuleBreaks(const Game& game);

}  // namespace qz::qzc
