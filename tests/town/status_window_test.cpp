// The status window through its logic: the commands offered, equipping,
// giving, pooling gold, dropping, identifying, and the move panel's fields.

#include <cmath>
#include <limits>

#include "camp_fixture.h"
#include "core/status.h"

namespace qz::testing {
namespace {

using town::StatusMode;
using town::StatusWindow;

// The access letters of the command list.
std::string Letters(const StatusWindow& w) {
  // Takes the first byte of each command line as its access letter, so every line must begin with
  // a single-byte letter.
  std::string letters;
  for (const std::string& line : w.Commands()) letters += line[0];
  return letters;
}

// Tavern mode lacks camp's S and U. The three skills add I, J and M between K and N. Paralysis and
// death keep only T and P among the item commands, plus N, B, R and L. Sleep keeps everything but
// the skill commands. Training and view modes offer only R and L.
TEST_F(CampTest, CommandListFollowsModeConditionAndSkills) {
  struct Case {
    StatusMode mode;
    int32_t status;
    std::vector<int> skills;
    std::string letters;
  };
  const Case cases[] = {
      {StatusMode::kTavern, 0, {}, "ETPDKNBRL"},
      {StatusMode::kCamp, 0, {}, "SETUPDKNBRL"},
      {StatusMode::kCamp, 0, {42, 49, 60}, "SETUPDKIJMNBRL"},
      // Disabled: only giving and pooling among the item commands.
      {StatusMode::kCamp, kParalysis, {42}, "TPNBRL"},
      {StatusMode::kCamp, kDead, {}, "TPNBRL"},
      // Asleep is not disabled, but a sleeper cannot use a skill.
      {StatusMode::kCamp, kSleep, {42, 49}, "SETUPDKNBRL"},
      {StatusMode::kTraining, 0, {42}, "RL"},
      {StatusMode::kView, 0, {}, "RL"},
  };
  for (const Case& c : cases) {
    // Status and skills are reset on character 1 and a fresh window is built, so its command list
    // reflects this case alone.
    C(1).Status = c.status;
    C(1).Skills = {};
    for (int skill : c.skills) C(1).Skills[static_cast<size_t>(skill)] = 1;
    StatusWindow w{game, ui, campHost, c.mode};
    EXPECT_EQ(Letters(w), c.letters)
        << "mode " << static_cast<int>(c.mode) << " status " << c.status;
  }
}

TEST_F(CampTest, TheTavernsInspectOpensTheWindowInTavernMode) {
  game.PartyLevel = -1;
  town.Go(Place::kTavern, 0);
  // Picking member 2 must open the status window for slot 2 in tavern mode, and no other window.
  town.Choose(Place::kTavern, 2);  // I)調べる: the party list asks for a member
  town.MemberPicked(2);
  using StatusOpened = std::pair<int16_t, StatusMode>;
  EXPECT_EQ(host.statusWindows, (std::vector<StatusOpened>{{2, StatusMode::kTavern}}));
}

TEST_F(CampTest, CaptionCarriesTheEarnedMarks) {
  // Flags 4 and 32 each add one mark after the name in the caption.
  C(1).Flags = 4 | 32;
  EXPECT_EQ(window.Caption(), "アリス  〈Ψ〉  【Ｓ】");
}

// Choices are consumed in order: 1 picks the sword for the main hand, and 1 picks the mail. The
// two-handed sword skips the off-hand step, so the shield stays unworn. Steps without candidates
// ask nothing, which is why only two list prompts appear. The mail takes 4 from base AC and AC,
// and the sheet's fifth line shows AC 6.
TEST_F(CampTest, EquippingATwoHandedSwordSkipsTheOffHandAndArmourLowersTheSheetsAc) {
  Give(1, kSword);
  Give(1, kShield);
  Give(1, kMail);
  ui.choices = {1, 1};  // the sword; (no off-hand step); the mail
  window.Key('E');
  EXPECT_EQ(C(1).ItemFlags[1] & kEquipSlotMask, kEquipMainHand);
  EXPECT_EQ(C(1).ItemFlags[2] & kEquipSlotMask, kEquipNone);
  EXPECT_EQ(C(1).ItemFlags[3] & kEquipSlotMask, kEquipArmour);
  EXPECT_EQ(C(1).BaseAC, 10 - 4);
  EXPECT_EQ(C(1).AC, 10 - 4);
  EXPECT_EQ(window.Sheet()[4], "死亡 0　ＡＣ 6");
  EXPECT_EQ(ui.messages, (std::vector<std::string>{"[list] 利き手の装備を選んで下さい",
                                                   "[list] 鎧を選んで下さい"}));
}

// With the dagger in the main hand, the off-hand step runs and offers only the shield, so choice 1
// there is the shield. Base AC 8 is 10 less 2.
TEST_F(CampTest, OffHandStepOffersItemsWithTheFlagButNotTheWeaponInTheMainHand) {
  Give(1, kDagger);
  Give(1, kShield);
  ui.choices = {1, 1};  // the dagger in the main hand; then the off hand offers only the shield
  window.Key('E');
  EXPECT_EQ(C(1).ItemFlags[1] & kEquipSlotMask, kEquipMainHand);
  EXPECT_EQ(C(1).ItemFlags[2] & kEquipSlotMask, kEquipOffHand);
  EXPECT_EQ(C(1).BaseAC, 8);
}

// Choice 2 is the line after the only mail, which equips nothing, so the flags stay 0 and AC stays
// 10.
TEST_F(CampTest, NothingChosenLeavesTheStepEmpty) {
  Give(1, kMail);
  ui.choices = {2};  // "なにもつけない"
  window.Key('E');
  EXPECT_EQ(C(1).ItemFlags[1], 0);
  EXPECT_EQ(C(1).BaseAC, 10);
}

// Putting on the helm reports the curse and leaves it cursed and worn at base AC 9.
TEST_F(CampTest, CursedHelmSticksAndComesBackAtEveryEquip) {
  Give(1, kCursedHelm);
  ui.choices = {1};
  window.Key('E');
  EXPECT_EQ(ui.LastMessage(), "呪われている！");
  EXPECT_EQ(C(1).ItemFlags[1], kEquipHelm | kItemCursed);
  EXPECT_EQ(C(1).BaseAC, 9);

  ui.messages.clear();
  window.Key('E');  // asked nothing: the helm is put on again at once
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(C(1).ItemFlags[1], kEquipHelm | kItemCursed);
  EXPECT_EQ(C(1).BaseAC, 9);
}

// Nothing for the main hand, then Esc at the armour. The whole record must equal the copy taken
// before, so the earlier step's unequipping of the sword is undone too.
TEST_F(CampTest, EscInTheMiddleOfEquippingLeavesTheCharacterAsItWas) {
  Give(1, kSword, 1, kEquipMainHand);
  Give(1, kMail, 1, kEquipArmour);
  C(1).BaseAC = C(1).AC = 6;
  const CharaRecord before = C(1);
  ui.choices = {2, -1};  // nothing in the main hand, then Esc at the armour
  window.Key('E');
  EXPECT_EQ(C(1), before);
}

TEST_F(CampTest, ItemsTheCharacterMayNotWearAreMarkedAndNotOffered) {
  // Carried unmarked (from before an alignment change): E) marks it first.
  Give(1, kLawfulBlade);
  window.Key('E');  // no candidate at any step: nothing is asked
  EXPECT_TRUE(ui.messages.empty());
  // Only the not-equippable flag is set; the blade is not worn.
  EXPECT_EQ(C(1).ItemFlags[1], kItemNotEquippable);
}

// Character 2's stack of 5 takes 4 and reaches 9. The other 3 go to a new stack in the next free
// slot, and character 1's slot is emptied.
TEST_F(CampTest, GivingArrowsFillsTheStackAndCarriesTheRestOn) {
  Give(1, kArrow, 7);
  Give(2, kArrow, 5);
  ui.choices = {2, 1};  // to ボブ, the arrows: nothing is left to give
  window.Key('T');
  EXPECT_EQ(C(1).Items[1], 0);
  EXPECT_EQ(C(2).ItemCount[1], 9);
  EXPECT_EQ(C(2).Items[2], kArrow);
  EXPECT_EQ(C(2).ItemCount[2], 3);
}

// Twelve shields fill every slot of character 2, so the mail stays with character 1.
TEST_F(CampTest, GivingToAFullCharacterMovesNothing) {
  Give(1, kMail);
  for (int i = 0; i < 12; ++i) Give(2, kShield);
  ui.choices = {2, 1};  // to ボブ, the mail: the list closes with the refusal
  window.Key('T');
  EXPECT_EQ(ui.LastMessage(), "アイテムがいっぱいです");
  EXPECT_EQ(C(1).Items[1], kMail);
}

// Character 2 has 11 shields and 6 arrows in slot 12. Giving 7 fills that stack to 9, and with no
// free slot the other 4 stay with the giver. The list then reopens, and -1 closes it.
TEST_F(CampTest, GivingPartOfAStackKeepsTheRemainder) {
  Give(1, kArrow, 7);
  for (int i = 0; i < 11; ++i) Give(2, kShield);
  Give(2, kArrow, 6);
  ui.choices = {2, 1, -1};
  window.Key('T');
  EXPECT_EQ(C(2).ItemCount[12], 9);
  EXPECT_EQ(C(1).ItemCount[1], 4);
  EXPECT_EQ(ui.messages.back(), "[list] アイテムを渡す\nどれを渡しますか？\nＥＳＣでやめる");
}

// Choice 1 picks character 1 herself. Then come the mail (worn, refused), the helm (cursed,
// refused) and the shield. Giving the shield to herself moves it to the end of her items with its
// unidentified flag, and the arrows shift up to slot 3.
TEST_F(CampTest, GivingRefusesWornAndCursedItemsAndSelfGiveMovesToTheEnd) {
  Give(1, kMail, 1, kEquipArmour);
  Give(1, kCursedHelm, 1, kEquipHelm | kItemCursed);
  Give(1, kShield, 1, kItemUnidentified);
  Give(1, kArrow, 4);
  ui.choices = {1, 1, 2, 3, -1};  // to herself: the mail, the helm, the shield
  window.Key('T');
  EXPECT_EQ(ui.messages[2], "装備しています");
  EXPECT_EQ(ui.messages[4], "呪われている！");
  EXPECT_EQ(C(1).Items[3], kArrow);
  EXPECT_EQ(C(1).Items[4], kShield);
  EXPECT_EQ(C(1).ItemFlags[4], kItemUnidentified);
}

// Each 10.4 is rounded as it is added, 10 + 10 = 20, where rounding the 20.8 total would give 21.
TEST_F(CampTest, PoolingRoundsEachAdditionAndEmptiesTheOthers) {
  C(1).Gold = 0;
  C(2).Gold = 10.4F;
  C(3).Gold = 10.4F;
  window.Key('P');
  EXPECT_EQ(C(1).Gold, 20);
  EXPECT_EQ(C(2).Gold, 0);
  EXPECT_EQ(C(3).Gold, 0);
  EXPECT_EQ(ui.LastMessage(), "お金を集める\nお金を集めました");
}

// The first case caps the purse as in the shop, with the rest left with character 2. A NaN or
// negative purse counts as 0 and is zeroed, with a warning naming character 2 before the result,
// so 5 + 7 = 12.
TEST_F(CampTest, PoolingHugeOrDamagedPursesNeitherOverflowsNorLosesGold) {
  struct Case {
    float a, b, c;
    float pooled, leftWithB, leftWithC;
    bool damaged;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      // A 32-bit total would wrap here and zero everybody.
      {0, 2.0e9F, 2.0e9F, 2147483648.0F, 0, 2.0e9F - 147483648.0F, false},
      {5, nan, 7, 12, 0, 0, true},
      {5, -300, 7, 12, 0, 0, true},
  };
  for (const Case& c : cases) {
    C(1).Gold = c.a;
    C(2).Gold = c.b;
    C(3).Gold = c.c;
    ui.messages.clear();
    window.Key('P');
    EXPECT_FLOAT_EQ(C(1).Gold, c.pooled);
    EXPECT_FLOAT_EQ(C(2).Gold, c.leftWithB);
    EXPECT_FLOAT_EQ(C(3).Gold, c.leftWithC);
    EXPECT_EQ(ui.messages.size(), c.damaged ? 2U : 1U);
    if (c.damaged) {
      EXPECT_EQ(ui.messages[0], "お金を集める\nボブのお金の記録が壊れていたので０にしました\n");
    }
  }
}

// Each case starts from a stack of 3 in slot 1. The cursed helm, the worn mail and the relic are
// refused, and all 3 remain. Arrows lose one unit.
TEST_F(CampTest, DroppingRefusesWhatCannotBeDroppedAndTakesOneUnitOtherwise) {
  struct Case {
    int16_t item;
    int16_t flags;
    std::string message;
    int16_t countLeft;  // of a stack of 3
  };
  const Case cases[] = {
      {kCursedHelm, kEquipHelm | kItemCursed, "呪われている！", 3},
      {kMail, kEquipArmour, "装備しています", 3},
      {kRelic, 0, "捨てられない", 3},
      {kArrow, 0, "矢を\n捨てました", 2},
      // A shield's count is charges: it goes whole.
      {kShield, kItemUnidentified, "？木の盾を\n捨てました", 0},
  };
  for (const Case& c : cases) {
    C(1).Items = {};
    C(1).ItemFlags = {};
    C(1).ItemCount = {};
    Give(1, c.item, 3, c.flags);
    ui.choices = {1};
    window.Key('D');
    EXPECT_EQ(ui.LastMessage(), c.message);
    EXPECT_EQ(C(1).ItemCount[1], c.countLeft) << c.message;
  }
}

// At difficulty 1, a 1d50 of 50 still succeeds. At difficulty 2, a 1d50 of 1 succeeds, while 2
// fails and lets the 1d25 decide: 2 is a plain failure and 1 brings fear. With the same 1d25 of 9,
// difficulty 5 only fails, while difficulty 6 frightens, since x = 2 is below 6 / 2 = 3.
TEST_F(CampTest, IdentifyingAtLevelOneAgainstDifficultiesOneAndTwo) {
  struct Case {
    int16_t difficulty;
    std::vector<int32_t> rolls;  // the level die (x = roll + 1), 1d50, then 1d25
    std::string message;
    bool identified;
    bool afraid;
  };
  const Case cases[] = {
      {1, {1, 50}, "識別できました", true, false},
      {2, {1, 1}, "識別できました", true, false},
      {2, {1, 2, 2}, "識別できなかった", false, false},
      {2, {1, 2, 1}, "恐怖に犯された", false, true},
      // x = 2 is below 5 / 2 = 2? No: only below the half counts.
      {5, {1, 2, 9}, "識別できなかった", false, false},
      {6, {1, 2, 9}, "恐怖に犯された", false, true},
  };
  C(1).Skills[42] = 1;
  for (const Case& c : cases) {
    // The shield is redefined each case with that case's difficulty.
    DefineItem(kShield, "木の盾", kKindShield, {{item_field::kIdentifyDifficulty, c.difficulty}});
    C(1).Items = {};
    C(1).Status = 0;
    Give(1, kShield, 1, kItemUnidentified);
    // The rolls are queued in the order the checks consume them.
    for (int32_t r : c.rolls) game.Random.FeedRolls({r});
    ui.choices = {1};
    window.Key('I');
    EXPECT_EQ(ui.LastMessage(), c.message) << "difficulty " << c.difficulty;
    EXPECT_EQ((C(1).ItemFlags[1] & kItemUnidentified) == 0, c.identified);
    EXPECT_EQ((C(1).Status & kFear) != 0, c.afraid);
  }
  // Afraid, the skill's line is gone.
  EXPECT_EQ(Letters(window).find('I'), std::string::npos);
}

TEST_F(CampTest, IdentifyingAnIdentifiedItemIsRefused) {
  C(1).Skills[42] = 1;
  Give(1, kShield);
  ui.choices = {1};
  window.Key('I');
  EXPECT_EQ(ui.LastMessage(), "既に識別されています");
}

// Item numbers 9999 and -3 are listed as ？？？ with the number in full-width digits. When giving,
// choice 2 picks character 2 and choice 1 the first item. The item is refused and stays in slot 1,
// and -1 closes the list.
TEST_F(CampTest, DamagedSlotsAreShownAndRefusedNotRead) {
  Give(1, 9999);
  Give(1, -3);
  EXPECT_EQ(window.ItemLines(),
            (std::vector<std::string>{"  ？？？（９９９９）", "  ？？？（－３）"}));
  ui.choices = {2, 1, -1};
  window.Key('T');
  EXPECT_EQ(ui.messages[2], "このアイテムは記録が壊れていて扱えません");
  EXPECT_EQ(C(1).Items[1], 9999);
  window.Key('E');  // nothing to offer: asked nothing more
}

// Back from the first member wraps to member 3; two steps forward go from 3 to 1 to 2.
TEST_F(CampTest, NextAndBackWrapAroundTheParty) {
  window.Key('B');
  EXPECT_EQ(game.CurrentMember, 3);
  window.Key('N');
  window.Key('N');
  EXPECT_EQ(game.CurrentMember, 2);
}

// L closes the window and saves, so the save holds the 77 gold.
TEST_F(CampTest, LeavingSavesAndCloses) {
  C(1).Gold = 77;
  window.Key('L');
  EXPECT_TRUE(window.done());
  EXPECT_EQ(Saved().Roster(1)->Gold, 77);
}

// An optional leading minus and digits within -32768 to 32767 are accepted. Doubled or trailing
// signs, letters, empty text, out-of-range values and the zero-padded 0000012 are all refused. The
// value is only compared when parsing succeeds.
TEST(MoveFieldTest, AcceptsOnlyWholeNumbersOfTheSixteenBitRange) {
  struct Case {
    const char* text;
    bool ok;
    int16_t value;
  };
  const Case cases[] = {
      {"0", true, 0},    {"-5", true, -5},    {"32767", true, 32767}, {"-32768", true, -32768},
      {"--5", false, 0}, {"99999", false, 0}, {"-32769", false, 0},   {"", false, 0},
      {"-", false, 0},   {"5-", false, 0},    {"1a", false, 0},       {"0000012", false, 0},
  };
  for (const Case& c : cases) {
    int16_t value = 0;
    EXPECT_EQ(town::ParseMoveField(c.text, value), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
}

// Typing the spell in lowercase still opens the panel. A bad field shows the range message and
// keeps the window open. Valid fields close it with a teleport outcome carrying east, south and up
// in the order given.
TEST_F(CampTest, MovePanelRefusesBadFieldsAndClosesWithTheOffsets) {
  DefineSpell(9, "TELE", 66);
  Teach(1, 9);
  ui.texts = {"tele"};
  window.Key('S');
  ASSERT_TRUE(window.MovePanelOpen());
  window.Teleport("--5", "0", "0");
  EXPECT_EQ(ui.LastMessage(), "数字を正しく入力して下さい\n（－３２７６８から３２７６７まで）");
  EXPECT_FALSE(window.done());
  window.Teleport("3", "-2", "1");
  EXPECT_TRUE(window.done());
  EXPECT_EQ(window.outcome().kind, town::CampOutcome::Kind::kTeleport);
  EXPECT_EQ(window.outcome().east, 3);
  EXPECT_EQ(window.outcome().south, -2);
  EXPECT_EQ(window.outcome().up, 1);
}

// Cancelling shows a message and closes only the panel; the status window stays open.
TEST_F(CampTest, EscInTheMovePanelSaysSoAndKeepsTheWindow) {
  DefineSpell(9, "TELE", 66);
  Teach(1, 9);
  ui.texts = {"TELE"};
  window.Key('S');
  window.CancelMovePanel();
  EXPECT_EQ(ui.LastMessage(), "おおっと！");
  EXPECT_FALSE(window.MovePanelOpen());
  EXPECT_FALSE(window.done());
}

}  // namespace
}  // namespace qz::testing
