// viewgen: paints the pictures of the maze's picture view. Every face of the
// face table is rendered pixel by pixel from the plane it lies on, so a wall
// running away from the party continues from one picture into the next:
// dressed stone blocks with mortar for the walls, an arched wooden door with
// iron bands set into the same stone, a beamed stone ceiling and a flagstone
// floor, all lit by the party's torch and fading into the dark.
//
//   viewgen FOLDER
//
// writes w0..w4.jpg, d0..d4.jpg (images in the upper half, masks in the lower
// half) and b1.jpg (ceiling), b2.jpg (floor) into FOLDER.

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <set>
#include <string>

#include "dungeon/view_geometry.h"

namespace qz::viewgen {

// The composition's eye: the vanishing point, and the half-size of a face at
// distance 0; each square further halves it.
constexpr double kCentre = kCompositionSize / 2.0;
constexpr double kNearHalf = kCompositionSize / 2.0;
// Samples per pixel along each axis.
constexpr int kSamples = 4;
constexpr int kJpegQuality = 95;

struct Colour {
  double r = 0, g = 0, b = 0;
  Colour operator+(const Colour& o) const { return {r + o.r, g + o.g, b + o.b}; }
  Colour operator*(double k) const { return {r * k, g * k, b * k}; }
  Colour operator*(const Colour& o) const { return {r * o.r, g * o.g, b * o.b}; }
};

Colour Mix(const Colour& a, const Colour& b, double t) { return a * (1 - t) + b * t; }

double Clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

double SmoothStep(double e0, double e1, double v) {
  double t = Clamp01((v - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

// ---- Deterministic noise: the same pictures on every build. ----

uint32_t Hash(int a, int b, int c) {
  uint32_t h = static_cast<uint32_t>(a) * 0x8da6b343u ^ static_cast<uint32_t>(b) * 0xd8163841u ^
               static_cast<uint32_t>(c) * 0xcb1ab31fu;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  h *= 0x27d4eb2du;
  h ^= h >> 16;
  return h;
}

double Random01(int a, int b, int c) { return (Hash(a, b, c) & 0xffffff) / double(0x1000000); }

double ValueNoise(double x, double y, int seed) {
  const double fx = std::floor(x), fy = std::floor(y);
  const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  const double tx = x - fx, ty = y - fy;
  const double sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
  const double a = Random01(ix, iy, seed), b = Random01(ix + 1, iy, seed);
  const double c = Random01(ix, iy + 1, seed), d = Random01(ix + 1, iy + 1, seed);
  return (a * (1 - sx) + b * sx) * (1 - sy) + (c * (1 - sx) + d * sx) * sy;
}

// Fractal noise around 0.5.
double Fbm(double x, double y, int seed, int octaves) {
  double sum = 0, amplitude = 0.5, total = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += amplitude * ValueNoise(x, y, seed + 101 * i);
    total += amplitude;
    x *= 2.03;
    y *= 2.03;
    amplitude *= 0.5;
  }
  return sum / total;
}

// ---- Light: the party's torch. ----

// Brightness at a distance of `depth` squares.
double Torch(double depth) { return std::pow(1.0 / (1.0 + 0.55 * depth), 1.25); }

const Colour kTorchTint{1.0, 0.92, 0.80};

// ---- Surfaces. Walls are one square wide and one tall: u runs along the
// wall (0..1 per square, continuing into the next), t from the top (0) down
// to the floor (1). ----

constexpr double kCourses = 5;        // courses of blocks per wall
constexpr double kBlockLength = 0.5;  // two blocks per square
constexpr double kMortar = 0.016;

Colour StoneWall(double u, double t) {
  const double course = std::floor(t * kCourses);
  const int row = static_cast<int>(course);
  // Running bond: every other course is shifted by half a block.
  const double shifted = u / kBlockLength + (row % 2 != 0 ? 0.5 : 0.0);
  const double blockF = std::floor(shifted);
  // The pattern repeats every square; a block cut by a square's edge is the
  // same block on both sides of it.
  const int block = static_cast<int>(blockF) % 2;
  const double bu = (shifted - blockF) * kBlockLength;  // inside the block, wall units
  const double bt = t * kCourses - course;              // 0..1 in the course
  const double bh = 1.0 / kCourses;
  const double edge = std::min({bu, kBlockLength - bu, bt * bh, (1 - bt) * bh});
  const Colour mortar{0.16, 0.15, 0.13};
  if (edge < kMortar / 2) return mortar * (0.8 + 0.4 * Fbm(bu * 60 + block, t * 60, 7, 2));

  // Each block its own stone: a little lighter or darker, warmer or cooler.
  const double tint = Random01(block, row, 11);
  const double warm = Random01(block, row, 12) - 0.5;
  Colour stone{0.50 + 0.04 * warm, 0.46, 0.41 - 0.05 * warm};
  stone = stone * (0.78 + 0.36 * tint);
  // Grain, and a few darker weathered patches.
  const double grain = Fbm(bu * 24 + block * 13.1, bt * 4.8 + row * 1.7, 21, 4);
  const double patches = SmoothStep(0.55, 0.75, Fbm(bu * 5 + block * 7.0, bt + row, 31, 3));
  stone = stone * (0.80 + 0.40 * grain) * (1.0 - 0.25 * patches);
  // Chiselled edges: lit from above, shadowed below and to the right.
  const double bevel = 0.03;
  if (bt * bh < bevel) stone = stone * (1.0 + 0.25 * (1 - bt * bh / bevel));
  if ((1 - bt) * bh < bevel) stone = stone * (1.0 - 0.35 * (1 - (1 - bt) * bh / bevel));
  if (kBlockLength - bu < bevel) stone = stone * (1.0 - 0.2 * (1 - (kBlockLength - bu) / bevel));
  if (bu < bevel) stone = stone * (1.0 + 0.12 * (1 - bu / bevel));
  // Soft darkening where the mortar meets the stone.
  stone = stone * (0.75 + 0.25 * SmoothStep(kMortar / 2, kMortar * 1.6, edge));
  return stone;
}

// The arched doorway of a door face, in the face's own u (0..1).
constexpr double kDoorLeft = 0.25, kDoorRight = 0.75, kSpringLine = 0.34;
constexpr double kArchRadius = (kDoorRight - kDoorLeft) / 2;
constexpr double kFrame = 0.055;

// Distance outside the doorway (negative inside).
double DoorwayDistance(double u, double t) {
  const double cx = (kDoorLeft + kDoorRight) / 2;
  if (t >= kSpringLine) return std::max(kDoorLeft - u, u - kDoorRight);
  return std::hypot(u - cx, t - kSpringLine) - kArchRadius;
}

Colour Iron(double u, double t) {
  return Colour{0.22, 0.22, 0.24} * (0.75 + 0.5 * Fbm(u * 90, t * 90, 41, 3));
}

Colour WoodenDoor(double u, double t) {
  const double inside = -DoorwayDistance(u, t);
  constexpr int kPlanks = 5;
  const double pu = (u - kDoorLeft) / (kDoorRight - kDoorLeft) * kPlanks;
  const int plank = std::clamp(static_cast<int>(std::floor(pu)), 0, kPlanks - 1);
  const double across = pu - plank;
  // Oak planks with long grain, each of its own shade.
  const double shade = 0.85 + 0.3 * Random01(plank, 0, 51);
  const double grain = Fbm(across * 6 + plank * 7.3, t * 1.2, 53, 4);
  const double streaks = 0.5 + 0.5 * std::sin((across * 9 + grain * 6) * 3.14159);
  Colour wood = Colour{0.42, 0.25, 0.12} * shade * (0.72 + 0.22 * streaks + 0.2 * grain);
  if (across < 0.06 || across > 0.94) wood = wood * 0.35;  // the gaps between planks

  // Two iron bands with rivets, and a ring to pull.
  for (double band : {0.50, 0.84}) {
    if (std::abs(t - band) < 0.022) {
      wood = Iron(u, t);
      if (std::abs(t - band) > 0.016) wood = wood * 0.6;
      const double rivetU = kDoorLeft + (plank + 0.5) * (kDoorRight - kDoorLeft) / kPlanks;
      const double d = std::hypot(u - rivetU, t - band);
      if (d < 0.009) wood = Colour{0.55, 0.55, 0.58} * (1.2 - d / 0.009 * 0.7);
    }
  }
  const double ring = std::hypot(u - 0.66, t - 0.66);
  if (std::abs(ring - 0.032) < 0.006) wood = Iron(u, t) * (u < 0.66 ? 1.6 : 1.0);
  if (std::hypot(u - 0.66, t - 0.625) < 0.012) wood = Iron(u, t) * 1.3;  // its mount
  // Set back into the wall: the frame casts a shadow along the top and left.
  wood = wood * (0.55 + 0.45 * SmoothStep(0.0, 0.04, inside));
  return wood;
}

Colour DoorWall(double u, double t) {
  const double distance = DoorwayDistance(u, t);
  if (distance < 0) return WoodenDoor(u, t);
  if (distance > kFrame) return StoneWall(u, t);
  // The frame: dressed, lighter stones, wedge-shaped around the arch.
  const double cx = (kDoorLeft + kDoorRight) / 2;
  int stone = 0;
  if (t < kSpringLine) {
    const double angle = std::atan2(kSpringLine - t, u - cx);  // 0 right .. pi left
    stone = static_cast<int>(angle / (3.14159 / 7));
    const double joint = std::fmod(angle, 3.14159 / 7);
    if (joint < 0.035 || joint > 3.14159 / 7 - 0.035) return Colour{0.16, 0.15, 0.13};
  } else {
    stone = 10 + static_cast<int>((t - kSpringLine) / 0.135);
    if (std::fmod(t - kSpringLine, 0.135) < 0.012) return Colour{0.16, 0.15, 0.13};
  }
  Colour frame = Colour{0.62, 0.57, 0.50} * (0.85 + 0.25 * Random01(stone, u > cx, 61));
  frame = frame * (0.85 + 0.3 * Fbm(u * 30, t * 30, 63, 3));
  if (distance > kFrame - 0.01) frame = frame * 0.6;
  if (distance < 0.008) frame = frame * 0.7;
  return frame;
}

// Shade of a wall where it meets the floor and the ceiling.
double CornerShade(double t) {
  const double d = std::min(t, 1 - t);
  return 1.0 - 0.35 * std::exp(-d / 0.04);
}

// ---- One face of the face table, rendered. ----

struct Sample {
  bool inside = false;
  Colour colour;
};

// A point (x, y) of the composition on the face's plane.
Sample FaceSample(const PictureFace& face, const ViewCellGeometry& cell, bool door, double x,
                  double y) {
  const double nearDepth = -cell.forward;
  double depth = 0, u = 0, t = 0, light = 1;
  if (face.side == kSideFar) {
    depth = nearDepth + 1;
    const double half = kNearHalf / std::pow(2.0, depth);
    u = (x - kCentre) / (2 * half) - cell.lateral + 0.5;
    t = (y - kCentre) / (2 * half) + 0.5;
  } else {
    // The wall plane lies half a square to the cell's left or right.
    const double plane = cell.lateral + (face.side == kSideLeft ? -0.5 : 0.5);
    const double half = (x - kCentre) / (2 * plane);
    if (half <= 0) return {};
    depth = std::log2(kNearHalf / half);
    t = (y - kCentre) / (2 * half) + 0.5;
    // Looked at from the corridor, the far end of a left wall is to the right.
    const double along = depth - nearDepth;
    u = face.side == kSideLeft ? along : 1 - along;
    if (along < -1e-9 || along > 1 + 1e-9) return {};
    light = 0.82;  // a side wall takes the torchlight at a slant
  }
  if (u < 0 || u > 1 || t < 0 || t > 1) return {};
  Colour c = door ? DoorWall(u, t) : StoneWall(u, t);
  c = c * kTorchTint * (Torch(depth) * light * CornerShade(t));
  return {true, c};
}

QRgb ToRgb(const Colour& c) {
  auto channel = [](double v) { return static_cast<int>(std::lround(Clamp01(v) * 255)); };
  return qRgb(channel(c.r), channel(c.g), channel(c.b));
}

// A slot's picture: every face of the slot at its source x, the image above
// and its mask (black where the face is, white around it) below.
QImage SlotPicture(int slot, bool door, const ViewGeometry& geometry) {
  const PictureSize size = PictureSlotSize(slot);
  const int faceHeight = size.height / 2;
  QImage picture(size.width, size.height, QImage::Format_RGB32);
  picture.fill(qRgb(255, 255, 255));
  for (int y = 0; y < faceHeight; ++y) {
    std::fill_n(reinterpret_cast<QRgb*>(picture.scanLine(y)), size.width, qRgb(0, 0, 0));
  }
  std::set<int> drawn;  // far faces of one slot share their place in the picture
  for (const PictureFace& face : kPictureFaces) {
    if (face.slot != slot || !drawn.insert(face.sourceX).second) continue;
    const ViewCellGeometry& cell = geometry.Cell(face.cell);
    for (int j = 0; j < face.height; ++j) {
      for (int i = 0; i < face.width; ++i) {
        Colour sum;
        int hits = 0;
        for (int sy = 0; sy < kSamples; ++sy) {
          for (int sx = 0; sx < kSamples; ++sx) {
            const double x = face.destX + i + (sx + 0.5) / kSamples;
            const double y = face.destY + j + (sy + 0.5) / kSamples;
            Sample s = FaceSample(face, cell, door, x, y);
            if (!s.inside) continue;
            sum = sum + s.colour;
            ++hits;
          }
        }
        // A pixel belongs to the face when the face covers most of it.
        if (hits * 2 < kSamples * kSamples) continue;
        picture.setPixel(face.sourceX + i, j, ToRgb(sum * (1.0 / hits)));
        picture.setPixel(face.sourceX + i, faceHeight + j, qRgb(0, 0, 0));
      }
    }
  }
  return picture;
}

// ---- The backgrounds: planes half a square above and below the eye. ----

Colour Ceiling(double lateral, double depth) {
  // Heavy beams across the passage at every square's edge.
  const double toBeam = std::abs(depth - std::round(depth));
  if (toBeam < 0.07) {
    const double grain = Fbm(lateral * 3, depth * 40, 71, 3);
    Colour beam = Colour{0.30, 0.19, 0.10} * (0.7 + 0.4 * grain);
    if (toBeam > 0.055) beam = beam * 0.55;
    return beam;
  }
  // Between them, rough dark slabs, laid so that no joint runs down the
  // middle of the passage.
  const double a = lateral * 2 + 0.5, b = depth * 2;
  const double fa = std::floor(a), fb = std::floor(b);
  const double edge = std::min({a - fa, 1 - (a - fa), b - fb, 1 - (b - fb)});
  if (edge < 0.02) return Colour{0.07, 0.065, 0.06};
  const int ia = static_cast<int>(fa), ib = static_cast<int>(fb);
  Colour slab = Colour{0.30, 0.29, 0.30} * (0.75 + 0.4 * Random01(ia, ib, 73));
  slab = slab * (0.75 + 0.5 * Fbm(a * 6, b * 6, 75, 3));
  // In the shadow of the beams.
  slab = slab * (0.55 + 0.45 * SmoothStep(0.07, 0.25, toBeam));
  return slab;
}

Colour Floor(double lateral, double depth) {
  // Flagstones, two by two to a square, each row shifted a little.
  const double b = depth * 2;
  const double fb = std::floor(b);
  const int row = static_cast<int>(fb);
  const double a = lateral * 2 + 0.5 * Random01(row, 0, 81);
  const double fa = std::floor(a);
  const int column = static_cast<int>(fa);
  const double edge = std::min({a - fa, 1 - (a - fa), b - fb, 1 - (b - fb)});
  const Colour grout{0.10, 0.09, 0.08};
  if (edge < 0.014) return grout;
  const double warm = Random01(column, row, 83) - 0.5;
  Colour flag{0.44 + 0.04 * warm, 0.41, 0.37 - 0.04 * warm};
  flag = flag * (0.7 + 0.45 * Random01(column, row, 85));
  flag = flag * (0.75 + 0.45 * Fbm(a * 5, b * 5, 87, 4));
  // Worn smooth and dark where the feet went.
  const double dirt = SmoothStep(0.5, 0.8, Fbm(lateral * 3, depth * 3, 89, 3));
  flag = flag * (1 - 0.3 * dirt);
  flag = flag * (0.8 + 0.2 * SmoothStep(0.014, 0.06, edge));
  return flag;
}

// Rows `top`.. of the composition above (ceiling) or below (floor) the eye.
QImage Background(bool ceiling) {
  const int top = ceiling ? 0 : kFloorTop;
  const int height = ceiling ? kCeilingHeight : kFloorHeight;
  QImage picture(kCompositionSize, height, QImage::Format_RGB32);
  for (int j = 0; j < height; ++j) {
    for (int i = 0; i < kCompositionSize; ++i) {
      Colour sum;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const double x = i + (sx + 0.5) / kSamples;
          const double y = top + j + (sy + 0.5) / kSamples;
          const double half = std::max(1.0, std::abs(y - kCentre));
          const double depth = std::log2(kNearHalf / half);
          const double lateral = (x - kCentre) / (2 * half);
          Colour c = ceiling ? Ceiling(lateral, depth) : Floor(lateral, depth);
          sum = sum + c * kTorchTint * (Torch(depth) * (ceiling ? 0.75 : 0.9));
        }
      }
      picture.setPixel(i, j, ToRgb(sum * (1.0 / (kSamples * kSamples))));
    }
  }
  return picture;
}

bool Save(const QImage& picture, const QDir& folder, const QString& name) {
  const QString path = folder.filePath(name);
  if (picture.save(path, "JPG", kJpegQuality)) return true;
  std::fprintf(stderr, "viewgen: cannot write %s\n", path.toLocal8Bit().constData());
  return false;
}

int Run(const QString& folderName) {
  QDir folder(folderName);
  if (!folder.mkpath(".")) {
    std::fprintf(stderr, "viewgen: cannot make the folder %s\n",
                 folderName.toLocal8Bit().constData());
    return 1;
  }
  const ViewGeometry geometry = InitViewGeometry();
  bool ok = true;
  for (int slot = 0; slot < kPictureSlots; ++slot) {
    ok = Save(SlotPicture(slot, false, geometry), folder, QString("w%1.jpg").arg(slot)) && ok;
    ok = Save(SlotPicture(slot, true, geometry), folder, QString("d%1.jpg").arg(slot)) && ok;
  }
  ok = Save(Background(true), folder, "b1.jpg") && ok;
  ok = Save(Background(false), folder, "b2.jpg") && ok;
  return ok ? 0 : 1;
}

}  // namespace qz::viewgen

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: viewgen FOLDER\n");
    return 2;
  }
  return qz::viewgen::Run(QString::fromLocal8Bit(argv[1]));
}
