// qzc check DIR|QZ2.DAT: checks a scenario against the rules the game
// hard-codes, naming each failure with its level, square and rule.

#include <ostream>

#include "scenario_check.h"
#include "scenario_commands.h"
#include "scenario_load.h"

namespace qz::qzc {

int RunCheck(const CommandIo& io) {
  Game game;
  if (!LoadScenario(io.arguments[0], game, io.err, "check")) return kExitFailed;
  std::vector<CheckFailure> failures = CheckScenario(game);
  for (const CheckFailure& f : failures) io.out << DescribeFailure(f) << '\n';
  if (!failures.empty()) {
    io.err << "qzc check: " << failures.size() << " 件の問題があります\n";
    return kExitFailed;
  }
  io.out << "qzc check: 問題はありません\n";
  return kExitOk;
}

}  // namespace qz::qzc
