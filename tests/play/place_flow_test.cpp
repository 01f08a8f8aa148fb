// The place flow over the bundled tower: the player walks from the castle to
// the first floor and home again, every way home ends in the castle, and once
// the game is being left nothing moves any more. No window is involved.
#include "play/place_flow.h"
#include "support/bundled_scenario.h"

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <filesystem>

#include "core/config.h"
#include "core/key_codes.h"
#include "core/data_files.h"
#include "core/startup.h"
#include "core/status.h"
#include "dungeon/maze.h"
#include "town/town_fixture.h"

namespace qz {
namespace {

// Lines of the castle and the edge of town.
constexpr int kToEdge = 5;
constexpr int kResume = 1;
constexpr int kTower = 2;

class PlaceFlowTest : public testing::TownTest {
 protected:
  void SetUp() override {
    TownTest::SetUp();
    testing::LoadBundledScenario(game);
  }

  // A party of one sets out from the castle: it stands at the tower's gate,
  // (0, 0) of the first floor, facing south down the lane.
  void SetOut() {
    game.PartyMembers.Clear();
    game.PartyCount = 0;
    Make(1, "アッシュール");
    FormParty({1});
    flow.Start();
    flow.ChooseInTown(Place::kCastle, kToEdge);
    flow.ChooseInTown(Place::kEdgeOfTown, kTower);
  }

  // An expedition of one left in the tower at a square of the first floor.
  void LeftInTheTower(int16_t x, int16_t y) {
    CharaRecord& c = Make(1, "アッシュール");
    c.LocLevel = 1;
    c.LocX = x;
    c.LocY = y;
    c.PartyNo = 1;
  }

  play::PlaceFlow flow{game, ui, host};
};

TEST_F(PlaceFlowTest, TheCastleToTheTowerAndBackThroughTheGate) {
  SetOut();
  ASSERT_EQ(flow.place(), Place::kMaze);
  EXPECT_EQ((std::array<int16_t, 4>{game.PartyLevel, game.PartyX, game.PartyY, game.PartyDir}),
            (std::array<int16_t, 4>{1, 0, 0, 2}));
  EXPECT_EQ(ui.viewDraws, 1);

  flow.KeyInMaze(kKeyUp);    // down the lane to (0, 1)
  flow.KeyInMaze(kKeyDown);  // turn about
  ui.yesNo = {true};
  flow.KeyInMaze(kKeyUp);  // northward into the gate
  EXPECT_EQ(ui.LastMessage(), "城へ戻りますか？");

  EXPECT_EQ(flow.place(), Place::kCastle);
  EXPECT_EQ(ui.places,
            (std::vector<Place>{Place::kCastle, Place::kEdgeOfTown, Place::kMaze, Place::kCastle}));
  EXPECT_EQ(ui.scenes, (std::vector<int16_t>{kSceneEdgeOfTown, kSceneMaze1, kSceneCastle}));
  EXPECT_EQ(game.PartyLevel, kInTown);
  EXPECT_EQ(game.Roster(1)->LocLevel, kInTown);
  EXPECT_EQ(Saved().Chara.Get(1).LocLevel, kInTown);
  // Keys of the maze mean nothing in town.
  EXPECT_EQ(flow.KeyInMaze(kKeyUp), MazeKeyResult{});
  EXPECT_EQ(game.PartyLevel, kInTown);
}

TEST_F(PlaceFlowTest, EveryWayHomeEndsInTheCastle) {
  struct Case {
    const char* what;
    int32_t status;
    std::deque<bool> answers;
    std::vector<int> keys;
  };
  const Case cases[] = {
      {"suspended", 0, {}, {'Q'}},
      {"through the gate", 0, {true}, {kKeyUp, kKeyDown, kKeyUp}},
      {"dead of poison", kPoison, {}, {kKeyUp}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetOut();
    ASSERT_EQ(flow.place(), Place::kMaze);
    game.Roster(1)->Status = c.status;
    game.Roster(1)->HP = 1;
    ui.yesNo = c.answers;
    ui.places.clear();
    for (int key : c.keys) flow.KeyInMaze(key);
    EXPECT_EQ(flow.place(), Place::kCastle);
    EXPECT_EQ(ui.places, std::vector<Place>{Place::kCastle});
    EXPECT_EQ(ui.scenes.back(), kSceneCastle);
    EXPECT_EQ(game.PartyLevel, kInTown);
  }
}

TEST_F(PlaceFlowTest, AResumedExpeditionStandsInTheMazeUnlessItIsInRock) {
  LeftInTheTower(0, 1);
  host.picks = {"アッシュール"};
  flow.ChooseInTown(Place::kEdgeOfTown, kResume);
  EXPECT_EQ(flow.place(), Place::kMaze);
  EXPECT_EQ(ui.places, std::vector<Place>{Place::kMaze});
  // Taken up again, the party hears the music of the floor it is on.
  EXPECT_EQ(ui.scenes, std::vector<int16_t>{kSceneMaze1});
  EXPECT_EQ(game.PartyCount, 1);

  // (1, 0) is solid rock.
  flow.KeyInMaze('Q');
  LeftInTheTower(1, 0);
  ui.places.clear();
  ui.messages.clear();
  host.picks = {"アッシュール"};
  flow.ChooseInTown(Place::kEdgeOfTown, kResume);
  EXPECT_EQ(ui.messages, std::vector<std::string>{"\n石の中にいる"});
  EXPECT_EQ(ui.places, (std::vector<Place>{Place::kMaze, Place::kCastle}));
  EXPECT_EQ(flow.place(), Place::kCastle);
  EXPECT_TRUE((game.Roster(1)->Status & kDead) != 0);
}

TEST_F(PlaceFlowTest, NothingMovesOnceTheGameIsLeftDuringAMessage) {
  // The last member dies of poison on a step, and the window closes while
  // the message is on screen: the game is left as a closing window leaves it.
  SetOut();
  game.Roster(1)->Status = kPoison;
  game.Roster(1)->HP = 1;
  ui.messages.clear();
  ui.onMessage = [this](const std::string&) {
    if (ui.Leaving()) return;
    EXPECT_TRUE(LeaveGame(game, ui));
    ui.BeginLeaving();
  };
  flow.KeyInMaze(kKeyUp);
  EXPECT_EQ(ui.messages, std::vector<std::string>{"アッシュールは\n死んだ・・・"});
  EXPECT_EQ(ui.places.back(), Place::kMaze);
  EXPECT_EQ(flow.place(), Place::kMaze);

  // Nor does a request that comes later.
  flow.Carry(PlaceRequest::kBackToTown);
  EXPECT_EQ(ui.places.back(), Place::kMaze);
  EXPECT_EQ(ui.messages.size(), 1u);
}

}  // namespace
}  // namespace qz

namespace qz {
namespace {

// The camp's status window closes and leaves the maze something to do.
class CampFlowTest : public PlaceFlowTest {
 protected:
  void CampWith(town::CampOutcome outcome) {
    host.statusOutcome = outcome;
    flow.Camp(1);
  }
  static constexpr int16_t kMasterKey = 825;
};

TEST_F(CampFlowTest, TheCoordinateTeleportRunsOnceTheWindowHasClosed) {
  SetOut();
  ui.messages.clear();
  // Without a key the party is sent back, told only after the window closed.
  CampWith({town::CampOutcome::Kind::kTeleport, 0, 4, 0});
  EXPECT_EQ(host.statusWindows.back(), std::make_pair(int16_t{1}, town::StatusMode::kCamp));
  EXPECT_EQ(ui.messages, (std::vector<std::string>{"パーティーは元の位置に戻された\n"}));
  EXPECT_EQ(game.PartyY, 0);

  game.Roster(1)->Items[1] = kMasterKey;
  const int draws = ui.viewDraws;
  CampWith({town::CampOutcome::Kind::kTeleport, 0, 4, 0});
  EXPECT_EQ(game.PartyY, 4);
  EXPECT_EQ(game.Roster(1)->LocY, 4);
  EXPECT_EQ(Saved().Roster(1)->LocY, 4);
  EXPECT_GT(ui.viewDraws, draws);
  EXPECT_EQ(flow.place(), Place::kMaze);
}

TEST_F(CampFlowTest, TheReturnSpellLeavesThePartyAtTheGateOfTheFirstFloor) {
  SetOut();
  // The window has put the party at the gate; the level is entered anew.
  game.CurWall.Clear();
  game.MazeStatusText.clear();
  CampWith({town::CampOutcome::Kind::kReturn});
  EXPECT_EQ(flow.place(), Place::kMaze);
  EXPECT_EQ(game.CurWall.Get(Game::CurIndex(0, 0)), game.MazeWall.Get(MazeWallIndex(1, 0, 0)));
  EXPECT_NE(game.CurWall.Get(Game::CurIndex(0, 0)), 0);
  EXPECT_FALSE(game.MazeStatusText.empty());
}

TEST_F(CampFlowTest, NoCampInTown) {
  flow.Start();
  flow.Camp(1);
  EXPECT_TRUE(host.statusWindows.empty());
}

}  // namespace
}  // namespace qz
