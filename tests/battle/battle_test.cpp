/*
 * Tests the battle controller on a four-member party that meets encounter 30, which holds one
 * group of slimes. Each test changes the party or the monster row, drives the battle through
 * Start, Key, Choose, ChooseTarget or PrepareCommandMenu, and then checks game.Battle, the party
 * and what the recording ui and host received. Dice come only from values queued with FeedRolls.
 * Each queued list therefore follows the order the code reads dice: the monster's recovery first,
 * then the opening roll, then any roll for each member.
 */
#include "battle/battle.h"

#include <gtest/gtest.h>

#include "battle_fixture.h"
#include "core/config.h"
#include "core/item_record.h"
#include "core/items.h"

namespace qz {
namespace {

using testing::BattleFixture;
using namespace battle;

// Builds the fixture state anew each time SetUp runs, so a test may call SetUp again to reset
// between cases.
class BattleTest : public ::testing::Test, protected BattleFixture {
 protected:
  // Setting PartyEffects to 1 makes the slime group identified without a roll, so the monster list
  // and the pictures show its real name.
  void SetUp() override {
    Member(1, "アリス");
    Member(2, "ボブ");
    Member(3, "キャロル");
    Member(4, "デイブ");
    Gather();
    CharaRecord& slime = MonsterRow(5, "スライム", "なにか");
    slime.GroupDice = {0, 0, 1};  // one member, no roll
    EncounterRow(30, {5});
    game.PartyEffects = 1;  // identified without a roll
  }

  // Starts encounter 30 with the surprise roll given; the recovery of the
  // one monster rolls three dice first.
  PlaceRequest StartWith(int32_t opening) {
    // The three 2s feed the slime's recovery, so opening is the fourth die read. In these tests 2
    // gives a party surprise, 4 a back attack, 3 the friendly test and 10 a plain appearance.
    game.Random.FeedRolls({2, 2, 2, opening});
    return battle.Start(30);
  }
  // Reads names from party slot 1 up to MemberCount, so a test can see how a back attack reorders
  // the party.
  std::vector<std::string> Order() const {
    std::vector<std::string> names;
    for (int p = 1; p <= game.MemberCount(); ++p) names.push_back(game.Member(p)->Name);
    return names;
  }
};

// One menu check per case: the lines depend on the asked member's position, the reach of their
// weapon, their status, skills, race and known spells.
TEST_F(BattleTest, TheCommandListFollowsPlaceReachAndFlight) {
  // Item 9 becomes a weapon with reach 2, so only the case that equips it lets the fourth member
  // fight.
  ItemRecord& spear = *game.Item.Find(9);
  spear.SetI16(item_field::kKind.at, kKindWeapon);
  spear.SetI16(item_field::kReach.at, 2);
  struct Case {
    const char* what;
    int position;
    std::function<void(CharaRecord&)> setUp;
    std::vector<std::string> lines;
  };
  // Fight is offered to positions 1 to 3 and to position 4 only with the spear. Reorder and Auto
  // appear only for the leader, and every other member gets Back instead.
  const Case cases[] = {
      {"the leader",
       1,
       [](CharaRecord&) {},
       {kLineFight, kLineDefend, kLineItem, kLineRun, kLineStatus, kLineReorder, kLineAuto}},
      {"the third",
       3,
       [](CharaRecord&) {},
       {kLineFight, kLineDefend, kLineItem, kLineRun, kLineStatus, kLineBack}},
      {"the fourth cannot reach",
       4,
       [](CharaRecord&) {},
       {kLineDefend, kLineItem, kLineRun, kLineStatus, kLineBack}},
      {"the fourth with a spear",
       4,
       [](CharaRecord& c) {
         // Slot 1 holds the spear and is flagged as main hand, which is what grants the extra
         // reach.
         c.Items[1] = 9;
         c.ItemFlags[1] = kEquipMainHand;
       },
       {kLineFight, kLineDefend, kLineItem, kLineRun, kLineStatus, kLineBack}},
      {"a fly never fights",
       2,
       [](CharaRecord& c) { c.Status = kFly; },
       {kLineDefend, kLineItem, kLineRun, kLineStatus, kLineBack}},
      {"a hidden member strikes from hiding, and steals with skill 5",
       2,
       [](CharaRecord& c) {
         c.Status = kHidden;
         c.Skills[5] = c.Skills[9] = 1;
       },
       {kLineSurprise, kLineSteal, kLineDefend, kLineItem, kLineRun, kLineStatus, kLineBack}},
      {"the special commands by skill and race, in their order",
       2,
       [](CharaRecord& c) {
         // The skills are set in a scrambled order, yet the expected lines come in the menu's
         // fixed order, so the test shows the order does not follow the skills.
         for (int skill : {9, 4, 7, 41, 39, 28}) c.Skills[static_cast<size_t>(skill)] = 1;
         c.Race = kRaceDragon;
         c.SpellKnown[2 + 3 * 1 + 30 * 3] = 1;  // an alchemist spell of level 1
       },
       {kLineFight, kLineSteal, kLineDefend, kLineHide, kLineSearch, kLineSeeThrough,
        kLineThrowMoney, kLineBreath, kLineSpell, kLineDispel, kLineItem, kLineRun, kLineStatus,
        kLineBack}},
      {"a level-2 spell alone gives no spell line",
       2,
       [](CharaRecord& c) { c.SpellKnown[0 + 3 * 2 + 30 * 1] = 1; },
       {kLineFight, kLineDefend, kLineItem, kLineRun, kLineStatus, kLineBack}},
  };
  // SetUp runs before each case because later expectations assume earlier statuses and skills are
  // gone; for example, the hidden case on position 2 follows the fly case on the same member.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    c.setUp(*game.Member(c.position));
    // PrepareCommandMenu reads AskedMember, so it is set first; the caption then names that
    // member.
    game.Battle.AskedMember = static_cast<int16_t>(c.position);
    battle.PrepareCommandMenu(1);
    EXPECT_EQ(battle.CommandLines(), c.lines);
    EXPECT_EQ(battle.Caption(), game.Member(c.position)->Name + "はどうしますか？");
  }
  // Asking member 5, one past the four members, gives the closing menu of start, back and restart
  // with an empty caption.
  game.Battle.AskedMember = 5;
  battle.PrepareCommandMenu(1);
  EXPECT_EQ(battle.CommandLines(), (std::vector<std::string>{kLineStart, kLineBack, kLineRestart}));
  EXPECT_EQ(battle.Caption(), "");
}

// Alice is asleep and Carol is paralysed, so both forward and backward steps must jump over them.
TEST_F(BattleTest, MembersWhoCannotActAreSkippedBothWaysAndBackStaysOnTheFirstAble) {
  game.Member(1)->Status = kSleep;
  game.Member(3)->Status = kParalysis;
  game.Battle.AskedMember = 1;
  // Preparing the menu on Alice moves straight on to Bob, the first member who can act.
  battle.PrepareCommandMenu(1);
  EXPECT_EQ(game.Battle.AskedMember, 2);
  battle.Choose(1);  // P: Bob defends, Carol is passed
  // After Bob's order the next able member is Dave, because Carol is passed over.
  EXPECT_EQ(game.Battle.AskedMember, 4);
  EXPECT_EQ(battle.StateLabel(2), "身を守る");
  // Back from Dave skips Carol and lands on Bob, clearing nothing else.
  battle.Key('B');
  EXPECT_EQ(game.Battle.AskedMember, 2);
  // A second Back stays on Bob because the only earlier member, Alice, is asleep.
  battle.Key('B');
  EXPECT_EQ(game.Battle.AskedMember, 2);
  EXPECT_EQ(battle.Caption(), "ボブはどうしますか？");
}

// Opening roll 10 is a plain appearance: one message, the encounter scene and the slime's picture.
TEST_F(BattleTest, TheFightOrderTakesAGroupFromTheMonsterList) {
  ASSERT_EQ(StartWith(10), PlaceRequest::kStay);
  EXPECT_EQ(ui.messages, std::vector<std::string>{"モンスターが現れた"});
  EXPECT_EQ(ui.scenes, (std::vector<int16_t>{kSceneEncounter, 12}));
  EXPECT_EQ(host.pictures.front(), "スライム");
  // F opens target choice and already labels Alice's line, but BackToOrders drops it and keeps
  // Alice asked.
  battle.Key('F');
  EXPECT_TRUE(battle.ChoosingTarget());
  EXPECT_EQ(battle.StateLabel(1), "戦う");
  battle.BackToOrders();
  EXPECT_EQ(game.Battle.AskedMember, 1);
  battle.Key('F');
  battle.ChooseTarget(0);
  EXPECT_EQ(game.Member(1)->Command, kCommandFight);
  EXPECT_EQ(game.Member(1)->Target, 1);
  EXPECT_EQ(game.Battle.AskedMember, 2);
  EXPECT_FALSE(battle.ChoosingTarget());
}

// Opening roll 2 sets PartyAmbush and still goes to command entry, starting with Alice.
TEST_F(BattleTest, ThePartyStrikesFirstAndTheMonstersWaitARound) {
  ASSERT_EQ(StartWith(2), PlaceRequest::kStay);
  EXPECT_EQ(ui.LastMessage(), "パーティーの先制攻撃");
  EXPECT_TRUE(game.Battle.PartyAmbush);
  EXPECT_EQ(game.Battle.Phase, BattlePhase::kCommandEntry);
  EXPECT_EQ(battle.Caption(), "アリスはどうしますか？");
  // The scripted plays find each battle in their transcript by its number.
  EXPECT_EQ(ui.battles, std::vector<int16_t>{30});
}

// The queued dice are three for recovery, opening 3 for the friendly test, then one d20 per member
// in party order: 5, 2, 5, 5. Bob's 2 turns his chaotic alignment lawful once the party declines
// to fight, and the battle ends back on maze music.
TEST_F(BattleTest, LeavingFriendlyMonstersMayTurnTheChaoticLawful) {
  game.Member(2)->Alignment = kChaotic;
  ui.yesNo.push_back(false);
  // One roll of 1d20 a member: Bob's is 2.
  game.Random.FeedRolls({2, 2, 2, 3, 5, 2, 5, 5});
  EXPECT_EQ(battle.Start(30), PlaceRequest::kBattleOver);
  EXPECT_EQ(ui.messages.back(), "友好的な\nスライム\n戦いますか？");
  EXPECT_EQ(game.Member(2)->Alignment, kLawful);
  EXPECT_EQ(game.Battle.Phase, BattlePhase::kNone);
  EXPECT_EQ(ui.scenes.back(), game.MazeMusic);
}

// The dice are the same as above except that Alice's d20 is now 2. Because the party chooses to
// fight, Alice turns chaotic and, being an angel, becomes a demon with Resist[13] at 100. The
// party then strikes first.
TEST_F(BattleTest, AttackingFriendlyMonstersMayTurnTheLawfulAndAnAngelFalls) {
  game.Member(1)->Race = kRaceAngel;
  game.Member(1)->Resist[13] = 40;
  ui.yesNo.push_back(true);
  game.Random.FeedRolls({2, 2, 2, 3, 2, 5, 5, 5});
  EXPECT_EQ(battle.Start(30), PlaceRequest::kStay);
  const CharaRecord& alice = *game.Roster(1);
  EXPECT_EQ(alice.Alignment, kChaotic);
  EXPECT_EQ(alice.Race, kRaceDemon);
  EXPECT_EQ(alice.Resist[13], 100);
  EXPECT_EQ(ui.LastMessage(), "アリスは\n堕天しました");
  EXPECT_TRUE(game.Battle.PartyAmbush);
}

// With level 30, opening roll 3 no longer starts the friendly test, so only the appearance message
// is shown.
TEST_F(BattleTest, NoFriendlyTestAgainstAMonsterAboveLevel29) {
  game.Monster.Find(5)->Level = 30;
  ASSERT_EQ(StartWith(3), PlaceRequest::kStay);
  EXPECT_EQ(ui.messages, std::vector<std::string>{"モンスターが現れた"});
}

TEST_F(BattleTest, ABackAttackGivesTheOrderBackAfterTheFreeRound) {
  // The monster can reach only Bob, always hits, and paralyses.
  CharaRecord& row = *game.Monster.Find(5);
  row.Class = 1;
  row.Level = 200;
  row.OnHit[16 - 15] = 101;
  for (int p : {1, 3, 4}) game.Member(p)->IgnoreTypes = 1;
  for (int p = 1; p <= 4; ++p) game.Member(p)->Luck = 0;
  // Opening roll 4 is a back attack: the monster acts first, and Bob is paralysed by the time
  // orders are taken.
  ASSERT_EQ(StartWith(4), PlaceRequest::kStay);
  EXPECT_EQ(ui.messages[1], "モンスターのバックアタック");
  EXPECT_NE((game.Roster(2)->Status & kParalysis), 0);
  // Bob cannot act and stands at the back; the others walk as before.
  EXPECT_EQ(Order(), (std::vector<std::string>{"アリス", "キャロル", "デイブ", "ボブ"}));
  // The free round counts as round 1, and command entry then starts again at the new leader,
  // Alice.
  EXPECT_EQ(game.Battle.Round, 1);
  EXPECT_EQ(battle.Caption(), "アリスはどうしますか？");
}

// AC 100 and a fixed 1 HP make any blow kill, and clearing Action keeps the slime from striking
// back.
TEST_F(BattleTest, AutomaticOrdersFightToVictoryAndPay) {
  // A monster that any blow kills and that never strikes back.
  CharaRecord& row = *game.Monster.Find(5);
  row.AC = 100;
  row.HpDice = {0, 0, 1};
  row.Action.fill(0);
  row.Exp = 90;
  row.Gold = 40;
  ASSERT_EQ(StartWith(10), PlaceRequest::kStay);
  // O gives every member an automatic order and plays the whole battle out to the end, so the same
  // key press returns kBattleOver.
  EXPECT_EQ(battle.Key('O'), PlaceRequest::kBattleOver);
  EXPECT_EQ(game.Battle.Phase, BattlePhase::kNone);
  EXPECT_EQ(game.Battle.Kills, 1);
  // Four sharers, one round: 90 / 4 = 22, times 1.5.
  EXPECT_EQ(game.Roster(1)->Exp, 33.0f);
  // The 40 gold splits into 10 for each of the four members, and after the battle every Command is
  // cleared to 0.
  EXPECT_EQ(game.Roster(4)->Gold, 10.0f);
  EXPECT_EQ(game.Roster(4)->Command, 0);
  EXPECT_NE(
      std::find(ui.messages.begin(), ui.messages.end(), "モンスターを倒した\n経験値３３ＥＸＰ獲得"),
      ui.messages.end());
}

// Escape roll 9 succeeds: the party steps back from PartyX 8 to PrevX 7 and the monster picture is
// cleared.
TEST_F(BattleTest, RunningAwayEndsTheBattleOnThePreviousSquare) {
  game.PartyX = 8;
  game.PrevX = 7;
  ASSERT_EQ(StartWith(10), PlaceRequest::kStay);
  game.Random.FeedRolls({9});
  EXPECT_EQ(battle.Key('R'), PlaceRequest::kBattleOver);
  EXPECT_EQ(game.PartyX, 7);
  EXPECT_EQ(game.Battle.Phase, BattlePhase::kNone);
  EXPECT_EQ(host.pictures.back(), "");
}

// Escape roll 1 fails. The slime has no actions, so it only uses up round 1, and orders start
// again with Alice.
TEST_F(BattleTest, AFailedEscapeGivesTheMonstersARound) {
  game.Monster.Find(5)->Action.fill(0);
  ASSERT_EQ(StartWith(10), PlaceRequest::kStay);
  game.Random.FeedRolls({1});
  EXPECT_EQ(battle.Key('R'), PlaceRequest::kStay);
  EXPECT_EQ(game.Battle.Round, 1);
  EXPECT_EQ(game.Battle.Phase, BattlePhase::kCommandEntry);
  EXPECT_EQ(game.Battle.AskedMember, 1);
}

// HelpLines stays empty until Settings.BattleHelp is set. Then it shows the asked member's class
// and level, stats and spell points for each school.
TEST_F(BattleTest, TheHelpPanelShowsTheAskedMemberWhenItIsOn) {
  ASSERT_EQ(StartWith(10), PlaceRequest::kStay);
  EXPECT_TRUE(battle.HelpLines().empty());
  game.Settings.BattleHelp = 1;
  game.Member(1)->SpellLeft[3] = 4;  // wizard level 1
  // SpellLeft[3] = 4 appears as the first wizard count, which places wizard level 1 at index 3.
  EXPECT_EQ(battle.HelpLines(),
            (std::vector<std::string>{"Ｌ－Ｆｉｇ LV:5", "STR:10 AGI:10 LUK:10",
                                      "W:4/0/0/0/0/0/0/0/0", "C:0/0/0/0/0/0/0/0/0", "E:"}));
}

}  // namespace
}  // namespace qz
