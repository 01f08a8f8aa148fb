#include "app/main_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include "app/app_icon.h"
#include "app/game_app.h"
#include "core/startup.h"
#include "support/fake_ports.h"

namespace qz {
namespace {

TEST(MainWindowTest, GeometryIsStoredOnlyInTheNormalState) {
  testing::FakeSettings settings;
  MainWindow window;
  window.setGeometry(40, 60, 500, 480);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  window.showMinimized();
  StoreGeometryIfNormal(window, settings, WindowGeometry{});
  EXPECT_EQ(settings.writes, 0);

  window.showNormal();
  window.setGeometry(40, 60, 500, 480);
  StoreGeometryIfNormal(window, settings, WindowGeometry{});
  WindowGeometry g = ReadWindowGeometry(settings);
  EXPECT_EQ(g.Width, 500 * kTwipsPerPixel);
  EXPECT_EQ(g.Height, 480 * kTwipsPerPixel);
}

// A window left where the store opened it keeps the stored twips (pixels
// turned back would drift 100 -> 90); a size no screen has is put back on the
// screen, and that is what is stored.
TEST(MainWindowTest, TheStoredGeometryStaysUntilTheWindowMovesAndFitsTheScreen) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  testing::FakeSettings settings;
  const WindowGeometry kept{100, 100, 7500, 7500};  // 6, 6, 500 x 500 pixels
  MainWindow window;
  PlaceWindow(window, kept);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  StoreGeometryIfNormal(window, settings, kept);
  WindowGeometry g = ReadWindowGeometry(settings);
  EXPECT_EQ(g.Left, 100);
  EXPECT_EQ(g.Top, 100);
  EXPECT_EQ(g.Width, 7500);

  const WindowGeometry damaged{100, 100, 16777215 * kTwipsPerPixel, 16777215 * kTwipsPerPixel};
  PlaceWindow(window, damaged);
  EXPECT_TRUE(screen.contains(window.geometry())) << window.width() << " x " << window.height();
  StoreGeometryIfNormal(window, settings, damaged);
  g = ReadWindowGeometry(settings);
  EXPECT_EQ(g.Width, window.width() * kTwipsPerPixel);
  EXPECT_LE(g.Width, screen.width() * kTwipsPerPixel);
  EXPECT_LE(g.Height, screen.height() * kTwipsPerPixel);
}

TEST(MainWindowTest, CloseIsRefusedDuringBattleOrdersAndUnloadsOnce) {
  MainWindow window;
  int unloads = 0;
  bool givingOrders = true;
  window.onUnload = [&unloads] { ++unloads; };
  window.givingOrders = [&givingOrders] { return givingOrders; };
  window.show();
  EXPECT_FALSE(window.close());
  EXPECT_EQ(unloads, 0);
  givingOrders = false;
  EXPECT_TRUE(window.close());
  EXPECT_EQ(unloads, 1);
}

TEST(MainWindowTest, CtrlSavesAndOnePlacePanelShows) {
  MainWindow window;
  int saves = 0;
  window.onSave = [&saves] { ++saves; };
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QTest::keyClick(&window, Qt::Key_Control);
  EXPECT_EQ(saves, 1);

  window.ShowPlace(Place::kCastle);
  window.ShowPlace(Place::kEdgeOfTown);
  EXPECT_TRUE(window.PlacePanel(Place::kEdgeOfTown)->isVisible());
  EXPECT_FALSE(window.PlacePanel(Place::kCastle)->isVisible());
  EXPECT_EQ(window.place(), Place::kEdgeOfTown);

  // A focused widget deep in a place panel that passes the key on to its
  // parents: the key comes by the filter once per parent, the game is saved
  // once.
  auto* focused = new QWidget(window.PlacePanel(Place::kMaze));
  focused->setFocusPolicy(Qt::StrongFocus);
  window.ShowPlace(Place::kMaze);
  focused->setFocus();
  QTest::keyClick(focused, Qt::Key_Control);
  EXPECT_EQ(saves, 2);
}

TEST(MainWindowTest, TheIconIsReadFromItsPicture) {
  const QPixmap icon = GameIcon().pixmap(48, 48);
  ASSERT_FALSE(icon.isNull());
  EXPECT_EQ(icon.size(), QSize(48, 48));
  // Transparent at the rounded corner, opaque in the middle.
  const QImage image = icon.toImage();
  EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
  EXPECT_EQ(qAlpha(image.pixel(24, 24)), 255);
}

TEST(MainWindowTest, EndingCaptionAppearsOverTheTownWhenItsTimerFires) {
  MainWindow window;
  window.resize(600, 600);
  window.show();
  window.ShowPlace(Place::kCastle);
  window.StartEndingTimer(10);
  EXPECT_FALSE(window.endingShown());
  QTRY_VERIFY(window.endingShown());
  // On top of the place's panel, at the top left.
  const QLabel* caption = window.EndingCaption();
  EXPECT_EQ(caption->text(), QString("しかし・・・"));
  EXPECT_EQ(window.childAt(caption->geometry().center()), caption);

  window.ShowPlace(Place::kTavern);
  EXPECT_FALSE(caption->isVisible());
}

}  // namespace
}  // namespace qz
