// Bringing characters over from earlier scenarios' roster files: each file
// layout read from bytes written here, the fields kept and capped, the
// refusals, and files that are missing or cut short.
#include "town/reincarnation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/res_text.h"
#include "support/old_roster_file.h"
#include "town_fixture.h"

namespace qz {
namespace {

using testing::MakeOldRosterFile;
using testing::OldRecord;
using town::OldLayout;

// The refusal shown when a namesake is found before the first free roster slot.
const std::string kAlreadyThere = "すでに同じ名前のキャラクターがいるため\n転生できません";
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// A scripted Ui that also keeps the lines of every list it shows.
class ListingUi : public testing::ScriptedUi {
 public:
  // Every list shown, in order, from plain lists and pair lists alike.
  std::vector<std::vector<std::string>> lists;
  // The pair values of each list, with an empty entry for a plain list, so that values stays
  // index-aligned with lists.
  std::vector<std::vector<int>> values;

  int ChooseFromList(const std::vector<std::string>& lines) override {
    lists.push_back(lines);
    values.emplace_back();
    return ScriptedUi::ChooseFromList(lines);
  }
  int ChooseFromPairs(const std::vector<std::string>& names, const std::vector<int>& pairs,
                      const std::string& caption) override {
    lists.push_back(names);
    values.push_back(pairs);
    return ScriptedUi::ChooseFromPairs(names, pairs, caption);
  }
};

class ReincarnationTest : public testing::TownTest {
 protected:
  void PlaceFile(OldLayout layout, const std::vector<OldRecord>& records) {
    // Writes the built bytes under the file name of that layout, where ImportCharacter looks for
    // them.
    folder.Write(testing::FileNameOf(layout), MakeOldRosterFile(layout, records).bytes);
  }

  // Imports record `pick` of the layout's file, the player choosing it.
  void Import(OldLayout layout, int pick) {
    // The choice is queued before the import, which shows its list and reads the choice inside the
    // call. Pick is the old record number, which is the value of each pair offered; -1 cancels.
    listing.choices.push_back(pick);
    town::ImportCharacter(game, listing, testing::SourceOf(layout));
  }

  // Places a file holding just this record and imports it into an empty roster.
  const CharaRecord& ImportOne(OldLayout layout, const OldRecord& record) {
    // Slot 1 is returned, so the roster must be empty before the call for the import to land
    // there.
    PlaceFile(layout, {record});
    Import(layout, record.record);
    return *game.Roster(1);
  }

  // The save file exists only after an import that succeeded.
  bool Saves() const { return std::filesystem::exists(folder / kSaveFileName); }

  ListingUi listing;
};

struct LayoutCase {
  OldLayout layout;
  const char* what;
};
const LayoutCase kLayouts[] = {
    {OldLayout::kA, "A"}, {OldLayout::kB, "B"}, {OldLayout::kC, "C"},
    {OldLayout::kD, "D"}, {OldLayout::kE, "E"},
};

TEST_F(ReincarnationTest, EveryLayoutBringsTheKeptFieldsIntoALevelOneCharacter) {
  for (const LayoutCase& c : kLayouts) {
    SCOPED_TRACE(c.what);
    // The roster and the save file are cleared each round, so a layout cannot pass on an earlier
    // one's import.
    game.Chara.Clear();
    std::filesystem::remove(folder / kSaveFileName);
    listing.messages.clear();
    OldRecord old;
    old.record = 7;
    old.id = 7;
    old.name = "老剣士ガルド";
    old.race = kRaceDwarf;
    old.cls = kClassSamurai;
    old.sex = kFemale;
    old.alignment = kLawful;
    old.exp = 4321;
    old.kills = 88;
    old.attributes = {17, 12, 11, 16, 13, 9};
    // Slot 1 is taken, so the import must land in slot 2.
    Make(1, "先客");
    PlaceFile(c.layout, {old});

    Import(c.layout, 7);

    ASSERT_EQ(listing.lists.back(), std::vector<std::string>{"老剣士ガルド"});
    EXPECT_EQ(listing.values.back(), std::vector<int>{7});
    const CharaRecord& made = *game.Roster(2);
    EXPECT_EQ(made.Id, 2) << "the first free slot, whatever the old record number";
    EXPECT_EQ(made.Name, "老剣士ガルド");
    EXPECT_EQ(made.Level, 1);
    EXPECT_EQ(made.Race, kRaceDwarf);
    EXPECT_EQ(made.Class, kClassSamurai);
    EXPECT_EQ(made.Sex, kFemale);
    EXPECT_EQ(made.Alignment, kLawful);
    EXPECT_EQ(made.Exp, 4321.0f);
    EXPECT_EQ(made.Marks, 88.0f);
    EXPECT_EQ((std::array<int16_t, 6>{made.Str, made.IQ, made.Piety, made.Vitality, made.Agility,
                                      made.Luck}),
              old.attributes);
    EXPECT_GT(made.MaxHP, 0);
    EXPECT_EQ(made.HP, made.MaxHP);
    EXPECT_EQ(made.AC, made.BaseAC);
    EXPECT_EQ(made.Items[1], 0) << "items never come along";
    EXPECT_EQ(listing.LastMessage(), "老剣士ガルドは転生しました");
    EXPECT_EQ(Saved().Roster(2)->Name, "老剣士ガルド");
  }
}

TEST_F(ReincarnationTest, ExperienceIsCappedAndOddValuesBecomeNone) {
  struct Case {
    OldLayout layout;
    double exp;
    double kills;
    float wantExp;
    float wantKills;
  };
  // Experience is capped at 100000 and kills at 2147483647 stored as a float. Negative values, NaN
  // and minus infinity become 0, and plus infinity in experience becomes the cap.
  const Case cases[] = {
      {OldLayout::kA, 99999, 1, 99999, 1},
      {OldLayout::kA, 100000, 1, 100000, 1},
      {OldLayout::kB, 100001, 1, 100000, 1},
      {OldLayout::kC, 2147483647, 2147483647, 100000, 2147483647.0f},
      {OldLayout::kE, -5, -3, 0, 0},
      {OldLayout::kD, 99999, 1, 99999, 1},
      {OldLayout::kD, 1e30, 1e30, 100000, 2147483647.0f},
      {OldLayout::kD, kNaN, kNaN, 0, 0},
      {OldLayout::kD, kInfinity, -kInfinity, 100000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::FileNameOf(c.layout) + (" exp " + std::to_string(c.exp)));
    game.Chara.Clear();
    OldRecord old;
    old.exp = c.exp;
    old.kills = c.kills;
    const CharaRecord& made = ImportOne(c.layout, old);
    EXPECT_EQ(made.Exp, c.wantExp);
    EXPECT_EQ(made.Marks, c.wantKills);
  }
}

TEST_F(ReincarnationTest, AnArtificialHumanStaysOneOnlyWhereTheLayoutKnowsThem) {
  struct Case {
    OldLayout layout;
    int16_t race;
  };
  // Only layouts A and D keep the artificial race; every other layout turns it into human.
  const Case cases[] = {
      {OldLayout::kA, kRaceArtificial}, {OldLayout::kB, kRaceHuman}, {OldLayout::kC, kRaceHuman},
      {OldLayout::kD, kRaceArtificial}, {OldLayout::kE, kRaceHuman},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::FileNameOf(c.layout));
    game.Chara.Clear();
    OldRecord old;
    old.race = kRaceArtificial;
    EXPECT_EQ(ImportOne(c.layout, old).Race, c.race);
  }
}

TEST_F(ReincarnationTest, FlagsComeOnlyFromTheOldFlagOfLayoutsThatHaveOne) {
  struct Case {
    OldLayout layout;
    int32_t oldFlags;
    int32_t flags;
  };
  // B turns old bit 16 into 4 and C turns it into 8, ignoring every other bit (0xFF gives 4, 0xEF
  // gives 0). D keeps bit 16 as it is and drops bit 1, while A and E always give 0.
  const Case cases[] = {
      {OldLayout::kA, 0, 0},    {OldLayout::kB, 16, 4},  {OldLayout::kB, 8, 0},
      {OldLayout::kB, 0xFF, 4}, {OldLayout::kC, 16, 8},  {OldLayout::kC, 0xEF, 0},
      {OldLayout::kE, 16, 0},   {OldLayout::kD, 16, 16}, {OldLayout::kD, 17, 16},
      {OldLayout::kD, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::FileNameOf(c.layout) + (" flags " + std::to_string(c.oldFlags)));
    game.Chara.Clear();
    OldRecord old;
    old.oldFlags = c.oldFlags;
    EXPECT_EQ(ImportOne(c.layout, old).Flags, c.flags);
  }
}

TEST_F(ReincarnationTest, FirstSpellPointsFollowTheSchoolsAttribute) {
  // With the deciding attribute below 4 the points roll is always 1, so the
  // points are one more than the spells learned; the other attribute is high
  // and would roll up to 5. Several characters make a lucky 1 unlikely.
  struct Case {
    int32_t cls;
    int16_t iq;
    int16_t piety;
    size_t school;  // 0 wizard, 1 cleric
  };
  const Case cases[] = {
      {kClassWizard, 3, 18, 0},
      {kClassSage, 3, 18, 0},
      {kClassCleric, 18, 3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cls);
    game.Chara.Clear();
    std::vector<OldRecord> olds;
    // Eight characters of one class are placed in a single file and imported one by one into slots
    // 1 to 8.
    for (int n = 1; n <= 8; ++n) {
      OldRecord old;
      old.record = n;
      old.name = "術者" + std::to_string(n);
      old.cls = static_cast<int16_t>(c.cls);
      old.alignment = kLawful;
      old.attributes = {10, c.iq, c.piety, 10, 10, 10};
      olds.push_back(old);
    }
    PlaceFile(OldLayout::kC, olds);
    for (int n = 1; n <= 8; ++n) {
      Import(OldLayout::kC, n);
      const CharaRecord& made = *game.Roster(n);
      int learned = 0;
      // For school s, index s + 3 + 30 * slot is the known flag of spell slot 1 to 3 at level 1,
      // and s + 3 holds the level-1 points.
      for (size_t slot = 1; slot <= 3; ++slot)
        learned += made.SpellKnown[c.school + 3 + 30 * slot] != 0;
      EXPECT_GE(learned, 1);
      // The points are one more than the spells learned, capped at 4.
      EXPECT_EQ(made.SpellMax[c.school + 3], std::min(4, 1 + learned)) << made.Name;
      EXPECT_EQ(made.SpellLeft[c.school + 3], made.SpellMax[c.school + 3]);
    }
  }
}

TEST_F(ReincarnationTest, AttributesOutsideTheRacesRangeAreBroughtIntoIt) {
  OldRecord old;
  old.race = kRaceHuman;
  old.sex = kMale;
  // Each attribute is clamped to 1 through the race's maximum, and an in-range value such as 18
  // stays.
  old.attributes = {0, -40, 300, 18, 1, 32767};
  const CharaRecord& made = ImportOne(OldLayout::kA, old);
  EXPECT_EQ(made.Str, 1);
  EXPECT_EQ(made.IQ, 1);
  EXPECT_EQ(made.Piety, RaceMaximum(kRaceHuman, kAttributePiety, true, kMale));
  EXPECT_EQ(made.Vitality, 18);
  EXPECT_EQ(made.Agility, 1);
  EXPECT_EQ(made.Luck, RaceMaximum(kRaceHuman, kAttributeLuck, true, kMale));
}

TEST_F(ReincarnationTest, ARecordThisGameCannotHoldIsRefusedWithItsReason) {
  struct Case {
    const char* what;
    int16_t race;
    int16_t cls;
    int16_t sex;
    int16_t alignment;
    int reason;
  };
  // Each field out of range has its own reason text, shown after the default name ミナ. Nothing is
  // stored and nothing is saved, so the roster stays empty between cases.
  const Case cases[] = {
      {"race 3", 3, kClassFighter, kMale, kNeutral, 60702},
      {"no race", 0, kClassFighter, kMale, kNeutral, 60702},
      {"class 64", kRaceElf, 64, kMale, kNeutral, 60703},
      {"class -1", kRaceElf, -1, kMale, kNeutral, 60703},
      {"sex 4", kRaceElf, kClassThief, 4, kNeutral, 60704},
      {"alignment 3", kRaceElf, kClassThief, kFemale, 3, 60705},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OldRecord old;
    old.race = c.race;
    old.cls = c.cls;
    old.sex = c.sex;
    old.alignment = c.alignment;
    ImportOne(OldLayout::kB, old);
    EXPECT_EQ(listing.LastMessage(), "ミナ" + ResText(c.reason));
    EXPECT_EQ(game.Roster(1)->Id, 0);
    EXPECT_FALSE(Saves());
  }
}

TEST_F(ReincarnationTest, TheSameNameIsRefusedOnlyBeforeTheFirstFreeSlot) {
  // A default record is record 1, named ミナ.
  PlaceFile(OldLayout::kE, {OldRecord{}});
  Import(OldLayout::kE, 1);
  ASSERT_EQ(game.Roster(1)->Name, "ミナ");

  // The second import of the same name finds it in slot 1 before any free slot and is refused.
  Import(OldLayout::kE, 1);
  EXPECT_EQ(listing.LastMessage(), kAlreadyThere);
  EXPECT_EQ(game.Roster(2)->Id, 0);

  // A namesake behind a free slot is not looked for: the scan ends there.
  game.Chara.Clear();
  // Slot 1 is free and ミナ sits in slot 2, so the scan stops at slot 1 and the import goes ahead.
  Make(2, "ミナ");
  Import(OldLayout::kE, 1);
  EXPECT_EQ(game.Roster(1)->Name, "ミナ");
  EXPECT_EQ(listing.LastMessage(), "ミナは転生しました");
}

TEST_F(ReincarnationTest, AFullRosterEndsTheImportWithoutAWord) {
  for (int slot = 1; slot <= kMaxRoster; ++slot) Make(slot, "者" + std::to_string(slot));
  PlaceFile(OldLayout::kA, {OldRecord{}});
  Import(OldLayout::kA, 1);
  // With no free slot, only the pair prompt is recorded: no refusal and no save.
  EXPECT_EQ(listing.messages, std::vector<std::string>{"[pairs] 誰を転生させますか？"});
  EXPECT_FALSE(Saves());
}

TEST_F(ReincarnationTest, ACancelledChoiceChangesNothing) {
  PlaceFile(OldLayout::kD, {OldRecord{}});
  Import(OldLayout::kD, -1);
  EXPECT_EQ(game.Roster(1)->Id, 0);
  // The cancelled choice leaves only the prompt's own message.
  EXPECT_EQ(listing.messages.size(), 1u);
  EXPECT_FALSE(Saves());
}

TEST_F(ReincarnationTest, OnlyRecordsInUseWithAUsableNameAreOffered) {
  for (OldLayout layout : {OldLayout::kA, OldLayout::kC, OldLayout::kD}) {
    SCOPED_TRACE(testing::FileNameOf(layout));
    OldRecord good;
    good.record = 2;
    OldRecord unused;
    unused.record = 3;
    unused.id = 0;
    unused.name = "空き";
    OldRecord negative;
    negative.record = 4;
    negative.id = -4;
    negative.name = "負";
    OldRecord lonelyLead;  // a lead byte with nothing after it
    lonelyLead.record = 5;
    lonelyLead.rawName = "\x81";
    OldRecord zero;  // record 0 is never a character
    zero.record = 0;
    zero.name = "零";
    // Records 0, 3, 4 and 5, and in layout A record 6, must be left out, so only record 2 with the
    // default name is offered.
    std::vector<OldRecord> records{zero, good, unused, negative, lonelyLead};
    if (layout == OldLayout::kA) {
      // Only a stored string can hold more than the roster's 50 characters.
      OldRecord tooLong;
      tooLong.record = 6;
      tooLong.name = std::string(51, 'a');
      records.push_back(tooLong);
    }
    PlaceFile(layout, records);
    Import(layout, -1);
    EXPECT_EQ(listing.lists.back(), std::vector<std::string>{"ミナ"});
    EXPECT_EQ(listing.values.back(), std::vector<int>{2});
  }
}

TEST_F(ReincarnationTest, AMissingFileIsToldAndNeverMade) {
  // Source 2 has no file in the folder; the import tells so and must not create the file.
  town::ImportCharacter(game, listing, 2);
  EXPECT_EQ(listing.messages, std::vector<std::string>{ResText(60700)});
  EXPECT_FALSE(std::filesystem::exists(folder / "SMR1.DAT"));
}

TEST_F(ReincarnationTest, AFileWithNobodyInUseSaysSo) {
  PlaceFile(OldLayout::kC, {});
  // Source 4 reads the layout C file, which here holds no record in use.
  town::ImportCharacter(game, listing, 4);
  EXPECT_EQ(listing.messages, std::vector<std::string>{ResText(60700)});
}

TEST_F(ReincarnationTest, AFileCutShortOffersTheRecordsReadWhole) {
  struct Case {
    OldLayout layout;
    int cutInRecord;  // -1: inside the tables before the roster
    std::vector<std::string> offered;
  };
  // A cut 20 bytes into a record keeps only the records before it. Row 51 cuts one record length
  // past the last record start, keeping the roster whole. A cut at byte 10, or one before record 1
  // is whole, offers nothing, and the file name with reason 60701 is shown instead.
  const Case cases[] = {
      {OldLayout::kA, 3, {"一", "二"}},
      {OldLayout::kB, 2, {"一"}},
      {OldLayout::kC, 3, {"一", "二"}},
      {OldLayout::kD, 2, {"一"}},
      {OldLayout::kE, 51, {"一", "二"}},  // the roster whole, the tables after it gone
      {OldLayout::kA, 1, {}},
      {OldLayout::kD, -1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::FileNameOf(c.layout) + (" cut in " + std::to_string(c.cutInRecord)));
    listing.messages.clear();
    OldRecord one;
    one.name = "一";
    OldRecord two;
    two.record = 2;
    two.name = "二";
    testing::OldRosterFile file = MakeOldRosterFile(c.layout, {one, two});
    size_t cut = 10;
    if (c.cutInRecord == 51)
      cut = file.recordStarts.back() + (file.recordStarts[1] - file.recordStarts[0]);
    else if (c.cutInRecord >= 0)
      cut = file.recordStarts[static_cast<size_t>(c.cutInRecord)] + 20;
    folder.Write(testing::FileNameOf(c.layout), file.bytes.substr(0, cut));

    if (c.offered.empty()) {
      town::ImportCharacter(game, listing, testing::SourceOf(c.layout));
      EXPECT_EQ(listing.messages,
                std::vector<std::string>{testing::FileNameOf(c.layout) + ResText(60701)});
    } else {
      Import(c.layout, -1);
      EXPECT_EQ(listing.lists.back(), c.offered);
    }
  }
}

TEST_F(ReincarnationTest, TheMenuOffersTheSixScenariosAndRunsTheChosenOne) {
  listing.choices.push_back(-1);
  town::ReincarnateMenu(game, listing);
  ASSERT_EQ(listing.lists.size(), 1u);
  EXPECT_EQ(listing.lists[0].front(), "シナリオを選んでください");
  // The heading plus six scenarios.
  EXPECT_EQ(listing.lists[0].size(), 7u);
  EXPECT_EQ(listing.messages.size(), 1u) << "a cancel does nothing more";

  PlaceFile(OldLayout::kC, {OldRecord{}});
  // Scenario 4 is the layout C file, and 1 picks its default record.
  listing.choices = {4, 1};
  town::ReincarnateMenu(game, listing);
  EXPECT_EQ(game.Roster(1)->Name, "ミナ");
}

}  // namespace
}  // namespace qz
