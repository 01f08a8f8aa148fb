// The design targets of the bundled tower's balance, checked by a short run
// of the simulator on every floor, with the eight reference parties of each
// level. The full run is a benchmark (bench_sim) and the designer's `qzc sim`;
// this one keeps the tuned figures from sliding unnoticed when monsters,
// encounters or the armoury change.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "sim_party.h"
#include "sim_runner.h"
#include "support/bundled_scenario.h"

namespace qz {
namespace {

// The targets, all in one place.
struct BalanceTargets {
  // A party at the floor's intended level wins at least this share of the
  // floor's random battles,
  double minWinAtIntended = 0.90;
  // and loses at most this share of its members a battle (dead, ashes or
  // lost at the battle's end, over the party's six).
  double maxDeathsPerMember = 0.03;
  // Three levels below, it wins at most this share, from this floor up.
  int levelsBelow = 3;
  double maxWinBelow = 0.75;
  int firstFloorBelow = 4;
  // The floor's experience brings it to the next floor's level in this many battles.
  double maxBattlesToNextFloor = 150;
  // Each fixed battle of the floor is won at the floor's level this often.
  double minFixedWin = 0.5;
};
constexpr BalanceTargets kTargets;
constexpr int kBattles = 300;
constexpr uint64_t kSeed = 19;

TEST(BalanceTargets, HoldOnEveryFloorOfTheBundledTower) {
  Game scenario;
  testing::LoadBundledScenario(scenario);
  const int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  const qzc::SimRun run{kBattles, kSeed, qzc::PutReferenceParty, jobs, nullptr};
  const qzc::SimLevels levels{{-kTargets.levelsBelow, 0}, {true, true}};
  // Every floor, its fixed battles, the top floor's guardians and the last foe.
  const std::vector<qzc::SimCell> cells = qzc::PlanCells(scenario, 1, qzc::kSimFloors, levels);
  for (const qzc::SimFigures& f : qzc::RunCells(scenario, cells, run)) {
    const int floor = f.cell.floor;
    SCOPED_TRACE("floor " + std::to_string(floor));
    SCOPED_TRACE("level " + std::to_string(f.cell.level) + " encounter " +
                 std::to_string(f.cell.encounter));
    ASSERT_GT(f.battles, 0);
    const double win = f.Rate(f.won);
    if (f.cell.encounter != 0) {
      EXPECT_GE(win, kTargets.minFixedWin);
    } else if (f.cell.level == qzc::IntendedLevel(floor)) {
      EXPECT_GE(win, kTargets.minWinAtIntended);
      EXPECT_LE(f.Rate(f.deaths) / kMaxParty, kTargets.maxDeathsPerMember);
      if (floor < qzc::kSimFloors) {  // the top floor leads nowhere
        EXPECT_GE(f.battlesToNextFloor, 0);
        EXPECT_LE(f.battlesToNextFloor, kTargets.maxBattlesToNextFloor);
      }
    } else if (floor >= kTargets.firstFloorBelow) {
      EXPECT_LE(win, kTargets.maxWinBelow);
    }
  }
}

}  // namespace
}  // namespace qz
