#include "dungeon/view_geometry.h"

#include <algorithm>

namespace qz {

namespace {

// Per cell: lateral offset, forward offset, then the x values near-left,
// far-left, near-right, far-right. The faces at distances 0..4 from the eye
// have half-sizes 110, 70, 40, 20 and 10 around the centre (110, 110).
struct CellRow {
  int lateral;
  int forward;
  float nearLeftX, farLeftX, nearRightX, farRightX;
};
constexpr std::array<CellRow, kViewCells + 1> kCellTable{{
    {0, 0, 0, 0, 0, 0},
    {-2, -3, 10, 60, 50, 80},
    {-1, -3, 50, 80, 90, 100},
    {0, -3, 90, 100, 130, 120},
    {1, -3, 130, 120, 170, 140},
    {2, -3, 170, 140, 210, 160},
    {-2, -2, -90, 10, -10, 50},
    {-1, -2, -10, 50, 70, 90},
    {0, -2, 70, 90, 150, 130},
    {1, -2, 150, 130, 230, 170},
    {2, -2, 230, 170, 310, 210},
    {-1, -1, -100, -10, 40, 70},
    {0, -1, 40, 70, 180, 150},
    {1, -1, 180, 150, 320, 230},
    {-1, 0, -220, -100, 0, 40},
    {0, 0, 0, 40, 220, 180},
    {1, 0, 220, 180, 440, 320},
}};

// Per row: far-top, near-top, far-bottom, near-bottom y.
struct RowY {
  float farTopY, nearTopY, farBottomY, nearBottomY;
};
constexpr std::array<RowY, kViewRows + 1> kRowTable{{
    {0, 0, 0, 0},
    {100, 90, 120, 130},
    {90, 70, 130, 150},
    {70, 40, 150, 180},
    {40, 0, 180, 220},
}};

int RowOfCell(int cell) {
  if (cell <= 5) return 1;
  if (cell <= 10) return 2;
  if (cell <= 13) return 3;
  return 4;
}

// The faces of each row: far faces left to right, right faces from the
// outermost to the centre, left faces from the outermost to the centre.
// clang-format off
constexpr ViewFace kFaceOrder[] = {
    // Row 1.
    {1, kSideFar}, {2, kSideFar}, {3, kSideFar}, {4, kSideFar}, {5, kSideFar},
    {5, kSideRight}, {4, kSideRight}, {3, kSideRight},
    {1, kSideLeft}, {2, kSideLeft}, {3, kSideLeft},
    // Row 2.
    {6, kSideFar}, {7, kSideFar}, {8, kSideFar}, {9, kSideFar}, {10, kSideFar},
    {10, kSideRight}, {9, kSideRight}, {8, kSideRight},
    {6, kSideLeft}, {7, kSideLeft}, {8, kSideLeft},
    // Row 3.
    {11, kSideFar}, {12, kSideFar}, {13, kSideFar},
    {13, kSideRight}, {12, kSideRight},
    {11, kSideLeft}, {12, kSideLeft},
    // Row 4, the party's own.
    {14, kSideFar}, {15, kSideFar}, {16, kSideFar},
    {16, kSideRight}, {15, kSideRight},
    {14, kSideLeft}, {15, kSideLeft},
};
// clang-format on

}  // namespace

const ViewCellGeometry& ViewGeometry::Cell(int cell) const {
  return cells[cell >= 1 && cell <= kViewCells ? static_cast<size_t>(cell) : 0];
}

ViewGeometry InitViewGeometry() {
  ViewGeometry geometry;
  for (int cell = 1; cell <= kViewCells; ++cell) {
    const CellRow& c = kCellTable[static_cast<size_t>(cell)];
    const int row = RowOfCell(cell);
    const RowY& r = kRowTable[static_cast<size_t>(row)];
    geometry.cells[static_cast<size_t>(cell)] = {
        row,         c.lateral, c.forward,  c.nearLeftX,  c.farLeftX,   c.nearRightX,
        c.farRightX, r.farTopY, r.nearTopY, r.farBottomY, r.nearBottomY};
  }
  return geometry;
}

ViewCell& ViewCells::operator[](int cell) {
  return cells[cell >= 1 && cell <= kViewCells ? static_cast<size_t>(cell) : 0];
}

const ViewCell& ViewCells::operator[](int cell) const {
  return cells[cell >= 1 && cell <= kViewCells ? static_cast<size_t>(cell) : 0];
}

FaceLook LookOf(const ViewCell& cell, int side) {
  const bool wall = (cell.wall & side) != 0;
  const bool door = (cell.door & side) != 0;
  if (wall && door) return FaceLook::kDoor;
  if (wall || door) return FaceLook::kWall;
  return FaceLook::kNone;
}

// A facing from a damaged save counts round the compass.
static int Compass(int facing) { return ((facing % 4) + 4) % 4; }

int RotFactor(int facing) {
  switch (Compass(facing)) {
    case 0:
      return 1;
    case 1:
      return 8;
    case 2:
      return 4;
    default:
      return 2;
  }
}

int RotateSideMask(int mask, int rotFactor) {
  // Only the four side bits mean anything; whatever else a file holds is
  // dropped before the rotation.
  const int sides = mask & kAllSidesMask;
  // Solid rock looks the same from every side.
  if (sides == kAllSidesMask) return kAllSidesMask;
  return (sides * rotFactor) % kAllSidesMask;
}

SquarePos ViewCellSquare(const ViewCellGeometry& cell, int x, int y, int facing) {
  const int l = cell.lateral;
  const int f = cell.forward;
  switch (Compass(facing)) {
    case 0:
      return {x + l, y + f};
    case 1:
      return {x - f, y + l};
    case 2:
      return {x - l, y - f};
    default:
      return {x + f, y - l};
  }
}

int WrapViewCoordinate(int v) {
  if (v < 0) return v + kMazeSize;
  if (v > kMazeSize - 1) return v - kMazeSize;
  return v;
}

void FillViewCell(ViewCells& view, const Game& game, int cell, int x, int y, int rotFactor) {
  x = WrapViewCoordinate(x);
  y = WrapViewCoordinate(y);
  ViewCell& c = view[cell];
  // The walls come from the current level's copies, the ones movement tests,
  // so the view never shows a way the party cannot take. Squares and levels
  // out of range read as open, lit floor.
  c.feature = game.MazeFeature.Get(MazeFeatureIndex(game.PartyLevel, x, y));
  const int at = Game::CurIndex(x, y);
  c.wall = RotateSideMask(game.CurWall.Get(at), rotFactor);
  c.door = RotateSideMask(game.CurDoor.Get(at), rotFactor);
}

ViewCells FillViewCells(const Game& game, const ViewGeometry& geometry) {
  ViewCells view;
  const int rot = RotFactor(game.PartyDir);
  for (int cell = 1; cell <= kViewCells; ++cell) {
    SquarePos square = ViewCellSquare(geometry.Cell(cell), game.PartyX, game.PartyY, game.PartyDir);
    FillViewCell(view, game, cell, square.x, square.y, rot);
  }
  return view;
}

std::span<const ViewFace> ViewFaceOrder() { return kFaceOrder; }

ViewQuad FaceCorners(const ViewCellGeometry& c, int side) {
  switch (side) {
    case kSideFar:
      return {{{c.farLeftX, c.farTopY},
               {c.farRightX, c.farTopY},
               {c.farRightX, c.farBottomY},
               {c.farLeftX, c.farBottomY}}};
    case kSideRight:
      return {{{c.farRightX, c.farTopY},
               {c.nearRightX, c.nearTopY},
               {c.nearRightX, c.nearBottomY},
               {c.farRightX, c.farBottomY}}};
    case kSideLeft:
      return {{{c.nearLeftX, c.nearTopY},
               {c.farLeftX, c.farTopY},
               {c.farLeftX, c.farBottomY},
               {c.nearLeftX, c.nearBottomY}}};
    default:
      return {};
  }
}

std::array<ViewPoint, 2> FaceEraseBox(const ViewCellGeometry& c, int side) {
  switch (side) {
    case kSideFar:
      return {{{c.farLeftX, c.farTopY}, {c.farRightX, c.farBottomY}}};
    case kSideRight:
      return {{{c.farRightX, c.nearTopY}, {c.nearRightX, c.nearBottomY}}};
    case kSideLeft:
      return {{{c.farLeftX, c.nearTopY}, {c.nearLeftX, c.nearBottomY}}};
    default:
      return {};
  }
}

ViewQuad DoorCorners(const ViewCellGeometry& c, int side) {
  if (side == kSideFar) {
    const float d = kDoorInset[static_cast<size_t>(std::clamp(c.row, 0, kViewRows))];
    return {{{c.farLeftX + d, c.farTopY + d},
             {c.farRightX - d, c.farTopY + d},
             {c.farRightX - d, c.farBottomY},
             {c.farLeftX + d, c.farBottomY}}};
  }
  if (side != kSideRight && side != kSideLeft) return {};
  // Both side faces run from their far end to their near end.
  const bool right = side == kSideRight;
  const float farX = right ? c.farRightX : c.farLeftX;
  const float nearX = right ? c.nearRightX : c.nearLeftX;
  const float quarter = (nearX - farX) / 4;
  const float farDoorX = farX + quarter;
  const float nearDoorX = nearX - quarter;
  const float farTop = c.farTopY + (c.farBottomY - c.farTopY) / 4;
  const float nearTop = c.nearTopY + (c.nearBottomY - c.nearTopY) / 4;
  // The bottom edge is straight, so a quarter along in x is a quarter along in y.
  const float rise = c.nearBottomY - c.farBottomY;
  const float farFoot = c.farBottomY + rise / 4;
  const float nearFoot = c.nearBottomY - rise / 4;
  if (right) {
    return {{{farDoorX, farTop}, {nearDoorX, nearTop}, {nearDoorX, nearFoot}, {farDoorX, farFoot}}};
  }
  return {{{nearDoorX, nearTop}, {farDoorX, farTop}, {farDoorX, farFoot}, {nearDoorX, nearFoot}}};
}

PictureSize PictureSlotSize(int slot) {
  PictureSize size;
  for (const PictureFace& face : kPictureFaces) {
    if (face.slot != slot) continue;
    size.width = std::max(size.width, face.sourceX + face.width);
    size.height = std::max(size.height, 2 * face.height);
  }
  return size;
}

}  // namespace qz
