// monstergen: paints a picture of every monster of a content file. The
// monster's family (its type bits) gives the figure — a beast on four legs, a
// bat, an insect, a skeleton, a wisp, a dragon, a brick golem, a hooded tower
// dweller, a giant, a slime, a demon, a plant, or a person dressed for the
// craft its action table shows — and its number varies the colours, the
// proportions and the details, so that no two monsters look alike. A leader or
// guardian (one to a group, high level) stands larger in the frame.
//
//   monstergen QZ2.DAT FOLDER
//
// writes FOLDER/<true name>.jpg for every monster row that is in use, after
// removing the pictures of an earlier run.

#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "core/data_files.h"
#include "core/game.h"

namespace qz::monstergen {

namespace fs = std::filesystem;

// Width and height of each picture in pixels. Background and Paint place everything in proportion
// to it.
constexpr int kSize = 200;
constexpr int kJpegQuality = 92;

// Type bits of the bundled scenario's families (content/monsters.yaml).
enum Family : int32_t {
  kHuman = 1,
  kUndead = 2,
  kBeast = 4,
  kVermin = 8,
  kSpirit = 16,
  kDragon = 32,
  kConstruct = 64,
  kTower = 128,
  kGiant = 256,
  kSlime = 512,
  kDemon = 1024,
  kPlant = 2048,
};
// A flag bit outside the family list. FamilyOf never returns it, so it only chooses wings or a
// flying variant.
constexpr int32_t kFlying = 16384;

// What a person's action table says about its craft.
enum class Craft { kFighter, kWizard, kPriest, kAlchemist, kRogue };

// ---- Deterministic variation: the same pictures on every build. ----

class Variation {
 public:
  // The seed is the monster's number, and every draw advances one shared state. Adding, removing
  // or reordering a draw anywhere changes the picture of every monster that reaches it, even with
  // the same number.
  explicit Variation(int seed) : state_(static_cast<uint32_t>(seed) * 2654435761u + 12345u) {}
  // A number in [0, 1).
  double Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The low 24 bits over 2^24 give a value in [0, 1), so Between never returns hi.
    return (state_ & 0xFFFFFF) / double(0x1000000);
  }
  double Between(double lo, double hi) { return lo + (hi - lo) * Next(); }
  bool Chance(double p) { return Next() < p; }

 private:
  uint32_t state_;
};

QColor Hsv(double hue, double sat, double val) {
  // Wraps the hue into [0, 1) and clamps saturation and value. MakePalette can push the hue from
  // -0.2 to about 1.9, and the factors can push the others past 1.
  return QColor::fromHsvF(static_cast<float>(std::fmod(hue + 1.0, 1.0)),
                          static_cast<float>(std::clamp(sat, 0.0, 1.0)),
                          static_cast<float>(std::clamp(val, 0.0, 1.0)));
}

// The colours of one monster: a body colour near its family's hue, a darker
// shade, an accent and the glow of its eyes.
struct Palette {
  QColor body, shade, accent, eyes;
};

// Starts from the base hue, saturation and value of the family's case, then draws four times: hue
// jitter, saturation, value and accent offset, plus one more for the eye colour. FamilyOf returns
// a single bit, so one case always applies to its results.
Palette MakePalette(int32_t family, Variation& v) {
  double hue = 0.08, sat = 0.5, val = 0.6;
  switch (family) {
    case kHuman:
      hue = 0.07, sat = 0.35, val = 0.75;
      break;
    case kUndead:
      hue = 0.13, sat = 0.15, val = 0.85;
      break;
    case kBeast:
      hue = 0.07, sat = 0.55, val = 0.55;
      break;
    case kVermin:
      hue = 0.25, sat = 0.55, val = 0.5;
      break;
    case kSpirit:
      hue = 0.55, sat = 0.5, val = 0.95;
      break;
    case kDragon:
      hue = 0.33, sat = 0.6, val = 0.55;
      break;
    case kConstruct:
      hue = 0.05, sat = 0.5, val = 0.6;
      break;
    case kTower:
      hue = 0.75, sat = 0.35, val = 0.5;
      break;
    case kGiant:
      hue = 0.08, sat = 0.4, val = 0.55;
      break;
    case kSlime:
      hue = 0.3, sat = 0.7, val = 0.7;
      break;
    case kDemon:
      hue = 0.98, sat = 0.7, val = 0.55;
      break;
    case kPlant:
      hue = 0.28, sat = 0.6, val = 0.45;
      break;
    default:
      break;
  }
  // Spirits, slimes and dragons vary their hue by ±0.25, the others by only ±0.06. A human keeps
  // its hue between 0.01 and 0.13.
  hue += v.Between(-0.5, 0.5) *
         (family == kSpirit || family == kSlime || family == kDragon ? 0.5 : 0.12);
  sat *= v.Between(0.7, 1.2);
  val *= v.Between(0.8, 1.15);
  Palette p;
  p.body = Hsv(hue, sat, val);
  p.shade = Hsv(hue, sat * 1.1, val * 0.55);
  p.accent = Hsv(hue + v.Between(0.3, 0.7), std::max(0.5, sat), 0.85);
  const double eyeHues[] = {0.0, 0.15, 0.33, 0.55, 0.8};
  // Next() * 5 lies in [0, 5), so the cast picks index 0 to 4 of the five eye hues.
  p.eyes = Hsv(eyeHues[static_cast<int>(v.Next() * 5)], 0.9, 1.0);
  return p;
}

// ---- Drawing helpers. ----

QBrush Shaded(const QColor& body, const QColor& shade, QPointF centre, double radius) {
  // The bright spot sits up and to the left of the centre and the gradient reaches 1.6 times the
  // radius, so shapes read as lit from the upper left.
  QRadialGradient g(centre - QPointF(radius * 0.35, radius * 0.45), radius * 1.6);
  g.setColorAt(0, body.lighter(135));
  g.setColorAt(0.55, body);
  g.setColorAt(1, shade);
  return QBrush(g);
}

void Ellipse(QPainter& p, QPointF c, double rx, double ry, const Palette& pal) {
  // Shades by the larger radius. It leaves the pen unchanged and relies on the caller having
  // cleared it.
  p.setBrush(Shaded(pal.body, pal.shade, c, std::max(rx, ry)));
  p.drawEllipse(c, rx, ry);
}

void Eyes(QPainter& p, QPointF c, double spread, double r, const QColor& glow, int count = 2) {
  for (int i = 0; i < count; ++i) {
    // Spreads count eyes evenly from x - spread to x + spread. A single eye sits at the centre,
    // and 4 eyes with spread 9 fall at -9, -3, 3 and 9.
    double x = c.x() + (count == 1 ? 0 : spread * (2.0 * i / (count - 1) - 1));
    QRadialGradient g(QPointF(x, c.y()), r * 2.5);
    QColor halo = glow;
    halo.setAlphaF(0.45f);
    g.setColorAt(0, Qt::white);
    g.setColorAt(0.3, glow);
    g.setColorAt(1, Qt::transparent);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    // Each eye is a glow of radius 2.5r, white at the centre, then the glow colour, then
    // transparent.
    p.drawEllipse(QPointF(x, c.y()), r * 2.5, r * 2.5);
  }
}

void Limb(QPainter& p, QPointF a, QPointF b, double width, const QColor& colour) {
  // The stroke has round caps so limbs look rounded. The pen is cleared afterwards, so fills that
  // follow are drawn without an outline.
  p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(a, b);
  p.setPen(Qt::NoPen);
}

QPainterPath Triangle(QPointF a, QPointF b, QPointF c) {
  QPainterPath path(a);
  path.lineTo(b);
  path.lineTo(c);
  path.closeSubpath();
  return path;
}

// The dark room the monster stands in: a faint brick wall lit from the front.
void Background(QPainter& p, Variation& v) {
  // Drawn in pixel coordinates before Paint's translate and scale, so the room does not change
  // with the monster's size. It makes one Variation draw, for a warm tint.
  QRadialGradient g(QPointF(kSize / 2.0, kSize * 0.45), kSize * 0.75);
  QColor warm = Hsv(0.07 + v.Between(-0.03, 0.03), 0.45, 0.22);
  g.setColorAt(0, warm);
  g.setColorAt(1, QColor(8, 6, 6));
  p.fillRect(0, 0, kSize, kSize, g);
  p.setPen(QPen(QColor(0, 0, 0, 70), 1));
  // Bricks are 14 pixels high with joints every 28, shifted by half a brick on odd rows. They stop
  // at 72% of the height, where the floor begins.
  for (int row = 0; row * 14 < kSize * 0.72; ++row) {
    double y = row * 14.0;
    p.drawLine(QPointF(0, y), QPointF(kSize, y));
    for (double x = (row % 2) * 14.0; x < kSize; x += 28)
      p.drawLine(QPointF(x, y), QPointF(x, y + 14));
  }
  QLinearGradient floor(0, kSize * 0.72, 0, kSize);
  floor.setColorAt(0, QColor(30, 22, 18));
  floor.setColorAt(1, QColor(10, 8, 8));
  p.fillRect(QRectF(0, kSize * 0.72, kSize, kSize * 0.28), floor);
  p.setPen(Qt::NoPen);
  // The shadow the monster casts on the floor.
  QRadialGradient shadow(QPointF(kSize / 2.0, kSize * 0.86), kSize * 0.32);
  shadow.setColorAt(0, QColor(0, 0, 0, 150));
  shadow.setColorAt(1, Qt::transparent);
  p.setBrush(shadow);
  p.drawEllipse(QPointF(kSize / 2.0, kSize * 0.86), kSize * 0.36, kSize * 0.08);
}

// ---- The figures; each draws around (0, 0) in a 200-unit frame. ----

void Beast(QPainter& p, const Palette& pal, Variation& v, int heads) {
  // Body length and height vary per monster. The head, tail and legs are placed from bodyLen, so
  // they stay attached.
  double bodyLen = v.Between(50, 62), bodyH = v.Between(26, 34);
  QPointF body(0, 20);
  // Tail, then the far legs, the body, the near legs, the heads.
  QPainterPath tail(QPointF(-bodyLen * 0.9, 12));
  tail.cubicTo(QPointF(-bodyLen * 1.3, 0), QPointF(-bodyLen * 1.2, -30),
               QPointF(-bodyLen * 1.4, -38));
  p.setPen(QPen(pal.shade, v.Between(5, 9), Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  p.drawPath(tail);
  p.setPen(Qt::NoPen);
  // Far legs go before the body and near legs after it, in a lighter colour, so the body covers
  // the far legs' tops.
  for (double x : {-bodyLen * 0.6, bodyLen * 0.5})
    Limb(p, QPointF(x + 6, 30), QPointF(x + 10, 66), 10, pal.shade);
  Ellipse(p, body, bodyLen, bodyH, pal);
  for (double x : {-bodyLen * 0.65, bodyLen * 0.45})
    Limb(p, QPointF(x, 32), QPointF(x - 2, 68), 12, pal.body.darker(115));
  for (int h = 0; h < heads; ++h) {
    // Heads fan out from the neck: with three heads, h = 0 sits 14 units left and 16 lower than
    // the middle one, and h = 2 sits 14 right and 16 higher.
    QPointF head(bodyLen * 0.85 + h * 14 - (heads - 1) * 7, -14 - h * 16 + (heads - 1) * 8);
    // Each extra head shrinks all of them by 1.5 units, so a crowd of heads still fits the frame.
    double r = v.Between(18, 23) - heads * 1.5;
    p.setBrush(pal.shade);
    p.drawPath(Triangle(head + QPointF(-r * 0.8, -r * 0.4), head + QPointF(-r * 0.5, -r * 1.7),
                        head + QPointF(-r * 0.1, -r * 0.7)));
    p.drawPath(Triangle(head + QPointF(r * 0.2, -r * 0.6), head + QPointF(r * 0.6, -r * 1.7),
                        head + QPointF(r * 0.9, -r * 0.3)));
    Ellipse(p, head, r, r * 0.9, pal);
    Ellipse(p, head + QPointF(r * 0.75, r * 0.35), r * 0.6, r * 0.4, pal);
    p.setBrush(QColor(245, 240, 225));
    for (double dx : {r * 0.55, r * 0.95})
      p.drawPath(Triangle(head + QPointF(dx, r * 0.6), head + QPointF(dx + 4, r * 0.6),
                          head + QPointF(dx + 2, r * 1.05)));
    Eyes(p, head + QPointF(r * 0.2, -r * 0.2), r * 0.35, 2.6, pal.eyes);
  }
}

void Bat(QPainter& p, const Palette& pal, Variation& v) {
  double span = v.Between(80, 95);
  for (int side : {-1, 1}) {
    // Built once per side with x mirrored by side. The top is one curve, and the three quadratic
    // curves that follow scallop the lower edge between the wing's fingers.
    QPainterPath wing(QPointF(0, -5));
    wing.cubicTo(QPointF(side * span * 0.4, -60), QPointF(side * span * 0.9, -55),
                 QPointF(side * span, -20));
    for (int k = 3; k >= 1; --k) {
      wing.quadTo(QPointF(side * span * (k * 0.25 + 0.05), -5),
                  QPointF(side * span * (k * 0.25 - 0.02), 18 - k * 2));
    }
    wing.lineTo(QPointF(0, 15));
    wing.closeSubpath();
    QLinearGradient g(0, -60, 0, 20);
    g.setColorAt(0, pal.body);
    g.setColorAt(1, pal.shade);
    p.setBrush(g);
    p.drawPath(wing);
    p.setPen(QPen(pal.shade.darker(150), 2));
    for (int k = 1; k <= 3; ++k)
      p.drawLine(QPointF(0, -2), QPointF(side * span * (k * 0.25 + 0.05), -5 - (3 - k) * 12));
    p.setPen(Qt::NoPen);
  }
  Ellipse(p, QPointF(0, 8), 18, 26, pal);
  Ellipse(p, QPointF(0, -22), 15, 13, pal);
  p.setBrush(pal.shade);
  p.drawPath(Triangle(QPointF(-12, -28), QPointF(-9, -50), QPointF(-3, -32)));
  p.drawPath(Triangle(QPointF(12, -28), QPointF(9, -50), QPointF(3, -32)));
  Eyes(p, QPointF(0, -24), 6, 2.5, pal.eyes);
  Limb(p, QPointF(-6, 30), QPointF(-10, 48), 4, pal.shade);
  Limb(p, QPointF(6, 30), QPointF(10, 48), 4, pal.shade);
}

void Insect(QPainter& p, const Palette& pal, Variation& v, bool wings) {
  // Next() * 2 truncates to 0 or 1, giving two or three abdomen segments.
  int segments = 2 + static_cast<int>(v.Next() * 2);
  double legSpread = v.Between(55, 75);
  for (int i = 0; i < 3; ++i) {
    for (int side : {-1, 1}) {
      QPointF root(-10 + i * 14, 18);
      QPointF knee(root.x() + side * legSpread * 0.2 + (i - 1) * 22, -8);
      QPointF foot(root.x() + (i - 1) * 40 + side * 6, 62);
      Limb(p, root, knee, 5, pal.shade);
      Limb(p, knee, foot, 4, pal.shade);
    }
  }
  if (wings) {
    QColor w = pal.accent;
    w.setAlphaF(0.35f);
    p.setBrush(w);
    p.drawEllipse(QPointF(-30, -28), 44, 18);
    p.drawEllipse(QPointF(30, -28), 44, 18);
  }
  // Drawn from the rear segment forward, so each nearer segment overlaps the one behind.
  for (int s = segments - 1; s >= 0; --s) {
    Ellipse(p, QPointF(-28 - s * 26, 22 + s * 2), 28 - s * 2, 22 - s * 1.5, pal);
    p.setPen(QPen(pal.shade, 2));
    // Qt arc angles are in sixteenths of a degree, so 30 * 16 and 120 * 16 mean 30° and 120°.
    p.drawArc(QRectF(-52 - s * 26, 4 + s * 2, 48, 36), 30 * 16, 120 * 16);
    p.setPen(Qt::NoPen);
  }
  Ellipse(p, QPointF(12, 14), 22, 18, pal);
  QPointF head(42, 6);
  Ellipse(p, head, 17, 15, pal);
  p.setPen(QPen(pal.shade, 2.5));
  p.setBrush(Qt::NoBrush);
  p.drawArc(QRectF(44, -50, 50, 60), 100 * 16, 80 * 16);
  p.drawArc(QRectF(34, -56, 40, 64), 80 * 16, 70 * 16);
  p.setPen(QPen(QColor(230, 220, 200), 3, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(head + QPointF(12, 10), head + QPointF(22, 18));
  p.drawLine(head + QPointF(6, 13), head + QPointF(12, 24));
  p.setPen(Qt::NoPen);
  Eyes(p, head + QPointF(4, -4), 7, 2.6, pal.eyes);
}

void Skeleton(QPainter& p, const Palette& pal, Variation& v) {
  QColor bone = pal.body;
  QColor dark = pal.shade;
  // One lean shifts both feet and the left hand alike, so the whole pose tilts together.
  double lean = v.Between(-6, 6);
  Limb(p, QPointF(-12, 30), QPointF(-18 + lean, 72), 7, bone);
  Limb(p, QPointF(12, 30), QPointF(18 + lean, 72), 7, bone);
  Limb(p, QPointF(0, -30), QPointF(0, 30), 7, bone);
  p.setPen(QPen(bone, 5, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  // Four ribs, each narrower and 11 units lower than the one above.
  for (int r = 0; r < 4; ++r)
    p.drawArc(QRectF(-24 + r * 2, -30 + r * 11, 48 - r * 4, 20), 200 * 16, 140 * 16);
  p.setPen(Qt::NoPen);
  Ellipse(p, QPointF(0, 30), 18, 8, pal);
  Limb(p, QPointF(-22, -30), QPointF(-42, 6), 6, bone);
  Limb(p, QPointF(-42, 6), QPointF(-36 + lean, 36), 5, bone);
  Limb(p, QPointF(22, -30), QPointF(44, 0), 6, bone);
  Limb(p, QPointF(44, 0), QPointF(56, -24), 5, bone);
  // A rusty blade or a mattock in the raised hand.
  if (v.Chance(0.6)) Limb(p, QPointF(56, -24), QPointF(64, -80), 4, pal.accent.darker(150));
  p.setBrush(Shaded(bone, dark, QPointF(0, -52), 24));
  p.drawEllipse(QPointF(0, -52), 20, 22);
  p.drawRoundedRect(QRectF(-11, -38, 22, 14), 3, 3);
  p.setBrush(QColor(15, 10, 10));
  p.drawEllipse(QPointF(-8, -54), 6, 7);
  p.drawEllipse(QPointF(8, -54), 6, 7);
  Eyes(p, QPointF(0, -54), 8, 1.8, pal.eyes);
  p.setPen(QPen(dark, 1.5));
  for (int t = -8; t <= 8; t += 4) p.drawLine(QPointF(t, -34), QPointF(t, -26));
  p.setPen(Qt::NoPen);
}

void Wisp(QPainter& p, const Palette& pal, Variation& v, bool shadowy) {
  // Two to four tails, spread evenly about the centre line, each thinner than the one before.
  int tails = 2 + static_cast<int>(v.Next() * 3);
  for (int t = 0; t < tails; ++t) {
    QPainterPath tail(QPointF(0, 0));
    double dir = (t - (tails - 1) / 2.0) * 18;
    tail.cubicTo(QPointF(dir - 20, 40), QPointF(dir + 30, 50), QPointF(dir * 1.5, 80));
    QColor c = shadowy ? pal.shade : pal.body;
    c.setAlphaF(0.55f);
    p.setPen(QPen(c, 14 - t * 2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tail);
  }
  p.setPen(Qt::NoPen);
  QRadialGradient g(QPointF(0, -10), 70);
  QColor core = shadowy ? pal.shade.darker(200) : Qt::white;
  g.setColorAt(0, core);
  g.setColorAt(0.3, shadowy ? pal.shade : pal.body);
  QColor edge = shadowy ? pal.shade : pal.body;
  edge.setAlphaF(0.0f);
  g.setColorAt(1, edge);
  p.setBrush(g);
  p.drawEllipse(QPointF(0, -10), 70, 70);
  // The shadowy variant gets a dark core and a near-black hollow, so only its eyes stand out.
  if (shadowy) {
    p.setBrush(QColor(5, 5, 10, 220));
    p.drawEllipse(QPointF(0, -14), 34, 40);
  }
  Eyes(p, QPointF(0, -18), 12, 3.2, pal.eyes);
}

void Dragon(QPainter& p, const Palette& pal, Variation& v, bool wings) {
  if (wings) {
    for (int side : {-1, 1}) {
      QPainterPath wing(QPointF(side * 10, -10));
      wing.lineTo(QPointF(side * 90, -80));
      wing.quadTo(QPointF(side * 70, -30), QPointF(side * 88, 0));
      wing.quadTo(QPointF(side * 50, -10), QPointF(side * 30, 10));
      wing.closeSubpath();
      QLinearGradient g(0, -80, 0, 10);
      g.setColorAt(0, pal.accent.darker(120));
      g.setColorAt(1, pal.shade);
      p.setBrush(g);
      p.drawPath(wing);
    }
  }
  QPainterPath tail(QPointF(-20, 40));
  tail.cubicTo(QPointF(-80, 60), QPointF(-90, 20), QPointF(-70, -10));
  p.setPen(QPen(pal.shade, 14, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  p.drawPath(tail);
  p.setPen(Qt::NoPen);
  Ellipse(p, QPointF(0, 30), 42, 34, pal);
  p.setBrush(pal.accent.lighter(110));
  p.drawEllipse(QPointF(6, 38), 22, 24);
  Limb(p, QPointF(-20, 50), QPointF(-26, 72), 13, pal.shade);
  Limb(p, QPointF(22, 50), QPointF(28, 72), 13, pal.shade);
  // The neck curls up to a horned head.
  QPainterPath neck(QPointF(10, 6));
  neck.cubicTo(QPointF(30, -20), QPointF(0, -40), QPointF(20, -58));
  p.setPen(QPen(pal.body, 20, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(neck);
  p.setPen(Qt::NoPen);
  QPointF head(26, -62);
  p.setBrush(pal.accent.lighter(130));
  double horn = v.Between(18, 30);
  p.drawPath(
      Triangle(head + QPointF(-10, -6), head + QPointF(-24, -6 - horn), head + QPointF(-2, -12)));
  p.drawPath(
      Triangle(head + QPointF(4, -10), head + QPointF(0, -10 - horn), head + QPointF(10, -12)));
  Ellipse(p, head, 20, 15, pal);
  Ellipse(p, head + QPointF(18, 6), 16, 9, pal);
  // A single eye, as the head is seen from the side.
  Eyes(p, head + QPointF(2, -4), 0, 3, pal.eyes, 1);
  // A lick of its breath.
  QRadialGradient fire(head + QPointF(44, 14), 20);
  fire.setColorAt(0, Qt::white);
  fire.setColorAt(0.4, pal.eyes);
  fire.setColorAt(1, Qt::transparent);
  p.setBrush(fire);
  p.drawEllipse(head + QPointF(44, 14), 20, 12);
}

void Golem(QPainter& p, const Palette& pal, Variation& v) {
  // Each block is a shaded rectangle with brick courses every 10 units, and the joints move 9
  // units on alternate courses. Every body part goes through it, so all parts share the pattern.
  auto block = [&](QRectF r) {
    p.setBrush(Shaded(pal.body, pal.shade, r.center(), std::max(r.width(), r.height()) / 2));
    p.drawRect(r);
    p.setPen(QPen(pal.shade.darker(140), 1.5));
    for (double y = r.top() + 10; y < r.bottom(); y += 10) {
      p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
      double off = (static_cast<int>((y - r.top()) / 10) % 2) * 9;
      for (double x = r.left() + 6 + off; x < r.right(); x += 18)
        p.drawLine(QPointF(x, y - 10), QPointF(x, y));
    }
    p.setPen(Qt::NoPen);
  };
  // w sets the torso's half-width. The legs and arms are placed from it, so the parts stay joined.
  double w = v.Between(44, 56);
  block(QRectF(-w * 0.55, 20, w * 0.45, 52));
  block(QRectF(w * 0.1, 20, w * 0.45, 52));
  block(QRectF(-w, -40, w * 2, 64));
  block(QRectF(-w - 24, -36, 22, 70));
  block(QRectF(w + 2, -36, 22, 70));
  block(QRectF(-20, -78, 40, 36));
  p.setBrush(QColor(10, 8, 8));
  p.drawRect(QRectF(-14, -64, 28, 6));
  Eyes(p, QPointF(0, -61), 8, 2.2, pal.eyes);
  p.setBrush(pal.accent);
  p.drawEllipse(QPointF(0, -10), 7, 7);
}

void Robed(QPainter& p, const Palette& pal, Variation& v, Craft craft, bool hooded) {
  QColor robe = pal.body;
  QPainterPath gown(QPointF(-20, -30));
  gown.lineTo(QPointF(20, -30));
  gown.lineTo(QPointF(38 + v.Between(0, 8), 74));
  gown.lineTo(QPointF(-38 - v.Between(0, 8), 74));
  gown.closeSubpath();
  QLinearGradient g(-40, 0, 40, 0);
  g.setColorAt(0, pal.shade);
  g.setColorAt(0.4, robe);
  g.setColorAt(1, pal.shade);
  p.setBrush(g);
  p.drawPath(gown);
  p.setBrush(pal.accent);
  p.drawRect(QRectF(-22, 6, 44, 5));
  // Sleeves and hands.
  Limb(p, QPointF(-18, -24), QPointF(-36, 12), 14, pal.shade);
  Limb(p, QPointF(18, -24), QPointF(38, 0), 14, pal.shade);
  QColor skin(224, 186, 150);
  p.setBrush(skin);
  p.drawEllipse(QPointF(-37, 14), 5, 5);
  p.drawEllipse(QPointF(39, 0), 5, 5);
  // What the hand holds tells the craft.
  if (craft == Craft::kWizard) {
    Limb(p, QPointF(42, 60), QPointF(42, -70), 4, QColor(110, 80, 50));
    QRadialGradient orb(QPointF(42, -76), 14);
    orb.setColorAt(0, Qt::white);
    orb.setColorAt(0.4, pal.accent);
    orb.setColorAt(1, Qt::transparent);
    p.setBrush(orb);
    p.drawEllipse(QPointF(42, -76), 14, 14);
  } else if (craft == Craft::kPriest) {
    Limb(p, QPointF(40, 4), QPointF(48, -40), 4, QColor(190, 170, 90));
    p.setBrush(QColor(220, 200, 110));
    p.drawEllipse(QPointF(48, -44), 8, 8);
  } else if (craft == Craft::kAlchemist || hooded) {
    p.setBrush(QColor(170, 130, 80));
    p.drawRoundedRect(QRectF(30, -18, 20, 26), 3, 3);
    p.setPen(QPen(QColor(90, 60, 30), 1));
    for (int l = 0; l < 4; ++l) p.drawLine(QPointF(33, -13 + l * 6), QPointF(47, -13 + l * 6));
    p.setPen(Qt::NoPen);
  }
  QPointF head(0, -44);
  // A hooded figure hides its face and shows two to four eyes in the dark hood. It returns before
  // the hat or hair drawn for bare heads.
  if (hooded) {
    p.setBrush(pal.shade);
    p.drawEllipse(head, 20, 22);
    p.setBrush(QColor(6, 4, 8));
    p.drawEllipse(head + QPointF(0, 4), 13, 15);
    int eyes = 2 + static_cast<int>(v.Next() * 3);
    Eyes(p, head + QPointF(0, 2), 7, 1.8, pal.eyes, eyes);
    return;
  }
  p.setBrush(skin);
  p.drawEllipse(head, 13, 15);
  p.setBrush(QColor(40, 30, 30));
  p.drawEllipse(head + QPointF(-5, -1), 2, 2);
  p.drawEllipse(head + QPointF(5, -1), 2, 2);
  // A bare head wears a pointed hat and beard for wizards, a tall headdress for priests, and plain
  // dark hair otherwise.
  if (craft == Craft::kWizard) {
    p.setBrush(pal.body.darker(120));
    p.drawPath(Triangle(head + QPointF(-24, -8), head + QPointF(v.Between(-6, 10), -56),
                        head + QPointF(24, -8)));
    p.setBrush(QColor(220, 220, 220));
    p.drawPath(Triangle(head + QPointF(-9, 8), head + QPointF(0, 34), head + QPointF(9, 8)));
  } else if (craft == Craft::kPriest) {
    p.setBrush(QColor(235, 230, 215));
    p.drawPath(Triangle(head + QPointF(-13, -8), head + QPointF(0, -36), head + QPointF(13, -8)));
    p.setBrush(pal.accent);
    p.drawRect(QRectF(head.x() - 2, head.y() - 30, 4, 18));
  } else {
    p.setBrush(pal.shade);
    p.drawChord(QRectF(head.x() - 15, head.y() - 17, 30, 24), 0, 180 * 16);
  }
}

void Armoured(QPainter& p, const Palette& pal, Variation& v, Craft craft, double scale) {
  // Rogues wear dark leather in the shade colour. Others wear metal with the body's hue but low
  // saturation, so different monsters still differ slightly in their armour.
  QColor metal = craft == Craft::kRogue
                     ? pal.shade
                     : Hsv(pal.body.hsvHueF(), v.Between(0.05, 0.3), 0.7 * v.Between(0.8, 1.15));
  // A cape is drawn behind the body half the time. This draw comes before the others, so it shifts
  // every draw after it.
  if (v.Chance(0.5)) {
    QPainterPath cape(QPointF(-24 * scale, -30));
    cape.lineTo(QPointF(24 * scale, -30));
    cape.lineTo(QPointF(34 * scale, 64));
    cape.lineTo(QPointF(-34 * scale, 64));
    cape.closeSubpath();
    p.setBrush(pal.accent.darker(160));
    p.drawPath(cape);
  }
  QColor cloth = pal.body;
  Limb(p, QPointF(-12, 30), QPointF(-16, 72), 12 * scale, metal.darker(130));
  Limb(p, QPointF(12, 30), QPointF(16, 72), 12 * scale, metal.darker(130));
  p.setBrush(Shaded(cloth, pal.shade, QPointF(0, 0), 40));
  // scale widens the torso, arms and shield but not the heights or the legs.
  p.drawRoundedRect(QRectF(-26 * scale, -32, 52 * scale, 66), 10, 10);
  p.setBrush(Shaded(metal, metal.darker(220), QPointF(0, -10), 30));
  p.drawRoundedRect(QRectF(-22 * scale, -30, 44 * scale, 40), 8, 8);
  Limb(p, QPointF(-24 * scale, -24), QPointF(-40 * scale, 14), 11 * scale, metal.darker(115));
  Limb(p, QPointF(24 * scale, -24), QPointF(38 * scale, -6), 11 * scale, metal.darker(115));
  // Weapon in the right hand: a sword, or a short blade for a rogue.
  double len = craft == Craft::kRogue ? 26 : 70;
  QPointF hand(38 * scale, -6);
  Limb(p, hand, hand + QPointF(len * 0.35, -len), craft == Craft::kRogue ? 3 : 5,
       QColor(215, 220, 230));
  Limb(p, hand + QPointF(-8, 2), hand + QPointF(8, -2), 4, pal.accent.darker(130));
  if (craft == Craft::kFighter) {
    QPainterPath shield(QPointF(-58 * scale, -14));
    shield.lineTo(QPointF(-26 * scale, -14));
    shield.lineTo(QPointF(-28 * scale, 20));
    shield.quadTo(QPointF(-42 * scale, 42), QPointF(-42 * scale, 42));
    shield.quadTo(QPointF(-56 * scale, 20), QPointF(-58 * scale, -14));
    p.setBrush(Shaded(pal.accent, pal.accent.darker(220), QPointF(-42 * scale, 6), 30));
    p.drawPath(shield);
    p.setBrush(metal);
    p.drawEllipse(QPointF(-42 * scale, 6), 5, 5);
  }
  QPointF head(0, -48);
  // A rogue gets a masked hood with pale eyes of a fixed colour, not the palette's, and returns
  // before the helmet.
  if (craft == Craft::kRogue) {
    p.setBrush(pal.shade.darker(130));
    p.drawEllipse(head, 15, 17);
    p.setBrush(QColor(10, 10, 10));
    p.drawRect(QRectF(head.x() - 12, head.y() - 3, 24, 7));
    Eyes(p, head + QPointF(0, 0), 5, 1.6, QColor(240, 240, 200));
    return;
  }
  p.setBrush(Shaded(metal, metal.darker(220), head, 18));
  p.drawEllipse(head, 16, 18);
  p.setBrush(QColor(10, 8, 8));
  p.drawRect(QRectF(head.x() - 10, head.y() - 2, 20, 5));
  p.setBrush(pal.accent);
  // Half the helmets get a crest.
  if (v.Chance(0.5))
    p.drawPath(Triangle(head + QPointF(-4, -16), head + QPointF(0, -34), head + QPointF(4, -16)));
}

void Demon(QPainter& p, const Palette& pal, Variation& v) {
  for (int side : {-1, 1}) {
    QPainterPath wing(QPointF(side * 16, -20));
    wing.lineTo(QPointF(side * 88, -70));
    wing.lineTo(QPointF(side * 80, 10));
    wing.quadTo(QPointF(side * 50, -10), QPointF(side * 20, 10));
    wing.closeSubpath();
    p.setBrush(pal.shade.darker(130));
    p.drawPath(wing);
  }
  QPainterPath tail(QPointF(10, 40));
  tail.cubicTo(QPointF(60, 70), QPointF(70, 30), QPointF(60, 10));
  p.setPen(QPen(pal.shade, 5, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  p.drawPath(tail);
  p.setPen(Qt::NoPen);
  p.setBrush(pal.shade);
  p.drawPath(Triangle(QPointF(54, 6), QPointF(70, 4), QPointF(62, 18)));
  Limb(p, QPointF(-12, 30), QPointF(-18, 72), 12, pal.shade);
  Limb(p, QPointF(12, 30), QPointF(18, 72), 12, pal.shade);
  Ellipse(p, QPointF(0, 0), 28, 36, pal);
  Limb(p, QPointF(-24, -22), QPointF(-44, 14), 10, pal.body.darker(110));
  Limb(p, QPointF(24, -22), QPointF(44, 14), 10, pal.body.darker(110));
  p.setBrush(QColor(230, 225, 210));
  for (int side : {-1, 1}) {
    // Three claws on each hand, 4 units apart.
    for (int c = 0; c < 3; ++c)
      p.drawPath(Triangle(QPointF(side * 44 - 4 + c * 4, 16), QPointF(side * 44 - 2 + c * 4, 16),
                          QPointF(side * 46 - 3 + c * 4, 26)));
  }
  QPointF head(0, -48);
  double horn = v.Between(16, 30);
  p.setBrush(QColor(225, 215, 190));
  p.drawPath(
      Triangle(head + QPointF(-14, -6), head + QPointF(-28, -6 - horn), head + QPointF(-6, -14)));
  p.drawPath(
      Triangle(head + QPointF(14, -6), head + QPointF(28, -6 - horn), head + QPointF(6, -14)));
  Ellipse(p, head, 17, 18, pal);
  Eyes(p, head + QPointF(0, -2), 7, 2.4, pal.eyes);
  p.setBrush(QColor(20, 5, 5));
  p.drawChord(QRectF(head.x() - 9, head.y() + 2, 18, 12), 180 * 16, 180 * 16);
}

void Giant(QPainter& p, const Palette& pal, Variation& v) {
  QColor skin = pal.body;
  Limb(p, QPointF(-18, 30), QPointF(-24, 80), 22, pal.shade);
  Limb(p, QPointF(18, 30), QPointF(24, 80), 22, pal.shade);
  Ellipse(p, QPointF(0, -4), 46, 48, pal);
  p.setBrush(QColor(90, 60, 40));
  p.drawRect(QRectF(-46, 20, 92, 16));
  Limb(p, QPointF(-40, -30), QPointF(-66, 30), 20, skin.darker(110));
  Limb(p, QPointF(40, -30), QPointF(66, 24), 20, skin.darker(110));
  // A club or a boulder.
  if (v.Chance(0.5)) {
    Limb(p, QPointF(66, 30), QPointF(84, -60), 12, QColor(95, 70, 45));
  } else {
    p.setBrush(Shaded(QColor(120, 115, 110), QColor(50, 48, 45), QPointF(74, 20), 22));
    p.drawEllipse(QPointF(76, 18), 20, 17);
  }
  QPointF head(0, -62);
  Ellipse(p, head, 17, 17, pal);
  // About a third of giants have one eye.
  int eyes = v.Chance(0.3) ? 1 : 2;
  Eyes(p, head, 6, 2.4, pal.eyes, eyes);
}

void Slime(QPainter& p, const Palette& pal, Variation& v) {
  QPainterPath blob(QPointF(-70, 60));
  // The peak height varies, and the highlight, eyes and gradient centre follow it, so a tall slime
  // and a flat one both look lit from above.
  double top = v.Between(-50, -20);
  blob.cubicTo(QPointF(-80, 0), QPointF(-40, top - 20), QPointF(0, top));
  blob.cubicTo(QPointF(40, top - 10), QPointF(85, 0), QPointF(70, 60));
  blob.closeSubpath();
  QColor body = pal.body;
  body.setAlphaF(0.9f);
  QRadialGradient g(QPointF(-15, top + 25), 110);
  g.setColorAt(0, body.lighter(160));
  g.setColorAt(0.5, body);
  g.setColorAt(1, pal.shade);
  p.setBrush(g);
  p.drawPath(blob);
  p.setBrush(QColor(255, 255, 255, 120));
  p.drawEllipse(QPointF(-28, top + 22), 12, 7);
  for (int b = 0; b < 4; ++b) {
    p.setBrush(QColor(255, 255, 255, 50));
    p.drawEllipse(QPointF(v.Between(-45, 45), v.Between(10, 50)), 4, 4);
  }
  Eyes(p, QPointF(v.Between(-10, 10), top + 38), 14, 3.2, pal.eyes);
}

void Plant(QPainter& p, const Palette& pal, Variation& v) {
  for (int k = 0; k < 5; ++k) {
    // Five vines fan out at angles from -2.6 to 0 radians in steps of 0.65, each ending in a leaf.
    double a = -2.6 + k * 0.65;
    QPainterPath vine(QPointF(0, 60));
    vine.cubicTo(QPointF(std::cos(a) * 40, 40), QPointF(std::cos(a) * 80, std::sin(a) * 40),
                 QPointF(std::cos(a) * 90, std::sin(a) * 70 + 10));
    p.setPen(QPen(pal.shade, 6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(vine);
    p.setPen(Qt::NoPen);
    p.setBrush(pal.body);
    p.drawEllipse(QPointF(std::cos(a) * 90, std::sin(a) * 70 + 10), 12, 7);
  }
  Limb(p, QPointF(0, 70), QPointF(0, -10), 12, pal.shade);
  QPointF bud(0, -30);
  Ellipse(p, bud, 34, 30, pal);
  p.setBrush(QColor(60, 10, 20));
  p.drawChord(QRectF(-24, -34, 48, 30), 180 * 16, 180 * 16);
  p.setBrush(QColor(235, 230, 210));
  for (int t = -18; t <= 14; t += 8)
    p.drawPath(Triangle(QPointF(t, -19), QPointF(t + 6, -19), QPointF(t + 3, -10)));
  p.setBrush(pal.accent);
  for (int k = 0; k < 6; ++k) {
    // Six petals about 60° apart (1.047 radians), each turned a little by chance.
    double a = k * 1.047 + v.Between(0, 0.5);
    p.drawEllipse(bud + QPointF(std::cos(a) * 36, std::sin(a) * 30 - 4), 7, 5);
  }
}

void Serpent(QPainter& p, const Palette& pal, Variation& v) {
  QPainterPath body(QPointF(-80, 60));
  double sway = v.Between(20, 40);
  body.cubicTo(QPointF(-40, 20 + sway), QPointF(40, 80 - sway), QPointF(50, 30));
  body.cubicTo(QPointF(60, 0), QPointF(-10, -10), QPointF(0, -50));
  // The same path is stroked three times, widest first: a dark outline, the body, then a dotted
  // line of scales along the middle.
  p.setPen(QPen(pal.shade, 26, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  p.drawPath(body);
  p.setPen(QPen(pal.body, 20, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(body);
  p.setPen(QPen(pal.accent, 3, Qt::DotLine, Qt::RoundCap));
  p.drawPath(body);
  p.setPen(Qt::NoPen);
  QPointF head(4, -58);
  Ellipse(p, head, 22, 15, pal);
  p.setPen(QPen(QColor(200, 40, 40), 2));
  p.drawLine(head + QPointF(20, 4), head + QPointF(34, 2));
  p.drawLine(head + QPointF(34, 2), head + QPointF(40, -3));
  p.drawLine(head + QPointF(34, 2), head + QPointF(40, 7));
  p.setPen(Qt::NoPen);
  Eyes(p, head + QPointF(6, -5), 7, 2.4, pal.eyes);
}

void Spider(QPainter& p, const Palette& pal, Variation& v) {
  // A thread from the ceiling, eight bent legs, a round abdomen.
  p.setPen(QPen(QColor(220, 220, 220, 120), 1));
  p.drawLine(QPointF(0, -100), QPointF(0, -30));
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 4; ++i) {
    for (int side : {-1, 1}) {
      QPointF root(side * 8, 4 + i * 4);
      QPointF knee(side * (46 + i * 6), -28 + i * 10);
      // Each leg pair reaches lower and wider than the one before, except the last pair, whose
      // reach is cut by 20 units.
      QPointF foot(side * (62 + i * 8 - (i == 3 ? 20 : 0)), 50 + i * 4);
      Limb(p, root, knee, 5, pal.shade);
      Limb(p, knee, foot, 3.5, pal.shade);
    }
  }
  Ellipse(p, QPointF(0, 34), 34 * v.Between(0.9, 1.1), 30, pal);
  p.setBrush(pal.accent);
  p.drawPath(Triangle(QPointF(-8, 24), QPointF(8, 24), QPointF(0, 44)));
  Ellipse(p, QPointF(0, 0), 18, 15, pal);
  Eyes(p, QPointF(0, -2), 9, 1.8, pal.eyes, 4);
}

void Scorpion(QPainter& p, const Palette& pal, Variation& v) {
  // Draws a wingless insect first, then adds the tail and pincers over it. Insect's draws come
  // first, so the scorpion's legs match those of a plain insect with the same number.
  Insect(p, pal, v, false);
  // The tail arches over the back to a sting.
  QPainterPath tail(QPointF(-70, 20));
  tail.cubicTo(QPointF(-110, -20), QPointF(-80, -90), QPointF(-20, -70));
  p.setPen(QPen(pal.shade, 12, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  p.drawPath(tail);
  p.setPen(QPen(pal.body, 8, Qt::DotLine, Qt::RoundCap));
  p.drawPath(tail);
  p.setPen(Qt::NoPen);
  p.setBrush(pal.accent);
  p.drawPath(Triangle(QPointF(-26, -76), QPointF(-12, -66), QPointF(-6, -50)));
  // Pincers.
  for (int side : {-1, 1}) {
    QPointF claw(74, 12 + side * 16);
    Limb(p, QPointF(50, 10), claw, 8, pal.shade);
    p.setBrush(pal.body);
    p.drawChord(QRectF(claw.x() - 4, claw.y() - 10, 24, 20), 30 * 16, 300 * 16);
  }
}

// ---- One monster. ----

// A beast has as many heads as its name says.
int HeadsOf(const std::string& name) {
  // The three-head marker is checked before the two-head one, and a name with neither gives one
  // head.
  if (name.find("三つ首") != std::string::npos) return 3;
  if (name.find("双頭") != std::string::npos) return 2;
  return 1;
}

// The figure the player expects from the name shown before identification,
// where it names a shape ("蛇", "鳥", "巨人"); otherwise the family decides.
enum class Shape { kFamily, kBeast, kSerpent, kBird, kDragon, kGiant, kGolem, kShadow, kArmour };

// Checks the hints in table order and returns the first word found in the name. A name containing
// two hint words takes the shape of the earlier one.
Shape ShapeOf(const std::string& shownName) {
  struct Hint {
    const char* word;
    Shape shape;
  };
  static const Hint kHints[] = {
      {"蛇", Shape::kSerpent}, {"鳥", Shape::kBird},    {"翼のある獣", Shape::kBeast},
      {"竜", Shape::kDragon},  {"巨人", Shape::kGiant}, {"像", Shape::kGolem},
      {"人形", Shape::kGolem}, {"鎧", Shape::kArmour},  {"獣", Shape::kBeast},
      {"影", Shape::kShadow},
  };
  for (const Hint& h : kHints) {
    if (shownName.find(h.word) != std::string::npos) return h.shape;
  }
  return Shape::kFamily;
}

Craft CraftOf(const CharaRecord& m) {
  int wizard = 0, priest = 0, alchemist = 0, rogue = 0;
  // Counts action slots 1 to 20 by the range each value falls in, and each craft takes whatever
  // matches its range.
  for (int k = 1; k <= 20; ++k) {
    int a = m.Action[static_cast<size_t>(k)];
    if (a >= 2 && a <= 10) ++wizard;
    if (a >= 11 && a <= 19) ++priest;
    if (a >= 20 && a <= 28) ++alchemist;
    if (a == 29 || a == 45 || a == 87) ++rogue;
  }
  if (m.OnHit[31 - 15] > 0) ++rogue;
  // Ties go to wizard, then priest, then alchemist. Three actions in the wizard range and three in
  // the priest range give a wizard, and with no matches in any of these three ranges the choice is
  // rogue or fighter.
  if (wizard >= priest && wizard >= alchemist && wizard > 0) return Craft::kWizard;
  if (priest >= alchemist && priest > 0) return Craft::kPriest;
  if (alchemist > 0) return Craft::kAlchemist;
  return rogue > 0 ? Craft::kRogue : Craft::kFighter;
}

int32_t FamilyOf(int32_t types) {
  // Returns the first bit set in this order, so a type word with both the undead and human bits
  // counts as undead. A word with none of them, such as only kFlying, falls back to kBeast.
  for (int32_t bit : {kUndead, kDemon, kDragon, kGiant, kConstruct, kSlime, kPlant, kSpirit, kTower,
                      kVermin, kBeast, kHuman}) {
    if (types & bit) return bit;
  }
  return kBeast;
}

QImage Finish(QPainter& p, const QImage& image) {
  // Ends the painter before returning, so all drawing is finished in the image. Every return in
  // Paint passes through here.
  p.end();
  return image;
}

QImage Paint(int number, const CharaRecord& m) {
  // Seeding with the monster's number makes a monster look the same on every run, as long as the
  // draw order below stays the same.
  Variation v(number);
  QImage image(kSize, kSize, QImage::Format_RGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  Background(p, v);
  const int32_t family = FamilyOf(m.Class);
  const bool flying = (m.Class & kFlying) != 0;
  Palette pal = MakePalette(family, v);
  // Guardians and leaders (one to a group) fill more of the frame.
  const bool alone = m.GroupDice[0] * m.GroupDice[1] + m.GroupDice[2] <= 1;
  // Alone: 1.12, group member: 0.92, each varied by up to 5%. Vermin and slimes are cut by another
  // tenth, so a lone slime comes to about 1.0.
  double scale = (alone ? 1.12 : 0.92) * v.Between(0.95, 1.05);
  if (family == kVermin || family == kSlime) scale *= 0.9;
  // Moves the origin to the centre of the frame, where the figures are drawn around (0, 0), and
  // scales from there. Drawing outside ±100 units is cropped.
  p.translate(kSize / 2.0, kSize * 0.5);
  p.scale(scale, scale);
  p.setPen(Qt::NoPen);
  // A shape word in the shown name wins over the family. Shadows of the human and tower families,
  // and beasts of the demon family, fall through to the family switch below.
  switch (ShapeOf(m.Name2)) {
    case Shape::kSerpent:
      Serpent(p, pal, v);
      return Finish(p, image);
    case Shape::kBird:
      Bat(p, pal, v);
      return Finish(p, image);
    case Shape::kDragon:
      // An undead dragon always gets wings, even without the flying bit.
      Dragon(p, pal, v, flying || family == kUndead);
      return Finish(p, image);
    case Shape::kGiant:
      Giant(p, pal, v);
      return Finish(p, image);
    case Shape::kGolem:
      Golem(p, pal, v);
      return Finish(p, image);
    case Shape::kArmour:
      Armoured(p, pal, v, Craft::kFighter, 1.0);
      return Finish(p, image);
    case Shape::kShadow:
      if (family != kHuman && family != kTower) {
        Wisp(p, pal, v, true);
        return Finish(p, image);
      }
      break;
    case Shape::kBeast:
      if (family != kDemon) {
        // Undead beasts are darker than live ones.
        if (family == kUndead) pal.body = pal.body.darker(140);
        Beast(p, pal, v, HeadsOf(m.Name));
        return Finish(p, image);
      }
      break;
    case Shape::kFamily:
      break;
  }
  switch (family) {
    case kUndead:
      // Undead fighters become armour 40% of the time, others skeletons. CraftOf is checked first,
      // so non-fighters make no Chance draw here.
      if (CraftOf(m) == Craft::kFighter && v.Chance(0.4)) {
        Armoured(p, pal, v, Craft::kFighter, 1.0);
      } else {
        Skeleton(p, pal, v);
      }
      break;
    case kDemon:
      Demon(p, pal, v);
      break;
    case kDragon:
      Dragon(p, pal, v, flying);
      break;
    case kGiant:
      Giant(p, pal, v);
      break;
    case kConstruct:
      Golem(p, pal, v);
      break;
    case kSlime:
      Slime(p, pal, v);
      break;
    case kPlant:
      Plant(p, pal, v);
      break;
    case kSpirit:
      // The alignment test short-circuits, so a monster with alignment 4 makes no Chance draw, and
      // Wisp's later draws differ from those of other monsters.
      Wisp(p, pal, v, m.Alignment == 4 || v.Chance(0.3));
      break;
    case kTower:
      Robed(p, pal, v, CraftOf(m), true);
      break;
    case kVermin:
      // The true name tells the spiders and scorpions from the other crawlers.
      if (m.Name.find("蜘蛛") != std::string::npos) {
        Spider(p, pal, v);
      } else if (m.Name.find("蠍") != std::string::npos) {
        Scorpion(p, pal, v);
      } else {
        Insect(p, pal, v, flying);
      }
      break;
    case kHuman: {
      Craft craft = CraftOf(m);
      if (craft == Craft::kFighter || craft == Craft::kRogue) {
        Armoured(p, pal, v, craft, 1.0);
      } else {
        Robed(p, pal, v, craft, false);
      }
      break;
    }
    default:
      // FamilyOf's fallback lands here. A monster with only the flying bit becomes a bat, and one
      // with no listed bit becomes a beast.
      if (flying) {
        Bat(p, pal, v);
      } else {
        Beast(p, pal, v, HeadsOf(m.Name));
      }
      break;
  }
  return Finish(p, image);
}

int Run(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: monstergen QZ2.DAT FOLDER\n");
    return 2;
  }
  Result<std::string> image = ReadWholeFile(argv[1]);
  if (!image) {
    std::fprintf(stderr, "monstergen: %s\n", image.error().c_str());
    return 1;
  }
  Game game;
  // ReadContentImage fills the game from the file's bytes. Monster rows are read from the loaded
  // game below.
  if (Status read = ReadContentImage(game, *image); !read) {
    std::fprintf(stderr, "monstergen: %s\n", read.error().c_str());
    return 1;
  }
  fs::path folder(argv[2]);
  std::error_code ec;
  // Errors from creating the folder, listing it or removing files go into ec and are not reported.
  // A failure shows up only when a save fails.
  fs::create_directories(folder, ec);
  for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
    // Only .jpg files are removed, so other files in the folder survive a new run.
    if (e.path().extension() == ".jpg") fs::remove(e.path(), ec);
  }
  int painted = 0;
  // Row 0 is skipped. Rows whose Id does not match their index, or whose true name is empty, count
  // as unused and get no picture.
  for (int n = 1; n < game.Monster.size(); ++n) {
    const CharaRecord& m = game.Monster.Get(n);
    if (m.Id != n || m.Name.empty()) continue;
    fs::path file = folder / (m.Name + ".jpg");
    // The JPG format name and quality go to QImage::save. A false result stops the run with exit
    // code 1, and earlier pictures stay on disk.
    if (!Paint(n, m).save(QString::fromStdString(file.string()), "JPG", kJpegQuality)) {
      std::fprintf(stderr, "monstergen: cannot write %s\n", file.string().c_str());
      return 1;
    }
    ++painted;
  }
  std::printf("monstergen: %d pictures in %s\n", painted, folder.string().c_str());
  return 0;
}

}  // namespace qz::monstergen

int main(int argc, char** argv) {
  // The Qt application object is created before any QImage or QPainter work and lives until Run
  // returns.
  QCoreApplication app(argc, argv);
  return qz::monstergen::Run(argc, argv);
}
