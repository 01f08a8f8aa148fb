/*
 * Tests the battle attack rules on a small battle with three party members against the slimes of
 * encounter 30. Each case feeds a scripted list of rolls through FeedRolls, so the listed rolls
 * must follow the order in which the code under test draws them. Each test then checks the
 * returned results, hit points, status bits and the Ui's messages. Looping tests call Member and
 * SetUp again before each case, so every case starts from a freshly gathered party and refilled
 * monster groups.
 */
#include "battle/attack.h"

#include <gtest/gtest.h>

#include "battle/encounter.h"
#include "battle/targets.h"
#include "battle_fixture.h"
#include "core/item_record.h"
#include "core/items.h"

namespace qz {
namespace {

using testing::BattleFixture;

class AttackTest : public ::testing::Test, protected BattleFixture {
 protected:
  // The groups come from encounter 30. The fixture's monster row gives two slimes in group 1, so
  // InBattle(1, 2) exists in the tests below. ASSERT_TRUE stops the test if the groups cannot be
  // filled.
  void SetUp() override {
    Member(1, "アリス");
    Member(2, "ボブ");
    Member(3, "キャロル");
    Gather();
    MonsterRow(5, "スライム", "なにか");
    EncounterRow(30, {5});
    game.PartyEffects = 1;
    ASSERT_TRUE(battle::FillGroups(game, 30));
  }
  CharaRecord& alice() { return *game.Roster(1); }
  // Refers to the first slime of the first group in the battle, not to monster row 5 itself.
  CharaRecord& slime() { return InBattle(1, 1); }

  // Item 7: a weapon of 2d4+1 that hits at least twice.
  void Sword() {
    // Writes the fields of item row 7 in place through SetI16 at each field's offset. A case that
    // uses weapon 7 rolls this 2d4+1 with a minimum of two hits.
    ItemRecord& w = *game.Item.Find(7);
    w.ItemNo = 7;
    w.Name = "剣";
    w.SetI16(item_field::kKind.at, kKindWeapon);
    w.SetI16(item_field::kDamageCount.at, 2);
    w.SetI16(item_field::kDamageSides.at, 4);
    w.SetI16(item_field::kDamageBonus.at, 1);
    w.SetI16(item_field::kMinHits.at, 2);
  }
};

TEST_F(AttackTest, StatBonusAndAttacksByLevelFollowTheirTables) {
  const std::pair<int, int> bonuses[] = {{3, 0},  {12, 0}, {13, 1}, {15, 1},
                                         {16, 2}, {17, 2}, {18, 3}, {25, 10}};
  // The table sets the bands: 12 and below give 0, 13 to 15 give 1, 16 and 17 give 2, 18 gives 3,
  // and 25 gives 10.
  for (auto [v, want] : bonuses) EXPECT_EQ(battle::StatBonus(v), want) << v;

  struct Case {
    int32_t cls;
    int32_t level;
    bool skill83;
    int16_t attacks;
  };
  // Skill 83 raises the count, for example a fighter at level 80 from 10 to 13 and a ninja at 99
  // from 12 to 17.
  const Case cases[] = {
      {kClassFighter, 12, false, 3},  {kClassFighter, 80, false, 10}, {kClassFighter, 80, true, 13},
      {kClassWizard, 14, false, 3},   {kClassWizard, 99, true, 8},    {kClassCleric, 12, false, 3},
      {kClassBard, 99, false, 7},     {kClassSamurai, 99, false, 12}, {kClassSamurai, 99, true, 15},
      {kClassNinja, 10, false, 4},    {kClassNinja, 99, false, 12},   {kClassNinja, 99, true, 17},
      {kClassGroup64, 99, false, 10}, {kClassGroup64, 99, true, 12},
  };
  for (const Case& c : cases) {
    CharaRecord r;
    r.Class = c.cls;
    r.Level = c.level;
    r.Skills[83] = c.skill83 ? 1 : 0;
    EXPECT_EQ(battle::AttacksByLevel(r), c.attacks) << "class " << c.cls << " level " << c.level;
  }
}

struct HitCase {
  const char* what;
  int32_t attackerStatus, targetStatus;
  int skill;
  std::initializer_list<int32_t> rolls;
  int result;
};

// The cases read each fed roll as one more than its value. A feed of 33 shows 34 and misses, 34
// shows 35 and hits, and 99 shows 100 for a sure hit.
TEST_F(AttackTest, TheHitRollReadsHiddenBlindAndTheThreshold) {
  // Level 5, strength 10, against armour class 10: a roll below 35 misses.
  slime().AC = 10;
  const HitCase cases[] = {
      {"100 is a sure hit", 0, 0, 0, {99}, battle::kSureHit},
      {"3 or less fumbles", 0, 0, 0, {2}, battle::kFumble},
      {"the stealthy never fumble", 0, 0, 33, {1}, battle::kSureHit},
      {"below the threshold misses", 0, 0, 0, {33}, battle::kMiss},
      {"the threshold hits", 0, 0, 0, {34}, battle::kHit},
      {"101 hits", 0, 0, 0, {100}, battle::kHit},
      {"a blind blow misses half the time", kBlind, 0, 0, {1}, battle::kMiss},
      {"skill 38 turns it into a hit", kBlind, 0, 38, {1}, battle::kHit},
      {"the other half rolls as usual", kBlind, 0, 0, {2, 50}, battle::kHit},
      {"a hidden target is missed", 0, kHidden, 0, {}, battle::kMiss},
      {"a hidden attacker surprises", kHidden, kHidden, 0, {}, battle::kSureHit},
  };
  for (const HitCase& c : cases) {
    SCOPED_TRACE(c.what);
    alice().Status = c.attackerStatus;
    // Clears every skill so that a skill set by an earlier case cannot carry into this one.
    alice().Skills.fill(0);
    if (c.skill != 0) alice().Skills[static_cast<size_t>(c.skill)] = 1;
    slime().Status = c.targetStatus;
    game.Random.FeedRolls(c.rolls);
    ui.messages.clear();
    EXPECT_EQ(battle::HitRoll(game, ui, alice(), slime(), 0), c.result);
    // Only a hidden attacker shows a message. The hidden-target and hidden-attacker cases feed no
    // rolls, because neither outcome draws one.
    EXPECT_EQ(ui.messages.size(), c.attackerStatus == kHidden ? 1u : 0u);
  }
}

// In every case the first fed roll is the number of hits and the dice follow. For example, a
// weapon feed of 1,1,2,3,4 is raised to two hits, (1+2+1)+(3+4+1) = 12, and a slaying match
// doubles that to 24.
TEST_F(AttackTest, DamageIsRolledPerHitThenModified) {
  Sword();
  struct Case {
    const char* what;
    int attacker;  // 1 Alice, 0 the slime
    int16_t weapon;
    std::function<void()> setUp;
    std::initializer_list<int32_t> rolls;
    int32_t amount;
    int16_t hits;
  };
  // Bare hands at strength 18 give d4 4 + StatBonus 3 = 7. Poison halves 7 to 3. A multiplier of 3
  // with reduction gives 3*3 = 9, halved to 4. A multiplier of -2 gives -6, which counts as 0.
  const Case cases[] = {
      {"bare hands, strength 18", 1, 0, [&] { alice().Str = 18; }, {1, 4}, 7, 1},
      {"a ninja's bare hands roll a d8", 1, 0, [&] { alice().Class = kClassNinja; }, {1, 8}, 8, 1},
      {"a weapon hits at least its minimum", 1, 7, [] {}, {1, 1, 2, 3, 4}, 12, 2},
      {"a slaying weapon doubles",
       1,
       7,
       [&] {
         game.Item.Find(7)->SetI32(item_field::kSlayMask.at, 4);
         slime().Class = 4;
       },
       {1, 1, 2, 3, 4},
       24,
       2},
      {"a sleeping target takes double", 1, 0, [&] { slime().Status = kSleep; }, {1, 3}, 6, 1},
      {"a poisoned attacker halves",
       1,
       0,
       [&] {
         alice().Status = kPoison;
         alice().Str = 18;
       },
       {1, 4},
       3,
       1},
      {"the target's multiplier and halving",
       1,
       0,
       [&] {
         slime().Multiplier[1] = 3.0f;
         slime().Status = kDamageReduction;
       },
       {1, 3},
       4,
       1},
      {"below zero is no damage", 1, 0, [&] { slime().Multiplier[1] = -2.0f; }, {1, 3}, 0, 1},
      {"a monster rolls its dice per hit",
       0,
       0,
       [&] {
         slime().Attacks = 3;
         // With these dice each hit is 1d6+1, so a hit roll of 2 followed by 5 and 6 gives 6 + 7 =
         // 13.
         slime().DamageDice = {1, 6, 1};
       },
       {2, 5, 6},
       13,
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Resets Alice and rebuilds the battle, which undoes what the previous case's setUp lambda
    // changed on her and on the slime.
    Member(1, "アリス");
    SetUp();
    c.setUp();
    game.Random.FeedRolls(c.rolls);
    const battle::Damage d = c.attacker == 1
                                 ? battle::ComputeDamage(game, alice(), slime(), c.weapon)
                                 : battle::ComputeDamage(game, slime(), alice(), 0);
    EXPECT_EQ(d.amount, c.amount);
    EXPECT_EQ(d.hits, c.hits);
  }
}

// A blow of 4 + 3 = 7 exceeds the slime's five hit points. The damage is rolled before the
// resistance and hit rolls. The counts added come from monster row 5: gold 10, exp 100 and level
// 2.
TEST_F(AttackTest, AKillingBlowCountsTheMonsterOnceWithItsWorth) {
  alice().Str = 18;
  // Hits 1, d4 4, the physical resistance roll twice, the hit roll.
  game.Random.FeedRolls({1, 4, 50, 50, 60});
  battle::PhysicalAttack(game, ui, alice(), slime(), 0);
  EXPECT_EQ(ui.messages,
            (std::vector<std::string>{"アリスの攻撃！！\nスライムに　１あたり７のダメージ",
                                      "スライムは\n死んだ・・・"}));
  EXPECT_EQ(slime().Status, kDead);
  EXPECT_EQ(game.Battle.Kills, 1);
  EXPECT_EQ(game.Battle.Gold, 10);
  EXPECT_EQ(game.Battle.Exp, 100);
  EXPECT_EQ(game.Battle.LevelSum, 2);
  EXPECT_EQ(game.MonsterKills.Get(5), 1);
  EXPECT_EQ(alice().Marks, 1.0f);
  // A second death of the same monster is worth nothing.
  battle::MonsterKilled(game, slime(), &alice(), false);
  EXPECT_EQ(game.Battle.Kills, 1);
}

struct ResistCase {
  const char* what;
  int16_t resist;
  int32_t status;
  std::initializer_list<int32_t> resistRolls;
  std::string message;
  int32_t slimeHp, aliceHp;
};

// The slime starts at 4 and takes one hit of 3. Absorbing restores it to the row's 5. Reflection
// sends the 3 back to Alice, who drops from 30 to 27. The absorb and reflect-by-value cases need
// no resistance rolls.
TEST_F(AttackTest, PhysicalResistanceAbsorbsReflectsOrNullifies) {
  const ResistCase cases[] = {
      {"150 absorbs",
       150,
       0,
       {},
       "アリスの攻撃！！\nスライムは攻撃を吸収した！\nスライムは\n全快した",
       5,
       30},
      {"-10 sends it back",
       -10,
       0,
       {},
       "アリスの攻撃！！\nスライムは攻撃を反射した！！\nアリスは１あたり３のダメージ",
       4,
       27},
      {"100 nullifies", 100, 0, {1}, "アリスの攻撃！！\nスライムは攻撃を無効化した！", 4, 30},
      {"the reflecting status",
       0,
       kPhysicalReflection,
       {50, 50},
       "アリスの攻撃！！\nスライムは攻撃を反射した！！\nアリスは１あたり３のダメージ",
       4,
       27},
  };
  for (const ResistCase& c : cases) {
    SCOPED_TRACE(c.what);
    Member(1, "アリス");
    SetUp();
    slime().Resist[1] = c.resist;
    slime().Status = c.status;
    slime().HP = 4;
    ui.messages.clear();
    game.Random.FeedRolls({1, 3});  // one hit of 3
    game.Random.FeedRolls(c.resistRolls);
    battle::PhysicalAttack(game, ui, alice(), slime(), 0);
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_EQ(ui.messages[0], c.message);
    EXPECT_EQ(slime().HP, c.slimeHp);
    EXPECT_EQ(alice().HP, c.aliceHp);
  }
}

TEST_F(AttackTest, AMonsterHitPoisonsThroughTheOnHitChances) {
  // Sets on-hit chance 22 - 15 to 100, so the poison chance roll of 1 in the feed below passes.
  // Alice then loses 3, going from 30 to 27.
  slime().OnHit[22 - 15] = 100;
  // Hits, two resistance rolls, the hit roll, the catch roll, the drain
  // resistance and chance, fear, frozen, shocked and sleep chances, then
  // poison: its chance, the luck save and its resistance.
  game.Random.FeedRolls({1, 50, 50, 60, 1, 50, 50, 99, 99, 99, 99, 99, 1, 50, 50, 50});
  battle::PhysicalAttack(game, ui, slime(), alice(), 0);
  EXPECT_EQ(ui.messages,
            (std::vector<std::string>{"スライムの攻撃！！\nアリスに　１あたり３のダメージ",
                                      "アリスは\n毒に犯された"}));
  EXPECT_EQ(alice().HP, 27);
  EXPECT_EQ(alice().Status, kPoison);
}

TEST_F(AttackTest, AMonsterTurnedToAshesIsDeadAndLeavesTheList) {
  game.Random.FeedRolls({1, 50, 50, 50});
  battle::InflictStatus(game, ui, "", slime(), kEffectAshes, 100, false);
  // Turning to ashes sets both bits, so the slime counts as dead as well as ashes.
  EXPECT_EQ(slime().Status & (kAshes | kDead), kAshes | kDead);
  EXPECT_EQ(ui.messages, std::vector<std::string>{"スライムは\n灰燼と化した！！"});
  InBattle(1, 2).Status = kDead;
  // With both slimes of the only group dead, no monster line remains after the rebuild.
  battle::RebuildMonsterList(game);
  EXPECT_TRUE(game.Battle.MonsterLines.empty());
}

TEST_F(AttackTest, ConditionsAreSavedByLuckResistanceAndTheGuard) {
  struct Case {
    const char* what;
    int16_t luck, resist;
    int32_t status;
    std::initializer_list<int32_t> rolls;
    bool takes;
  };
  // InflictStatus is called with a chance of 50, so a roll of 60 fails before any save is drawn.
  // Luck 20 saves on a second roll of 5, and resistance 60 holds on a third roll of 10. The guard
  // blocks the condition even with the same rolls that land it on an unguarded Alice.
  const Case cases[] = {
      {"no luck, no resistance", 0, 0, 0, {1, 50, 50, 50}, true},
      {"the chance fails", 0, 0, 0, {60}, false},
      {"saved by luck", 20, 0, 0, {1, 5}, false},
      {"resisted", 0, 60, 0, {1, 50, 10}, false},
      {"guarded", 0, 0, kConditionGuard, {1, 50, 50, 50}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    alice().Luck = c.luck;
    alice().Resist[15] = c.resist;
    alice().Status = c.status;
    ui.messages.clear();
    game.Random.FeedRolls(c.rolls);
    battle::InflictStatus(game, ui, "眠りの雲", alice(), kEffectSleep, 50, true);
    EXPECT_EQ((alice().Status & kSleep) != 0, c.takes);
    // Only cases that get past the chance roll show a message, so the single-roll case checks
    // none.
    if (c.rolls.size() > 1) {
      ASSERT_EQ(ui.messages.size(), 1u);
      EXPECT_EQ(ui.messages[0],
                c.takes ? "眠りの雲\nアリスは\n眠らされた" : "眠りの雲\nアリスは\n抵抗した");
    }
  }
}

TEST_F(AttackTest, ElementalDamageResistsReflectsAndAbsorbs) {
  struct Case {
    const char* what;
    int16_t resist;
    std::string message;
    int32_t aliceHp, slimeHp;
  };
  // Damage 10 times multiplier 2.0 takes Alice from 30 to 10. A resistance of -1 sends the blow
  // back to the slime, dropping it from 5 to 0, and 101 heals Alice fully instead.
  const Case cases[] = {
      {"taken, times the multiplier", 0, "炎\nアリスは\n２０のダメージをうけた", 10, 5},
      {"resisted", 100, "炎\nアリスは\n抵抗した", 30, 5},
      {"reflected", -1, "炎\nアリスは攻撃を反射した！！", 30, 0},
      {"absorbed", 101, "炎\nアリスは攻撃を吸収した！\nアリスは\n全快した", 30, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Member(1, "アリス");
    SetUp();
    alice().Multiplier[4] = 2.0f;
    alice().Resist[4] = c.resist;
    ui.messages.clear();
    game.Random.FeedRolls({50, 50});
    battle::ElementalDamage(game, ui, "炎", 10, slime(), alice(), 4, 0, 0, false);
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_EQ(ui.messages[0], c.message);
    EXPECT_EQ(alice().HP, c.aliceHp);
    EXPECT_EQ(slime().HP, c.slimeHp);
  }
}

TEST_F(AttackTest, MonstersWeighTheirTargets) {
  CharaRecord& slimeRow = slime();
  struct Case {
    const char* what;
    int16_t iq;
    int16_t reach;
    std::function<void()> setUp;
    std::vector<int> weights;  // Alice, Bob, Carol (and more with reach)
  };
  // Weights start from place in line: 5, 4 and 3. Skill 99 on Bob adds 20, which gives 24. A
  // sleeper adds 10 against IQ 4. Heavy dice against IQ 6 add 5 to each member. A member who
  // ignores the monster's class is dropped from the list.
  const Case cases[] = {
      {"by place in the line", 0, 0, [] {}, {5, 4, 3}},
      {"the decoy draws", 0, 0, [&] { game.Roster(2)->Skills[99] = 1; }, {5, 24, 3}},
      {"a sleeper draws a monster above IQ 3",
       4,
       0,
       [&] { game.Roster(3)->Status = kSleep; },
       {5, 4, 13}},
      {"the weak draw a monster of IQ 6",
       6,
       0,
       [&] {
         slimeRow.DamageDice = {10, 10, 0};
         game.Roster(1)->HP = 40;
       },
       {10, 9, 8}},
      {"a monster's type ignored by a member",
       0,
       0,
       [&] {
         slimeRow.Class = 2;
         game.Roster(1)->IgnoreTypes = 2;
       },
       {4, 3}},
      {"a clever monster avoids a reflecting member",
       16,
       0,
       [&] { game.Roster(2)->Resist[1] = -5; },
       {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Member(1, "アリス");
    Member(2, "ボブ");
    Member(3, "キャロル");
    SetUp();
    slimeRow.IQ = c.iq;
    slimeRow.ReachAll = c.reach;
    c.setUp();
    std::vector<int> weights;
    for (const auto& t : battle::MonsterTargetWeights(game, slimeRow)) weights.push_back(t.weight);
    // Only the relation between the weights is checked here, since IQ 16 brings in more terms than
    // the table lists.
    if (std::string(c.what) == "a clever monster avoids a reflecting member") {
      // IQ 16 adds magic resistance and the weak spots: only Bob's weight is 0.
      ASSERT_EQ(weights.size(), 3u);
      EXPECT_EQ(weights[1], 0);
      EXPECT_GT(weights[0], 0);
      continue;
    }
    EXPECT_EQ(weights, c.weights);
  }
  // The draw falls on the candidate whose share holds it.
  Member(1, "アリス");
  Member(2, "ボブ");
  Member(3, "キャロル");
  SetUp();
  // The weights 5, 4 and 3 split draws of 1 to 12 into 1–5, 6–9 and 10–12, so 6 picks slot 2 and
  // 12 picks slot 3.
  game.Random.FeedRolls({6});
  EXPECT_EQ(battle::PickMonsterTarget(game, slime()), 2);
  game.Random.FeedRolls({12});
  EXPECT_EQ(battle::PickMonsterTarget(game, slime()), 3);
}

}  // namespace
}  // namespace qz
