/*
 * Tests MonsterSpecial, which runs a monster's special action by its code, against three members
 * of 200 hit points with no luck and a group of two ogres. Table-driven tests check damage rows,
 * condition rows, fleeing, calls for help, summons, self-sacrifice, actions on the monsters
 * themselves and actions that strip the party. A sweep runs every code that HasSpecialAction
 * accepts against a field with every slot filled, and checks that hit points stay within 0..MaxHP.
 * The last test covers which slots each PickTargets kind yields. Rolls are fed in the order the
 * action uses them.
 */
#include "battle/monster_special.h"

#include <gtest/gtest.h>

#include <functional>

#include "battle/encounter.h"
#include "battle/monster_action.h"
#include "battle/party_targets.h"
#include "battle_fixture.h"
#include "core/items.h"
#include "core/res_text.h"

namespace qz {
namespace {

using testing::BattleFixture;

// Used for both HP and MaxHP, so what a member lost is kFullHp - HP.
constexpr int32_t kFullHp = 200;

// Three members of 200 hit points and no luck (no luck save ever holds), an
// ogre of 40 hit points whose blow is a fixed 7, two of them in group 1.
class MonsterSpecialTest : public ::testing::Test, protected BattleFixture {
 protected:
  void SetUp() override {
    for (int slot = 1; slot <= 3; ++slot) {
      CharaRecord& c = Member(slot, kNames[slot - 1]);
      c.HP = c.MaxHP = kFullHp;
      c.Luck = 0;
    }
    Gather();
    CharaRecord& row = MonsterRow(5, "オーガ", "なにか");
    // A triple with no dice yields its third value. So there are always 2 ogres, each with 40 hit
    // points and a blow of 7.
    row.GroupDice = {0, 0, 2};
    row.HpDice = {0, 0, 40};
    row.DamageDice = {0, 0, 7};
    EncounterRow(30, {5});
    game.PartyEffects = 1;
    // ASSERT stops SetUp if encounter 30 cannot fill the groups, so no test runs on an empty
    // field.
    ASSERT_TRUE(battle::FillGroups(game, 30));
    game.Battle.ActingGroup = 1;
    game.Battle.ActingSlot = 1;
    // Cleared so that messages from building the battle are not counted by the tests.
    ui.messages.clear();
  }
  CharaRecord& ogre() { return InBattle(1, 1); }
  CharaRecord& member(int slot) { return *game.Roster(slot); }
  // The ogre in group 1 slot 1 is also the acting slot set above, so every action runs as that
  // monster.
  void Act(int16_t code) { battle::MonsterSpecial(game, ui, ogre(), code); }
  // Counts members 1..3 for whom the predicate holds. Paired counts check both who was hit and who
  // was spared.
  int MembersWith(const std::function<bool(const CharaRecord&)>& test) {
    int n = 0;
    for (int slot = 1; slot <= 3; ++slot) n += test(member(slot)) ? 1 : 0;
    return n;
  }
  static constexpr const char* kNames[] = {"アリス", "ボブ", "キャロル"};
};

TEST_F(MonsterSpecialTest, DamageRowsHitTheirTargetsForTheirAmount) {
  struct Case {
    int16_t code;
    const char* text;
    int hurt;        // members hurt
    int32_t amount;  // what each lost
  };
  // The text is matched as a prefix after the monster's name. The hurt count says how many members
  // lost exactly the amount.
  const Case cases[] = {
      {46, "は\n業火を召喚した", 3, 7},
      {47, "は\n鬼火を召喚した", 1, 7},
      {49, "は\nダイダルウェイブを呼び起こした", 3, 7},
      {51, "は\nソニックブームを放った", 1, 7},
      {53, "は\n波動拳をうった", 1, 7},
      {56, "は\n大切断を繰り出した", 1, 100},
      {58, "は\nトルネードを起こした", 1, 7},
      {63, "は\nパワーゲイザーを放った", 1, 14},
      {64, "は\nトリプルゲイザーを放った", 3, 14},
      {74, "は\nメギドファイアーを撃ち放った", 1, 7},
      {78, "は\n天罰を下した", 1, 7},
      {80, "は\n一文字に斬りつけた", 3, 7},
      {84, "は\n－Ｓａｌｔ　Ｍｅｒｉｄｉａｎ－を行使した", 3, 199},
      {100, "は真空の竜巻を起こした", 3, 20},
      {101, "は巨大な嵐を巻き起こした", 3, 40},
      {104, "はミールストームを起こした", 1, 199},
      {105, "剛切断をくりだした", 1, 50},
      {106, "のまっぷたつ斬り", 1, 100},
      {107, "はストーンファングを起こした", 1, 7},
      {108, "は天誅を下した", 1, 199},
      {125, "のメガトンプレス", 3, 40},
      {50, "は\nサンダーボルトを放った", 3, 7},
      {127, "は乱れ舞った", 0, 0},  // six draws: the sum is checked below
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    SetUp();
    Act(c.code);
    ASSERT_FALSE(ui.messages.empty());
    // rfind from position 0 returns 0 only when the message starts with the name and text.
    EXPECT_EQ(ui.messages.front().rfind(std::string("オーガ") + c.text, 0), 0u)
        << ui.messages.front();
    // Code 127 spreads six blows of 7 over the members in any split, so only the total loss is
    // checked: 6 × 7 = 42.
    if (c.code == 127) {
      int lost = 0;
      for (int slot = 1; slot <= 3; ++slot) lost += kFullHp - member(slot).HP;
      EXPECT_EQ(lost, 6 * 7);
      continue;
    }
    // For example, code 63 leaves one member at 186 and two at 200. The second count proves that
    // nobody else was touched.
    EXPECT_EQ(MembersWith([&](const CharaRecord& m) { return m.HP == kFullHp - c.amount; }),
              c.hurt);
    EXPECT_EQ(MembersWith([](const CharaRecord& m) { return m.HP == kFullHp; }), 3 - c.hurt);
  }
}

TEST_F(MonsterSpecialTest, ConditionRowsSetTheirConditionOnTheirTargets) {
  struct Case {
    int16_t code;
    int32_t bit;
    int struck;
  };
  // Each row expects the given bit set on exactly that many members. Because luck is 0, no save
  // ever stops a condition.
  const Case cases[] = {
      {30, kSleep, 1}, {31, kParalysis, 1}, {32, kPoison, 1},  {40, kCharmed, 3}, {41, kDisease, 1},
      {44, kSleep, 3}, {55, kConfusion, 1}, {59, kDead, 1},    {69, kPoison, 3},  {81, kCarrot, 1},
      {82, kFly, 1},   {83, kLost, 1},      {133, kSilence, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    SetUp();
    Act(c.code);
    EXPECT_EQ(MembersWith([&](const CharaRecord& m) { return (m.Status & c.bit) != 0; }), c.struck);
  }
}

TEST_F(MonsterSpecialTest, FlightAndTheGreatEscapeLeaveWithoutReward) {
  for (int16_t code : {int16_t{29}, int16_t{71}}) {
    SCOPED_TRACE(code);
    SetUp();
    Act(code);
    EXPECT_EQ(ogre().Status, kDead);
    // Code 29 removes only the acting ogre, while code 71 also takes slot 2. Neither adds
    // experience or kills.
    EXPECT_EQ(InBattle(1, 2).Status == kDead, code == 71);
    EXPECT_EQ(game.Battle.Exp, 0);
    EXPECT_EQ(game.Battle.Kills, 0);
  }
  // After the loop, the first message comes from the last code run, 71.
  EXPECT_EQ(ui.messages.front(), "オーガは\n大脱走の合図を出した");
}

TEST_F(MonsterSpecialTest, ACallForHelpFillsTheFirstDeadSlotOrSaysWhyNobodyCame) {
  // A dead slot: the help comes as a fresh member with rolled hit points.
  InBattle(1, 2).Status = kDead;
  InBattle(1, 2).HP = 0;
  // A roll of 1 brings help into the dead slot 2. The newcomer is revived with the fixed 40 hit
  // points of the row's dice.
  game.Random.FeedRolls({1});
  Act(35);
  EXPECT_EQ(ui.messages, (std::vector<std::string>{"オーガ助けを呼んだ", "仲間が１体あらわれた"}));
  EXPECT_EQ(InBattle(1, 2).Status, 0);
  EXPECT_EQ(InBattle(1, 2).HP, 40);

  // The other half of the chances: nobody comes.
  ui.messages.clear();
  // A roll of 2 brings nobody.
  game.Random.FeedRolls({2});
  Act(35);
  EXPECT_EQ(ui.LastMessage(), "しかし助けは来なかった・・・");

  // Every slot fighting: no place for help, and the game says so.
  for (int slot = 1; slot <= 9; ++slot) battle::FillSlot(game, 1, slot, 5);
  ui.messages.clear();
  game.Random.FeedRolls({1});
  Act(35);
  EXPECT_EQ(ui.LastMessage(), ResText(60300));
}

TEST_F(MonsterSpecialTest, SummonsFillTheFirstEmptyGroupAsAnEncounterWould) {
  CharaRecord& imp = MonsterRow(7, "インプ", "小さななにか");
  // Group size is one die of 3 sides, so the fed 2 gives two imps.
  imp.GroupDice = {1, 3, 0};
  imp.HpDice = {0, 0, 12};
  // Code 92 reads entries 87..92 of the call table; the die picks 89.
  game.CallTable.Set(89, 7);
  game.Random.FeedRolls({3, 2});  // the entry, then the group size
  Act(92);
  EXPECT_EQ(ui.LastMessage(), "オーガは召喚した\n２体あらわれた");
  // Group 2 is the first empty group. Its slot 0 carries the row's Id, and only slots 1 and 2 are
  // living.
  EXPECT_EQ(InBattle(2, 0).Id, 7);
  EXPECT_TRUE(battle::IsLiving(InBattle(2, 1)));
  EXPECT_TRUE(battle::IsLiving(InBattle(2, 2)));
  EXPECT_FALSE(battle::IsLiving(InBattle(2, 3)));
  EXPECT_EQ(InBattle(2, 1).HP, 12);
  EXPECT_EQ(InBattle(2, 2).MaxHP, 12);

  // An empty entry summons nothing and says nothing.
  ui.messages.clear();
  // A roll of 4 picks entry 90, which was never set. Nothing is summoned, no message appears, and
  // group 3 stays empty.
  game.Random.FeedRolls({4});
  Act(92);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_FALSE(battle::GroupAlive(game, 3));
}

TEST_F(MonsterSpecialTest, SelfSacrificeKillsEveryoneUnlessTheSealHolds) {
  Act(117);
  EXPECT_EQ(MembersWith([](const CharaRecord& m) { return (m.Status & kDead) != 0; }), 3);
  EXPECT_EQ(ogre().Status, kDead);
  EXPECT_EQ(game.Battle.Kills, 0);
  // The action changes the background twice, in this order, and the first victim is named in the
  // second message.
  EXPECT_EQ(ui.backgrounds, (std::vector<int32_t>{128, 0}));
  EXPECT_EQ(ui.messages[1], "アリスはくだけ散った");
  EXPECT_EQ(ui.LastMessage(), "オーガは力尽きて死んでしまった");

  // Second case: member 2's seal skill, luck 9 and a roll of 5 stop the sacrifice. Nobody dies and
  // the background is never changed.
  SetUp();
  ui.backgrounds.clear();
  member(2).Skills[50] = 1;
  member(2).Luck = 9;
  game.Random.FeedRolls({5});
  Act(117);
  EXPECT_EQ(ui.messages,
            (std::vector<std::string>{"オーガの呪文は\nワルプルギスの夜に封じられた"}));
  EXPECT_EQ(MembersWith([](const CharaRecord& m) { return m.Status == 0; }), 3);
  EXPECT_TRUE(ui.backgrounds.empty());
}

TEST_F(MonsterSpecialTest, TheForceFieldDoublesDamageDiceUpToABound) {
  // 3 doubles to 6. Doubling 80 would pass the bound, so it is clamped to kMostDamageDice.
  ogre().DamageDice[0] = 3;
  InBattle(1, 2).DamageDice[0] = 80;
  Act(121);
  EXPECT_EQ(ogre().DamageDice[0], 6);
  EXPECT_EQ(InBattle(1, 2).DamageDice[0], battle::kMostDamageDice);
  // Twenty more doublings stay at the bound.
  for (int k = 0; k < 20; ++k) Act(121);
  EXPECT_EQ(ogre().DamageDice[0], battle::kMostDamageDice);
}

TEST_F(MonsterSpecialTest, ActionsOnTheMonstersThemselves) {
  ogre().HP = 3;
  // Code 72 heals the ogre from 3 to its full 40.
  Act(72);
  EXPECT_EQ(ogre().HP, 40);
  Act(122);
  // Code 122 sets slot 2's third resistance to 100, and code 134 then sets it to -1.
  EXPECT_EQ(InBattle(1, 2).Resist[2], 100);
  Act(134);
  EXPECT_EQ(InBattle(1, 2).Resist[2], -1);
  Act(45);
  EXPECT_NE(ogre().Status & kHidden, 0);
  ogre().Attacks = 3;
  ogre().DamageDice = {2, 6, 1};
  // Code 135 copies the ogre's damage dice and attack count into party hazard 4.
  Act(135);
  EXPECT_EQ(*game.Battle.PartyHazards.Find(4), (PartyHazard{2, 6, 1, 3}));
}

TEST_F(MonsterSpecialTest, ActionsThatStripTheParty) {
  // The palm halves hit points, never below one.
  member(1).HP = 1;
  member(2).HP = 1;
  member(3).HP = 1;
  Act(54);
  EXPECT_EQ(MembersWith([](const CharaRecord& m) { return m.HP == 1; }), 3);
  EXPECT_NE(ui.messages.front().find("に　０のダメージ"), std::string::npos);

  // The uncanny light takes every protection and the party's spells.
  SetUp();
  // Code 132 clears hiding and the condition guard but keeps poison. It also restores AC to BaseAC
  // and clears every party effect.
  member(1).Status = kHidden | kConditionGuard | kPoison;
  member(1).AC = -3;
  game.PartyEffects = 0x45;
  Act(132);
  EXPECT_EQ(member(1).Status, kPoison);
  EXPECT_EQ(member(1).AC, member(1).BaseAC);
  EXPECT_EQ(game.PartyEffects, 0);
  EXPECT_EQ(ui.LastMessage(), "パーティーの防御は全て打ち消された");

  // The glow drains a point of every wizard and cleric level, not alchemy.
  SetUp();
  // SpellLeft is indexed by school + 3 × level. Index 3 is school 0 at level 1, 28 is school 1 at
  // level 9, and 5 is school 2 at level 1.
  for (CharaRecord* c : {&member(1), &member(2), &member(3)}) {
    c->SpellLeft[0 + 3 * 1] = 2;
    c->SpellLeft[1 + 3 * 9] = 1;
    c->SpellLeft[2 + 3 * 1] = 4;
  }
  Act(130);
  // Only one member is expected to match: 2 drained to 1, 1 to 0, and the alchemy slot untouched
  // at 4.
  EXPECT_EQ(MembersWith([](const CharaRecord& m) {
              return m.SpellLeft[3] == 1 && m.SpellLeft[28] == 0 && m.SpellLeft[5] == 4;
            }),
            1);

  // The levitating party floats over the earthquake.
  SetUp();
  game.PartyEffects = 4;
  // The earthquake ends with the floating line instead of damage, and all three keep full hit
  // points.
  Act(57);
  EXPECT_EQ(
      ui.messages,
      (std::vector<std::string>{"オーガは\n大地震を起こした\nパーティーは空中に浮かんでいる"}));
  EXPECT_EQ(MembersWith([](const CharaRecord& m) { return m.HP == kFullHp; }), 3);
}

TEST_F(MonsterSpecialTest, TheShockWaveFallsHardestOnTheFirstAndSparesTheLast) {
  ogre().DamageDice = {0, 0, 5};
  // With a blow of 5, the first member takes double (10), the second takes 5 and the third takes
  // none.
  Act(112);
  EXPECT_EQ(member(1).HP, kFullHp - 10);
  EXPECT_EQ(member(2).HP, kFullHp - 5);
  EXPECT_EQ(member(3).HP, kFullHp);
}

TEST_F(MonsterSpecialTest, DestructionAndTheftTakeItemsForGood) {
  game.Item.Find(20)->Name = "ロングソード";
  game.Item.Find(21)->Name = "皮の鎧";
  game.Item.Find(22)->Name = "薬草";
  for (CharaRecord* c : {&member(1), &member(2), &member(3)}) {
    c->Items[1] = 20;
    c->ItemFlags[1] = kEquipMainHand;
    c->Items[2] = 21;
    c->ItemFlags[2] = kEquipArmour;
    c->Items[3] = 22;
    c->ItemCount[1] = c->ItemCount[2] = c->ItemCount[3] = 1;
  }
  // Code 85 destroys one member's sword. That member's slot 1 now holds the armour, so the later
  // items moved up a slot.
  Act(85);
  EXPECT_EQ(MembersWith([](const CharaRecord& m) { return m.Items[1] == 21; }), 1);
  // Code 86 takes one member's armour, leaving the sword and the herb in slots 1 and 2.
  Act(86);
  EXPECT_EQ(MembersWith([](const CharaRecord& m) { return m.Items[1] == 20 && m.Items[2] == 22; }),
            1);
  // Code 87 steals and flees like code 29. The ogre ends dead and gives no experience.
  Act(87);
  EXPECT_EQ(ogre().Status, kDead);
  EXPECT_EQ(game.Battle.Exp, 0);
  EXPECT_NE(ui.LastMessage().find("からアイテムを盗み\nそして逃げ出した\n薬草"), std::string::npos);
  // Counts herbs across all twelve item slots. Of the three herbs, two remain after the theft.
  int herbs = 0;
  for (int slot = 1; slot <= 3; ++slot) {
    for (int s = 1; s <= 12; ++s) herbs += member(slot).Items[static_cast<size_t>(s)] == 22;
  }
  EXPECT_EQ(herbs, 2);
}

TEST_F(MonsterSpecialTest, EveryCodeRunsAgainstAFullFieldAndCodesWithoutARowDoNothing) {
  EXPECT_FALSE(battle::HasSpecialAction(70));
  EXPECT_FALSE(battle::HasSpecialAction(89));
  EXPECT_FALSE(battle::HasSpecialAction(137));
  Act(70);
  EXPECT_TRUE(ui.messages.empty());
  int rows = 0;
  // Only codes with a row run, and each starts from a fresh SetUp with all four groups filled.
  for (int16_t code = 29; code <= 136; ++code) {
    SCOPED_TRACE(code);
    if (!battle::HasSpecialAction(code)) continue;
    ++rows;
    SetUp();
    for (int group = 1; group <= 4; ++group) {
      for (int slot = 1; slot <= 9; ++slot) battle::FillSlot(game, group, slot, 5);
    }
    Act(code);
    for (int slot = 1; slot <= 3; ++slot) {
      EXPECT_LE(member(slot).HP, member(slot).MaxHP);
      EXPECT_GE(member(slot).HP, 0);
    }
  }
  // 29..136 is 108 codes, and 70 and 89 have no row, so 106 codes run.
  EXPECT_EQ(rows, 136 - 29 + 1 - 2);  // all but 70 and 89
}

TEST(PartyTargetsTest, SetsSkipWhomTheyShould) {
  BattleFixture f;
  for (int slot = 1; slot <= 5; ++slot) f.Member(slot, "員" + std::to_string(slot));
  f.Gather();
  f.game.Roster(2)->Status = kHidden;
  f.game.Roster(4)->Status = kDead;
  // The every-slot kinds keep hidden member 2 and dead member 4. The hittable kinds skip both, and
  // the front kinds stop at slot 3.
  EXPECT_EQ(battle::PickTargets(f.game, battle::kTargetsEverySlot, 0),
            (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(battle::PickTargets(f.game, battle::kTargetsEveryHittable, 0),
            (std::vector<int>{1, 3, 5}));
  EXPECT_EQ(battle::PickTargets(f.game, battle::kTargetsFrontSlots, 0),
            (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(battle::PickTargets(f.game, battle::kTargetsFrontHittable, 0),
            (std::vector<int>{1, 3}));
  // Three draws use five rolls: each 2 lands on the hidden member and is drawn again. The same
  // member may be picked more than once.
  f.game.Random.FeedRolls({2, 3, 2, 1, 1});  // a hidden member is drawn again
  EXPECT_EQ(battle::PickTargets(f.game, battle::kTargetsFrontDraws, 3),
            (std::vector<int>{3, 1, 1}));
  // A kind outside the known set yields no targets.
  EXPECT_TRUE(battle::PickTargets(f.game, 7, 1).empty());
}

}  // namespace
}  // namespace qz
