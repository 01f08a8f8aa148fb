// Making characters at the training grounds: the wizard step by step, the
// bonus roll and its allocation, the class list, and the record written.
#include "town/creation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "core/key_codes.h"
#include "core/status.h"
#include "town_fixture.h"

namespace qz {
namespace {

using testing::TownTest;
using town::Attributes;
using town::TrainingGrounds;
using Step = TrainingGrounds::Step;

// Menu line for making a character.
constexpr int kMenuCreate = 0;

// Rolls of 6d10 that add up to r.
std::vector<int32_t> SixDiceOf(int r) {
  // Every die starts at 1 and takes up to 9 more until the rest runs out, so r must lie between 6
  // and 60. For example, 30 gives 10, 10, 4, 1, 1, 1.
  std::vector<int32_t> rolls(6, 1);
  int rest = r - 6;
  for (int32_t& roll : rolls) {
    const int add = std::min(rest, 9);
    roll += add;
    rest -= add;
  }
  return rolls;
}

class CreationTest : public TownTest {
 protected:
  TrainingGrounds& training() { return town.Training(); }

  // Runs the wizard up to the allocation: name, race, alignment (skipped
  // when the race decides it, pass -1), sex; the bonus roll is fed.
  void StartWizard(const std::string& name, int16_t race, int16_t alignment, int16_t sex,
                   int roll) {
    // The bonus roll happens inside the wizard, so its dice are fed before it starts.
    for (int32_t r : SixDiceOf(roll)) game.Random.FeedRolls({r});
    ui.texts.push_back(name);
    town.Choose(Place::kTraining, kMenuCreate);
    ASSERT_EQ(training().step(), Step::kRace);
    ChooseData(race);
    if (alignment >= 0) {
      ASSERT_EQ(training().step(), Step::kAlignment);
      ChooseData(alignment);
    }
    ASSERT_EQ(training().step(), Step::kSex);
    ChooseData(sex);
    ASSERT_EQ(training().step(), Step::kAllocation);
  }

  // Chooses the creation line whose item data is that code.
  void ChooseData(int32_t code) {
    // Each creation line pairs its text with the data code of its item.
    const auto lines = training().CreationLines();
    for (size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].second == code) {
        training().ChooseCreation(static_cast<int>(i));
        return;
      }
    }
    ADD_FAILURE() << "no creation line for " << code << " under " << training().CreationPrompt();
  }

  void Press(int line, int key, int times = 1) {
    for (int i = 0; i < times; ++i) training().AttributeKey(line, key);
  }

  // Spends every point, line after line, as far as each maximum allows.
  void SpendAll() {
    // 30 presses are more than any line has room for; presses at a maximum change nothing, and the
    // loop stops once no point is left.
    for (int line = 0; line < 6 && training().Bonus() > 0; ++line) {
      Press(line, kKeyRight, 30);
    }
    ASSERT_EQ(training().Bonus(), 0);
  }

  // From the allocation to the roster: Enter, the first class, "はい".
  void Finish() {
    Press(0, kKeyReturn);
    EXPECT_EQ(training().step(), Step::kClass);
    training().ChooseClass(0);
    EXPECT_EQ(training().step(), Step::kConfirm);
    EXPECT_EQ(training().CreationPrompt(), "このキャラクターを使いますか？");
    training().ChooseCreation(0);
    EXPECT_EQ(training().step(), Step::kMenu);
  }
};

// 6 to 19 give 5, and the next bands give 6 to 10 up to 42. 43 jumps to 15, and the bonus then
// rises by one every two points up to 51, which gives 19. From 52 it rises one per point, reaching
// 28 at 60.
TEST(BonusFromRoll, MapsEveryBandOfTheRoll) {
  struct Case {
    int32_t roll;
    int16_t bonus;
  };
  const Case cases[] = {{6, 5},   {19, 5},  {20, 6},  {25, 6},  {26, 7},  {29, 7},
                        {30, 8},  {34, 8},  {35, 9},  {38, 9},  {39, 10}, {42, 10},
                        {43, 15}, {44, 15}, {45, 16}, {46, 16}, {47, 17}, {48, 17},
                        {49, 18}, {50, 18}, {51, 19}, {52, 20}, {60, 28}};
  for (const Case& c : cases) EXPECT_EQ(town::BonusFromRoll(c.roll), c.bonus) << "roll " << c.roll;
}

TEST_F(CreationTest, TheHighBonusFlagStartsAtTwentyPoints) {
  struct Case {
    int roll;
    int16_t bonus;
    int32_t flags;
  };
  // Roll 51 gives 19 points and no flag; 52 gives 20 and flag 1.
  for (const Case& c : {Case{51, 19, 0}, Case{52, 20, 1}}) {
    const std::string name = "R" + std::to_string(c.roll);
    StartWizard(name, kRaceHuman, kLawful, kMale, c.roll);
    EXPECT_EQ(training().Bonus(), c.bonus) << name;
    SpendAll();
    Finish();
    const int slot = town::SlotNamed(game, name);
    ASSERT_NE(slot, 0) << name;
    EXPECT_EQ(game.Roster(slot)->Flags, c.flags) << name;
  }
}

TEST_F(CreationTest, TheNewRecordIsWrittenIntoTheFirstFreeSlotAndSaved) {
  // Slots 1 and 3 are taken, so slot 2 is the first free one.
  Make(1, "先客");
  Make(3, "三番");
  StartWizard("戦士タロウ", kRaceHuman, kLawful, kMale, 30);  // 8 points
  Press(0, kKeyRight, 8);                                     // 力 9 -> 17
  Press(0, kKeyReturn);
  ASSERT_EQ(training().step(), Step::kClass);
  ASSERT_EQ(training().ClassLines().front(), "戦士");
  training().ChooseClass(0);
  // Age 1d5 + 12, gold 10d10 + 100, hit points 1d18 + 生命力 9.
  game.Random.FeedRolls({3, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 7});
  training().ChooseCreation(0);

  const CharaRecord& c = *game.Roster(2);
  EXPECT_EQ(c.Id, 2);
  EXPECT_EQ(c.Name, "戦士タロウ");
  EXPECT_EQ(c.Level, 1);
  EXPECT_EQ(c.Race, kRaceHuman);
  EXPECT_EQ(c.Class, kClassFighter);
  EXPECT_EQ(c.Sex, kMale);
  EXPECT_EQ(c.Alignment, kLawful);
  EXPECT_EQ(c.Age, 15);
  EXPECT_EQ(c.Gold, 150.0F);
  EXPECT_EQ(c.MaxHP, 16);  // 7 + 生命力 9
  EXPECT_EQ(c.HP, c.MaxHP);
  EXPECT_EQ((Attributes{c.Str, c.IQ, c.Piety, c.Vitality, c.Agility, c.Luck}),
            (Attributes{17, 8, 6, 9, 9, 7}));
  EXPECT_EQ(c.BaseAC, 10);
  EXPECT_EQ(c.AC, 10);
  EXPECT_EQ(c.Flags, 0);
  EXPECT_EQ(c.Status, 0);
  EXPECT_EQ(c.LocLevel, 0);
  // Saved() shows the record was written out, not only placed in the roster.
  EXPECT_EQ(Saved().Chara.Get(2).Name, "戦士タロウ");
}

TEST_F(CreationTest, AllocationStaysBetweenTheFloorAndTheRacialMaximum) {
  struct Case {
    int16_t sex;
    int16_t floor;
    int16_t most;
  };
  // For human agility a woman starts at 10 with a maximum of 20, and a man at 9 with 19.
  for (const Case& c : {Case{kFemale, 10, 20}, Case{kMale, 9, 19}}) {
    const std::string name = c.sex == kFemale ? "女" : "男";
    StartWizard(name, kRaceHuman, kNeutral, c.sex, 60);  // 28 points
    constexpr int kAgility = 4;
    EXPECT_EQ(training().Values()[kAgility], c.floor) << name;
    Press(kAgility, kKeyLeft, 3);
    EXPECT_EQ(training().Values()[kAgility], c.floor) << name << ": below the floor";
    // Presses below the floor give back no points.
    EXPECT_EQ(training().Bonus(), 28) << name;
    Press(kAgility, kKeyRight, 15);
    EXPECT_EQ(training().Values()[kAgility], c.most) << name << ": above the maximum";
    // 15 presses were capped at the maximum, so only the difference, 10 points, was spent.
    EXPECT_EQ(training().Bonus(), 28 - (c.most - c.floor)) << name;
    Press(kAgility, kKeyLeft);
    EXPECT_EQ(training().Bonus(), 29 - (c.most - c.floor)) << name;
    // Reset clears the wizard so the next case starts again from the name.
    training().Reset();
  }
}

TEST_F(CreationTest, PointsLeftKeepTheFocusOnTheAttributes) {
  // An elf woman with roll 6 has 5 points.
  StartWizard("まだ", kRaceElf, kNeutral, kFemale, 6);  // 5 points
  Press(1, kKeyRight, 2);                               // 知恵 12: 魔導士
  ASSERT_FALSE(training().Classes().empty());
  // Return is ignored while points remain, and a class choice is ignored too.
  Press(1, kKeyReturn);
  EXPECT_EQ(training().step(), Step::kAllocation);
  EXPECT_FALSE(training().FocusClasses());
  training().ChooseClass(0);
  EXPECT_EQ(training().step(), Step::kAllocation) << "a class was taken with points left";

  // The last right press on a maximum, or with no point left, changes nothing.
  Press(1, kKeyRight, 3);
  EXPECT_EQ(training().Bonus(), 0);
  Press(2, kKeyRight);
  // Piety stays at its start of 10 because no point was left to spend.
  EXPECT_EQ(training().Values()[2], 10) << "a point that is not there was spent";
  EXPECT_TRUE(training().FocusClasses());
}

TEST_F(CreationTest, TheClassListFollowsEveryChangeOfAValue) {
  StartWizard("見習い", kRaceHuman, kNeutral, kMale, 6);  // 5 points
  // No class qualifies with every value at its floor.
  EXPECT_TRUE(training().Classes().empty());
  Press(0, kKeyRight, 3);  // 力 12
  // 力 12 opens 戦士.
  EXPECT_EQ(training().Classes(), (std::vector<int32_t>{kClassFighter}));
  Press(4, kKeyRight, 2);  // 素早さ 11
  EXPECT_EQ(training().Classes(), (std::vector<int32_t>{kClassFighter}));
  Press(0, kKeyLeft);   // 力 11
  Press(4, kKeyRight);  // 素早さ 12
  // 力 11 closes 戦士 again, and 素早さ 12 opens 盗賊.
  EXPECT_EQ(training().Classes(), (std::vector<int32_t>{kClassThief}));
  EXPECT_EQ(training().ClassLines(), (std::vector<std::string>{"盗賊"}));
}

TEST_F(CreationTest, DemonsAndAngelsAreNeverAskedTheirAlignment) {
  // -1 tells StartWizard that no alignment step comes; the race sets it.
  StartWizard("悪魔くん", kRaceDemon, -1, kMale, 20);
  EXPECT_EQ(training().Work().alignment, kChaotic);
  training().Reset();
  StartWizard("天使ちゃん", kRaceAngel, -1, kFemale, 20);
  EXPECT_EQ(training().Work().alignment, kLawful);
}

TEST(QualifyingClasses, AlignmentAndSexOpenAndCloseClasses) {
  const Attributes strong{18, 18, 18, 18, 18, 18};
  struct Case {
    int16_t alignment;
    int16_t sex;
    std::vector<int32_t> classes;
  };
  // With every attribute at 18 only alignment and sex decide. In these cases 盗賊 needs a non-lawful
  // alignment, the lord appears only for lawful men, 戦乙女 only for the neutral woman, and the
  // spellblade only for the chaotic man.
  const Case cases[] = {
      {kLawful,
       kMale,
       {kClassFighter, kClassWizard, kClassCleric, kClassAlchemist, kClassSage, kClassSamurai,
        kClassLord, kClassBard, kClassMonk}},
      {kNeutral,
       kFemale,
       {kClassFighter, kClassWizard, kClassThief, kClassAlchemist, kClassValkyrie, kClassSamurai,
        kClassBard, kClassOnmyoji}},
      {kNeutral,
       kMale,
       {kClassFighter, kClassWizard, kClassThief, kClassAlchemist, kClassSamurai, kClassBard,
        kClassOnmyoji}},
      {kChaotic,
       kFemale,
       {kClassFighter, kClassWizard, kClassCleric, kClassThief, kClassAlchemist, kClassSage,
        kClassNinja, kClassOnmyoji, kClassMonk}},
      {kChaotic,
       kMale,
       {kClassFighter, kClassWizard, kClassCleric, kClassThief, kClassAlchemist, kClassSage,
        kClassNinja, kClassOnmyoji, kClassMonk, kClassSpellblade}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(town::QualifyingClasses(strong, c.alignment, c.sex), c.classes)
        << "alignment " << c.alignment << ", sex " << c.sex;
  }
  // Each requirement is a floor: one point less and the class is gone.
  EXPECT_EQ(town::QualifyingClasses({11, 11, 11, 11, 11, 11}, kNeutral, kMale),
            std::vector<int32_t>{});
  // 力, 素早さ and 運 at 11 leave only the classes that need none of them.
  EXPECT_EQ(town::QualifyingClasses({11, 18, 18, 18, 11, 11}, kNeutral, kFemale),
            (std::vector<int32_t>{kClassWizard, kClassAlchemist}));
}

TEST_F(CreationTest, TheFiftiethSlotIsTheLastOneCreationFills) {
  // Slots 1 to 49 are filled, so slot 50 is the one left.
  for (int slot = 1; slot <= 49; ++slot) Make(slot, "人" + std::to_string(slot));
  StartWizard("五十人目", kRaceGnome, kLawful, kMale, 30);
  SpendAll();
  Finish();
  EXPECT_EQ(game.Roster(50)->Name, "五十人目");

  ui.messages.clear();
  // With slot 50 taken the menu refuses at once and asks for nothing.
  town.Choose(Place::kTraining, kMenuCreate);
  EXPECT_EQ(ui.messages, (std::vector<std::string>{"これ以上作れませんよ"}));
  EXPECT_EQ(training().step(), Step::kMenu);
}

TEST_F(CreationTest, NamesThatCannotBeUsedMakeNobody) {
  Make(1, "先客");
  struct Case {
    std::string name;
    size_t shown;         // messages, the name's prompt included
    std::string message;  // the last of them; "" for the name check's own
  };
  // Each of these names leaves the roster at the one character made before.
  const Case cases[] = {
      {"", 1, "名前\n名前を入力してください"},  // refused without a word
      {"先客", 1, ""},                          // shows that character's status instead
      {"笑顔😀", 2, ""},                         // code page 932 has no such character
      {std::string(51, 'A'), 2, "名前が長すぎます。５０文字までにして下さい。"},
  };
  for (const Case& c : cases) {
    ui.messages.clear();
    ui.texts.push_back(c.name);
    town.Choose(Place::kTraining, kMenuCreate);
    EXPECT_EQ(training().step(), Step::kMenu) << c.name;
    EXPECT_EQ(town::OccupiedSlots(game), 1) << c.name;
    ASSERT_EQ(ui.messages.size(), c.shown) << c.name;
    if (!c.message.empty()) {
      EXPECT_EQ(ui.LastMessage(), c.message) << c.name;
    }
  }
  using StatusOpened = std::pair<int16_t, town::StatusMode>;
  // Only the taken name opened a status window, for slot 1.
  EXPECT_EQ(host.statusWindows, (std::vector<StatusOpened>{{1, town::StatusMode::kTraining}}));
}

TEST_F(CreationTest, NoDiscardsEverything) {
  StartWizard("迷い人", kRaceHobbit, kChaotic, kFemale, 30);
  SpendAll();
  Press(0, kKeyReturn);
  training().ChooseClass(0);
  training().ChooseCreation(1);  // いいえ
  EXPECT_EQ(training().step(), Step::kMenu);
  EXPECT_EQ(town::OccupiedSlots(game), 0);
}

TEST(HitPointRoll, VitalityAboveThirteenAddsOnlyTheExcess) {
  struct Case {
    int32_t vitality;
    int32_t hp;  // with a roll of 4
  };
  // With a roll of 4, vitality up to 13 is added whole (10 gives 14, 13 gives 17), while above 13
  // only the excess is added (14 gives 5, 18 gives 9).
  for (const Case& c : {Case{10, 14}, Case{13, 17}, Case{14, 5}, Case{18, 9}}) {
    Game game{1};
    game.Random.FeedRolls({4});
    EXPECT_EQ(town::HitPointRoll(game, 1, kClassWizard, c.vitality), c.hp) << c.vitality;
  }
}

TEST(HitPointRoll, EachClassRollsItsOwnDie) {
  struct Case {
    int32_t cls;
    int32_t die;
  };
  // Class 0 has no die of its own and rolls 13.
  const Case cases[] = {{kClassFighter, 18},
                        {kClassWizard, 5},
                        {kClassCleric, 15},
                        {kClassSpellblade, 9},
                        {kClassGroup64, 11},
                        {kClassGroup4096, 11},
                        {0, 13}};
  // 400 rolls from seed 7 are expected to reach each die's top value, so the highest seen is the
  // die size.
  for (const Case& c : cases) {
    Game game{7};
    int32_t highest = 0;
    for (int i = 0; i < 400; ++i)
      highest = std::max(highest, town::HitPointRoll(game, 1, c.cls, 0));
    EXPECT_EQ(highest, c.die) << "class " << c.cls;
  }
}

TEST(StartingSpells, TheSchoolsFirstLevelAndItsPoints) {
  struct Case {
    int32_t cls;
    int16_t iq;
    std::vector<int32_t> rolls;  // the learning passes, then the points die
    std::vector<size_t> known;
    size_t points;
    int16_t expected;
  };
  // The indexes are the entries marked known (-1) and the point slot of the school's first level.
  const Case cases[] = {
      // 知恵 12: min(4, 1d3 + learned); a pass that learns nothing is repeated.
      {kClassWizard, 12, {5, 1, 2, 6, 2, 9, 1}, {33, 93}, 3, 3},
      {kClassWizard, 12, {10, 10, 10, 3}, {33, 63, 93}, 3, 4},
      {kClassSage, 15, {6, 1, 1, 1}, {33}, 3, 2},
      {kClassCleric, 8, {1, 1, 7, 2}, {94}, 4, 3},
  };
  for (const Case& c : cases) {
    Game game{1};
    town::NewCharacter made;
    made.name = "呪文";
    made.race = kRaceHuman;
    made.cls = c.cls;
    made.attributes = {10, c.iq, 12, 10, 10, 10};
    // The rolls for creation come first; the learning passes and the point die follow.
    game.Random.FeedRolls({1});                             // age
    game.Random.FeedRolls({1, 1, 1, 1, 1, 1, 1, 1, 1, 1});  // gold
    game.Random.FeedRolls({1});                             // hit points
    for (int32_t r : c.rolls) game.Random.FeedRolls({r});
    // 7777 is read back at the end: if it comes out next, creation used exactly the rolls fed.
    game.Random.FeedRolls({7777});
    const int slot = town::CreateCharacter(game, made);
    const CharaRecord& chara = *game.Roster(slot);
    std::vector<size_t> known;
    for (size_t i = 0; i < chara.SpellKnown.size(); ++i) {
      if (chara.SpellKnown[i] == -1) known.push_back(i);
    }
    EXPECT_EQ(known, c.known) << "class " << c.cls;
    EXPECT_EQ(chara.SpellMax[c.points], c.expected) << "class " << c.cls;
    EXPECT_EQ(chara.SpellLeft[c.points], c.expected) << "class " << c.cls;
    EXPECT_EQ(game.Random.Roll(6), 7777) << "class " << c.cls << ": rolls not used exactly";
  }
}

TEST(StartingSpells, OtherClassesStartWithout) {
  Game game{3};
  town::NewCharacter made;
  made.name = "剣士";
  made.race = kRaceHuman;
  made.cls = kClassSamurai;
  made.attributes = {14, 12, 10, 14, 12, 10};
  // No rolls are fed, so the seed supplies them; a samurai still ends with every spell array at 0.
  const CharaRecord& chara = *game.Roster(town::CreateCharacter(game, made));
  EXPECT_TRUE(std::all_of(chara.SpellKnown.begin(), chara.SpellKnown.end(),
                          [](int16_t v) { return v == 0; }));
  EXPECT_TRUE(
      std::all_of(chara.SpellMax.begin(), chara.SpellMax.end(), [](int16_t v) { return v == 0; }));
}

TEST(ResetDerivedStats, RaceAndClassGiveArmourAndResistances) {
  struct Case {
    int16_t race;
    int32_t cls;
    int32_t baseAC;
    std::map<int, int16_t> resists;    // every other resistance is 0
    std::map<int, float> multipliers;  // every other multiplier is 1
    int16_t bareHanded;
  };
  const Case cases[] = {
      {kRaceHuman, kClassFighter, 10, {}, {}, 0},
      {kRaceElf, kClassFighter, 12, {{2, 3}}, {}, 0},
      {kRaceDwarf, kClassFighter, 10, {{2, 1}}, {}, 0},
      {kRaceGnome, kClassFighter, 10, {{2, 1}}, {}, 0},
      {kRaceDragon, kClassFighter, 10, {{2, 1}}, {}, 0},
      {kRaceHobbit, kClassFighter, 9, {}, {}, 0},
      {kRaceFairy, kClassFighter, 6, {{2, 5}}, {}, 0},
      {kRaceDemon, kClassFighter, 10, {{13, 100}}, {}, 0},
      {kRaceAngel, kClassFighter, 9, {{2, 100}, {12, 100}}, {}, 0},
      {kRaceSilva, kClassFighter, 10, {}, {{8, 0.5F}}, 0},
      {kRaceArtificial, kClassFighter, 10, {{15, 100}, {17, 100}, {18, 100}}, {}, 0},
      {kRaceHuman, kClassSamurai, 10, {{17, 100}}, {}, 0},
      {kRaceHuman, kClassNinja, 10, {}, {}, -1},
  };
  for (const Case& c : cases) {
    CharaRecord chara;
    chara.Race = c.race;
    chara.Class = c.cls;
    // Whatever was there before goes.
    chara.Regen = 3;
    chara.BareHanded = 4;
    chara.Resist.fill(50);
    chara.Multiplier.fill(2.0F);
    chara.IgnoreTypes = 9;
    chara.Reserved1062 = 9.0F;
    ResetDerivedStats(chara);
    const std::string what = "race " + std::to_string(c.race) + ", class " + std::to_string(c.cls);
    EXPECT_EQ(chara.BaseAC, c.baseAC) << what;
    EXPECT_EQ(chara.Regen, 0) << what;
    EXPECT_EQ(chara.BareHanded, c.bareHanded) << what;
    EXPECT_EQ(chara.IgnoreTypes, 0) << what;
    EXPECT_EQ(chara.Reserved1062, 0.0F) << what;
    // Element 0 is the one resistance the reset leaves as it was.
    EXPECT_EQ(chara.Resist[0], 50) << what << ": element 0 is carried through";
    // Resistances and multipliers 1 to 33 must match the table, with 0 and 1 as the defaults.
    for (int effect = 1; effect <= 33; ++effect) {
      const auto at = static_cast<size_t>(effect);
      const auto resist = c.resists.find(effect);
      const auto multiplier = c.multipliers.find(effect);
      EXPECT_EQ(chara.Resist[at], resist == c.resists.end() ? 0 : resist->second)
          << what << ", effect " << effect;
      EXPECT_EQ(chara.Multiplier[at], multiplier == c.multipliers.end() ? 1.0F : multiplier->second)
          << what << ", effect " << effect;
    }
  }
}

}  // namespace
}  // namespace qz
