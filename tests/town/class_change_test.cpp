// Class change at the training grounds: who may change, the classes offered,
// and everything the change resets, with fed dice.
#include "town/class_change.h"

#include <gtest/gtest.h>

#include "core/derived_stats.h"
#include "core/item_record.h"
#include "core/items.h"
#include "core/res_text.h"
#include "core/status.h"
#include "town/spell_learning.h"
#include "town_fixture.h"

namespace qz {
namespace {

using testing::TownTest;
using town::TrainingGrounds;

// Menu line that training().Choose opens for class change.
constexpr int kMenuChangeClass = 6;

class ClassChangeTest : public TownTest {
 protected:
  // A neutral human man who qualifies for 戦士 and 侍.
  CharaRecord& Fighter() {
    // Level 9, 300000 experience and 40 of 80 HP are set so the tests can tell what the change
    // resets and what it keeps.
    CharaRecord& c = Make(1, "剣士");
    c.Str = 18;
    c.IQ = 12;
    c.Piety = 6;
    c.Vitality = 14;
    c.Agility = 12;
    c.Luck = 7;
    c.Level = 9;
    c.Exp = 300000;
    c.Age = 20;
    c.HP = 40;
    c.MaxHP = 80;
    return c;
  }

  // Marks one spell as known at the index SpellKnownIndex gives for the school, level and slot.
  static void Know(CharaRecord& c, int school, int level, int slot) {
    c.SpellKnown[SpellKnownIndex(school, level, slot)] = town::kSpellKnown;
  }
};

TEST_F(ClassChangeTest, AFighterBecomesASamuraiAtLevelOneWithTheSamuraisMinimum) {
  CharaRecord& c = Fighter();
  // Two skills are set so their clearing can be seen.
  c.Skills[13] = 1;
  c.Skills[83] = 1;
  // The single roll is added to the age: 20 + 3 = 23.
  game.Random.FeedRolls({3});  // years older
  town::ChangeClass(game, c, kClassSamurai);
  EXPECT_EQ(c.Class, kClassSamurai);
  EXPECT_EQ(c.Level, 1);
  EXPECT_EQ(c.Exp, 0);
  EXPECT_EQ(c.Age, 23);
  // The human man's base 9 8 6 9 9 7, raised where a samurai needs it.
  EXPECT_EQ((std::array<int16_t, 6>{c.Str, c.IQ, c.Piety, c.Vitality, c.Agility, c.Luck}),
            (std::array<int16_t, 6>{14, 12, 6, 14, 12, 7}));
  EXPECT_EQ(c.HP, 40) << "hit points stay";
  EXPECT_EQ(c.MaxHP, 80);
  EXPECT_EQ(c.Skills, decltype(c.Skills){}) << "skills are cleared";
  EXPECT_EQ(c.Resist[17], 100) << "a samurai's own trait comes with the recompute";
}

TEST_F(ClassChangeTest, AClericKeepsItsSpellsWithPointsForEachKnownOne) {
  CharaRecord& c = Fighter();
  c.Class = kClassCleric;
  c.Alignment = kLawful;
  Know(c, town::kClericSchool, 1, 1);
  Know(c, town::kClericSchool, 1, 3);
  Know(c, town::kClericSchool, 2, 1);
  Know(c, town::kClericSchool, 2, 2);
  Know(c, town::kClericSchool, 3, 2);
  // Stale values are left in the point arrays; the change overwrites them from the known spells.
  c.SpellMax[SpellPointIndex(town::kClericSchool, 1)] = 9;
  c.SpellLeft[SpellPointIndex(town::kClericSchool, 4)] = 5;
  const auto known = c.SpellKnown;
  game.Random.FeedRolls({1});
  town::ChangeClass(game, c, kClassFighter);
  EXPECT_EQ(c.SpellKnown, known);
  for (int level = 1; level <= town::kSpellLevels; ++level) {
    // Two spells are known at levels 1 and 2, one at level 3 and none above, giving 2, 2, 1 and
    // then 0.
    const int points = level <= 2 ? 2 : level == 3 ? 1 : 0;
    EXPECT_EQ(c.SpellMax[SpellPointIndex(town::kClericSchool, level)], points) << level;
    EXPECT_EQ(c.SpellLeft[SpellPointIndex(town::kClericSchool, level)], points) << level;
  }
  EXPECT_EQ(c.Str, 12) << "a fighter's minimum";
}

TEST_F(ClassChangeTest, ANewWizardLearnsALevelOneSpellUnlessItKnowsThemAll) {
  struct Case {
    int known;                   // level-1 wizard spells known before
    std::vector<int32_t> rolls;  // age, points, then the passes
    int knownAfter;
  };
  const Case cases[] = {
      {0, {1, 2, 9, 1, 1}, 1},
      {2, {1, 2, 9, 9, 1, 1, 1, 1, 1, 1, 9}, 3},  // known ones marked again count for nothing
      {3, {1, 2}, 3},                             // nothing left to mark: no pass at all
  };
  for (const Case& c : cases) {
    // A fresh Game each pass keeps the roster and the fed rolls of one case out of the next.
    game = Game{1};
    CharaRecord& chara = Fighter();
    for (int slot = 1; slot <= c.known; ++slot) Know(chara, town::kWizardSchool, 1, slot);
    game.Random.FeedRolls(c.rolls);
    town::ChangeClass(game, chara, kClassWizard);
    EXPECT_EQ(town::KnownSpells(chara, town::kWizardSchool, 1), c.knownAfter) << c.known;
    // The point roll of 2 on 1d2, plus 1, gives 3 in every case.
    EXPECT_EQ(chara.SpellMax[SpellPointIndex(town::kWizardSchool, 1)], 3) << "1d2 + 1";
    EXPECT_EQ(chara.IQ, 12);
  }
}

TEST_F(ClassChangeTest, EverythingIsTakenOffAndWhatTheNewClassMayNotWearIsMarked) {
  ItemRecord& mail = *game.Item.Find(5);
  mail.SetI16(item_field::kKind.at, kKindArmour);
  mail.SetI16(item_field::kArmour.at, 4);
  // The mail fits only fighters and samurai, and the staff only wizards, so the change to wizard
  // flips which one is marked.
  mail.SetI32(item_field::kClassMask.at, kClassFighter | kClassSamurai);
  ItemRecord& staff = *game.Item.Find(6);
  staff.SetI16(item_field::kKind.at, kKindWeapon);
  staff.SetI32(item_field::kClassMask.at, kClassWizard);
  CharaRecord& c = Fighter();
  c.Items[1] = 5;
  c.ItemFlags[1] = kEquipArmour;
  c.Items[2] = 6;
  c.ItemFlags[2] = kItemNotEquippable;
  RecomputeCharacter(game, c);
  // AC 6 is 10 less the mail's armour of 4.
  ASSERT_EQ(c.AC, 6);
  // The rolls are the age, the points, then the wizard's learning passes.
  game.Random.FeedRolls({1, 2, 9, 9, 9});
  town::ChangeClass(game, c, kClassWizard);
  EXPECT_EQ(c.ItemFlags[1], kItemNotEquippable) << "the mail is off and marked";
  EXPECT_EQ(c.ItemFlags[2], 0) << "the staff is no longer marked";
  EXPECT_EQ(c.BaseAC, 10);
  EXPECT_EQ(c.AC, 10);
}

TEST_F(ClassChangeTest, TheClassListFollowsItsOwnOrderAndThePresentClassIsRefused) {
  CharaRecord& c = Fighter();
  EXPECT_EQ(town::ClassChangeChoices(c),
            (std::vector<int32_t>{kClassFighter, kClassWizard, kClassThief, kClassSamurai}));
  // host.picks names the character the training grounds ask for.
  host.picks = {"剣士"};
  town.Training().Choose(kMenuChangeClass);
  ASSERT_EQ(town.Training().step(), TrainingGrounds::Step::kClassChange);
  EXPECT_EQ(town.Training().ClassChangeLines(),
            (std::vector<std::string>{"戦士", "魔導士", "盗賊", "侍", "止める"}));
  town.Training().ChooseClassChange(0);
  EXPECT_EQ(ui.LastMessage(), "同じ職業にはなれませんよ");
  // Answering no to the confirm leaves the class unchanged.
  ui.yesNo = {false};
  town.Training().ChooseClassChange(3);
  EXPECT_EQ(ui.LastMessage(), "転職\n剣士は\n侍に転職しますか？");
  EXPECT_EQ(c.Class, kClassFighter);
  ui.yesNo = {true};
  game.Random.FeedRolls({1});
  town.Training().ChooseClassChange(3);
  EXPECT_EQ(ui.LastMessage(), "侍に転職しました");
  // The saved roster already shows the new class.
  EXPECT_EQ(Saved().Roster(1)->Class, kClassSamurai);
  EXPECT_EQ(town.Training().step(), TrainingGrounds::Step::kMenu);
}

TEST_F(ClassChangeTest, NobodyFitOrNothingToChangeToIsToldAndNothingChanges) {
  CharaRecord& c = Fighter();
  // A dead character is refused with the text from ResText(60601), and the menu stays.
  Make(2, "死人").Status = kDead;
  host.picks = {"死人"};
  town.Training().Choose(kMenuChangeClass);
  EXPECT_EQ(ui.LastMessage(), "職業を変える\n死人" + ResText(60601));
  EXPECT_EQ(town.Training().step(), TrainingGrounds::Step::kMenu);

  // With every attribute at 3 no class qualifies.
  c.Str = c.IQ = c.Piety = c.Vitality = c.Agility = c.Luck = 3;
  host.picks = {"剣士"};
  town.Training().Choose(kMenuChangeClass);
  EXPECT_EQ(ui.LastMessage(), "転職できる職業がありません");
  EXPECT_EQ(c.Class, kClassFighter);

  // Once 剣士 is poisoned as well, nobody can be listed.
  c.Status = kPoison;
  town.Training().Choose(kMenuChangeClass);
  EXPECT_EQ(ui.LastMessage(), "職業を変える\nキャラクターはいません");
}

}  // namespace
}  // namespace qz
