#include "app/maze_panel.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <cstdlib>

#include "app/main_window.h"
#include "core/game.h"
#include "core/party_panel.h"
#include "core/status.h"
#include "dungeon/maze.h"
#include "play/place_flow.h"
#include "support/no_town_windows.h"
#include "support/scripted_ui.h"
#include "town/town_host.h"

namespace qz {
namespace {

constexpr int kLevel = 1;

using testing::NoTownWindows;

// A party of one on level 1 at (3, 3) facing north, with a wall to the east.
class MazePanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CharaRecord& alice = *game.Roster(1);
    alice.Id = 1;
    alice.Name = "アリス";
    alice.HP = alice.MaxHP = 10;
    alice.PartyNo = 1;
    alice.LocLevel = kLevel;
    game.CurrentPartyNumber = 1;
    game.PartyLevel = kLevel;
    game.PartyX = 3;
    game.PartyY = 3;
    game.PartyDir = 0;
    game.MazeWall.Set(MazeWallIndex(kLevel, 3, 3), 2);
    window.resize(600, 600);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    flow.Carry(PlaceRequest::kResumeExpedition);
    window.ShowPlace(Place::kMaze);
  }

  Game game;
  testing::ScriptedUi ui;
  NoTownWindows host;
  play::PlaceFlow flow{game, ui, host};
  MainWindow window;
  MazePanel panel{&window, game, flow};
};

TEST_F(MazePanelTest, KeysDriveTheMazeAndTheArrowShowsForAMoment) {
  EXPECT_TRUE(panel.hasFocus());
  EXPECT_TRUE(window.MessageLabel()->text().startsWith("Ｅ)再編成"));
  QTest::keyClick(&panel, Qt::Key_Up);
  EXPECT_EQ(game.PartyY, 2);
  EXPECT_TRUE(panel.directionArrow()->isVisible());
  EXPECT_EQ(panel.directionArrow()->label().glyph, "▲");
  EXPECT_TRUE(panel.moveTimer().isActive());
  EXPECT_EQ(panel.moveTimer().interval(), 300);

  QTest::keyClick(&panel, Qt::Key_Right);
  EXPECT_EQ(game.PartyDir, 1);
  EXPECT_EQ(panel.directionArrow()->label().rotation, -90);
  // QZ_SCREENSHOT_DIR keeps the arrow of a right turn for a person to look at.
  if (const char* dir = std::getenv("QZ_SCREENSHOT_DIR")) {
    EXPECT_TRUE(window.grab().save(QString::fromLocal8Bit(dir) + "/maze_turn_right.png"));
  }
  QTRY_VERIFY_WITH_TIMEOUT(!panel.directionArrow()->isVisible(), 2000);
  EXPECT_FALSE(panel.moveTimer().isActive());
}

TEST_F(MazePanelTest, SpaceAndEnterPushForwardLikeTheLogicSays) {
  QTest::keyClick(&panel, Qt::Key_Right);  // facing the wall
  QTest::keyClick(&panel, Qt::Key_Space);
  EXPECT_EQ(ui.LastMessage(), "いてっ！");
  EXPECT_EQ(game.PartyX, 3);
  QTest::keyClick(&panel, Qt::Key_Left);
  QTest::keyClick(&panel, Qt::Key_Return);
  EXPECT_EQ(game.PartyY, 2);
}

TEST_F(MazePanelTest, WHidesAndShowsThePartyPanelWithTheMessageLabel) {
  ASSERT_TRUE(window.PartyPanel()->isVisible());
  QTest::keyClick(&panel, Qt::Key_W);
  EXPECT_FALSE(window.PartyPanel()->isVisible());
  EXPECT_FALSE(window.MessageLabel()->isVisible());
  QTest::keyClick(&panel, Qt::Key_W);
  EXPECT_TRUE(window.PartyPanel()->isVisible());
  EXPECT_TRUE(window.MessageLabel()->isVisible());
}

// W hides the party panel for the maze only: every way home shows it again.
class MazeExitTest : public MazePanelTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(MazeExitTest, ThePartyPanelHiddenByWShowsAgainInTown) {
  const std::string way = GetParam();
  QTest::keyClick(&panel, Qt::Key_W);
  ASSERT_FALSE(window.PartyPanel()->isVisible());
  if (way == "suspend") {
    QTest::keyClick(&panel, Qt::Key_Q);
  } else if (way == "gate") {
    flow.Carry(PlaceRequest::kBackToTown);
  } else {
    // A poisoned member with one hit point dies on the next step.
    game.Roster(1)->HP = 1;
    game.Roster(1)->Status = kPoison;
    QTest::keyClick(&panel, Qt::Key_Up);
  }
  ASSERT_FALSE(ui.places.empty());
  ASSERT_NE(ui.places.back(), Place::kMaze);
  window.ShowPlace(ui.places.back());  // as the application shows the place reported
  EXPECT_TRUE(window.PartyPanel()->isVisible());
  EXPECT_TRUE(window.MessageLabel()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(EveryWayHome, MazeExitTest,
                         ::testing::Values("suspend", "gate", "annihilation"));

TEST_F(MazePanelTest, TheStatusTextShowsWhollyAndGoesWithTheMaze) {
  QLabel* message = window.MessageLabel();
  const QRect townPlace = QRect(30, 12, 540, 48);  // where the main window keeps it
  ASSERT_EQ(message->text().count('\n'), 2);
  EXPECT_GE(message->height(), message->sizeHint().height());
  EXPECT_EQ(message->y(), 600 / 20);

  QTest::keyClick(&panel, Qt::Key_Q);  // suspend: the party goes home
  ASSERT_EQ(ui.places.back(), Place::kCastle);
  window.ShowPlace(Place::kCastle);
  EXPECT_TRUE(message->text().isEmpty());
  EXPECT_EQ(message->geometry(), townPlace);
}

// A battle or a chest is fought in the tower, but the maze's keys do nothing
// there: their help goes while the maze is away and comes back with it. The
// step that meets monsters changes the place before the panel has finished
// with its key, so a key handled after the change must not bring it back.
TEST_F(MazePanelTest, TheStatusTextStepsAsideForABattleOrAChest) {
  QLabel* message = window.MessageLabel();
  for (Place away : {Place::kBattle, Place::kChest}) {
    window.ShowPlace(away);
    QTest::keyClick(&panel, Qt::Key_Left);
    EXPECT_TRUE(message->text().isEmpty()) << static_cast<int>(away);
    window.ShowPlace(Place::kMaze);
    EXPECT_TRUE(message->text().startsWith("Ｅ)再編成")) << static_cast<int>(away);
  }
}

TEST_F(MazePanelTest, NumberKeysChooseARowOfTheParty) {
  std::vector<int> rows;
  panel.onChooseMember = [&rows](int row) { rows.push_back(row); };
  QTest::keyClick(&panel, Qt::Key_1);
  QTest::keyClick(&panel, Qt::Key_2);  // a party of one has no second row
  EXPECT_EQ(rows, std::vector<int>{0});
}

TEST_F(MazePanelTest, TheViewFillsThePanelUnderTheArrow) {
  auto* view = new QWidget;
  panel.SetView(view);
  EXPECT_EQ(view->size(), panel.size());
  window.resize(500, 520);
  QTest::qWait(0);
  EXPECT_EQ(view->size(), panel.size());
  QTest::keyClick(&panel, Qt::Key_Up);
  // The arrow sits over the middle of the view.
  EXPECT_TRUE(panel.directionArrow()->isVisible());
  EXPECT_LE((panel.directionArrow()->geometry().center() - panel.rect().center()).manhattanLength(),
            2);
}

}  // namespace
}  // namespace qz
