/*
 * Tests the gates that CastSpell checks before a spell takes effect, the recipe materials an
 * alchemist spends, and casting through an item that may break. It also tests the scaling inside
 * SpellDamage and the outcomes of ElementalDamage. Each test is a table of cases, and each case
 * rebuilds the standard battle (or builds fresh records) and queues its own rolls. The rolls are
 * used in order, so a case's roll list also pins down how many draws each path makes.
 */
#include "battle/spells.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "battle/attack.h"
#include "battle/round.h"
#include "spell_fixture.h"

namespace qz {
namespace {

using ::testing::HasSubstr;
using namespace testing;  // the fixture and its spell rows

class SpellsTest : public ::testing::Test, protected SpellFixture {
 protected:
  void SetUp() override { StandardBattle(); }
  CharaRecord& alice() { return *game.Roster(1); }
  CharaRecord& bob() { return *game.Roster(2); }
  CharaRecord& carol() { return *game.Roster(3); }
  CharaRecord& slime(int slot = 1) { return InBattle(1, slot); }
  // Gives an empty string when there are no messages, so the prefix checks still run.
  std::string First() const { return ui.messages.empty() ? "" : ui.messages.front(); }
};

TEST_F(SpellsTest, CastingPassesEveryGateInOrder) {
  struct Case {
    const char* what;
    int16_t spell;
    bool learned;
    int16_t points;
    int32_t status;
    bool pious;  // skill 27
    std::initializer_list<int32_t> rolls;
    std::string first;
    int16_t pointsAfter;
    bool slimeHit;
  };
  const std::string cast = "アリスは\nＧＬＡＹの呪文を唱えた";
  const std::string powerless = "アリスには\nＧＬＡＹを唱える魔力がなかった";
  const std::string mute = cast + "\nしかし呪文は音にならなかった";
  // In "cast", the first roll is 5, then 2d4 = 3 + 3 = 6 against the 5-HP slime, then two rolls of
  // 50.
  const Case cases[] = {
      {"no spell chosen", 0, true, 2, 0, false, {}, "アリスは呪文に失敗した", 2, false},
      {"not for battle",
       kMapSpell,
       true,
       2,
       0,
       false,
       {},
       "アリスは\nＭＡＰＫＩＴの呪文を唱えた\nしかし何もおこらなかった",
       2,
       false},
      {"not learned", kFlame, false, 2, 0, false, {}, powerless, 2, false},
      {"no point left", kFlame, true, 0, 0, false, {}, powerless, 0, false},
      {"cast", kFlame, true, 2, 0, false, {5, 3, 3, 50, 50}, cast, 1, true},
      {"pious caster keeps the point", kFlame, true, 2, 0, true, {10, 3, 3, 50, 50}, cast, 2, true},
      {"silenced", kFlame, true, 2, kSilence, false, {20}, mute, 1, false},
      {"silenced pious caster rolling 9", kFlame, true, 2, kSilence, true, {9}, mute, 1, false},
      {"silenced pious caster rolling 10",
       kFlame,
       true,
       2,
       kSilence,
       true,
       {10, 3, 3, 3, 50, 50},
       cast,
       1,
       true},
      // Silence spends a point only of a spell that is known, and only one that is there.
      {"silenced without the spell", kFlame, false, 2, kSilence, false, {20}, mute, 2, false},
      {"silenced without points", kFlame, true, 0, kSilence, false, {20}, mute, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    // Piety stays at 20 in every case. With it, a pious first roll of 10 keeps the point or speaks
    // through silence, and a 9 does not.
    alice().Piety = 20;
    alice().Status = c.status;
    alice().Skills[27] = c.pious ? 1 : 0;
    Learn(alice(), kFlame, c.points);
    // Only knowledge of the spell is cleared; the points stay, so that case fails for lack of
    // knowledge alone.
    if (!c.learned) alice().SpellKnown = {};
    game.Random.FeedRolls(c.rolls);
    Cast(1, battle::kCommandSpell, c.spell, 1);
    EXPECT_THAT(First(), ::testing::StartsWith(c.first));
    EXPECT_EQ(Points(alice(), kFlame), c.pointsAfter);
    // The slime starts at 5 HP, so any damage at all counts as a hit.
    EXPECT_EQ(slime().HP < 5, c.slimeHit);
  }
}

// Carol needs level 9 for the level-5 spell, plus every material of a recipe row that casts it.
TEST_F(SpellsTest, AlchemistSpellsNeedTheLevelAndTheRecipeMaterials) {
  ItemRow(20, "硫黄", kKindMaterial);
  ItemRow(21, "銅線", kKindItem);
  struct Case {
    const char* what;
    int32_t level;
    int16_t sulphur;  // units of material 20 carried
    bool copper;
    bool casts;
    int16_t recipeCasts = kShock;  // the spell the recipe row casts
  };
  const Case cases[] = {
      {"level 8 against a level-5 spell", 8, 2, true, false},
      {"level 9 with every material", 9, 2, true, true},
      {"one unit short", 9, 1, true, false},
      {"a material missing", 9, 2, false, false},
      {"no recipe casts the spell", 9, 2, true, false, kFlame},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    // Material 20 is listed twice, so one unit of it is not enough.
    Recipe(1, {20, 20, 21}, c.recipeCasts);
    carol().Level = c.level;
    testing::PutInSlot(carol(), 1, 20, c.sulphur);
    if (c.copper) testing::PutInSlot(carol(), 2, 21);
    game.Random.FeedRolls({3, 3, 50, 50});
    Cast(3, battle::kCommandSpell, kShock, 1);
    if (c.casts) {
      EXPECT_THAT(First(), HasSubstr("キャロルは\nＢＥＮＯＭの呪文を唱えた"));
      EXPECT_EQ(carol().Items[1], 0) << "the materials are used up";
      EXPECT_EQ(carol().Items[2], 0);
    } else {
      EXPECT_EQ(First(), "キャロルは\nＢＥＮＯＭを発動できなかった");
      // On failure the sulphur stays in slot 1.
      EXPECT_EQ(carol().Items[1], 20) << "nothing is used";
    }
  }
}

// An item breaks when its roll falls below the break chance: 49 breaks at 50, and 50 holds. The
// keep flag returns an item that broke at chance 100.
TEST_F(SpellsTest, AnItemCastsItsSpellMayBreakAndComesBackWithTheKeepFlag) {
  struct Case {
    const char* what;
    int16_t breakChance;
    bool keep;
    bool stolen;  // gone from the slots before the member's turn
    std::initializer_list<int32_t> rolls;
    bool stillCarried;
    bool casts;
  };
  const Case cases[] = {
      {"never breaks", 0, false, false, {1, 3, 3, 50, 50}, true, true},
      {"breaks", 50, false, false, {49, 3, 3, 50, 50}, false, true},
      {"holds at the chance", 50, false, false, {50, 3, 3, 50, 50}, true, true},
      {"breaks and is kept", 100, true, false, {1, 3, 3, 50, 50}, true, true},
      {"stolen before its turn", 0, false, true, {}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    SpellItem(40, "炎の杖", kFlame, c.breakChance, c.keep);
    // Slot 1 holds a different item, so the check of "carried" depends on the chosen slot 2.
    testing::PutInSlot(alice(), 1, 41);
    testing::PutInSlot(alice(), 2, 40);
    battle::SetChosenItem(alice(), 40, 2);
    // The chosen item is removed after it was chosen. The cast then prints only the
    // nothing-happened line and uses no rolls.
    if (c.stolen) alice().Items[2] = 0;
    game.Random.FeedRolls(c.rolls);
    // The spell to cast is read from item 40's own record.
    Cast(1, battle::kCommandItem, battle::ItemSpell(game, 40), 1);
    const bool carried = alice().Items[1] == 40 || alice().Items[2] == 40;
    EXPECT_EQ(carried, c.stillCarried);
    if (c.casts) {
      EXPECT_THAT(First(), HasSubstr("アリスは\nＧＬＡＹの呪文を唱えた\n"));
      EXPECT_LT(slime().HP, 5);
    } else {
      EXPECT_EQ(ui.messages, std::vector<std::string>{"アリスは\nしかし何もおこらなかった"});
    }
  }
}

// SpellDamage is called on bare records, so only class, level, skills and the target's ward
// matter. Two shield points take 40 percent off: 8 becomes 4. Skill 80 caps the multiplier at 15,
// so 8 × 15 = 120. Skills 74 and 75 double fire and cold respectively, and an IQ-25 ward takes a
// quarter: 8 becomes 6.
TEST_F(SpellsTest, SpellDamageFollowsShieldsSkillsAndTheTargetsWard) {
  struct Case {
    const char* what;
    int32_t cls;
    int32_t level;
    std::initializer_list<int> skills;
    int16_t targetIQ;  // with skill 20 when not 0
    int shield;
    int16_t spell;
    std::initializer_list<int32_t> rolls;
    int32_t damage;
  };
  const Case cases[] = {
      {"plain 2d4", kClassWizard, 5, {}, 0, 0, kFlame, {4, 4}, 8},
      {"two shield points take 40 percent", kClassWizard, 5, {}, 0, 2, kFlame, {4, 4}, 4},
      {"five points take it all", kClassWizard, 5, {}, 0, 5, kFlame, {4, 4}, 0},
      {"six points are five, never healing", kClassWizard, 5, {}, 0, 6, kFlame, {4, 4}, 0},
      {"skill 70: a wizard of level 6 rolls two dice more",
       kClassWizard,
       6,
       {70},
       0,
       0,
       kFlame,
       {1, 1, 1, 1},
       4},
      {"skill 70: an alchemist of level 16 rolls five more",
       kClassAlchemist,
       16,
       {70},
       0,
       0,
       kFlame,
       {1, 1, 1, 1, 1, 1, 1},
       7},
      {"skill 70: a fighter below level 6 rolls none more",
       kClassFighter,
       5,
       {70},
       0,
       0,
       kFlame,
       {1, 1},
       2},
      {"skill 22: a wizard of level 61 doubles", kClassWizard, 61, {22}, 0, 0, kFlame, {4, 4}, 16},
      {"skill 22: a wizard of level 151 five times",
       kClassWizard,
       151,
       {22},
       0,
       0,
       kFlame,
       {4, 4},
       40},
      {"skill 22: a sage of level 60 once", kClassSage, 60, {22}, 0, 0, kFlame, {4, 4}, 8},
      {"skill 22: a fighter doubles", kClassFighter, 5, {22}, 0, 0, kFlame, {4, 4}, 16},
      {"skill 80 above skill 22: level 210 eight times",
       kClassWizard,
       210,
       {80, 22},
       0,
       0,
       kFlame,
       {4, 4},
       64},
      {"skill 80 caps at fifteen", kClassWizard, 900, {80}, 0, 0, kFlame, {4, 4}, 120},
      {"skill 74 doubles fire", kClassWizard, 5, {74}, 0, 0, kFlame, {4, 4}, 16},
      {"skill 75 leaves fire alone", kClassWizard, 5, {75}, 0, 0, kFlame, {4, 4}, 8},
      {"skill 75 doubles cold", kClassWizard, 5, {75}, 0, 0, kFrostAll, {6}, 12},
      {"a ward of IQ 25 takes a quarter", kClassWizard, 5, {}, 25, 0, kFlame, {4, 4}, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // These default-constructed records are not part of the battle. Only the fields set here
    // change the damage.
    CharaRecord caster;
    caster.Class = c.cls;
    caster.Level = c.level;
    for (int s : c.skills) caster.Skills[static_cast<size_t>(s)] = 1;
    CharaRecord target;
    if (c.targetIQ != 0) {
      target.Skills[20] = 1;
      target.IQ = c.targetIQ;
    }
    game.Random.FeedRolls(c.rolls);
    EXPECT_EQ(battle::SpellDamage(game, caster, target, game.Spell.Get(c.spell), c.shield),
              c.damage);
  }
}

// The slime's Resist[2] sets the outcome: 60 with a roll of 10 resists, -1 reflects (Alice drops
// from 30 to 26), and 101 absorbs (HP unchanged). A dead target gives -1 and changes nothing.
TEST_F(SpellsTest, ElementalDamageResultsAndMagicReflectionUsedOnce) {
  struct Case {
    const char* what;
    int16_t magicResist;
    int32_t status;
    std::initializer_list<int32_t> rolls;
    int result;
    int32_t hpAfter;
    int32_t casterHpAfter;
  };
  const Case cases[] = {
      {"hurt", 0, 0, {50, 50}, kNotResisted, 1, 30}, {"resisted", 60, 0, {10}, kResisted, 5, 30},
      {"reflected", -1, 0, {}, kReflected, 5, 26},   {"absorbed", 101, 0, {}, kAbsorbed, 5, 30},
      {"out of reach", 0, kDead, {}, -1, 5, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    slime().Resist[2] = c.magicResist;
    slime().Status = c.status;
    game.Random.FeedRolls(c.rolls);
    EXPECT_EQ(battle::ElementalDamage(game, ui, "m", 4, alice(), slime(), 2, 4, 0, false),
              c.result);
    EXPECT_EQ(slime().HP, c.hpAfter);
    EXPECT_EQ(alice().HP, c.casterHpAfter);
  }
  // The kMagicReflection status reflects one spell and is then used up, so the next call with the
  // same arguments hurts.
  SetUp();
  slime().Status = kMagicReflection;
  EXPECT_EQ(battle::ElementalDamage(game, ui, "m", 1, alice(), slime(), 2, 4, 0, false),
            kReflected);
  game.Random.FeedRolls({50, 50});
  EXPECT_EQ(battle::ElementalDamage(game, ui, "m", 1, alice(), slime(), 2, 4, 0, false),
            kNotResisted)
      << "the reflection is used up";
}

}  // namespace
}  // namespace qz
