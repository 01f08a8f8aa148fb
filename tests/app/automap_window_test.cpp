#include "app/automap_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <cstdlib>

#include "core/game.h"
#include "dungeon/automap.h"
#include "dungeon/maze.h"

namespace qz {
namespace {

constexpr int kLevel = 2;
constexpr int16_t kNorth = 1, kEast = 2, kWest = 8;

// A level the party knows a little of: the square it stands on (5, 5), an
// open square (6, 6), a square (3, 4) with a wall north, a door east and a
// hidden door west, and a visited square (7, 7) that the maze keeps dark.
// Everything else is unexplored.
class AutoMapWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetAutoMap(game);
    game.PartyLevel = kLevel;
    game.PartyX = 5;
    game.PartyY = 5;
    game.PartyDir = 1;
    Remember(6, 6, 0, 0);
    Remember(3, 4, kNorth | kEast, kEast | kWest);
    Remember(7, 7, 0, 0);
    game.MazeFeature.Set(MazeFeatureIndex(kLevel, 7, 7), kFeatureDarkness);
  }
  void Remember(int x, int y, int16_t wall, int16_t door) {
    game.SeenWall.Set(MazeFeatureIndex(kLevel, x, y), wall);
    game.SeenDoor.Set(MazeFeatureIndex(kLevel, x, y), door);
  }
  QImage Render() {
    QImage image(AutoMapWindow::kLogicalWidth, AutoMapWindow::kLogicalHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    window.Paint(painter, image.size());
    return image;
  }
  // The pixel at logical (x, y); the image is drawn one unit to a pixel.
  static QColor At(const QImage& image, int x, int y) { return image.pixelColor(x, y); }
  // The middle of square (x, y).
  static QPoint Middle(int x, int y) { return {20 * x + 30, 20 * y + 30}; }

  Game game;
  AutoMapWindow window{game};
};

TEST_F(AutoMapWindowTest, SquaresShowWhatThePartyHasSeenAndTheMazeLetsItSee) {
  const QImage image = Render();
  struct Case {
    const char* what;
    QPoint at;
    QColor want;
  };
  const Case cases[] = {
      {"open square", Middle(6, 6), Qt::white},
      {"unexplored square", Middle(10, 10), Qt::black},
      {"unexplored corner square", Middle(19, 19), Qt::black},
      {"dark square, though visited", Middle(7, 7), Qt::black},
      {"the party", Middle(5, 5), QColor(255, 0, 0)},
      {"inside the party's marker", Middle(5, 5) + QPoint(3, 0), QColor(255, 0, 0)},
      {"the marker's outline", Middle(5, 5) + QPoint(0, -5), Qt::black},
      {"around the marker, the party's square", Middle(5, 5) + QPoint(7, 7), Qt::white},
      {"wall on the north edge", QPoint(90, 100), Qt::black},
      {"hidden door on the west edge, drawn as a wall", QPoint(80, 110), Qt::black},
      {"open south side", QPoint(90, 119), Qt::white},
      {"door mark, first tick", QPoint(97, 108), Qt::black},
      {"door mark, second tick", QPoint(97, 112), Qt::black},
      {"between the ticks", QPoint(97, 110), Qt::white},
      {"no tick for the hidden door", QPoint(83, 108), Qt::white},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(At(image, c.at.x(), c.at.y()), c.want);
  }
}

TEST_F(AutoMapWindowTest, PaintingMarksThePartysSquareFirst) {
  // As after a teleport: the destination was never marked.
  game.PartyX = 12;
  game.PartyY = 2;
  game.MazeWall.Set(MazeWallIndex(kLevel, 12, 2), kWest);
  EXPECT_EQ(AutoMapSquare(game, 12, 2).look, MapSquareLook::kUnexplored);
  const QImage image = Render();
  EXPECT_EQ(AutoMapSquare(game, 12, 2).lines, kWest);
  EXPECT_EQ(At(image, Middle(12, 2).x() + 7, Middle(12, 2).y() + 7), QColor(Qt::white));
  EXPECT_EQ(At(image, 260, Middle(12, 2).y() + 7), QColor(Qt::black));
  // (5, 5) was never stood on in this game: no marker, still unexplored.
  EXPECT_EQ(At(image, Middle(5, 5).x(), Middle(5, 5).y()), QColor(Qt::black));
}

TEST_F(AutoMapWindowTest, TheWindowClosesOnEnterEscAndBackspaceOnly) {
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_Backspace}) {
    SCOPED_TRACE(key);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::keyClick(&window, Qt::Key_Space);
    QTest::keyClick(&window, Qt::Key_A);
    EXPECT_TRUE(window.isVisible());
    QTest::keyClick(&window, key);
    EXPECT_FALSE(window.isVisible());
  }
}

TEST_F(AutoMapWindowTest, ShowAutoMapWaitsUntilTheMapIsClosed) {
  bool wasShown = false;
  QTimer::singleShot(0, [&] {
    wasShown = QApplication::activeModalWidget() == &window;
    QTest::keyClick(&window, Qt::Key_Escape);
  });
  window.ShowAutoMap();
  EXPECT_TRUE(wasShown);
  EXPECT_FALSE(window.isVisible());
  // The same window comes back the next time.
  QTimer::singleShot(0, [&] { QTest::keyClick(&window, Qt::Key_Return); });
  window.ShowAutoMap();
  EXPECT_FALSE(window.isVisible());
}

TEST_F(AutoMapWindowTest, Screenshot) {
  // A walked room with its walls, a door out east and a hidden door south,
  // for a person to look at.
  for (int x = 2; x <= 8; ++x) {
    for (int y = 9; y <= 13; ++y) {
      int16_t wall = 0;
      if (y == 9) wall |= kNorth;
      if (x == 8) wall |= kEast;
      if (y == 13) wall |= 4;
      if (x == 2) wall |= kWest;
      Remember(x, y, wall, x == 8 && y == 11 ? kEast : 0);
    }
  }
  Remember(5, 13, 0, 4);
  Remember(9, 11, kNorth | 4 | kWest, kWest);
  game.MazeFeature.Set(MazeFeatureIndex(kLevel, 4, 12), kFeatureDarkness);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const QImage shot = window.grab().toImage();
  EXPECT_EQ(shot.size(), QSize(AutoMapWindow::kLogicalWidth, AutoMapWindow::kLogicalHeight));
  // QZ_SCREENSHOT_DIR keeps a picture of the window for a person to look at.
  if (const char* dir = std::getenv("QZ_SCREENSHOT_DIR")) {
    EXPECT_TRUE(shot.save(QString::fromLocal8Bit(dir) + "/automap_window.png"));
  }
}

}  // namespace
}  // namespace qz
