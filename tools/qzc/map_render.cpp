/*
 * Draws one maze level as a palette image, in layers: coordinate numbers, then each square's fill
 * and grid lines, then each square's own sides with one-way arrows, then the fixed-event rules of
 * that level, and last a three-column legend under the map. Colours are palette indexes: the
 * Colour enumerators name the first nine entries in MapPalette's order, and each EventKind uses
 * index kFirstKindColour plus its value. For that reason kKindColours, kKindLetters and
 * kKindLegend must stay in EventKind order. Canvas does the pixel work; RenderLevelMap only works
 * out positions.
 */
#include "map_render.h"

#include <cstdlib>
#include <string_view>

#include "canvas.h"
#include "dungeon/event_squares.h"

namespace qz::qzc {

namespace {

constexpr int kN = kMazeSize;
// Square x starts at kMargin + 32x, so with kN of 20 the map area is 640 pixels on each side.
constexpr int kCell = 32;
constexpr int kMargin = 26;  // room for the coordinates
constexpr int kSide = 2;     // thickness of a square's own side line

// The enumerators are palette indexes, so their order must match the first nine colours pushed in
// MapPalette.
enum Colour : uint8_t {
  kWhite,
  kBlack,
  kDark,
  kGrid,
  kDoor,
  kHidden,
  kNoTeleport,
  kRock,
  kArrow,
  kFirstKindColour,
};

// Colour of a rule kind, in EventKind order.
constexpr Rgb kKindColours[] = {
    {0, 150, 0},   {0, 90, 0},    {0, 140, 150}, {40, 80, 255}, {190, 150, 0},   {120, 70, 20},
    {120, 70, 20}, {150, 150, 0}, {220, 0, 0},   {140, 0, 0},   {200, 0, 200},   {60, 160, 255},
    {255, 120, 0}, {0, 90, 200},  {200, 170, 0}, {0, 170, 90},  {150, 150, 150}, {0, 0, 130},
    {230, 110, 0}, {255, 0, 255}, {255, 0, 0},
};
// The letter in a rule's marker, in EventKind order.
constexpr char kKindLetters[] = "UDETMHHCBGFSXPKRWJLIG";
// What the legend calls each kind, in EventKind order (the PNG font is ASCII).
constexpr std::string_view kKindLegend[] = {
    "STAIRS UP",  "STAIRS DOWN",  "ELEVATOR",    "TELEPORT",   "MESSAGE",
    "ASK TOWN",   "SENT TO TOWN", "EFFECTS OFF", "BATTLE",     "GUARDIAN",
    "FINAL",      "SPIRIT",       "FLOOR TRAP",  "RESIDENT",   "KEY",
    "RECIPE",     "WHITE MIST",   "FORCED MOVE", "LOCK (BAR)", "INVISIBLE WALL (BAR)",
    "GATE (BAR)",
};
// The count comes from the legend labels, but the legend loop also uses it to index kKindLetters,
// and KindColour indexes the palette by kind, so the letter and colour tables need at least this
// many entries.
constexpr int kKinds = sizeof kKindLegend / sizeof kKindLegend[0];

std::vector<Rgb> MapPalette() {
  std::vector<Rgb> palette = {{255, 255, 255}, {0, 0, 0},     {90, 90, 90},
                              {225, 225, 225}, {150, 90, 30}, {150, 60, 200},
                              {255, 200, 200}, {40, 40, 40},  {0, 120, 0}};
  for (const Rgb& c : kKindColours) palette.push_back(c);
  return palette;
}

// With kFirstKindColour equal to 9, a kind whose value is 2 gets palette index 11.
uint8_t KindColour(EventKind k) {
  return static_cast<uint8_t>(kFirstKindColour + static_cast<int>(k));
}

int Left(int x) { return kMargin + x * kCell; }
int Top(int y) { return kMargin + y * kCell; }

// The strip of a square along one of its sides: 0 north, 1 east, 2 south, 3 west.
void SideStrip(Canvas& c, int x, int y, int dir, int thickness, uint8_t colour, bool dashed) {
  // Thickness grows inward from the square's edge. A dashed strip skips every second run of four
  // pixels, which is pixels 4–7, 12–15, 20–23 and 28–31 of the 32.
  int l = Left(x), t = Top(y);
  for (int i = 0; i < kCell; ++i) {
    if (dashed && (i / 4) % 2 == 1) continue;
    for (int k = 0; k < thickness; ++k) {
      switch (dir) {
        case 0:
          c.Pixel(l + i, t + k, colour);
          break;
        case 1:
          c.Pixel(l + kCell - 1 - k, t + i, colour);
          break;
        case 2:
          c.Pixel(l + i, t + kCell - 1 - k, colour);
          break;
        default:
          c.Pixel(l + k, t + i, colour);
          break;
      }
    }
  }
}

// A marker with a letter in one of the nine places of a square: the middle
// of the side it faces, the centre for rules of several facings, else a corner.
void Marker(Canvas& c, int x, int y, int place, EventKind kind) {
  constexpr int kSize = 9;
  // The places are numbered 0–8 row by row. For example, place 5 is column 2, row 1, which is the
  // middle of the east side. Slots are 10 pixels apart, so the 9-pixel markers leave a one-pixel
  // gap.
  int px = place % 3, py = place / 3;
  int l = Left(x) + 2 + px * 10, t = Top(y) + 2 + py * 10;
  c.Fill(l, t, kSize, kSize, KindColour(kind));
  char letter[2] = {kKindLetters[static_cast<int>(kind)], 0};
  c.Text(l + 3, t + 2, letter, kWhite, 1);
}

}  // namespace

PaletteImage RenderLevelMap(const Game& game, int level) {
  // The legend rows, three entries to a row, are rounded up. With 21 kinds, (21 + 9 + 2) / 3 gives
  // 10 rows, which holds the kinds plus the eight other entries drawn at the end.
  int legendRows = (kKinds + 9 + 2) / 3;
  Canvas c(kMargin + kN * kCell + 8, kMargin + kN * kCell + 16 + legendRows * 14, MapPalette());

  for (int i = 0; i < kN; ++i) {
    std::string n = std::to_string(i);
    // Column numbers are centred over their square, and row numbers end just left of the map; both
    // are shifted by their digit count.
    c.Text(Left(i) + kCell / 2 - static_cast<int>(n.size()) * 4 + 1, 8, n, kBlack, 2);
    c.Text(kMargin - 4 - static_cast<int>(n.size()) * 8, Top(i) + kCell / 2 - 5, n, kBlack, 2);
  }

  // Bit dir of each mask (0 north, 1 east, 2 south, 3 west) marks a wall or a door bit on that
  // side of the square.
  auto wall = [&](int x, int y) { return game.MazeWall.Get(MazeWallIndex(level, x, y)); };
  auto door = [&](int x, int y) { return game.MazeDoor.Get(MazeWallIndex(level, x, y)); };
  for (int x = 0; x < kN; ++x) {
    for (int y = 0; y < kN; ++y) {
      int feature = game.MazeFeature.Get(MazeFeatureIndex(level, x, y));
      // A rock is walled on all four sides (mask 15) with no door bit, and it is filled solid.
      // Otherwise, feature bit 1 picks the dark fill.
      bool rock = wall(x, y) == 15 && door(x, y) == 0;
      c.Fill(Left(x), Top(y), kCell, kCell, rock ? kRock : (feature & 1) ? kDark : kWhite);
      // Feature bit 2, which refuses teleport, is shown by diagonal hatching every 6 pixels.
      if (feature & 2) {
        for (int i = 0; i < kCell; i += 6) {
          c.Line(Left(x) + i, Top(y), Left(x), Top(y) + i, kNoTeleport);
          c.Line(Left(x) + kCell - 1, Top(y) + i, Left(x) + i, Top(y) + kCell - 1, kNoTeleport);
        }
      }
      // Each square draws only its top and left grid line; its right and bottom lines come from
      // the squares beside it.
      c.Fill(Left(x), Top(y), kCell, 1, kGrid);
      c.Fill(Left(x), Top(y), 1, kCell, kGrid);
    }
  }
  // Each square draws its own sides, so a one-way wall shows on one side only;
  // an arrow on the open side shows the way through.
  constexpr int kDx[4] = {0, 1, 0, -1}, kDy[4] = {-1, 0, 1, 0};
  for (int x = 0; x < kN; ++x) {
    for (int y = 0; y < kN; ++y) {
      for (int dir = 0; dir < 4; ++dir) {
        // A wall alone is solid black. A wall with a door bit is black with a thicker dashed door
        // strip over it. A door bit without a wall is a hidden door, dashed in its own colour.
        bool w = (wall(x, y) >> dir) & 1, d = (door(x, y) >> dir) & 1;
        if (w && !d) SideStrip(c, x, y, dir, kSide, kBlack, false);
        if (w && d) {
          SideStrip(c, x, y, dir, kSide, kBlack, false);
          SideStrip(c, x, y, dir, kSide + 2, kDoor, true);
        }
        if (!w && d) SideStrip(c, x, y, dir, kSide, kHidden, true);
        // Neighbours wrap around the edges, so square 0's west neighbour is square kN-1.
        int nx = (x + kDx[dir] + kN) % kN, ny = (y + kDy[dir] + kN) % kN;
        int back = (dir + 2) % 4;
        bool theirWall = (wall(nx, ny) >> back) & 1, theirDoor = (door(nx, ny) >> back) & 1;
        // The side is open here, but the neighbour's facing side is a plain wall. The arrow is
        // four lines shrinking from 7 pixels to 1, stepping back from this side toward the
        // square's centre.
        if (!w && !d && theirWall && !theirDoor) {
          int cx = Left(x) + kCell / 2 + kDx[dir] * (kCell / 2 - 5);
          int cy = Top(y) + kCell / 2 + kDy[dir] * (kCell / 2 - 5);
          for (int k = 0; k < 4; ++k) {
            int along = 3 - k;
            c.Line(cx - kDy[dir] * along - kDx[dir] * k, cy - kDx[dir] * along - kDy[dir] * k,
                   cx + kDy[dir] * along - kDx[dir] * k, cy + kDx[dir] * along - kDy[dir] * k,
                   kArrow);
          }
        }
      }
    }
  }

  // Rules: bars on the sides tried before a step, markers for the others,
  // and a line from each teleport to where it leads.
  bool used[kN][kN][9] = {};
  // These are the slots for a rule that faces exactly one direction: north 1, east 5, south 7 and
  // west 3, the side middles of the nine places.
  constexpr int kSidePlace[4] = {1, 5, 7, 3};
  // When the facing's slot is taken, or the rule has several facings or none, the marker goes in
  // the first free slot: the centre, then the corners, then the side middles.
  constexpr int kOtherPlaces[] = {4, 0, 2, 6, 8, 1, 5, 7, 3};
  for (const EventSquare& r : EventSquares()) {
    if (r.level != level) continue;
    // A rule tried before a step is drawn only as a 4-pixel bar on each side in its facings mask;
    // it gets no marker.
    if (TriggerOf(r.kind) == EventTrigger::kBeforeStep) {
      for (int dir = 0; dir < 4; ++dir) {
        if (r.facings & (1 << dir)) SideStrip(c, r.x, r.y, dir, 4, KindColour(r.kind), false);
      }
      continue;
    }
    // Teleport and forced transfer also draw a line to the target square, ending in a hollow
    // 7-pixel box. The marker is still placed after that.
    if (r.kind == EventKind::kTeleport || r.kind == EventKind::kForcedTransfer) {
      int fx = Left(r.x) + kCell / 2, fy = Top(r.y) + kCell / 2;
      int tx = Left(r.toX) + kCell / 2, ty = Top(r.toY) + kCell / 2;
      c.Line(fx, fy, tx, ty, KindColour(r.kind));
      c.Fill(tx - 3, ty - 3, 7, 7, KindColour(r.kind));
      c.Fill(tx - 1, ty - 1, 3, 3, kWhite);
    }
    int place = -1;
    for (int dir = 0; dir < 4; ++dir) {
      if (r.facings == (1 << dir)) place = kSidePlace[dir];
    }
    if (place < 0 || used[r.x][r.y][place]) {
      for (int p : kOtherPlaces) {
        if (!used[r.x][r.y][p]) {
          place = p;
          break;
        }
      }
    }
    // Marking the slot keeps a later rule on the same square from drawing over this marker.
    used[r.x][r.y][place] = true;
    Marker(c, r.x, r.y, place, r.kind);
  }

  // Legend.
  int legendTop = kMargin + kN * kCell + 12;
  // Entries are 220 pixels apart across a row and 14 pixels apart down. Each draws its swatch,
  // then its label 14 pixels to the right.
  auto entry = [&](int i, auto draw, std::string_view label) {
    int l = 8 + (i % 3) * 220, t = legendTop + (i / 3) * 14;
    draw(l, t);
    c.Text(l + 14, t + 1, label, kBlack, 2);
  };
  int i = 0;
  // i keeps counting after this loop, so the wall, door and feature entries follow the kinds
  // without a gap.
  for (; i < kKinds; ++i) {
    EventKind kind = static_cast<EventKind>(i);
    entry(
        i,
        [&](int l, int t) {
          c.Fill(l, t, 11, 11, KindColour(kind));
          char letter[2] = {kKindLetters[i], 0};
          c.Text(l + 4, t + 3, letter, kWhite, 1);
        },
        kKindLegend[i]);
  }
  entry(
      i++, [&](int l, int t) { c.Fill(l, t + 4, 11, 2, kBlack); }, "WALL");
  entry(
      i++, [&](int l, int t) { c.Fill(l, t + 4, 11, 4, kDoor); }, "DOOR");
  entry(
      i++,
      [&](int l, int t) { c.Fill(l, t + 4, 4, 2, kHidden), c.Fill(l + 8, t + 4, 3, 2, kHidden); },
      "HIDDEN DOOR");
  entry(
      i++, [&](int l, int t) { c.Fill(l, t, 11, 11, kDark); }, "DARK");
  entry(
      i++, [&](int l, int t) { c.Line(l, t + 10, l + 10, t, kNoTeleport); }, "NO TELEPORT");
  entry(
      i++, [&](int l, int t) { c.Fill(l, t, 11, 11, kRock); }, "ROCK");
  entry(
      i++, [&](int l, int t) { c.Line(l, t + 5, l + 10, t + 5, kArrow); }, "ONE-WAY (ARROW)");
  std::string title = "LEVEL " + std::to_string(level);
  // The title takes the last legend slot and draws no swatch.
  entry(
      i++, [](int, int) {}, title);
  // The canvas is not used after this, so its image can be moved out.
  return std::move(c.image());
}

}  // namespace qz::qzc
