/*
 * Tests the battle panel inside the main window. The fixture fills two level-5 members of party 1
 * on level 1 and one monster, number 5, which the encounter table places at (30, 3). It shows and
 * exposes the window, attaches the panel to a PlaceFlow and starts a battle at 30 through that
 * flow with fed dice. The tests press keys on the command list, spell box, item list and monster
 * list, then check focus, visibility, captions and the chosen orders. Further tests check layout
 * at several sizes, and automatic orders fought to the end with and without a chest.
 */
#include "app/battle_panel.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QTest>
#include <cstdlib>

#include "app/main_window.h"
#include "app/party_list_panel.h"
#include "controls/list_ex.h"
#include "core/chara_rules.h"
#include "core/config.h"
#include "core/game.h"
#include "core/item_fields.h"
#include "core/items.h"
#include "core/party_panel.h"
#include "core/spell_fields.h"
#include "core/status.h"
#include "core/key_codes.h"
#include "play/place_flow.h"
#include "support/no_town_windows.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"
#include "town/town_host.h"

namespace qz {
namespace {

using testing::NoTownWindows;

// Two members on level 1 meet one weak monster that never strikes.
class BattlePanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each slot's PartyPos is its own number, so アリス is asked first and ボブ second; the first
    // test's captions and AskedMember of 2 depend on that order.
    for (int slot : {1, 2}) {
      CharaRecord& c = *game.Roster(slot);
      c.Id = slot;
      c.Name = slot == 1 ? "アリス" : "ボブ";
      c.Level = 5;
      c.HP = c.MaxHP = 30;
      c.Str = 18;
      c.Agility = 10;
      c.Attacks = 1;
      c.Class = 1;
      c.Alignment = 1;
      c.Multiplier.fill(1.0f);
      c.PartyNo = 1;
      c.PartyPos = static_cast<int16_t>(slot);
      c.LocLevel = 1;
    }
    CharaRecord& m = *game.Monster.Find(5);
    m.Id = 5;
    m.Name = "スライム";
    m.Name2 = "なにか";
    m.Sex = kMonsterSex;
    m.Level = 1;
    m.Exp = 50;
    m.GroupDice = {0, 0, 1};
    m.HpDice = {0, 0, 1};
    m.AC = 100;
    m.Multiplier.fill(1.0f);
    // The key uses 30, the same number passed to Start below, so monster 5 is the one met.
    game.EncounterTable.Set(EncounterIndex(30, 3), 5);
    game.CurrentPartyNumber = 1;
    game.PartyLevel = 1;
    game.PartyEffects = 1;
    game.Battle.Music = 12;
    // Called only after every record, the party number and the level are set.
    RebuildParty(game);
    window.resize(800, 600);
    // The window is shown and exposed before the panels are used, so the focus and visibility
    // checks run on a real window; an ASSERT failure here ends the test before its body.
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The panel is attached and the party list refreshed before the battle begins, so the start
    // below is drawn by this panel.
    panel->Attach(flow);
    party->Refresh();
    // The monster's recovery, then an ordinary start.
    game.Random.FeedRolls({2, 2, 2, 10});
    window.ShowPlace(Place::kBattle);
    // The result of Start(30) is handed to Carry, so the flow acts on how the battle began.
    flow.Carry(flow.battle().Start(30));
  }

  void WinByAutomaticOrders(uint64_t seed, bool chest);

  void Shot(const char* name) {
    // With no QZ_SCREENSHOT_DIR set, nothing is saved and the test still passes.
    if (const char* dir = std::getenv("QZ_SCREENSHOT_DIR")) {
      EXPECT_TRUE(window.grab().save(QString::fromLocal8Bit(dir) + "/" + name));
    }
  }

  Game game;
  testing::ScriptedUi ui;
  NoTownWindows host;
  MainWindow window;
  // Qt parents are given to both panels, and members are built in declaration order: window exists
  // before the panels that use it, and flow, built last, receives the finished panel pointer.
  PartyListPanel* party = new PartyListPanel(window.PartyPanel(), game);
  BattlePanel* panel = new BattlePanel(&window, game);
  play::PlaceFlow flow{game, ui, host, panel};
};

TEST_F(BattlePanelTest, TheOrdersOfTheMemberAskedShowBesideTheMonsterList) {
  QWidget* command = window.BattleCommandPanel();
  ASSERT_TRUE(command->isVisible());
  EXPECT_EQ(panel->commandList()->ListCount(), 7) << "F P U R T E O";
  EXPECT_EQ(panel->commandList()->Caption(), QString("アリスはどうしますか？"));
  EXPECT_EQ(panel->monsterList()->ListCount(), 1);
  EXPECT_TRUE(panel->commandList()->hasFocus());
  Shot("battle_orders.png");

  // F moves focus to the monster list and disables the command panel until a group is chosen;
  // Return on the only group completes アリス's orders and asks ボブ.
  QTest::keyClick(panel->commandList(), Qt::Key_F);
  EXPECT_TRUE(panel->monsterList()->hasFocus());
  EXPECT_FALSE(command->isEnabled());
  EXPECT_EQ(panel->stateLabel(1)->text(), QString("戦う"));
  QTest::keyClick(panel->monsterList(), Qt::Key_Return);
  EXPECT_EQ(game.Battle.AskedMember, 2);
  EXPECT_TRUE(command->isEnabled());
  EXPECT_EQ(panel->commandList()->Caption(), QString("ボブはどうしますか？"));
  Shot("battle_second_member.png");
}

TEST_F(BattlePanelTest, TheSpellBoxAndTheItemPanelTakeTheCommandPanelsPlace) {
  SpellRecord& glay = *game.Spell.Find(2);
  glay.Head = {2, kSchoolWizard, 1, 1};
  glay.Name = "GLAY";
  glay.Tail = {2, 4, 1, kSpellInBattle, 2, 4, 0};
  ItemRecord& wand = *game.Item.Find(40);
  wand.Name = "炎の杖";
  wand.SetI16(item_field::kKind.at, kKindItem);
  wand.SetI16(item_field::kSpell.at, 2);
  wand.SetI16(item_field::kBattleUse.at, 1);
  CharaRecord& alice = *game.Roster(1);
  alice.SpellKnown[0 + 3 * 1 + 30 * 1] = 1;
  alice.Items[1] = 40;
  alice.ItemCount[1] = 1;
  // Run again after changing アリス's spells and items, so that S and U offer them.
  flow.battle().PrepareCommandMenu(1);
  QWidget* command = window.BattleCommandPanel();

  QTest::keyClick(panel->commandList(), Qt::Key_S);
  EXPECT_TRUE(panel->spellBox()->isVisible());
  EXPECT_TRUE(panel->spellPrompt()->isVisible());
  EXPECT_TRUE(panel->spellBox()->hasFocus());
  EXPECT_FALSE(command->isVisible());
  QTest::keyClick(panel->spellBox(), Qt::Key_Escape);
  EXPECT_FALSE(panel->spellBox()->isVisible());
  EXPECT_TRUE(command->isVisible());
  EXPECT_TRUE(panel->commandList()->hasFocus());

  QTest::keyClick(panel->commandList(), Qt::Key_S);
  // The name is typed in lower case, yet it matches GLAY, and the state label shows it in full
  // width.
  QTest::keyClicks(panel->spellBox(), "glay");
  QTest::keyClick(panel->spellBox(), Qt::Key_Return);
  EXPECT_EQ(alice.SpellChosen, 2);
  EXPECT_EQ(panel->stateLabel(1)->text(), QString("ＧＬＡＹ"));
  EXPECT_TRUE(panel->monsterList()->hasFocus()) << "one monster: a group is chosen";
  QTest::keyClick(panel->monsterList(), Qt::Key_Escape);

  QTest::keyClick(panel->commandList(), Qt::Key_U);
  ASSERT_TRUE(panel->itemList()->isVisible());
  EXPECT_EQ(panel->itemList()->ListCount(), 1);
  EXPECT_TRUE(panel->itemList()->hasFocus());
  QTest::keyClick(panel->itemList(), Qt::Key_Escape);
  EXPECT_FALSE(panel->itemList()->isVisible());
  EXPECT_TRUE(command->isVisible());
  // Neither escape completed an order, so アリス is still the member being asked.
  EXPECT_EQ(game.Battle.AskedMember, 1);
}

TEST_F(BattlePanelTest, NothingOverlapsAtTheDefaultSizeOrWhenResized) {
  // A picture taller than the room the orders leave it.
  testing::TempFolder folder;
  const QString picture = QString::fromStdString((folder / "slime.png").string());
  QImage image(300, 400, QImage::Format_RGB32);
  image.fill(Qt::darkGreen);
  ASSERT_TRUE(image.save(picture));
  SetMonsterPicture(game.Settings, "スライム", picture.toStdString());
  // Each help setting is tried at all four sizes, the smallest 440 by 440.
  for (int16_t help : {int16_t{1}, int16_t{0}}) {
    SCOPED_TRACE(help ? "with the help panel" : "without the help panel");
    game.Settings.BattleHelp = help;
    panel->ShowMonster("スライム");
    panel->Redraw();
    for (QSize size : {QSize(666, 666), QSize(800, 600), QSize(1200, 900), QSize(440, 440)}) {
      SCOPED_TRACE(size.width());
      window.resize(size);
      // The short wait lets the layout follow the resize before any geometry is read.
      QTest::qWait(20);
      const QRect command = window.BattleCommandPanel()->geometry();
      // When the list maps to the window's origin, an empty QRect is used instead, and an empty
      // rectangle intersects nothing.
      const QRect monsters = panel->monsterList()->mapTo(&window, QPoint(0, 0)).isNull()
                                 ? QRect()
                                 : QRect(panel->monsterList()->mapTo(&window, QPoint(0, 0)),
                                         panel->monsterList()->size());
      const QRect partyList = window.PartyPanel()->geometry();
      EXPECT_FALSE(command.intersects(monsters));
      EXPECT_FALSE(command.intersects(partyList));
      EXPECT_FALSE(command.intersects(panel->stateLabel(1)->geometry()));
      std::vector<std::pair<const char*, QRect>> others = {{"the command panel", command},
                                                           {"the monster list", monsters},
                                                           {"the party list", partyList}};
      if (help) {
        const QRect helpPanel = panel->helpPanel()->geometry();
        EXPECT_FALSE(command.intersects(helpPanel));
        EXPECT_TRUE(window.rect().contains(helpPanel));
        others.push_back({"the help panel", helpPanel});
      }
      // All six state labels join the list the picture must avoid, while the command panel is
      // checked only against label 1.
      for (int position = 1; position <= 6; ++position) {
        others.push_back({"a state label", panel->stateLabel(position)->geometry()});
      }
      const QLabel* shown = window.MonsterPicture();
      ASSERT_TRUE(shown->isVisible());
      EXPECT_TRUE(window.rect().contains(shown->geometry()));
      // At 800 by 600 this requires more than 40 pixels of height.
      EXPECT_GT(shown->height(), window.height() / 15) << "the picture is hardly there";
      for (const auto& [what, rect] : others) {
        EXPECT_FALSE(shown->geometry().intersects(rect)) << "the picture runs over " << what;
      }
    }
  }
  // Restores the default size, so both shots are taken at 800 by 600.
  window.resize(800, 600);
  QTest::qWait(20);
  Shot("battle_picture.png");
  game.Settings.BattleHelp = 1;
  panel->Redraw();
  QTest::qWait(20);
  Shot("battle_help.png");
}

// The automatic orders fight the battle to its end in one key. The seeds are
// ones whose win leaves no chest (1) and one (3): the battle panels must go
// either way.
void BattlePanelTest::WinByAutomaticOrders(uint64_t seed, bool chest) {
  // The seed is set before O, so the whole automatic battle rolls from it.
  game.Random.Seed(seed);
  QTest::keyClick(panel->commandList(), Qt::Key_O);
  // The last place the flow reported must be the chest exactly when one is expected; any other
  // seed may fail here.
  ASSERT_EQ(ui.places.back() == Place::kChest, chest) << "the seed's dice changed; pick another";
  if (chest) {
    EXPECT_EQ(game.Battle.Phase, BattlePhase::kChest);
    EXPECT_FALSE(window.BattleCommandPanel()->isVisible());
    // Escape in the chest returns true and leaves it, after which the same checks follow as for a
    // win without a chest.
    EXPECT_TRUE(flow.KeyInChest(kKeyEscape));
  }
  EXPECT_EQ(game.Battle.Phase, BattlePhase::kNone);
  EXPECT_EQ(ui.places.back(), Place::kMaze);
  // The window is moved to the maze, so the battle's command and help panels must be hidden.
  window.ShowPlace(Place::kMaze);
  EXPECT_FALSE(window.BattleCommandPanel()->isVisible());
  EXPECT_FALSE(panel->helpPanel()->isVisible());
  // Experience above zero shows that the first member shared in the win.
  EXPECT_GT(game.Roster(1)->Exp, 0.0f);
}

// Seed 1 ends without a chest.
TEST_F(BattlePanelTest, AutomaticOrdersWinAndThePanelsGo) { WinByAutomaticOrders(1, false); }

// Seed 3 ends with a chest.
TEST_F(BattlePanelTest, AutomaticOrdersWinAChestAndThePanelsGo) { WinByAutomaticOrders(3, true); }

}  // namespace
}  // namespace qz
