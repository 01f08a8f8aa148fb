// Battles reached through the place flow on the bundled tower: a step meets
// monsters, the battle place shows, and the party wins or runs back to the
// maze. No window is involved.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "core/data_files.h"
#include "core/key_codes.h"
#include "core/status.h"
#include "dungeon/maze.h"
#include "play/place_flow.h"
#include "support/bundled_scenario.h"
#include "town/town_fixture.h"

namespace qz {
namespace {

constexpr int kToEdge = 5;
constexpr int kTower = 2;
constexpr int kEncounter = 900;
constexpr int16_t kTowerRat = 1;  // the bundled tower's first monster

class BattleFlowTest : public testing::TownTest {
 protected:
  void SetUp() override {
    TownTest::SetUp();
    testing::LoadBundledScenario(game);
  }

  // A strong party of one walks from the castle into the first floor, where
  // every step meets the first monster of the tower, or none at all.
  void SetOut(bool withMonsters) {
    game.EncounterTable.Set(EncounterIndex(kEncounter, 1), kEncounter);
    game.EncounterTable.Set(EncounterIndex(kEncounter, 2), 1);
    game.EncounterTable.Set(EncounterIndex(kEncounter, 3), kTowerRat);
    // Above level 29 monsters are never friendly: no question comes.
    game.Monster.Find(kTowerRat)->Level = 30;
    CharaRecord& c = Make(1, "アッシュール");
    c.Level = 20;
    c.HP = c.MaxHP = 500;
    c.Str = 30;
    c.Agility = 18;
    c.Luck = 10;
    c.Attacks = 3;
    c.Multiplier.fill(1.0f);
    FormParty({1});
    flow.Start();
    flow.ChooseInTown(Place::kCastle, kToEdge);
    flow.ChooseInTown(Place::kEdgeOfTown, kTower);
    game.EncounterBase = 2000;
    // The floor's own encounters are left out: the test knows what it meets.
    game.LevelEncounterCount = withMonsters ? 1 : 0;
    game.LevelEncounters.Set(1, kEncounter);
    ui.places.clear();
  }

  // Gives the same order until the battle is over.
  void Repeat(int key) {
    for (int round = 0; round < 60 && flow.place() == Place::kBattle; ++round) {
      flow.Carry(flow.battle().Key(key));
    }
  }

  play::PlaceFlow flow{game, ui, host};
};

TEST_F(BattleFlowTest, AStepMeetsMonstersAndTheWinnersAreBackInTheMazeRicher) {
  SetOut(true);
  flow.KeyInMaze(kKeyUp);
  ASSERT_EQ(flow.place(), Place::kBattle);
  EXPECT_EQ(ui.messages.front(), "モンスターが現れた");
  Repeat('O');
  // The monsters left a chest; the maze waits until the party walks away.
  ASSERT_EQ(flow.place(), Place::kChest);
  EXPECT_EQ(ui.messages.back(), "モンスターは宝箱を持っていた");
  const int16_t facing = game.PartyDir;
  flow.KeyInMaze(kKeyDown);
  EXPECT_EQ(game.PartyDir, facing);
  EXPECT_TRUE(flow.KeyInChest(kKeyEscape));
  EXPECT_EQ(flow.place(), Place::kMaze);
  EXPECT_EQ(ui.places, (std::vector<Place>{Place::kBattle, Place::kChest, Place::kMaze}));
  EXPECT_EQ(game.Battle.Phase, BattlePhase::kNone);
  const CharaRecord& c = *game.Roster(1);
  EXPECT_GT(c.Exp, 0.0f);
  EXPECT_GT(c.Gold, 0.0f);
  EXPECT_EQ(Saved().Chara.Get(1).Exp, c.Exp);
  // The maze takes keys again.
  flow.KeyInMaze(kKeyDown);
  EXPECT_EQ(game.PartyDir, 0);
}

TEST_F(BattleFlowTest, RunningAwayGoesBackToTheSquareBeforeTheStep) {
  SetOut(true);
  flow.KeyInMaze(kKeyUp);
  ASSERT_EQ(flow.place(), Place::kBattle);
  Repeat('R');
  EXPECT_EQ(flow.place(), Place::kMaze);
  EXPECT_EQ(game.PartyX, 0);
  EXPECT_EQ(game.PartyY, 0);
  EXPECT_EQ(game.Roster(1)->Exp, 0.0f);
}

TEST_F(BattleFlowTest, AFloorWithoutEncountersNeverLeavesTheMaze) {
  SetOut(false);
  flow.KeyInMaze(kKeyUp);
  EXPECT_EQ(flow.place(), Place::kMaze);
  EXPECT_TRUE(ui.places.empty());
}

}  // namespace
}  // namespace qz
