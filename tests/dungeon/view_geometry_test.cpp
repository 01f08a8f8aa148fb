#include "dungeon/view_geometry.h"

#include <gtest/gtest.h>

#include <vector>

namespace qz {
namespace {

constexpr int kLevel = 3;

// Every square of the level carries its own number in its feature word, so
// the square a cell shows can be read back from the cell (the darkness bit
// does not matter to these tests).
Game NumberedLevel() {
  Game game;
  game.PartyLevel = kLevel;
  for (int x = 0; x < kMazeSize; ++x) {
    for (int y = 0; y < kMazeSize; ++y) {
      game.MazeFeature.Set(MazeFeatureIndex(kLevel, x, y), static_cast<int16_t>(1000 + x + 20 * y));
    }
  }
  return game;
}

SquarePos SquareOf(const ViewCell& cell) {
  int n = cell.feature - 1000;
  return {n % 20, n / 20};
}

struct MappingCase {
  int facing;
  int x, y;
  int cell;
  SquarePos square;
};

TEST(ViewGeometryTest, CellsShowTheSquaresOfEachFacingAndWrapLikeTheMaze) {
  const MappingCase cases[] = {
      // Facing north: lateral to the east, ahead is y - 1.
      {0, 5, 5, 3, {5, 2}},
      {0, 5, 5, 1, {3, 2}},
      {0, 5, 5, 13, {6, 4}},
      {0, 5, 5, 15, {5, 5}},
      // Facing east: ahead is x + 1, the left hand is north.
      {1, 5, 5, 3, {8, 5}},
      {1, 5, 5, 1, {8, 3}},
      {1, 5, 5, 16, {5, 6}},
      // Facing south: ahead is y + 1, the left hand is east.
      {2, 5, 5, 3, {5, 8}},
      {2, 5, 5, 1, {7, 8}},
      {2, 5, 5, 14, {6, 5}},
      // Facing west: ahead is x - 1, the left hand is south.
      {3, 5, 5, 3, {2, 5}},
      {3, 5, 5, 1, {2, 7}},
      {3, 5, 5, 11, {4, 6}},
      // Wrapping: facing east at x 19 looks at x 0, 1 and 2.
      {1, 19, 7, 12, {0, 7}},
      {1, 19, 7, 8, {1, 7}},
      {1, 19, 7, 3, {2, 7}},
      {0, 4, 0, 3, {4, 17}},
      {0, 0, 9, 1, {18, 6}},
      {2, 18, 19, 5, {16, 2}},
      {3, 0, 0, 1, {17, 2}},
      {3, 2, 19, 10, {0, 17}},
      // A facing from a damaged save counts round the compass.
      {5, 5, 5, 3, {8, 5}},
      {-1, 5, 5, 3, {2, 5}},
  };
  Game game = NumberedLevel();
  const ViewGeometry geometry = InitViewGeometry();
  for (const MappingCase& c : cases) {
    game.PartyX = static_cast<int16_t>(c.x);
    game.PartyY = static_cast<int16_t>(c.y);
    game.PartyDir = static_cast<int16_t>(c.facing);
    ViewCells view = FillViewCells(game, geometry);
    EXPECT_EQ(SquareOf(view[c.cell]), c.square)
        << "facing " << c.facing << " at (" << c.x << ", " << c.y << "), cell " << c.cell;
  }
}

TEST(ViewGeometryTest, PositionsOutsideTheMazeShowOpenFloor) {
  Game game = NumberedLevel();
  game.CurWall.Set(Game::CurIndex(0, 0), 15);
  const ViewGeometry geometry = InitViewGeometry();
  for (auto [level, x, y] :
       {std::array{kLevel, 300, -40}, std::array{kLevel, -25, 3}, std::array{99, 60, 0}}) {
    game.PartyLevel = static_cast<int16_t>(level);
    game.PartyX = static_cast<int16_t>(x);
    game.PartyY = static_cast<int16_t>(y);
    ViewCells view = FillViewCells(game, geometry);
    for (int cell = 1; cell <= kViewCells; ++cell) {
      EXPECT_EQ(view[cell].wall, 0) << level << " " << x << " " << y;
      EXPECT_EQ(view[cell].feature, 0) << level << " " << x << " " << y;
    }
  }
}

TEST(ViewGeometryTest, MasksTurnSoTheFacedSideIsFar) {
  struct Case {
    int mask;  // north 1, east 2, south 4, west 8
    int facing;
    int inView;  // far 1, right 2, near 4, left 8
  };
  const Case cases[] = {
      {1, 0, kSideFar},
      {1, 1, kSideLeft},
      {1, 2, kSideNear},
      {1, 3, kSideRight},
      {2, 1, kSideFar},
      {4, 2, kSideFar},
      {8, 3, kSideFar},
      {8, 1, kSideNear},
      {5, 1, kSideLeft | kSideRight},
      {7, 3, kSideRight | kSideNear | kSideLeft},
      // Rock stays rock: 15 * 8 mod 15 would be 0.
      {15, 0, 15},
      {15, 1, 15},
      {15, 2, 15},
      {15, 3, 15},
      {0, 1, 0},
      // Bits beyond the four sides are not sides.
      {16 + 1, 0, kSideFar},
      {-1, 1, 15},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RotateSideMask(c.mask, RotFactor(c.facing)), c.inView)
        << "mask " << c.mask << " facing " << c.facing;
  }

  // The same through the cells: the party's own square has a door in its
  // east wall, and the party turns on the spot.
  Game game;
  game.PartyLevel = kLevel;
  game.CurWall.Set(Game::CurIndex(6, 5), 2);
  game.CurDoor.Set(Game::CurIndex(6, 5), 2);
  game.PartyX = 6;
  game.PartyY = 5;
  const ViewGeometry geometry = InitViewGeometry();
  const int sideOfEast[] = {kSideRight, kSideFar, kSideLeft, kSideNear};
  for (int facing = 0; facing < 4; ++facing) {
    game.PartyDir = static_cast<int16_t>(facing);
    ViewCells view = FillViewCells(game, geometry);
    EXPECT_EQ(view[kOwnCell].wall, sideOfEast[facing]) << facing;
    EXPECT_EQ(view[kOwnCell].door, sideOfEast[facing]) << facing;
  }
}

TEST(ViewGeometryTest, DoorBitWithoutWallIsAHiddenDoorThatLooksLikeAWall) {
  const struct {
    int wall, door;
    FaceLook look;
  } cases[] = {
      {0, 0, FaceLook::kNone},
      {kSideFar, 0, FaceLook::kWall},
      {kSideFar, kSideFar, FaceLook::kDoor},
      {0, kSideFar, FaceLook::kWall},
      {kSideLeft, kSideFar, FaceLook::kWall},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LookOf(ViewCell{c.wall, c.door, 0}, kSideFar), c.look) << c.wall << " " << c.door;
  }
}

TEST(ViewGeometryTest, FacesArePaintedFarToNearAndNeverFromTheOuterSide) {
  const ViewGeometry geometry = InitViewGeometry();
  std::vector<int> rightOfRow1, leftOfRow1, rightOfRow3, leftOfRow3;
  int lastRow = 1;
  for (const ViewFace& face : ViewFaceOrder()) {
    const ViewCellGeometry& c = geometry.Cell(face.cell);
    EXPECT_GE(c.row, lastRow);
    lastRow = c.row;
    if (face.side == kSideRight) {
      EXPECT_GE(c.lateral, 0) << face.cell;
    }
    if (face.side == kSideLeft) {
      EXPECT_LE(c.lateral, 0) << face.cell;
    }
    if (c.row == 1 && face.side == kSideRight) rightOfRow1.push_back(face.cell);
    if (c.row == 1 && face.side == kSideLeft) leftOfRow1.push_back(face.cell);
    if (c.row == 3 && face.side == kSideRight) rightOfRow3.push_back(face.cell);
    if (c.row == 3 && face.side == kSideLeft) leftOfRow3.push_back(face.cell);
  }
  EXPECT_EQ(ViewFaceOrder().size(), 16u + 10u + 10u);
  EXPECT_EQ(rightOfRow1, (std::vector<int>{5, 4, 3}));
  EXPECT_EQ(leftOfRow1, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(rightOfRow3, (std::vector<int>{13, 12}));
  EXPECT_EQ(leftOfRow3, (std::vector<int>{11, 12}));
}

TEST(ViewGeometryTest, DoorShapes) {
  const ViewGeometry geometry = InitViewGeometry();
  // Far face of the square two ahead: inset 10 on the sides and top.
  EXPECT_EQ(DoorCorners(geometry.Cell(8), kSideFar),
            (ViewQuad{{{100, 100}, {120, 100}, {120, 130}, {100, 130}}}));
  // Own square's right wall, from (180, 40)-(180, 180) to (220, 0)-(220, 220):
  // a quarter in from each end, a quarter of that end's height down, the foot
  // on the bottom edge.
  EXPECT_EQ(DoorCorners(geometry.Cell(15), kSideRight),
            (ViewQuad{{{190, 75}, {210, 55}, {210, 210}, {190, 190}}}));
  // The mirror on the left.
  EXPECT_EQ(DoorCorners(geometry.Cell(15), kSideLeft),
            (ViewQuad{{{10, 55}, {30, 75}, {30, 190}, {10, 210}}}));
}

TEST(ViewGeometryTest, PicturesAreSizedByTheirFaces) {
  const PictureSize sizes[kPictureSlots] = {
      {40, 80}, {440, 160}, {880, 320}, {960, 640}, {320, 1280}};
  for (int slot = 0; slot < kPictureSlots; ++slot) {
    EXPECT_EQ(PictureSlotSize(slot).width, sizes[slot].width) << slot;
    EXPECT_EQ(PictureSlotSize(slot).height, sizes[slot].height) << slot;
  }
}

}  // namespace
}  // namespace qz
