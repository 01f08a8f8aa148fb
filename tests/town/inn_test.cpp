// The inn: the weeks typed, what a stay costs and heals, old age and
// birthdays, the level gained with its hit points, attributes and spells,
// and a guest's stay from the castle-town menu to the save.
#include "town/inn.h"

#include <gtest/gtest.h>

#include "core/items.h"
#include "core/key_codes.h"
#include "core/res_text.h"
#include "core/status.h"
#include "core/text_encoding.h"
#include "town/level_up.h"
#include "town/spell_learning.h"
#include "town_fixture.h"

namespace qz {
namespace {

using testing::TownTest;

// The castle-town menu entry that opens the inn, as passed to town.Choose for Place::kCastle.
constexpr int kCastleInn = 1;
// Rooms in the order the inn lists them, so kKennel is 0 and kLeave is 5; the six entries match
// the six menu lines checked when a guest is picked.
enum Room { kKennel, kCot, kSingle, kSuite, kVip, kLeave };

TEST(InnWeeks, TypedWeeksReadAsTheNumberTheyShow) {
  struct Case {
    const char* typed;
    long long weeks;
  };
  // Full-width digits, signs and spaces read like ASCII ones, fractions round to the nearest week
  // ("2.5" gives 3, "0.4" gives 0), and exponents are accepted ("1e3" gives 1000). Trailing text,
  // hex and underflow ("1e-400") all read as 0.
  const Case cases[] = {
      {"3000", 3000}, {"3001", 3001}, {"１２", 12}, {"　７ ", 7},  {"＋３", 3},
      {"2.5", 3},     {"0.4", 0},     {"-1", -1},   {"－２", -2},  {"abc", 0},
      {"nan", 0},     {"inf", 0},     {"", 0},      {"１２週", 0}, {"1e-400", 0},
      {"0x10", 0},    {"1e3", 1000},  {"1.", 1},    {".", 0},      {"1e", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(town::WeeksFromAnswer(c.typed), c.weeks) << c.typed;
  // An overflowing answer must stay out of range instead of wrapping into a small count, so it is
  // refused like any other stay that is too long.
  EXPECT_GT(town::WeeksFromAnswer("1e400"), town::kMostWeeks) << "too many is too many";
  EXPECT_LT(town::WeeksFromAnswer("-1e400"), 1);
}

class InnTest : public TownTest {
 protected:
  // Slot 1 with 5 of 100 hit points, so every heal shows, and no experience, so AfterStay gains no
  // level unless a test sets Exp.
  CharaRecord& Guest() {
    CharaRecord& c = Make(1, "宿泊客");
    c.Age = 20;
    c.HP = 5;
    c.MaxHP = 100;
    c.Vitality = 10;
    c.Exp = 0;  // far from the next level
    return c;
  }
};

TEST_F(InnTest, AStayCostsAndHealsByTheWeekAndBadAnswersChangeNothing) {
  const std::string innkeeper = ResText(1402);
  struct Case {
    int room;
    const char* typed;
    float gold;
    bool stays;
    float goldAfter;
    int hpAfter;
    int daysAfter;
    std::string lastMessage;
  };
  // Prices and heals per week, from the rows: cot 10 gold and 1 HP (see the 10-week stay below),
  // single 50 gold and 3 HP (12 weeks: 600 gold, 5+36=41), suite 100 gold and 5 HP (2 weeks: 200,
  // 5+10=15). BirthdayDays gains 7 per week, and 3000 weeks heals only up to MaxHP. The kennel is
  // free, heals nothing and adds one day. Every refused answer leaves gold, hit points and days as
  // they were.
  const Case cases[] = {
      {kCot, "3000", 30000, true, 0, 100, 21000, "簡易寝台\n宿泊客は\n眠っている・・・"},
      {kCot, "3001", 99999, false, 99999, 5, 0, innkeeper + "\nそんな長く寝ると体をこわしますよ"},
      {kVip, "1e400", 99999, false, 99999, 5, 0,
       innkeeper + "\nお客様，申し訳ありませんが\nそのような長居は困りますm(_ _)m"},
      {kSingle, "１２", 600, true, 0, 41, 84, "シングルルーム\n宿泊客は\n健やかに眠っている・・・"},
      {kSuite, "2", 200, true, 0, 15, 14, "スイートルーム\n宿泊客は\n気持ちよく眠っている・・・"},
      {kVip, "2", 299, false, 299, 5, 0, innkeeper + "\n" + ResText(3020)},
      {kCot, "abc", 100, false, 100, 5, 0, innkeeper + "\n" + ResText(60600)},
      {kCot, "-1", 100, false, 100, 5, 0, innkeeper + "\n" + ResText(60600)},
      {kCot, "0.4", 100, false, 100, 5, 0, innkeeper + "\n" + ResText(60600)},
      {kCot, "nan", 100, false, 100, 5, 0, innkeeper + "\n" + ResText(60600)},
      {kCot, "", 100, false, 100, 5, 0, "簡易寝台\n" + ResText(3021)},  // Esc: nothing said
      {kKennel, nullptr, 0, true, 0, 5, 1, "いぬごや\n宿泊客は\n寝苦しそうに眠っている・・・"},
  };
  for (const Case& c : cases) {
    CharaRecord& guest = Guest();
    guest.Gold = c.gold;
    // A null answer feeds no text at all; the kennel row stays without being asked for weeks.
    if (c.typed != nullptr) ui.texts = {c.typed};
    EXPECT_EQ(town::StayAtInn(ui, guest, c.room), c.stays) << c.room << " " << c.typed;
    EXPECT_EQ(guest.Gold, c.goldAfter) << c.typed;
    EXPECT_EQ(guest.HP, c.hpAfter) << c.typed;
    EXPECT_EQ(guest.BirthdayDays, c.daysAfter) << c.typed;
    EXPECT_EQ(ui.LastMessage(), c.lastMessage) << c.typed;
  }
}

// 32000 days plus 3000 cot weeks (21000 days) overflows int16_t, so the result must stop at 32767
// instead of going negative.
TEST_F(InnTest, DaysAndAgeFromADamagedSaveStopAtTheLimitInsteadOfWrapping) {
  CharaRecord& guest = Guest();
  guest.Gold = 1e9F;
  guest.BirthdayDays = 32000;
  guest.Age = 32767;
  ui.texts = {"3000"};
  ASSERT_TRUE(town::StayAtInn(ui, guest, kCot));
  EXPECT_EQ(guest.BirthdayDays, 32767);
  // AfterStay's first roll is the old-age die; a 2 never kills, whatever the age.
  game.Random.FeedRolls({2});  // not the last night
  ASSERT_TRUE(town::AfterStay(game, ui, guest));
  // Age 32767 is not counted past its limit, and the days left over from the birthday stay
  // non-negative.
  EXPECT_EQ(guest.Age, 32767);
  EXPECT_GE(guest.BirthdayDays, 0);
}

TEST_F(InnTest, ABirthdayCountsTheYearsAndKeepsTheRestOfTheDays) {
  struct Case {
    int days;
    bool ageless;  // skill 67
    int age;
    int daysAfter;
    bool told;
  };
  // Each full 365 days past the year is one birthday: 368 gives one year and 3 days left, 800
  // gives two years and 70 left, and exactly 365 gives none. Skill 67 still takes the years off
  // the days but leaves the age and says nothing.
  const Case cases[] = {
      {60 + 308, false, 21, 3, true},  // 60 days and 44 weeks on a cot
      {365, false, 20, 365, false},    // not yet past the year
      {800, false, 22, 70, true},
      {368, true, 20, 3, false},
  };
  for (const Case& c : cases) {
    CharaRecord& guest = Guest();
    guest.BirthdayDays = static_cast<int16_t>(c.days);
    guest.Skills[67] = c.ageless ? 1 : 0;
    ui.messages.clear();
    game.Random.FeedRolls({2});
    ASSERT_TRUE(town::AfterStay(game, ui, guest));
    EXPECT_EQ(guest.Age, c.age) << c.days;
    EXPECT_EQ(guest.BirthdayDays, c.daysAfter) << c.days;
    const bool told = !ui.messages.empty() && ui.messages[0].starts_with("ハッピーバースデー");
    EXPECT_EQ(told, c.told) << c.days;
  }
}

TEST_F(InnTest, OnlyAGuestPastEightyDiesOfOldAgeOnAThirdOfNights) {
  struct Case {
    int age;
    int roll;
    bool longLife;  // skill 68
    bool dies;
  };
  // Age 80 is safe; from 81 only a roll of 1 kills, and skill 68 keeps even that guest alive. A
  // death makes AfterStay return false.
  const Case cases[] = {
      {80, 1, false, false},
      {81, 1, false, true},
      {81, 2, false, false},
      {81, 1, true, false},
  };
  for (const Case& c : cases) {
    CharaRecord& guest = Guest();
    guest.Age = static_cast<int16_t>(c.age);
    guest.Skills[68] = c.longLife ? 1 : 0;
    ui.messages.clear();
    game.Random.FeedRolls({c.roll});
    EXPECT_EQ(town::AfterStay(game, ui, guest), !c.dies) << c.age << " " << c.roll;
    EXPECT_EQ(game.Roster(1)->Id, c.dies ? 0 : 1) << "the slot is blank after death";
    if (c.dies) {
      EXPECT_EQ(ui.LastMessage(), "宿泊客は\n静かに息を引き取った");
    }
  }
}

TEST_F(InnTest, ALevelIsGainedOnceAStayFindsEnoughExperience) {
  struct Case {
    std::vector<int32_t> hitDice;  // Dice(2, 18, 10) for a fighter of 生命力 10
    int maxHpAfter;
    int hpAfter;
    std::string hpText;
  };
  // The two hit dice plus 10 are the new maximum when it beats the old one: 10+8+10=28 over 15
  // raises it by 13 and heals those 13 (5 to 18). Otherwise the maximum rises by just 1 (15 to 16,
  // hit points 5 to 6).
  const Case cases[] = {
      {{10, 8}, 28, 18, "最大ＨＰが１３ポイントあがった"},  // 28 over 15: heals the gain
      {{1, 1}, 16, 6, "最大ＨＰが１ポイントあがった"},      // 12 is no more than 15
  };
  for (const Case& c : cases) {
    CharaRecord& guest = Guest();
    guest.MaxHP = 15;
    guest.HP = 5;
    guest.Str = 12;
    guest.IQ = 8;
    guest.Exp = 5000;  // enough for level 2 and 3: one level a stay
    ui.messages.clear();
    game.Random.FeedRolls({2});
    game.Random.FeedRolls(c.hitDice);
    // One unit draw per attribute in order: a low draw lowers that attribute, a high one raises
    // it, and 0.5 leaves it alone.
    game.Random.FeedUnits({0.05, 0.8, 0.5, 0.5, 0.5, 0.5});  // 力 down, 知恵 up
    ASSERT_TRUE(town::AfterStay(game, ui, guest));
    EXPECT_EQ(guest.Level, 2);
    EXPECT_EQ(guest.MaxHP, c.maxHpAfter);
    EXPECT_EQ(guest.HP, c.hpAfter);
    ASSERT_GE(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0], "ＬＶＵＰ\n宿泊客はＬＶが上がった\n" + c.hpText);
    EXPECT_EQ(ui.messages[1], "力が１ポイント下がった\n知恵が１ポイント上がった");
    EXPECT_EQ(guest.Str, 11);
    EXPECT_EQ(guest.IQ, 9);
  }
  // Slot 1 is left at level 2 by the loop; with 1000 experience of the 2500 needed, the stay
  // reports 1500 to go instead of a level.
  game.Roster(1)->Exp = 1000;
  game.Random.FeedRolls({2});
  ui.messages.clear();
  ASSERT_TRUE(town::AfterStay(game, ui, *game.Roster(1)));
  EXPECT_EQ(game.Roster(1)->Level, 2) << "2500 is needed for level 3";
  EXPECT_EQ(ui.LastMessage(), "次のＬＶまであと" + FullWidthNumber(1500) + "ポイントです");
}

TEST_F(InnTest, AStayMendsHitPointsAboveTheMaximumAndRestoresSpellPoints) {
  CharaRecord& guest = Guest();
  // Hit points above the maximum are brought down to it by the stay.
  guest.HP = 150;
  guest.SpellMax[SpellPointIndex(town::kClericSchool, 3)] = 4;
  guest.SpellMax[SpellPointIndex(town::kAlchemistSchool, 9)] = 2;
  game.Random.FeedRolls({2});
  ui.messages.clear();
  ASSERT_TRUE(town::AfterStay(game, ui, guest));
  EXPECT_EQ(guest.HP, 100);
  EXPECT_EQ(guest.SpellLeft, guest.SpellMax);
}

// Level ups of the spell-casting classes: which school, up to which level.
TEST_F(InnTest, EachClassStudiesItsSchoolUpToItsLevelLimit) {
  struct Case {
    int32_t cls;
    int level;  // the level just reached
    int school;
    int topLevel;  // 0: nothing studied
  };
  // Every level studied teaches three spells, hence the 3 * topLevel count. The sage row shows
  // level 6 reaching only wizard level 2, level 8 reaches cleric level 3, and a wizard at level 30
  // stops at 9.
  const Case cases[] = {
      {kClassWizard, 3, town::kWizardSchool, 2},     {kClassCleric, 5, town::kClericSchool, 3},
      {kClassValkyrie, 2, town::kClericSchool, 0},   {kClassValkyrie, 6, town::kClericSchool, 2},
      {kClassSage, 6, town::kWizardSchool, 2},  // 6 mod 4 = 2
      {kClassSage, 8, town::kClericSchool, 3},       {kClassSamurai, 9, town::kWizardSchool, 3},
      {kClassSpellblade, 3, town::kWizardSchool, 1}, {kClassLord, 6, town::kClericSchool, 2},
      {kClassGroup64, 6, town::kWizardSchool, 2},  // the alchemist part learns nothing
      {kClassGroup4096, 3, town::kClericSchool, 1},  {kClassFighter, 9, town::kWizardSchool, 0},
      {kClassWizard, 30, town::kWizardSchool, 9},
  };
  for (const Case& c : cases) {
    // A fresh game each case, so spells and unused dice from an earlier case cannot carry over.
    game = Game{1};
    CharaRecord& chara = Make(1, "学徒");
    chara.Class = c.cls;
    chara.Level = c.level;
    chara.IQ = 18;
    chara.Piety = 18;
    // Enough rolls of 10 that no study die fails, whatever the count a class draws.
    for (int i = 0; i < 200; ++i) game.Random.FeedRolls({10});  // every die passes
    const int learned = town::StudySpells(game, chara);
    EXPECT_EQ(learned, 3 * c.topLevel) << c.cls << " level " << c.level;
    for (int school : {town::kWizardSchool, town::kClericSchool, town::kAlchemistSchool}) {
      for (int level = 1; level <= town::kSpellLevels; ++level) {
        const bool studied = school == c.school && level <= c.topLevel;
        EXPECT_EQ(town::KnownSpells(chara, school, level), studied ? 3 : 0)
            << c.cls << " school " << school << " level " << level;
      }
    }
  }
}

TEST_F(InnTest, ASpellPassesOnlyOnItsSchoolsDieAndPointsStopAtNine) {
  CharaRecord& chara = Make(1, "魔導士");
  chara.IQ = 18;
  chara.Piety = 18;
  chara.SpellMax[SpellPointIndex(town::kWizardSchool, 1)] = 9;
  chara.SpellKnown[SpellKnownIndex(town::kWizardSchool, 1, 1)] = town::kSpellKnown;
  // Spell 1: known already; spell 2: its 知恵 die of 1 does not beat level 1
  // though the 信仰心 die would; spell 3 passes.
  game.Random.FeedRolls({5, 1, 1, 9, 2, 1});
  // The rolls are used in pairs, one per spell: the known spell still takes its pair (5, 1), and
  // the wizard school goes by the first die of each pair (1 fails, 2 passes). Spell points already
  // at 9 stay 9 although a spell was learned.
  EXPECT_EQ(town::LearnSpells(game, chara, town::kWizardSchool, 1), 1);
  EXPECT_EQ(chara.SpellKnown[SpellKnownIndex(town::kWizardSchool, 1, 2)], 0);
  EXPECT_EQ(chara.SpellKnown[SpellKnownIndex(town::kWizardSchool, 1, 3)], town::kSpellKnown);
  EXPECT_EQ(chara.SpellMax[SpellPointIndex(town::kWizardSchool, 1)], 9);
}

TEST_F(InnTest, ANinjaWearingNothingGainsArmourByLevel) {
  struct Case {
    int level;
    bool wearing;
    int baseAC;
  };
  // Unarmoured, base AC 10 falls to 7 at level 3 and to -2 at level 30, and stops at -255 however
  // high the level. Worn armour leaves it at 10.
  const Case cases[] = {{30, false, -2}, {3, false, 7}, {30, true, 10}, {999, false, -255}};
  for (const Case& c : cases) {
    CharaRecord& ninja = Make(1, "忍び");
    ninja.Class = kClassNinja;
    ninja.Level = c.level;
    ninja.BaseAC = 10;
    if (c.wearing) {
      // Item 5 is made an armour and worn in slot 1, so the ninja counts as wearing armour.
      game.Item.Find(5)->SetI16(item_field::kKind.at, kKindArmour);
      ninja.Items[1] = 5;
      ninja.ItemFlags[1] = kEquipArmour;
    }
    // A ninja studies no spells, yet StudySpells still sets the armour class.
    EXPECT_EQ(town::StudySpells(game, ninja), 0);
    EXPECT_EQ(ninja.BaseAC, c.baseAC) << c.level;
    if (!c.wearing) {
      EXPECT_EQ(ninja.AC, c.baseAC) << "the armour class follows its base";
    }
  }
}

TEST_F(InnTest, AGuestIsPickedFromTheCastleTownAndTheStayIsSaved) {
  CharaRecord& guest = Guest();
  guest.Gold = 100;
  Make(2, "死人").Status = kDead;
  FormParty({1, 2});
  town.Choose(Place::kCastle, kCastleInn);
  EXPECT_EQ(town.place(), Place::kInn);
  ASSERT_TRUE(town.PickingMember());
  EXPECT_EQ(town.PickPrompt(), ResText(500));

  // A dead member is refused with a message and the party list comes back.
  town.MemberPicked(2);
  EXPECT_EQ(ui.LastMessage(), "その人は泊まれませんよ");
  EXPECT_TRUE(town.PickingMember()) << "the party list is asked again";

  town.MemberPicked(1);
  ASSERT_FALSE(town.PickingMember());
  EXPECT_EQ(town.MenuLines(Place::kInn).size(), 6u);
  EXPECT_EQ(town.Service(Place::kInn)->Prompt(),
            "いらっしゃいませ\n宿泊客　さん\nどの部屋に泊まりますか？");
  // Ten cot weeks: 100 gold goes to 0 and 5 hit points go to 15, at 10 gold and 1 HP a week.
  ui.texts = {"１０"};
  game.Random.FeedRolls({2});
  town.Choose(Place::kInn, kCot);
  EXPECT_EQ(guest.Gold, 0);
  EXPECT_EQ(guest.HP, 15);
  EXPECT_EQ(Saved().Roster(1)->HP, 15) << "the stay is saved";
  EXPECT_TRUE(town.PickingMember()) << "no level gained: the next guest is asked for";

  // Cancelling the party list leaves the inn for the castle town.
  town.MemberPicked(-1);
  EXPECT_EQ(town.place(), Place::kCastle);
}

TEST_F(InnTest, AGuestWhoGainedALevelKeepsTheRoomList) {
  CharaRecord& guest = Guest();
  // 1000 experience is enough for level 2; the feed gives the old-age die 2, then the two hit
  // dice.
  guest.Exp = 1000;
  FormParty({1});
  town.Choose(Place::kCastle, kCastleInn);
  town.MemberPicked(1);
  game.Random.FeedRolls({2, 1, 1});  // no last night; two hit dice
  town.Choose(Place::kInn, kKennel);
  EXPECT_EQ(guest.Level, 2);
  EXPECT_FALSE(town.PickingMember());
  EXPECT_EQ(town.inn().Guest(), 1);
  EXPECT_EQ(Saved().Roster(1)->Level, 2);
  town.Key(Place::kInn, kKeyEscape);
  EXPECT_TRUE(town.PickingMember()) << "Esc in the room list asks for the next guest";
}

TEST_F(InnTest, TheLastMemberDyingOfOldAgeClosesTheInn) {
  CharaRecord& guest = Guest();
  guest.Age = 90;
  FormParty({1});
  town.Choose(Place::kCastle, kCastleInn);
  town.MemberPicked(1);
  // A roll of 1 at age 90 kills the only member, leaving no party, so the town returns to the
  // castle and the saved slot is blank.
  game.Random.FeedRolls({1});
  town.Choose(Place::kInn, kKennel);
  EXPECT_EQ(game.PartyCount, 0);
  EXPECT_EQ(town.place(), Place::kCastle);
  EXPECT_EQ(Saved().Roster(1)->Id, 0);
}

}  // namespace
}  // namespace qz
