#pragma once
// What the party sees from its square, as data: the sixteen view cells (four
// rows far to near, five, five, three and three wide), where each cell lies in
// the 220 x 220 drawing scale, which maze square each cell shows for the
// party's position and facing, the order the faces are painted in, and the
// table of faces the picture view composes from its pictures. Everything here
// is plain arithmetic over the Game; the Qt view only paints it.

#include <array>
#include <cstdint>
#include <span>

#include "core/game.h"
#include "dungeon/maze.h"

namespace qz {

inline constexpr int kViewCells = 16;   // cells 1..16
inline constexpr int kViewRows = 4;     // rows 1 (far) .. 4 (the party's own)
inline constexpr int kViewScale = 220;  // logical width and height of the view
inline constexpr int kOwnCell = 15;     // the party's own square

// Sides of a cell in view terms, the bits of its rotated masks.
inline constexpr int kSideFar = 1;
inline constexpr int kSideRight = 2;
inline constexpr int kSideNear = 4;
inline constexpr int kSideLeft = 8;

// One cell: where it lies relative to the party, and its trapezoid in the
// drawing scale. The near face is the plane the party looks through, the far
// face the plane behind the cell.
struct ViewCellGeometry {
  int row = 0;
  int lateral = 0;  // squares to the right (negative: left)
  int forward = 0;  // squares ahead are negative; 0 is the party's own row
  float nearLeftX = 0, farLeftX = 0, nearRightX = 0, farRightX = 0;
  float farTopY = 0, nearTopY = 0, farBottomY = 0, nearBottomY = 0;
};

struct ViewGeometry {
  std::array<ViewCellGeometry, kViewCells + 1> cells{};  // element 0 unused
  // Cell 1..16; cell 0's blank geometry for anything else.
  const ViewCellGeometry& Cell(int cell) const;
};

// The cell tables, filled once when the main window loads.
ViewGeometry InitViewGeometry();

// What a cell holds for one draw: its square's wall and door masks turned so
// that bit 1 is the far side, and its square's feature word.
struct ViewCell {
  int wall = 0;
  int door = 0;
  int16_t feature = 0;

  bool Dark() const { return (feature & kFeatureDarkness) != 0; }
};

struct ViewCells {
  std::array<ViewCell, kViewCells + 1> cells{};  // element 0 unused
  ViewCell& operator[](int cell);
  const ViewCell& operator[](int cell) const;
};

// How a face looks: a door needs both its wall bit and its door bit; a door
// bit alone is a hidden door and looks like any other wall.
enum class FaceLook { kNone, kWall, kDoor };
FaceLook LookOf(const ViewCell& cell, int side);

// The factor that turns a facing's side masks into view terms: 1 north,
// 8 east, 4 south, 2 west.
int RotFactor(int facing);

// A side mask in view terms. Multiplying a 4-bit mask by 2^k and taking the
// remainder mod 15 rotates its bits by k places; 15 would become 0 that way,
// so a full mask stays 15.
int RotateSideMask(int mask, int rotFactor);

// The square a cell looks at, before wrapping, for the party at (x, y) facing
// `facing`.
struct SquarePos {
  int x = 0;
  int y = 0;
  bool operator==(const SquarePos&) const = default;
};
SquarePos ViewCellSquare(const ViewCellGeometry& cell, int x, int y, int facing);

// A coordinate wrapped into 0..19 the way the view does it: one lap at most,
// as no cell lies further than three squares from the party.
int WrapViewCoordinate(int v);

// Fills a cell from square (x, y) of the party's level: the coordinates wrap
// into 0..19; the masks, read from the current level's copies, are rotated by
// rotFactor; the feature word comes from the full table.
void FillViewCell(ViewCells& view, const Game& game, int cell, int x, int y, int rotFactor);

// All sixteen cells for the party's position and facing.
ViewCells FillViewCells(const Game& game, const ViewGeometry& geometry);

// A face of a cell, in the order the wireframe and grey views paint them.
struct ViewFace {
  int cell = 0;
  int side = 0;
  bool operator==(const ViewFace&) const = default;
};
// Far to near by rows; within a row the far faces left to right, then the
// right faces of the centre cell and the cells right of it, outermost first,
// then the left faces of the centre cell and the cells left of it, outermost
// first. The sides facing away from the centre line are never seen.
std::span<const ViewFace> ViewFaceOrder();

struct ViewPoint {
  float x = 0;
  float y = 0;
  bool operator==(const ViewPoint&) const = default;
};
using ViewQuad = std::array<ViewPoint, 4>;

// The face's corners in the drawing scale: the far face clockwise from its
// top left; a right face (far top, near top, near bottom, far bottom); a left
// face (near top, far top, far bottom, near bottom).
ViewQuad FaceCorners(const ViewCellGeometry& cell, int side);
// The box erased before a face is painted: the far face itself, or a side
// face's span from its far x to its near x and from the near top to the near
// bottom. Corners top-left and bottom-right, not ordered.
std::array<ViewPoint, 2> FaceEraseBox(const ViewCellGeometry& cell, int side);
// The door drawn over a face. On a far face a box inset by the row's margin
// on the left, right and top, down to the bottom edge; on a side face a
// quadrilateral a quarter of the way in from each end, its top a quarter of
// that end's height down, its foot on the face's bottom edge.
ViewQuad DoorCorners(const ViewCellGeometry& cell, int side);

// Grey of the faces of each row (far to near), as R = G = B.
inline constexpr std::array<int, kViewRows + 1> kRowGrey{0, 17, 51, 85, 119};
// Inset of a far face's door from the face's sides and top, by row.
inline constexpr std::array<float, kViewRows + 1> kDoorInset{0, 5, 10, 20, 32};

// The picture view.
inline constexpr int kPictureSlots = 5;
inline constexpr int kCompositionSize = 640;
// The part of the composition that is stretched onto the window.
inline constexpr int kCompositionShownLeft = 80;
inline constexpr int kCompositionShownSize = 480;
// The two backgrounds: the ceiling above the horizon band, the floor below.
inline constexpr int kCeilingHeight = 300;
inline constexpr int kFloorTop = 340;
inline constexpr int kFloorHeight = 300;

// One face the picture view can show: the slot of the wall or door picture it
// is cut from, the cell and side that must have a wall or door bit, where it
// goes in the composition, and where its image lies in the picture (its mask
// lies at the same x, one image height lower).
struct PictureFace {
  int slot;
  int cell;
  int side;
  int destX;
  int destY;
  int width;
  int height;
  int sourceX;
};
// Composed in this order, far to near.
// clang-format off
// slot, cell, side, destination x and y, width, height, source x
inline constexpr std::array<PictureFace, 34> kPictureFaces{{
    {0,  1, kSideFar,    220, 300,  40,  40,   0},
    {0,  2, kSideFar,    260, 300,  40,  40,   0},
    {0,  3, kSideFar,    300, 300,  40,  40,   0},
    {0,  4, kSideFar,    340, 300,  40,  40,   0},
    {0,  5, kSideFar,    380, 300,  40,  40,   0},
    {1,  1, kSideLeft,   120, 280, 100,  80,   0},
    {1,  2, kSideLeft,   200, 280,  60,  80, 100},
    {1,  3, kSideLeft,   280, 280,  20,  80, 160},
    {1,  5, kSideRight,  420, 280, 100,  80, 260},
    {1,  4, kSideRight,  380, 280,  60,  80, 200},
    {1,  3, kSideRight,  340, 280,  20,  80, 180},
    {1,  6, kSideFar,    120, 280,  80,  80, 360},
    {1,  7, kSideFar,    200, 280,  80,  80, 360},
    {1,  8, kSideFar,    280, 280,  80,  80, 360},
    {1,  9, kSideFar,    360, 280,  80,  80, 360},
    {1, 10, kSideFar,    440, 280,  80,  80, 360},
    {2,  6, kSideLeft,   -80, 240, 200, 160,   0},
    {2,  7, kSideLeft,    80, 240, 120, 160, 200},
    {2,  8, kSideLeft,   240, 240,  40, 160, 320},
    {2, 10, kSideRight,  520, 240, 200, 160, 520},
    {2,  9, kSideRight,  440, 240, 120, 160, 400},
    {2,  8, kSideRight,  360, 240,  40, 160, 360},
    {2, 11, kSideFar,     80, 240, 160, 160, 720},
    {2, 12, kSideFar,    240, 240, 160, 160, 720},
    {2, 13, kSideFar,    400, 240, 160, 160, 720},
    {3, 11, kSideLeft,  -160, 160, 240, 320,   0},
    {3, 12, kSideLeft,   160, 160,  80, 320, 240},
    {3, 13, kSideRight,  560, 160, 240, 320, 400},
    {3, 12, kSideRight,  400, 160,  80, 320, 320},
    {3, 14, kSideFar,   -160, 160, 320, 320, 640},
    {3, 15, kSideFar,    160, 160, 320, 320, 640},
    {3, 16, kSideFar,    480, 160, 320, 320, 640},
    {4, 15, kSideLeft,     0,   0, 160, 640,   0},
    {4, 15, kSideRight,  480,   0, 160, 640, 160},
}};
// clang-format on

// The least size a slot's picture needs for the face table: as wide as its
// rightmost face, twice as tall as its faces (images above, masks below).
struct PictureSize {
  int width = 0;
  int height = 0;
};
PictureSize PictureSlotSize(int slot);

}  // namespace qz
