#include "dungeon/automap.h"

#include <gtest/gtest.h>

#include "dungeon/maze.h"
#include "maze_fixture.h"

namespace qz {
namespace {

using testing::MazeFixture;

constexpr int kLevel = 2;
constexpr int16_t kNorth = 1, kEast = 2, kSouth = 4, kWest = 8;

class AutoMapTest : public ::testing::Test, protected MazeFixture {
 protected:
  void SetUp() override {
    Chara(1, "アリス");
    ForgetAutoMap(game);
  }
};

TEST_F(AutoMapTest, ANewGameKnowsNoSquare) {
  Enter(kLevel, 0, 0, 2);
  for (int x : {0, 7, 19}) {
    for (int y : {0, 12, 19}) {
      EXPECT_EQ(AutoMapSquare(game, x, y).look, MapSquareLook::kUnexplored);
    }
  }
}

TEST_F(AutoMapTest, AnEmptyMemoryShowsOpenFloor) {
  // A save file created empty holds zeroes: white squares without walls.
  game.SeenWall.Clear();
  game.SeenDoor.Clear();
  Enter(kLevel, 0, 0, 2);
  MapSquare square = AutoMapSquare(game, 4, 4);
  EXPECT_EQ(square.look, MapSquareLook::kOpen);
  EXPECT_EQ(square.lines, 0);
}

TEST_F(AutoMapTest, WallsDoorsAndHiddenDoorsAsTheMapDrawsThem) {
  // Wall north, door east, hidden door south, nothing west.
  Walls(kLevel, 3, 4, kNorth | kEast);
  Doors(kLevel, 3, 4, kEast | kSouth);
  Enter(kLevel, 3, 4, 0);
  MarkAutoMap(game);
  MapSquare square = AutoMapSquare(game, 3, 4);
  EXPECT_EQ(square.look, MapSquareLook::kOpen);
  // The hidden door is a line like any wall, without a door mark.
  EXPECT_EQ(square.lines, kNorth | kEast | kSouth);
  EXPECT_EQ(square.doorMarks, kEast);
  // Memory and maze are indexed differently: (4, 3) was not visited.
  EXPECT_EQ(AutoMapSquare(game, 4, 3).look, MapSquareLook::kUnexplored);
}

TEST_F(AutoMapTest, DarknessComesFromTheMazeNotFromTheMemory) {
  Enter(kLevel, 6, 6, 0);
  MarkAutoMap(game);
  EXPECT_EQ(AutoMapSquare(game, 6, 6).look, MapSquareLook::kOpen);
  Feature(kLevel, 6, 6, kFeatureDarkness);
  EXPECT_EQ(AutoMapSquare(game, 6, 6).look, MapSquareLook::kDark);
  // The teleport-refusing bit is no darkness.
  Feature(kLevel, 6, 6, kFeatureNoTeleport);
  EXPECT_EQ(AutoMapSquare(game, 6, 6).look, MapSquareLook::kOpen);
}

TEST_F(AutoMapTest, MarkingCopiesTheSquareOfTheCurrentLevelOnly) {
  Walls(kLevel, 5, 6, kWest);
  Walls(kLevel + 1, 5, 6, kSouth);
  Enter(kLevel, 5, 6, 0);
  MarkAutoMap(game);
  MarkAutoMap(game);  // idempotent
  EXPECT_EQ(game.SeenWall.Get(MazeFeatureIndex(kLevel, 5, 6)), kWest);
  EXPECT_EQ(game.SeenWall.Get(MazeFeatureIndex(kLevel + 1, 5, 6)), kUnexploredWall);

  // Off the maze nothing is written anywhere.
  const Table<int16_t> before = game.SeenWall;
  struct Position {
    int level, x, y;
  };
  for (Position p :
       {Position{-1, 0, 0}, Position{22, 0, 0}, Position{kLevel, 20, 0}, Position{kLevel, 0, -1}}) {
    game.PartyLevel = static_cast<int16_t>(p.level);
    game.PartyX = static_cast<int16_t>(p.x);
    game.PartyY = static_cast<int16_t>(p.y);
    MarkAutoMap(game);
    EXPECT_EQ(AutoMapSquare(game, p.x, p.y).look, MapSquareLook::kUnexplored);
  }
  EXPECT_EQ(game.SeenWall, before);
}

TEST_F(AutoMapTest, TheHeaderIsFullWidthWithTheFacing) {
  Enter(12, 3, 17, 3);
  EXPECT_EQ(AutoMapHeader(game), "現在地　１２階（３，１７）西");
  game.PartyDir = 0;
  EXPECT_EQ(AutoMapHeader(game), "現在地　１２階（３，１７）北");
}

}  // namespace
}  // namespace qz
