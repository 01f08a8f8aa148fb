/*
 * Tests the encounter helpers: whether a step meets monsters, which encounter number is used, how
 * FillGroups sizes groups and sets hit points, and how a group's line is built and the monster
 * list rebuilt. Each test sets up its party, monster rows and encounter rows with the
 * BattleFixture helpers. Dice are queued in the order the helpers read them.
 */
#include "battle/encounter.h"

#include <gtest/gtest.h>

#include "battle_fixture.h"

namespace qz {
namespace {

using testing::BattleFixture;

class EncounterTest : public ::testing::Test, protected BattleFixture {};

// One CheckEncounter case: the step count, the level's multiplier and base, the die read and
// whether monsters are met.
struct RollCase {
  int32_t steps;
  int16_t multiplier, base;
  int32_t roll;
  bool meets;
};

// A roll meets when it is below steps times multiplier plus base. For example, 10 steps × 2 + 50
// is 70, so 69 meets and 70 does not.
TEST_F(EncounterTest, TheRollMeetsMonstersBelowStepsTimesMultiplierPlusBase) {
  const RollCase cases[] = {
      {0, 2, 50, 49, true},   {0, 2, 50, 50, false}, {0, 2, 50, 1, true},     {10, 2, 50, 69, true},
      {10, 2, 50, 70, false}, {5, 0, 0, 1, false},   {700, 2, 0, 1399, true},
  };
  // A meeting resets EncounterSteps to 0, and a miss adds one. With multiplier and base at 0,
  // nothing is ever met.
  for (const RollCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "steps " << c.steps << " roll " << c.roll);
    game.Battle.EncounterSteps = c.steps;
    game.EncounterMultiplier = c.multiplier;
    game.EncounterBase = c.base;
    game.Random.FeedRolls({c.roll});
    EXPECT_EQ(battle::CheckEncounter(game), c.meets);
    EXPECT_EQ(game.Battle.EncounterSteps, c.meets ? 0 : c.steps + 1);
  }
}

// Encounter 0 asks for a draw from the level's list. An empty list, a negative number or
// kEncounterRows itself give 0.
TEST_F(EncounterTest, AnEmptyListOrANumberOutsideTheTableStartsNoBattle) {
  game.LevelEncounterCount = 0;
  EXPECT_EQ(battle::ChooseEncounter(game, 0), 0);
  EXPECT_EQ(battle::ChooseEncounter(game, -3), 0);
  EXPECT_EQ(battle::ChooseEncounter(game, kEncounterRows), 0);
  game.LevelEncounterCount = 2;
  game.LevelEncounters.Set(1, 40);
  game.LevelEncounters.Set(2, 41);
  // Roll 2 draws the second listed entry, 41, and a number inside the table is returned unchanged.
  game.Random.FeedRolls({2});
  EXPECT_EQ(battle::ChooseEncounter(game, 0), 41);
  EXPECT_EQ(battle::ChooseEncounter(game, 7), 7);
}

// One group-size case: the group dice, whether skill 71 is set, the die read and the expected
// size.
struct SizeCase {
  const char* what;
  std::array<int16_t, 3> dice;
  int skill;
  int32_t roll;  // the one die rolled
  int members;
};

// Slot 0 and every slot up to the size are living, and none above it. Sizes are clamped to 1..9.
// With skill 71 a bonus of 2 drops by one, while a bonus of 1 stays.
TEST_F(EncounterTest, GroupsAreFilledFromSlotZeroToTheClampedSize) {
  const SizeCase cases[] = {
      {"1d4+1 rolls 3", {1, 4, 1}, 0, 3, 4},
      {"a size above nine holds nine", {1, 20, 0}, 0, 15, 9},
      {"a size below one holds one", {1, 4, -5}, 0, 2, 1},
      {"skill 71 lowers a bonus of 2", {1, 4, 2}, 71, 1, 2},
      {"skill 71 leaves a bonus of 1", {1, 4, 1}, 71, 1, 2},
  };
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Member, MonsterRow and EncounterRow are rebuilt in each pass, so each case starts clean.
    Member(1, "アリス").Skills[static_cast<size_t>(71)] = c.skill == 71 ? 1 : 0;
    Gather();
    MonsterRow(5, "スライム", "なにか").GroupDice = c.dice;
    EncounterRow(30, {5});
    // Group size, then one hit-point roll a slot (0 dice: none), then the
    // identification die.
    game.Random.FeedRolls({c.roll, 2});
    ASSERT_TRUE(battle::FillGroups(game, 30));
    for (int slot = 0; slot <= 9; ++slot) {
      // Die 2 for identification leaves group 1 unidentified, and group 2 of the encounter stays
      // empty.
      EXPECT_EQ(battle::IsLiving(InBattle(1, slot)), slot <= c.members) << "slot " << slot;
    }
    EXPECT_FALSE(game.Battle.Identified[1]);
    EXPECT_FALSE(battle::GroupAlive(game, 2));
  }
}

// Skill 87 fills the group up to slot 9. Skill 72 with piety 10 cuts each hit-point total to 90
// percent: 20 × 90 / 100 = 18.
TEST_F(EncounterTest, PartySkillsShapeTheGroupsAndTheirHitPoints) {
  CharaRecord& a = Member(1, "アリス");
  a.Skills[87] = 1;  // full groups
  CharaRecord& b = Member(2, "ボブ");
  b.Skills[72] = 1;  // weaker monsters, with a piety below 20
  b.Piety = 10;
  Gather();
  MonsterRow(5, "スライム", "なにか").HpDice = {0, 0, 20};
  EncounterRow(30, {5});
  game.PartyEffects = 1;  // identify
  ASSERT_TRUE(battle::FillGroups(game, 30));
  EXPECT_TRUE(battle::IsLiving(InBattle(1, 9)));
  EXPECT_EQ(InBattle(1, 9).HP, 18);  // 20 x 90 / 100
  EXPECT_EQ(InBattle(1, 9).MaxHP, 18);
  EXPECT_TRUE(game.Battle.Identified[1]);
}

// A monster number past the table or below zero makes FillGroups fail.
TEST_F(EncounterTest, AMonsterOutsideTheTableFillsNothing) {
  Member(1, "アリス");
  Gather();
  EncounterRow(30, {5, 900});
  EXPECT_FALSE(battle::FillGroups(game, 30));
  EncounterRow(30, {5, -1});
  EXPECT_FALSE(battle::FillGroups(game, 30));
}

// Encounter 30 puts the slime in group 2, leaving group 1 empty.
TEST_F(EncounterTest, TheGroupLineShowsTheNameAndCountsAndTheMembersRecover) {
  Member(1, "アリス");
  Gather();
  MonsterRow(5, "スライム", "なにか");
  EncounterRow(30, {0, 5});
  game.Random.FeedRolls({1, 2});  // two members, not identified
  ASSERT_TRUE(battle::FillGroups(game, 30));
  InBattle(2, 1).Status = kSleep | kFear;
  InBattle(2, 2).Status = kParalysis;
  // Member 1: sleep stays (2), confusion roll, charm roll; member 2 likewise.
  game.Random.FeedRolls({2, 2, 2, 2, 2, 2});
  // While unidentified, the line shows the other name. The counts 2 and (0) match two living
  // members, neither able to act. Recovery clears the fear but leaves the sleep.
  EXPECT_EQ(battle::FormatGroupLine(game, 2),
            "　　２　なにか　　　　　　　　　　　　　　　２（０）");
  EXPECT_EQ(InBattle(2, 1).Status, kSleep);
  game.Battle.Identified[2] = true;
  InBattle(2, 1).Status = kDead;
  InBattle(2, 2).Status = 0;
  // After identification, the rebuilt list has one line for group 2 with the real name, counts 1
  // and (1), and gives the member that name.
  game.Random.FeedRolls({2, 2, 2});
  battle::RebuildMonsterList(game);
  ASSERT_EQ(game.Battle.MonsterLines.size(), 1u);
  EXPECT_EQ(game.Battle.MonsterLines[0], "　　２　スライム　　　　　　　　　　　　　　１（１）");
  EXPECT_EQ(game.Battle.MonsterLineGroups, std::vector<int16_t>{2});
  EXPECT_EQ(InBattle(2, 1).Name, "スライム");
}

}  // namespace
}  // namespace qz
