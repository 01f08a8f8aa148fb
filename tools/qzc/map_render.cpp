#include "map_render.h"

#include <cstdlib>
#include <string_view>

#include "dungeon/event_squares.h"

namespace qz::qzc {

namespace {

constexpr int kN = kMazeSize;
constexpr int kCell = 32;
constexpr int kMargin = 26;  // room for the coordinates
constexpr int kSide = 2;     // thickness of a square's own side line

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
constexpr int kKinds = sizeof kKindLegend / sizeof kKindLegend[0];

// A 3 x 5 font of digits, capitals and a few signs; each row is 3 bits.
struct Glyph {
  char c;
  uint8_t rows[5];
};
constexpr Glyph kFont[] = {
    {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {7, 1, 7, 4, 7}}, {'3', {7, 1, 7, 1, 7}},
    {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 7, 1, 7}}, {'6', {7, 4, 7, 5, 7}}, {'7', {7, 1, 1, 2, 2}},
    {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 7}}, {'A', {2, 5, 7, 5, 5}}, {'B', {6, 5, 6, 5, 6}},
    {'C', {3, 4, 4, 4, 3}}, {'D', {6, 5, 5, 5, 6}}, {'E', {7, 4, 6, 4, 7}}, {'F', {7, 4, 6, 4, 4}},
    {'G', {3, 4, 5, 5, 3}}, {'H', {5, 5, 7, 5, 5}}, {'I', {7, 2, 2, 2, 7}}, {'J', {1, 1, 1, 5, 2}},
    {'K', {5, 5, 6, 5, 5}}, {'L', {4, 4, 4, 4, 7}}, {'M', {5, 7, 7, 5, 5}}, {'N', {6, 5, 5, 5, 5}},
    {'O', {2, 5, 5, 5, 2}}, {'P', {6, 5, 6, 4, 4}}, {'Q', {2, 5, 5, 6, 3}}, {'R', {6, 5, 6, 5, 5}},
    {'S', {3, 4, 2, 1, 6}}, {'T', {7, 2, 2, 2, 2}}, {'U', {5, 5, 5, 5, 7}}, {'V', {5, 5, 5, 5, 2}},
    {'W', {5, 5, 7, 7, 5}}, {'X', {5, 5, 2, 5, 5}}, {'Y', {5, 5, 2, 2, 2}}, {'Z', {7, 1, 2, 4, 7}},
    {'-', {0, 0, 7, 0, 0}}, {'(', {1, 2, 2, 2, 1}}, {')', {4, 2, 2, 2, 4}}, {'/', {1, 1, 2, 4, 4}},
    {'.', {0, 0, 0, 0, 2}},
};

class Canvas {
 public:
  Canvas(int width, int height) {
    image_.width = width;
    image_.height = height;
    image_.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), kWhite);
    image_.palette = {{255, 255, 255}, {0, 0, 0},     {90, 90, 90},
                      {225, 225, 225}, {150, 90, 30}, {150, 60, 200},
                      {255, 200, 200}, {40, 40, 40},  {0, 120, 0}};
    for (const Rgb& c : kKindColours) image_.palette.push_back(c);
  }

  void Pixel(int x, int y, uint8_t c) {
    if (x < 0 || y < 0 || x >= image_.width || y >= image_.height) return;
    image_.pixels[static_cast<size_t>(y) * static_cast<size_t>(image_.width) +
                  static_cast<size_t>(x)] = c;
  }
  void Fill(int x, int y, int w, int h, uint8_t c) {
    for (int j = 0; j < h; ++j) {
      for (int i = 0; i < w; ++i) Pixel(x + i, y + j, c);
    }
  }
  void Line(int x0, int y0, int x1, int y1, uint8_t c) {
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    while (true) {
      Pixel(x0, y0, c);
      if (x0 == x1 && y0 == y1) break;
      int e2 = 2 * err;
      if (e2 >= dy) err += dy, x0 += sx;
      if (e2 <= dx) err += dx, y0 += sy;
    }
  }
  void Text(int x, int y, std::string_view text, uint8_t c, int scale) {
    for (char ch : text) {
      for (const Glyph& g : kFont) {
        if (g.c != ch) continue;
        for (int row = 0; row < 5; ++row) {
          for (int col = 0; col < 3; ++col) {
            if (g.rows[row] & (4 >> col)) Fill(x + col * scale, y + row * scale, scale, scale, c);
          }
        }
      }
      x += 4 * scale;
    }
  }

  PaletteImage& image() { return image_; }

 private:
  PaletteImage image_;
};

uint8_t KindColour(EventKind k) {
  return static_cast<uint8_t>(kFirstKindColour + static_cast<int>(k));
}

int Left(int x) { return kMargin + x * kCell; }
int Top(int y) { return kMargin + y * kCell; }

// The strip of a square along one of its sides: 0 north, 1 east, 2 south, 3 west.
void SideStrip(Canvas& c, int x, int y, int dir, int thickness, uint8_t colour, bool dashed) {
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
  int px = place % 3, py = place / 3;
  int l = Left(x) + 2 + px * 10, t = Top(y) + 2 + py * 10;
  c.Fill(l, t, kSize, kSize, KindColour(kind));
  char letter[2] = {kKindLetters[static_cast<int>(kind)], 0};
  c.Text(l + 3, t + 2, letter, kWhite, 1);
}

}  // namespace

PaletteImage RenderLevelMap(const Game& game, int level) {
  int legendRows = (kKinds + 9 + 2) / 3;
  Canvas c(kMargin + kN * kCell + 8, kMargin + kN * kCell + 16 + legendRows * 14);

  for (int i = 0; i < kN; ++i) {
    std::string n = std::to_string(i);
    c.Text(Left(i) + kCell / 2 - static_cast<int>(n.size()) * 4 + 1, 8, n, kBlack, 2);
    c.Text(kMargin - 4 - static_cast<int>(n.size()) * 8, Top(i) + kCell / 2 - 5, n, kBlack, 2);
  }

  auto wall = [&](int x, int y) { return game.MazeWall.Get(MazeWallIndex(level, x, y)); };
  auto door = [&](int x, int y) { return game.MazeDoor.Get(MazeWallIndex(level, x, y)); };
  for (int x = 0; x < kN; ++x) {
    for (int y = 0; y < kN; ++y) {
      int feature = game.MazeFeature.Get(MazeFeatureIndex(level, x, y));
      bool rock = wall(x, y) == 15 && door(x, y) == 0;
      c.Fill(Left(x), Top(y), kCell, kCell, rock ? kRock : (feature & 1) ? kDark : kWhite);
      if (feature & 2) {
        for (int i = 0; i < kCell; i += 6) {
          c.Line(Left(x) + i, Top(y), Left(x), Top(y) + i, kNoTeleport);
          c.Line(Left(x) + kCell - 1, Top(y) + i, Left(x) + i, Top(y) + kCell - 1, kNoTeleport);
        }
      }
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
        bool w = (wall(x, y) >> dir) & 1, d = (door(x, y) >> dir) & 1;
        if (w && !d) SideStrip(c, x, y, dir, kSide, kBlack, false);
        if (w && d) {
          SideStrip(c, x, y, dir, kSide, kBlack, false);
          SideStrip(c, x, y, dir, kSide + 2, kDoor, true);
        }
        if (!w && d) SideStrip(c, x, y, dir, kSide, kHidden, true);
        int nx = (x + kDx[dir] + kN) % kN, ny = (y + kDy[dir] + kN) % kN;
        int back = (dir + 2) % 4;
        bool theirWall = (wall(nx, ny) >> back) & 1, theirDoor = (door(nx, ny) >> back) & 1;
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
  constexpr int kSidePlace[4] = {1, 5, 7, 3};
  constexpr int kOtherPlaces[] = {4, 0, 2, 6, 8, 1, 5, 7, 3};
  for (const EventSquare& r : EventSquares()) {
    if (r.level != level) continue;
    if (TriggerOf(r.kind) == EventTrigger::kBeforeStep) {
      for (int dir = 0; dir < 4; ++dir) {
        if (r.facings & (1 << dir)) SideStrip(c, r.x, r.y, dir, 4, KindColour(r.kind), false);
      }
      continue;
    }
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
    used[r.x][r.y][place] = true;
    Marker(c, r.x, r.y, place, r.kind);
  }

  // Legend.
  int legendTop = kMargin + kN * kCell + 12;
  auto entry = [&](int i, auto draw, std::string_view label) {
    int l = 8 + (i % 3) * 220, t = legendTop + (i / 3) * 14;
    draw(l, t);
    c.Text(l + 14, t + 1, label, kBlack, 2);
  };
  int i = 0;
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
  entry(
      i++, [](int, int) {}, title);
  return std::move(c.image());
}

}  // namespace qz::qzc
