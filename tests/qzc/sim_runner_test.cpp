// The simulator's runner on duels whose outcome is known by hand, and its
// figures' independence from the order and the threads the cells run in.

#include "sim_runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/status.h"
#include "sim_fixture.h"
#include "sim_report.h"

namespace qz {
namespace {

using qzc::RunCell;
using qzc::SimCell;
using qzc::SimFigures;
using qzc::SimRun;
using testing::Duel;
using testing::DuelParty;
using testing::DuelScenario;

// The opening roll is 1d30: 1 and 4 give the monster a free round (its
// first blow kills), 2 and 3 (a friendly monster the party attacks) give
// the party the first strike; on 26 of 30 the initiative dice decide, and
// a tie goes to the member unless the monster is luckier. So the duel is
// won with 2/30 + 26/30 * P(the member acts first). The lone member takes
// the monster's whole 60 gold from every battle won and dies in every one
// lost.
constexpr double kGoldPerWin = 60.0;
constexpr int kDeathsPerLoss = 1;

struct DuelCase {
  const char* name;
  Duel duel;
  double winRate;
  double tolerance;
};

const DuelCase kDuels[] = {
    // 1000 hit points against blows of 1: the party cannot lose.
    {"cannot lose", {1000, 1, 13, 10, 10}, 1.0, 0.0},
    // Its blows cannot get through 30,000 hit points in the rounds allowed.
    {"cannot win", {1, 30000, 13, 10, 10}, 0.0, 0.0},
    // Initiative 1 each, the monster wins every tie: only the free strikes win.
    {"the monster always first", {1, 1, 1, 10, 11}, 2.0 / 30, 0.03},
    // 1d13 each, ties to the member: P(first) = 14/26, 16/30 in all.
    {"an even duel", {1, 1, 13, 10, 10}, 16.0 / 30, 0.03},
    // Initiative 1 each, ties to the member: all but the monster's free rounds.
    {"the member always first", {1, 1, 1, 10, 10}, 28.0 / 30, 0.03},
};

TEST(SimRunner, DuelsAreWonAsOftenAsTheDiceSay) {
  for (const DuelCase& c : kDuels) {
    SCOPED_TRACE(c.name);
    const Game scenario = DuelScenario(c.duel);
    long long battles = 0, won = 0, escaped = 0, lost = 0;
    for (uint64_t seed : {1u, 2u, 3u}) {
      const SimRun run{1000, seed, DuelParty(c.duel), 1, nullptr};
      const SimFigures f = RunCell(scenario, {testing::kSimFloor, 5, 0}, run);
      battles += f.battles;
      won += f.won;
      escaped += f.escaped;
      lost += f.destroyed;
      EXPECT_DOUBLE_EQ(f.goldPerMember, kGoldPerWin * static_cast<double>(f.won));
      EXPECT_EQ(f.deaths, kDeathsPerLoss * f.destroyed);
    }
    ASSERT_EQ(battles, 3000);
    EXPECT_EQ(escaped, 0);  // a party of one never runs
    EXPECT_EQ(won + lost, battles);
    EXPECT_NEAR(static_cast<double>(won) / static_cast<double>(battles), c.winRate, c.tolerance);
  }
}

TEST(SimRunner, AFloorWithoutEncountersFightsNoBattle) {
  const Duel duel;
  const SimRun run{50, 1, DuelParty(duel), 1, nullptr};
  const SimFigures f = RunCell(DuelScenario(duel), {testing::kSimFloor + 1, 5, 0}, run);
  EXPECT_EQ(f.battles, 0);
  EXPECT_EQ(qzc::FiguresCsv({f}).substr(qzc::FiguresCsv({}).size()),
            "random,2,5,0,0,0.0000,0.0000,0.0000,0.0000,0.000,0.0,0.0,,\n");
}

// Each cell draws from its own seed: the figures do not depend on which
// cells ran before it, nor on how many threads shared the work.
TEST(SimRunner, TheFiguresDoNotDependOnTheOrderOrTheThreads) {
  const Duel duel{1, 1, 13, 10, 10};
  const Game scenario = DuelScenario(duel);
  std::vector<SimCell> cells = {{1, 3, 0}, {1, 5, 0}, {1, 8, 0}, {1, 9, 0}};
  const SimRun one{300, 77, DuelParty(duel), 1, nullptr};
  const std::string inOrder = qzc::FiguresCsv(qzc::RunCells(scenario, cells, one));

  std::vector<SimCell> reversed(cells.rbegin(), cells.rend());
  std::vector<SimFigures> backwards = qzc::RunCells(scenario, reversed, one);
  std::reverse(backwards.begin(), backwards.end());
  EXPECT_EQ(qzc::FiguresCsv(backwards), inOrder);

  SimRun two = one;
  two.jobs = 2;
  EXPECT_EQ(qzc::FiguresCsv(qzc::RunCells(scenario, cells, two)), inOrder);

  SimRun otherSeed = one;
  otherSeed.seed = 78;
  EXPECT_NE(qzc::FiguresCsv(qzc::RunCells(scenario, cells, otherSeed)), inOrder);
}

// The parties of a level take the cell's battles in turn, and their
// experience makes one rate. Here every party after the first has its
// fighter dead before the battle starts.
TEST(SimRunner, ThePartiesOfALevelTakeTheBattlesInTurn) {
  const Duel duel{1000, 1, 13, 10, 10};  // a duel the fighter cannot lose
  const qzc::PartyMaker fighter = DuelParty(duel);
  auto oneAlive = [&](Game& game, int level, int floor, int16_t partyNo, int draw) {
    fighter(game, level, floor, partyNo, draw);
    if (draw > 0) {
      game.Roster(1)->HP = 0;
      game.Roster(1)->Status = kDead;
    }
  };
  double aloneToNextLevel = 0;
  for (int parties : {1, 2, 3}) {
    SCOPED_TRACE(parties);
    SimRun run{1000, 1, oneAlive, 1, nullptr};
    run.parties = parties;
    const SimFigures f = RunCell(DuelScenario(duel), {testing::kSimFloor, 5, 0}, run);
    EXPECT_EQ(f.battles, 1000);
    const long long firstPartysBattles = (1000 + parties - 1) / parties;
    EXPECT_EQ(f.won, firstPartysBattles);
    if (parties == 1) aloneToNextLevel = f.battlesToNextLevel;
    ASSERT_GT(aloneToNextLevel, 0);
    // A share of the wins, so as many times the battles (the wins' dice differ a little).
    const double expected = aloneToNextLevel * 1000 / static_cast<double>(firstPartysBattles);
    EXPECT_NEAR(f.battlesToNextLevel, expected, expected * 0.01);
  }
}

}  // namespace
}  // namespace qz
