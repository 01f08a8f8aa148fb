#pragma once
// Checks a scenario against what the game hard-codes: every square and facing
// that a fixed event uses can be reached on foot from where the party arrives
// on its level; no arrival square is solid rock; locks sit on sides a step can
// pass and invisible walls on open sides; the special items exist; every
// encounter that an event starts exists; every reference between tables leads
// somewhere; the monsters and encounter rows keep the battle's rules; the
// items and the starting stock keep the shop's and the chests' rules.

#include <string>
#include <vector>

#include "core/game.h"

namespace qz::qzc {

struct CheckFailure {
  int level = 0;  // 0 for a failure that belongs to no level
  int x = -1;
  int y = -1;
  std::string rule;    // the kind of rule ("上り階段", "特別なアイテム")
  std::string reason;  // what is wrong and what would fix it
};

std::vector<CheckFailure> CheckScenario(const Game& game);

// "7層 (17,9) 施錠: reason", or "特別なアイテム: reason" for no square.
std::string DescribeFailure(const CheckFailure& failure);

}  // namespace qz::qzc
