// The town's windows and panels on a small roster: the roster list with its
// detail panel, the ranking window, the party panel's columns and the
// reordering panel. With QZ_SHOTS_DIR set each one leaves a picture.

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "app/main_window.h"
#include "app/party_list_panel.h"
#include "app/qt_ui.h"
#include "app/ranking_window.h"
#include "app/reorder_panel.h"
#include "app/roster_list_window.h"
#include "app/town_panels.h"
#include "app/training_panel.h"
#include "controls/list_ex.h"
#include "core/chara_rules.h"
#include "core/game.h"
#include "core/items.h"
#include "core/party_panel.h"
#include "core/status.h"
#include "dialog_driver.h"
#include "play/place_flow.h"
#include "support/scripted_ui.h"
#include "town/party.h"
#include "town/roster_list.h"
#include "town/tally.h"

namespace qz {
namespace {

using testing::DialogDriver;
using testing::Press;
using testing::SaveShot;

// Gathers every row of a ListEx into one QStringList so a whole list can be compared at once.
QStringList Lines(const ListEx& list) {
  QStringList lines;
  for (int i = 0; i < list.ListCount(); ++i) lines << list.List(i);
  return lines;
}

// Four level-3 characters fill roster slots 1 to 4: two lawful, one neutral and one chaotic, so
// joining a party can shut someone out. The first also carries item 1 in main-hand slot 1 for the
// detail panel. DialogTest::SetUp runs before any of this.
class TownWindowsTest : public testing::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    struct Row {
      const char* name;
      int16_t race;
      int32_t cls;
      int16_t alignment;
      int32_t hp;
    };
    const Row rows[] = {{"アリア", kRaceFairy, kClassAlchemist, kLawful, 12},
                        {"セラフ", kRaceAngel, kClassCleric, kLawful, 26},
                        {"ピピン", kRaceHobbit, kClassThief, kNeutral, 8},
                        {"ベリアル", kRaceDemon, kClassFighter, kChaotic, 21}};
    int slot = 1;
    for (const Row& r : rows) {
      CharaRecord& c = *game.Roster(slot);
      c.Id = slot++;
      c.Name = r.name;
      c.Level = 3;
      c.Race = r.race;
      c.Class = r.cls;
      c.Alignment = r.alignment;
      c.Sex = kFemale;
      c.HP = c.MaxHP = r.hp;
      c.AC = c.BaseAC = 9;
      c.Gold = 150;
      c.Str = c.IQ = c.Piety = c.Vitality = c.Agility = c.Luck = 12;
    }
    // Item 1 gets both a known and an unknown name; the detail panel is expected to show it as "1
    // :* ロングソード".
    ItemRecord sword;
    sword.ItemNo = 1;
    sword.Name = "ロングソード";
    sword.UnidentifiedName = "剣";
    game.Item.Set(1, sword);
    game.Roster(1)->Items[1] = 1;
    game.Roster(1)->ItemFlags[1] = kEquipMainHand;
  }

  Game game{1};
  // Records what the town code asks of the UI; partyPanelRefreshes counts the party panel
  // refreshes.
  testing::ScriptedUi ui;
};

TEST_F(TownWindowsTest, TheRosterListAddsPicksAndShowsTheHighlightedCharacter) {
  // The model must open before the window is built on it. The driver's callback runs while exec
  // holds the modal, and its final Escape is what lets exec return.
  town::RosterList list(game, ui, town::RosterMode::kAdd);
  ASSERT_TRUE(list.Open());
  RosterListWindow window(list);
  DialogDriver driver;
  driver.WhenShown([&](QDialog& modal) {
    auto& w = static_cast<RosterListWindow&>(modal);
    EXPECT_EQ(Lines(*w.List()).size(), 5);  // four characters and the back line
    EXPECT_TRUE(w.DetailLabel()->text().startsWith("アリア\nLV   3"))
        << w.DetailLabel()->text().toStdString();
    EXPECT_TRUE(w.DetailLabel()->text().contains("1 :* ロングソード"));
    Press(modal, Qt::Key_Down);
    EXPECT_TRUE(w.DetailLabel()->text().startsWith("セラフ"));
    SaveShot(modal, "roster_list.png");
    Press(modal, Qt::Key_Up);
    // Once the lawful アリア is in, the list keeps only セラフ and ピピン plus the back line; the chaotic
    // ベリアル is gone. In RosterLine the middle argument is the number the line starts with and the
    // last is the roster slot.
    Press(modal, Qt::Key_Return);  // アリア joins: law closes the list to chaos
    EXPECT_EQ(Lines(*w.List()),
              QStringList({QString::fromStdString(town::RosterLine(game, 1, 2)),
                           QString::fromStdString(town::RosterLine(game, 2, 3)), "Ｒ）戻る"}));
    EXPECT_EQ(ui.partyPanelRefreshes, 1);
    Press(modal, Qt::Key_Escape);
  });
  window.exec();
  // Escape closes the window with the one member kept and marks the list model done.
  EXPECT_EQ(game.PartyCount, 1);
  EXPECT_TRUE(list.done());
}

TEST_F(TownWindowsTest, TheRosterListShowsItsWidestLinesWhole) {
  // The widest a line gets: a two-digit number, a full name column, a
  // three-digit level, the longest race, ashes and still in the tower.
  for (int slot = 5; slot <= 10; ++slot) *game.Roster(slot) = *game.Roster(1);
  CharaRecord& c = *game.Roster(10);
  c.Id = 10;
  c.Name = "アリアアリアアリア";
  c.Level = 999;
  c.Race = kRaceFairy;
  c.Status = kAshes;
  c.LocLevel = 21;
  town::RosterList list(game, ui, town::RosterMode::kView);
  ASSERT_TRUE(list.Open());
  RosterListWindow window(list);
  DialogDriver driver;
  driver.WhenShown([&](QDialog& modal) {
    auto& w = static_cast<RosterListWindow&>(modal);
    const QFontMetrics listMetrics(w.List()->font());
    for (const QString& line : Lines(*w.List())) {
      // Each line plus the list's indent on both sides must fit the list's width, so no column is
      // clipped.
      EXPECT_LE(listMetrics.horizontalAdvance(line) + 2 * w.List()->Indent(), w.List()->width())
          << line.toStdString();
    }
    // Nine presses move the highlight from the first line to the tenth, so the detail panel shows
    // slot 10.
    for (int i = 0; i < 9; ++i) Press(modal, Qt::Key_Down);
    const QFontMetrics detailMetrics(w.DetailLabel()->font());
    ASSERT_TRUE(w.DetailLabel()->text().startsWith("アリアアリアアリア"));
    for (const QString& line : w.DetailLabel()->text().split('\n')) {
      // U+2026 is the ellipsis a cut text ends in; no detail line may be shortened, and each must
      // still fit the label.
      EXPECT_FALSE(line.contains(QChar(0x2026))) << line.toStdString();
      EXPECT_LE(detailMetrics.horizontalAdvance(line), w.DetailLabel()->width())
          << line.toStdString();
    }
    SaveShot(modal, "roster_widest.png");
    Press(modal, Qt::Key_Escape);
  });
  window.exec();
}

TEST_F(TownWindowsTest, TheRankingWindowShowsTheListUnderItsHeaderAndClosesOnEnter) {
  // With 40 marks セラフ heads the ranking while the others tie at the default.
  game.Roster(2)->Marks = 40;
  const town::TallyList tally = town::ShowTallyList(game, town::kTallyMarks);
  // Each key gets a fresh window because exec runs once per window; every key must close it.
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Backspace}) {
    RankingWindow window(tally);
    DialogDriver driver;
    driver.WhenShown([&](QDialog& modal) {
      auto& w = static_cast<RankingWindow&>(modal);
      EXPECT_EQ(w.Header()->text(), "Ｍａｒｋｓランク");
      EXPECT_EQ(w.List()->ListCount(), 4);
      EXPECT_TRUE(w.List()->List(0).contains("セラフ"));
      if (key == Qt::Key_Return) SaveShot(modal, "ranking.png");
      Press(modal, key);
    });
    window.exec();
    EXPECT_FALSE(window.isVisible()) << key;
  }
}

TEST_F(TownWindowsTest, ThePartyPanelsColumnsStartUnderTheirTitles) {
  // Joining, poisoning slot 2 and giving slot 3 Regen 2 all come before RebuildParty, which the
  // panel reads from.
  for (int16_t slot : {int16_t{1}, int16_t{2}, int16_t{3}}) ASSERT_TRUE(town::AddToParty(game, slot));
  game.Roster(2)->Status = kPoison;
  game.Roster(3)->Regen = 2;
  RebuildParty(game);
  QWidget host;
  host.resize(640, 240);
  PartyListPanel panel(&host, game);
  host.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
  panel.Refresh();
  EXPECT_EQ(Lines(*panel.list()), QStringList({"１：アリア", "２：セラフ", "３：ピピン"}));
  EXPECT_EQ(panel.Cell(1, 0)->text(), "Ｌ－Ｃｌｅ");
  // The HP column carries a sign: "－" before the poisoned セラフ's 26 and "＋" before ピピン's 8, who has
  // Regen 2.
  EXPECT_EQ(panel.Cell(1, 2)->text(), "－２６");
  EXPECT_EQ(panel.Cell(1, 3)->text(), "毒");
  EXPECT_EQ(panel.Cell(2, 2)->text(), "＋８");
  EXPECT_EQ(panel.Cell(0, 3)->text(), "１２");
  // Row 3 has no member, yet its cells exist and stay empty; all six rows are laid out.
  EXPECT_EQ(panel.Cell(3, 0)->text(), "");

  // Each column's left edge is where its title begins in the heading.
  const QFontMetrics metrics(panel.heading()->font());
  const QString heading = panel.heading()->text();
  const char* titles[] = {"Ｃｌａｓｓ", "Ａ．Ｃ", "Ｈ．Ｐ", "Ｓｔａｔｅ"};
  for (int column = 0; column < 4; ++column) {
    // A title's left edge is the heading's x plus the width of the heading text before it. Cells
    // of all six rows in that column must start exactly there.
    const int title = panel.heading()->x() +
                      metrics.horizontalAdvance(heading.left(heading.indexOf(titles[column])));
    for (int row = 0; row < 6; ++row) EXPECT_EQ(panel.Cell(row, column)->x(), title) << column;
  }
  // Rows stand one under the other, each level with its name.
  for (int row = 1; row < 6; ++row) EXPECT_GT(panel.Cell(row, 0)->y(), panel.Cell(row - 1, 0)->y());
  // The sixth row must end inside the 240-pixel host.
  EXPECT_LE(panel.Cell(5, 0)->geometry().bottom(), host.height());
  SaveShot(host, "party_panel.png");

  // A pick gives the row's roster slot, or -1 for Esc.
  int16_t picked = 0;
  // BeginPick hands the callback the roster slot of the chosen row, then leaves pick mode. Down
  // then Return picks the second row, slot 2.
  panel.BeginPick([&](int16_t slot) { picked = slot; });
  QTest::keyClick(panel.list(), Qt::Key_Down);
  QTest::keyClick(panel.list(), Qt::Key_Return);
  EXPECT_EQ(picked, 2);
  EXPECT_FALSE(panel.picking());
  panel.BeginPick([&](int16_t slot) { picked = slot; });
  QTest::keyClick(panel.list(), Qt::Key_Escape);
  EXPECT_EQ(picked, -1);
}

TEST_F(TownWindowsTest, ALongNameIsCutBeforeTheNextColumn) {
  // Fifty characters, the longest a name may be.
  const QString longName = QString(50, QChar(0x30A2));
  game.Roster(1)->Name = longName.toStdString();
  ASSERT_TRUE(town::AddToParty(game, 1));
  RebuildParty(game);

  // The roster line keeps its columns: the name takes its twelve, ending in "…".
  const QString shortLine = QString::fromStdString(town::RosterLine(game, 1, 2));
  const QString longLine = QString::fromStdString(town::RosterLine(game, 1, 1));
  EXPECT_TRUE(longLine.startsWith(QStringLiteral("1 ）アアアアア… ＬＶ")))
      << longLine.toStdString();
  auto columnsBefore = [](const QString& line, const QString& mark) {
    int columns = 0;
    // Counts display columns, 1 for a character below 0x80 and 2 for any other, so both lines must
    // reach "ＬＶ" at the same column.
    for (const QChar ch : line.left(line.indexOf(mark))) columns += ch.unicode() < 0x80 ? 1 : 2;
    return columns;
  };
  EXPECT_EQ(columnsBefore(longLine, "ＬＶ"), columnsBefore(shortLine, "ＬＶ"));

  // The party panel cuts the name where the class column starts.
  QWidget host;
  host.resize(640, 240);
  PartyListPanel panel(&host, game);
  host.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
  const QString shown = panel.list()->List(0);
  EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
  // The shown name's right edge is the indent, the border and one more pixel past the list's left,
  // plus the text width; it must lie left of the first class cell.
  const int nameEnd = panel.list()->Indent() + panel.list()->BorderWidth() + 1 +
                      QFontMetrics(panel.list()->font()).horizontalAdvance(shown);
  EXPECT_LT(nameEnd, panel.Cell(0, 0)->x());
  SaveShot(host, "party_panel_long_name.png");
}

TEST_F(TownWindowsTest, TheReorderPanelMovesWrapsAndWritesOnlyOnOk) {
  for (int16_t slot : {int16_t{1}, int16_t{2}, int16_t{3}}) ASSERT_TRUE(town::AddToParty(game, slot));
  MainWindow main;
  main.resize(666, 666);
  ReorderPanel panel(&main, game, ui);
  main.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
  std::vector<bool> closed;
  panel.Open([&](bool changed) { closed.push_back(changed); });
  EXPECT_EQ(Lines(*panel.list()), QStringList({"アリア", "セラフ", "ピピン"}));
  // F and B move the selected member to the far end, and the selection follows it: index 2 after
  // F.
  QTest::keyClick(panel.list(), Qt::Key_F);  // the first goes to the bottom
  EXPECT_EQ(Lines(*panel.list()), QStringList({"セラフ", "ピピン", "アリア"}));
  EXPECT_EQ(panel.list()->ListIndex(), 2);
  QTest::keyClick(panel.list(), Qt::Key_B);  // the last goes to the top
  EXPECT_EQ(Lines(*panel.list()), QStringList({"アリア", "セラフ", "ピピン"}));
  QTest::keyClick(panel.list(), Qt::Key_Down);
  // Down puts the selection on セラフ and the button moves her below ピピン.
  panel.downButton()->click();
  EXPECT_EQ(Lines(*panel.list()), QStringList({"アリア", "ピピン", "セラフ"}));
  SaveShot(main, "reorder.png");
  // The party in game is still in its old order while the panel is open; the panel changes only
  // its own list.
  EXPECT_EQ(game.PartyMembers.Get(2), 2) << "written before OK";
  // Escape closes without writing and reports false to the callback.
  QTest::keyClick(panel.list(), Qt::Key_Escape);
  EXPECT_EQ(game.PartyMembers.Get(2), 2);
  EXPECT_FALSE(panel.isVisible());

  panel.Open([&](bool changed) { closed.push_back(changed); });
  QTest::keyClick(panel.list(), Qt::Key_F);
  // O writes the new order, reports true, and updates PartyPos: アリア, sent to the bottom by F, is
  // now third.
  QTest::keyClick(panel.list(), Qt::Key_O);
  EXPECT_EQ(closed, (std::vector<bool>{false, true}));
  EXPECT_EQ((std::vector<int16_t>{game.PartyMembers.Get(1), game.PartyMembers.Get(2),
                                  game.PartyMembers.Get(3)}),
            (std::vector<int16_t>{2, 3, 1}));
  EXPECT_EQ(game.Roster(1)->PartyPos, 3);
}

TEST_F(TownWindowsTest, TheWizardsPanelsFollowItsSteps) {
  Game fresh{2};
  MainWindow main;
  main.resize(666, 666);
  QtUi qtUi(fresh);
  qtUi.SetWindows(&main, nullptr);
  // The main window, QtUi, TownPanels and PlaceFlow are wired to one another, and onPlaceChanged
  // makes a place change show its panel. That is how Go to training brings up the training panel
  // with its menu focused.
  TownPanels town(&main, qtUi, fresh, {});
  play::PlaceFlow flow(fresh, qtUi, town);
  town.Attach(flow);
  qtUi.onPlaceChanged = [&town](Place place) { town.ShowPlace(place); };
  main.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
  flow.town().Go(Place::kTraining, 9);
  TrainingPanel& panel = *town.training();
  ASSERT_TRUE(panel.menu()->hasFocus());

  DialogDriver driver;
  // Answers the name dialog that C opens: it types テスト and presses Return.
  driver.WhenShown([](QDialog& modal) {
    testing::Type(testing::KeyTarget(modal), "テスト");
    Press(modal, Qt::Key_Return);
  });
  QTest::keyClick(panel.menu(), Qt::Key_C);
  // The name dialog had the focus; the window manager gives it back.
  main.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
  ASSERT_TRUE(panel.creationList()->isVisible());
  EXPECT_FALSE(panel.menu()->isVisible());
  EXPECT_EQ(panel.creationList()->Caption(), "種族を選んでください");
  EXPECT_EQ(panel.creationList()->ListCount(), 10);
  SaveShot(main, "wizard_race.png");
  QTest::keyClick(panel.creationList(), Qt::Key_Return);  // 人間
  EXPECT_EQ(panel.creationList()->Caption(), "属性を選んでください");
  QTest::keyClick(panel.creationList(), Qt::Key_Return);  // 秩序
  EXPECT_EQ(panel.creationList()->Caption(), "性別を選んでください");
  // Six rolls of 1 are fed before 男 is chosen, so the roll made for the bonus gives 5.
  fresh.Random.FeedRolls({1, 1, 1, 1, 1, 1});             // the smallest bonus, 5
  QTest::keyClick(panel.creationList(), Qt::Key_Return);  // 男

  ASSERT_TRUE(panel.attributeList()->isVisible());
  ASSERT_TRUE(panel.attributeList()->hasFocus());
  EXPECT_EQ(panel.bonusLabel()->text(), "５");
  // While points remain the class list is empty, and focusing it hands the focus back to the
  // attributes; QTRY_VERIFY waits for that.
  EXPECT_EQ(panel.classList()->ListCount(), 0);
  panel.classList()->setFocus();  // a click on the class list with points left
  QTRY_VERIFY(panel.attributeList()->hasFocus());

  // Three presses raise 力 to 12 and leave 2 points; 戦士 then appears in the class list.
  for (int i = 0; i < 3; ++i) QTest::keyClick(panel.attributeList(), Qt::Key_Right);
  EXPECT_EQ(panel.attributeList()->List(0), "力　　　　 12");
  EXPECT_EQ(Lines(*panel.classList()), QStringList({"戦士"}));
  QTest::keyClick(panel.attributeList(), Qt::Key_Return);
  EXPECT_TRUE(panel.attributeList()->hasFocus()) << "Enter with points left";
  QTest::keyClick(panel.attributeList(), Qt::Key_Down);
  QTest::keyClick(panel.attributeList(), Qt::Key_Right);
  QTest::keyClick(panel.attributeList(), Qt::Key_Right);
  QTest::keyClick(panel.attributeList(), Qt::Key_Left);
  QTest::keyClick(panel.attributeList(), Qt::Key_Right);
  // Worked through 知恵: +1 +1 −1 +1 spends the last 2 points (5 − 3 − 2 = 0), so this last Right is
  // refused and 知恵 stays at 10.
  QTest::keyClick(panel.attributeList(), Qt::Key_Right);  // nothing left to spend
  EXPECT_EQ(panel.attributeList()->List(1), "知恵　　　 10");
  EXPECT_EQ(panel.bonusLabel()->text(), "０");
  SaveShot(main, "wizard_allocation.png");
  // With no points left, Enter moves the focus to the class list.
  QTest::keyClick(panel.attributeList(), Qt::Key_Return);
  ASSERT_TRUE(panel.classList()->hasFocus());
  SaveShot(main, "wizard_class.png");
  QTest::keyClick(panel.classList(), Qt::Key_Return);
  EXPECT_EQ(panel.creationList()->Caption(), "このキャラクターを使いますか？");
  EXPECT_EQ(Lines(*panel.creationList()), QStringList({"はい", "いいえ"}));
  SaveShot(main, "wizard_confirm.png");
  QTest::keyClick(panel.creationList(), Qt::Key_Down);
  // いいえ drops the new character and goes back to the menu, so roster slot 1 stays empty.
  QTest::keyClick(panel.creationList(), Qt::Key_Return);  // いいえ
  EXPECT_TRUE(panel.menu()->isVisible());
  EXPECT_FALSE(panel.creationList()->isVisible());
  EXPECT_EQ(fresh.Roster(1)->Id, 0) << "nothing reaches the roster before はい";
}

}  // namespace
}  // namespace qz
