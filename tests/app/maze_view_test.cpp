#include "app/maze_view.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <string>

#include "core/config.h"
#include "core/game.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"

namespace qz {
namespace {

constexpr int kLevel = 1;
constexpr int kNorth = 1, kEast = 2, kSouth = 4, kWest = 8;
const QSize kGoldenSize(440, 440);

enum class Side { kWall, kDoor, kHidden };

// A small level built for the pictures: a corridor with doors, an opening to
// the side, a hidden door, rock, a dark square, and a passage across the
// level's east edge.
struct ViewFixture {
  Game game;
  MazeView view{game};

  ViewFixture() {
    game.PartyLevel = kLevel;
    // Scene "corridor": looking north up x 5 from (5, 8).
    for (int y = 5; y <= 8; ++y) Put(5, y, kWest, y == 7 ? Side::kDoor : Side::kWall);
    Put(5, 8, kEast, Side::kWall);
    Put(5, 6, kEast, Side::kHidden);
    Put(5, 5, kEast, Side::kWall);
    Put(6, 7, kNorth, Side::kWall);
    Put(5, 5, kNorth, Side::kDoor);
    Put(6, 5, kNorth, Side::kWall);
    Rock(3, 6);
    // Scene "wrap": looking east from (19, 12) across the edge to x 0..2.
    for (int x : {19, 0, 1}) Put(x, 12, kNorth, Side::kWall);
    Put(19, 12, kSouth, Side::kWall);
    Put(0, 12, kSouth, Side::kDoor);
    Put(1, 12, kSouth, Side::kHidden);
    Put(2, 12, kEast, Side::kDoor);
    // Scene "dark": looking south from (10, 15); (10, 17) is dark.
    for (int y = 15; y <= 18; ++y) {
      Put(10, y, kEast, Side::kWall);
      Put(10, y, kWest, Side::kWall);
    }
    Put(10, 18, kSouth, Side::kWall);
    Dark(10, 17);
    // A dark square to stand on.
    Dark(14, 14);
    // Scene "rock": standing inside rock.
    Rock(16, 4);
  }

  // A side of a square, and the same side seen from its neighbour.
  void Put(int x, int y, int side, Side kind) {
    static const int dx[] = {0, 0, 1, 0, 0, 0, 0, 0, -1};
    static const int dy[] = {0, -1, 0, 0, 1, 0, 0, 0, 0};
    const int opposite = side == kNorth   ? kSouth
                         : side == kSouth ? kNorth
                         : side == kEast  ? kWest
                                          : kEast;
    Mark(x, y, side, kind);
    Mark((x + dx[side] + 20) % 20, (y + dy[side] + 20) % 20, opposite, kind);
  }
  void Mark(int x, int y, int side, Side kind) {
    const int at = Game::CurIndex(x, y);
    if (kind != Side::kHidden)
      game.CurWall.Set(at, static_cast<int16_t>(game.CurWall.Get(at) | side));
    if (kind != Side::kWall)
      game.CurDoor.Set(at, static_cast<int16_t>(game.CurDoor.Get(at) | side));
  }
  void Rock(int x, int y) { game.CurWall.Set(Game::CurIndex(x, y), 15); }
  void Dark(int x, int y) { game.MazeFeature.Set(MazeFeatureIndex(kLevel, x, y), 1); }

  void Stand(int x, int y, int facing) {
    game.PartyX = static_cast<int16_t>(x);
    game.PartyY = static_cast<int16_t>(y);
    game.PartyDir = static_cast<int16_t>(facing);
  }

  QImage Render(int16_t mode, QSize size = kGoldenSize) {
    game.Settings.ViewMode = mode;
    QImage image(size, QImage::Format_RGB32);
    image.fill(qRgb(255, 0, 255));  // anything left unpainted shows
    QPainter painter(&image);
    view.Paint(painter, size);
    return image;
  }
};

std::string GoldenPath(const std::string& name) {
  return std::string(QZ_SOURCE_DIR) + "/tests/app/golden/" + name + ".png";
}

// Compares with the stored reference: smoothed edges may differ a little
// between builds of the raster engine, so a pixel may be off by a few levels
// and a handful of edge pixels by more. QZ_UPDATE_GOLDEN=1 writes the
// references anew (look at them before they are committed).
void ExpectMatchesGolden(const QImage& actual, const std::string& name) {
  const std::string path = GoldenPath(name);
  if (std::getenv("QZ_UPDATE_GOLDEN")) {
    ASSERT_TRUE(actual.save(QString::fromStdString(path))) << path;
    return;
  }
  QImage expected(QString::fromStdString(path));
  ASSERT_FALSE(expected.isNull()) << "no reference picture " << path
                                  << " (QZ_UPDATE_GOLDEN=1 writes it)";
  expected = expected.convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(expected.size(), actual.size()) << name;
  int off = 0;
  for (int y = 0; y < actual.height(); ++y) {
    for (int x = 0; x < actual.width(); ++x) {
      QRgb a = actual.pixel(x, y), e = expected.pixel(x, y);
      int d = std::max({std::abs(qRed(a) - qRed(e)), std::abs(qGreen(a) - qGreen(e)),
                        std::abs(qBlue(a) - qBlue(e))});
      if (d > 24) ++off;
    }
  }
  EXPECT_LE(off, actual.width() * actual.height() / 500)
      << name << ": " << off << " pixels differ from " << path;
}

struct Scene {
  const char* name;
  int x, y, facing;
};
const Scene kScenes[] = {
    {"corridor", 5, 8, 0},
    {"wrap", 19, 12, 1},
    {"dark", 10, 15, 2},
    {"rock", 16, 4, 3},
};

TEST(MazeViewTest, WireframeAndGreyViewsMatchTheirReferences) {
  ViewFixture f;
  for (const Scene& scene : kScenes) {
    f.Stand(scene.x, scene.y, scene.facing);
    ExpectMatchesGolden(f.Render(kViewLines), std::string("wireframe_") + scene.name);
    ExpectMatchesGolden(f.Render(kViewSurfaces), std::string("grey_") + scene.name);
  }
}

TEST(MazeViewTest, HiddenDoorsAreDrawnAsWalls) {
  // The same corridor with its hidden door made a plain wall looks the same.
  ViewFixture hidden;
  ViewFixture plain;
  plain.Put(5, 6, kEast, Side::kWall);
  plain.game.CurDoor.Set(Game::CurIndex(5, 6), 0);
  plain.game.CurDoor.Set(Game::CurIndex(6, 6), 0);
  for (ViewFixture* f : {&hidden, &plain}) f->Stand(5, 8, 0);
  EXPECT_EQ(hidden.Render(kViewLines), plain.Render(kViewLines));
  EXPECT_EQ(hidden.Render(kViewSurfaces), plain.Render(kViewSurfaces));
}

// ---- The picture view. ----

const QRgb kWallRed = qRgb(200, 0, 0);
const QRgb kDoorYellow = qRgb(220, 220, 0);
const QRgb kCeilingBlue = qRgb(0, 0, 210);
const QRgb kFloorGreen = qRgb(0, 190, 0);

// Pictures in which every face is opaque in its left half (the image's
// colour) and clear in its right half (mask white, image black).
void WriteTestPictures(const testing::TempFolder& folder) {
  for (int slot = 0; slot < kPictureSlots; ++slot) {
    const PictureSize size = PictureSlotSize(slot);
    for (auto [prefix, colour] : {std::pair{"w", kWallRed}, std::pair{"d", kDoorYellow}}) {
      QImage picture(size.width, size.height, QImage::Format_RGB32);
      picture.fill(qRgb(255, 255, 255));
      QPainter painter(&picture);
      painter.fillRect(0, 0, size.width, size.height / 2, Qt::black);
      for (const PictureFace& face : kPictureFaces) {
        if (face.slot != slot) continue;
        painter.fillRect(face.sourceX, 0, face.width / 2, face.height, QColor(colour));
        painter.fillRect(face.sourceX, face.height, face.width / 2, face.height, Qt::black);
      }
      painter.end();
      ASSERT_TRUE(picture.save(
          QString::fromStdString((folder / (prefix + std::to_string(slot) + ".jpg")).string()),
          "JPG", 100));
    }
  }
  for (auto [name, colour, height] : {std::tuple{"b1.jpg", kCeilingBlue, kCeilingHeight},
                                      std::tuple{"b2.jpg", kFloorGreen, kFloorHeight}}) {
    QImage background(kCompositionSize, height, QImage::Format_RGB32);
    background.fill(colour);
    ASSERT_TRUE(background.save(QString::fromStdString((folder / name).string()), "JPG", 100));
  }
}

// Colours survive JPEG to within a few levels.
void ExpectColour(QRgb actual, QRgb expected, const std::string& where) {
  EXPECT_NEAR(qRed(actual), qRed(expected), 12) << where;
  EXPECT_NEAR(qGreen(actual), qGreen(expected), 12) << where;
  EXPECT_NEAR(qBlue(actual), qBlue(expected), 12) << where;
}

TEST(MazeViewTest, RockLooksTheSameWhateverTheFacing) {
  ViewFixture f;
  f.Stand(16, 4, 0);
  const QImage north = f.Render(kViewSurfaces);
  for (int facing = 1; facing < 4; ++facing) {
    f.Stand(16, 4, facing);
    EXPECT_EQ(f.Render(kViewSurfaces), north) << facing;
  }
}

// Rows holding any light pixel.
std::pair<int, int> LitRows(const QImage& image) {
  int first = -1, last = -1;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qGray(image.pixel(x, y)) > 40) {
        if (first < 0) first = y;
        last = y;
        break;
      }
    }
  }
  return {first, last};
}

TEST(MazeViewTest, DarkOwnSquareShowsOnlyTheDarknessText) {
  testing::TempFolder folder;
  WriteTestPictures(folder);
  testing::ScriptedUi ui;
  ViewFixture f;
  ASSERT_TRUE(f.view.LoadViewPictures(folder.path(), ui));
  f.Stand(14, 14, 0);
  f.Put(14, 14, kNorth, Side::kWall);
  for (int16_t mode : {kViewLines, kViewSurfaces, kViewTextures}) {
    QImage image = f.Render(mode);
    auto [first, last] = LitRows(image);
    // The text sits above the middle (at half the height less twice its own
    // height); no face is drawn anywhere.
    ASSERT_GE(first, 0) << mode;
    EXPECT_LT(last, image.height() / 2) << mode;
    EXPECT_GT(first, image.height() / 8) << mode;
    EXPECT_EQ(image.pixel(10, image.height() - 10), qRgb(0, 0, 0)) << mode;
  }
}

TEST(MazeViewTest, AnUnknownViewModeDrawsNoView) {
  ViewFixture f;
  f.Stand(5, 8, 0);
  QImage image = f.Render(7);
  EXPECT_EQ(LitRows(image).first, -1);
  EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 0));
}

TEST(MazeViewTest, PictureViewComposesMaskedFacesOverTheBackgrounds) {
  testing::TempFolder folder;
  WriteTestPictures(folder);
  testing::ScriptedUi ui;
  ViewFixture f;
  ASSERT_TRUE(f.view.LoadViewPictures(folder.path(), ui));
  EXPECT_TRUE(ui.messages.empty());

  // The wall right before the party: a face 320 wide at (160, 160).
  f.Stand(8, 8, 0);
  f.Put(8, 8, kNorth, Side::kWall);
  QImage shown = f.Render(kViewTextures, QSize(kCompositionShownSize, kCompositionShownSize));
  const QImage& c = f.view.composition();
  ExpectColour(c.pixel(200, 320), kWallRed, "opaque half of the face");
  ExpectColour(c.pixel(440, 200), kCeilingBlue, "ceiling through the clear half");
  ExpectColour(c.pixel(440, 450), kFloorGreen, "floor through the clear half");
  ExpectColour(c.pixel(440, 320), qRgb(0, 0, 0), "the band between ceiling and floor");
  // Stored opaque, in both halves of the face: pixel() would report an
  // alpha of 0 as 255 for this format, so the bytes are read themselves.
  for (QPoint at : {QPoint(200, 320), QPoint(440, 200), QPoint(201, 320)}) {
    const auto* row = reinterpret_cast<const QRgb*>(c.constScanLine(at.y()));
    EXPECT_EQ(qAlpha(row[at.x()]), 255) << at.x() << "," << at.y();
  }
  // The window shows the middle 480 x 480, here one to one.
  EXPECT_EQ(shown.pixel(200 - 80, 320 - 80), c.pixel(200, 320));
  EXPECT_EQ(shown.pixel(440 - 80, 200 - 80), c.pixel(440, 200));

  // A door takes the door picture; a hidden door the wall picture.
  f.Put(8, 8, kNorth, Side::kDoor);
  f.Render(kViewTextures);
  ExpectColour(f.view.composition().pixel(200, 320), kDoorYellow, "door");
  f.game.CurWall.Set(Game::CurIndex(8, 8), 0);
  f.Render(kViewTextures);
  ExpectColour(f.view.composition().pixel(200, 320), kWallRed, "hidden door");
}

TEST(MazeViewTest, PicturesThatCannotBeLoadedSwitchToTheGreyView) {
  const struct {
    const char* name;
    const char* spoil;  // the file spoilt
    const char* how;    // "gone", "garbage" or "small"
  } cases[] = {
      {"no pictures at all", nullptr, nullptr},
      {"a door picture missing", "d2.jpg", "gone"},
      {"the floor unreadable", "b2.jpg", "garbage"},
      {"a wall picture too small for its faces", "w3.jpg", "small"},
  };
  for (const auto& c : cases) {
    testing::TempFolder folder;
    if (c.spoil) {
      WriteTestPictures(folder);
      const std::string how = c.how;
      if (how == "gone") std::filesystem::remove(folder / c.spoil);
      if (how == "garbage") folder.Write(c.spoil, "not a picture");
      if (how == "small") {
        QImage small(100, 100, QImage::Format_RGB32);
        small.fill(Qt::gray);
        small.save(QString::fromStdString((folder / c.spoil).string()), "JPG");
      }
    }
    testing::ScriptedUi ui;
    ViewFixture f;
    EXPECT_FALSE(f.view.LoadViewPictures(folder.path(), ui)) << c.name;
    EXPECT_TRUE(f.view.pictureViewFailed()) << c.name;
    EXPECT_EQ(ui.messages,
              (std::vector<std::string>{"ダンジョン画像ファイルの読み込みでエラーがでました\n"
                                        "ダンジョンはテクスチャ表示することが出来ません"}))
        << c.name;
    f.Stand(5, 8, 0);
    EXPECT_EQ(f.Render(kViewTextures), f.Render(kViewSurfaces)) << c.name;
  }
}

TEST(MazeViewTest, TheBundledPicturesLoad) {
  testing::ScriptedUi ui;
  ViewFixture f;
  EXPECT_TRUE(f.view.LoadViewPictures(std::filesystem::path(QZ_BINARY_DIR) / "data", ui));
  EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
}  // namespace qz
