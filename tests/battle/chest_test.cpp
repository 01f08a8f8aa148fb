/*
 * Tests the chest left after a won battle. RollChest decides whether a chest appears and fixes its
 * level and trap. battle::Chest then runs a menu of inspect, divine, disarm, leave and open, and
 * each entry first picks the member who acts. The fixture's three members have 100 HP and luck 0,
 * trap row n is named 罠n, and the chest starts at level 3 with trap row 4. Dice are queued with
 * FeedRolls in the order the chest code reads them, and many tables use a fresh ChestFixture for
 * each case because one action can close the chest.
 */
#include "battle/chest.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "battle/victory.h"
#include "chest_fixture.h"
#include "core/items.h"
#include "core/key_codes.h"
#include "core/res_text.h"
#include "core/spell_effect_types.h"

namespace qz {
namespace {

using testing::ChestFixture;

// Runs after ChestFixture's constructor, adding items and showing the chest before each test.
class ChestTest : public ::testing::Test, protected ChestFixture {
 protected:
  // The three items have chest levels 1, 3 and 4, so a level-3 chest can hold the first two only.
  void SetUp() override {
    ChestItem(30, "銀の短剣", 1);
    ChestItem(31, "鉄の盾", 3);
    ChestItem(32, "竜の鱗", 4);  // too deep for a chest of level 3
    // Appear shows the chest, and its messages are cleared so that each test sees only its own.
    chest.Appear();
    ui.messages.clear();
  }
  // The entry chosen, then the member picked.
  PlaceRequest Do(const char* entry, int rosterSlot) {
    // Do finds an entry by its text, so a test still works after inspection has removed a line and
    // the positions have shifted.
    const auto& lines = chest.Lines();
    const auto at = std::find(lines.begin(), lines.end(), std::string(entry));
    EXPECT_NE(at, lines.end()) << entry;
    // Choosing an entry must not act yet; it only starts picking a member, which PickMember then
    // completes.
    EXPECT_EQ(chest.Choose(static_cast<int>(at - lines.begin())), PlaceRequest::kStay);
    EXPECT_TRUE(chest.PickingMember());
    return chest.PickMember(rosterSlot);
  }
  // Counts from slot 1 on, leaving slot 0 out of the count.
  int Carried(int rosterSlot, int16_t item) {
    const CharaRecord& c = member(rosterSlot);
    return static_cast<int>(std::count(c.Items.begin() + 1, c.Items.end(), item));
  }
};

// Each case sets a level sum and kill count, then draws 400 chests.
TEST_F(ChestTest, TheRollLeavesChestsOnlyFromCountedKillsAndCapsLevelAndTrap) {
  struct Case {
    int64_t levelSum;
    int64_t kills;
    int32_t chestLevel;
    int highestTrap;
  };
  // Level follows the sum per kill plus one: 0/1 gives 1 and 20/4 gives 6. The level is capped at
  // 35 for 400/2 and floored at 1 for a negative sum. The highest trap row drawn is 15, 20, 50 and
  // 1 for these cases.
  const Case cases[] = {{0, 1, 1, 15}, {20, 4, 6, 20}, {400, 2, 35, 50}, {-40, 1, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.levelSum);
    int highest = 0;
    // Only the d30 is queued, so the trap row comes from unqueued dice. The 400 draws let the
    // highest allowed row turn up.
    for (int k = 0; k < 400; ++k) {
      game.Battle.LevelSum = c.levelSum;
      game.Battle.Kills = c.kills;
      // 11 is the highest d30 that still leaves a chest.
      game.Random.FeedRolls({11});
      ASSERT_TRUE(battle::RollChest(game, ui));
      EXPECT_EQ(game.Battle.ChestLevel, c.chestLevel);
      EXPECT_EQ(game.Battle.ChestTrap, game.Trap.Get(game.Battle.ChestTrapRow));
      highest = std::max<int>(highest, game.Battle.ChestTrapRow);
    }
    EXPECT_EQ(highest, c.highestTrap);
  }
  EXPECT_EQ(ui.messages.back(), "モンスターは宝箱を持っていた");

  // Above 11 on the d30, or no kill that counted: no chest.
  game.Battle.Phase = BattlePhase::kNone;
  // A d30 of 12 leaves no chest, and with Kills at 0 even a 1 leaves none.
  game.Random.FeedRolls({12});
  EXPECT_FALSE(battle::RollChest(game, ui));
  game.Battle.Kills = 0;
  game.Random.FeedRolls({1});
  EXPECT_FALSE(battle::RollChest(game, ui));
  EXPECT_EQ(game.Battle.Phase, BattlePhase::kNone);
}

// Bob inspects with agility 18. The rolls decide whether he reads the true trap, names a false one
// or springs it.
TEST_F(ChestTest, InspectionDependsOnSkillsClassAndAgility) {
  enum Outcome { kTrue, kGuess, kSprings };
  struct Case {
    const char* what;
    bool sense;  // skill 1
    bool lore;   // skill 11
    int32_t cls;
    std::vector<int32_t> rolls;
    Outcome outcome;
  };
  // With both skills no die is read and the label is always true. Otherwise a failing first roll
  // is followed by a second: 1 springs the trap, anything else gives a guess whose third roll is
  // the false row, here 9, hence 罠9. The first roll that sees is 2 for a thief, 3 for a ninja, 10
  // for a sensing fighter and 17 without the skill.
  const Case cases[] = {
      {"both skills", true, true, kClassFighter, {}, kTrue},
      {"thief sees", true, false, kClassThief, {2}, kTrue},
      {"thief fumbles", true, false, kClassThief, {1, 2, 9}, kGuess},
      {"bard springs it", true, false, kClassBard, {1, 1}, kSprings},
      {"ninja sees at 3", true, false, kClassNinja, {3}, kTrue},
      {"ninja guesses", true, false, kClassNinja, {2, 2, 9}, kGuess},
      {"ninja springs it", true, false, kClassNinja, {2, 1}, kSprings},
      {"sensing fighter", true, false, kClassFighter, {10}, kTrue},
      {"sensing fighter guesses", true, false, kClassFighter, {9, 2, 9}, kGuess},
      {"sensing fighter springs it", true, false, kClassFighter, {9, 1}, kSprings},
      {"without the skill", false, false, kClassThief, {17}, kTrue},
      {"without the skill guesses", false, false, kClassThief, {16, 8, 9}, kGuess},
      {"without the skill springs it", false, false, kClassThief, {16, 1}, kSprings},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh fixture for each case, because a sprung trap ends the chest phase.
    ChestFixture fresh;
    CharaRecord& m = fresh.member(2);
    m.Skills[1] = c.sense;
    m.Skills[11] = c.lore;
    m.Class = c.cls;
    m.Agility = 18;
    fresh.SetTrapEffect(51);  // a harmless trap
    fresh.chest.Appear();
    fresh.game.Random.FeedRolls(c.rolls);
    // Entry 0 is inspect while the chest is untouched.
    fresh.chest.Choose(0);
    const PlaceRequest done = fresh.chest.PickMember(2);
    if (c.outcome == kSprings) {
      EXPECT_EQ(done, PlaceRequest::kBattleOver);
      EXPECT_EQ(fresh.ui.messages.front(), "罠に引っかかった！");
      continue;
    }
    EXPECT_EQ(done, PlaceRequest::kStay);
    // One label is shown, and the list stays disabled until LabelTimerFired clears the label.
    ASSERT_EQ(fresh.ui.chestLabels.size(), 1u);
    EXPECT_EQ(fresh.ui.chestLabels[0], c.outcome == kTrue ? "罠4" : "罠9");
    EXPECT_FALSE(fresh.chest.ListEnabled());
    fresh.chest.LabelTimerFired();
    EXPECT_TRUE(fresh.chest.ListEnabled());
    EXPECT_EQ(fresh.ui.chestLabels.back(), "");
  }
}

// Alice has both skills, so her inspection reads the trap without a die.
TEST_F(ChestTest, OneInspectionPerChestAndTheNextChestMayBeInspectedAgain) {
  member(1).Skills[1] = member(1).Skills[11] = 1;
  EXPECT_EQ(Do(battle::kChestInspect, 1), PlaceRequest::kStay);
  // The inspect line is gone for the rest of this chest, leaving four lines.
  EXPECT_EQ(chest.Lines(), (std::vector<std::string>{battle::kChestDivine, battle::kChestDisarm,
                                                     battle::kChestLeave, battle::kChestOpen}));
  EXPECT_EQ(chest.Key('I'), std::nullopt);  // the label still shows
  chest.LabelTimerFired();
  EXPECT_EQ(chest.Key('I'), std::nullopt);  // no such line any more
  // Appear starts a new chest, which brings inspect back as the first of five lines.
  chest.Appear();
  EXPECT_EQ(chest.Lines().front(), battle::kChestInspect);
  EXPECT_EQ(chest.Lines().size(), 5u);
}

// Each of these statuses refuses the member and keeps the chest phase. The status is left set,
// because each loop pass overwrites it.
TEST_F(ChestTest, AMemberWhoCannotActIsRefusedAndTheChestStays) {
  for (int32_t status : {kDead, kAshes, kStone, kParalysis, kLost}) {
    SCOPED_TRACE(status);
    member(2).Status = status;
    EXPECT_EQ(Do(battle::kChestOpen, 2), PlaceRequest::kStay);
    EXPECT_EQ(ui.LastMessage(), "無理だ");
    EXPECT_EQ(game.Battle.Phase, BattlePhase::kChest);
  }
  // Asleep is no excuse.
  member(2).Status = kSleep;
  // With a harmless trap, the sleeping Bob's opening ends the phase.
  SetTrapEffect(51);
  EXPECT_EQ(Do(battle::kChestOpen, 2), PlaceRequest::kBattleOver);
}

TEST_F(ChestTest, DivinationNamesTheTrapButNowAndThenLies) {
  SpellRecord& spell = *game.Spell.Find(40);
  spell.Head = {40, 1, 2, 1};  // cleric, level 2, slot 1
  spell.Tail[0] = kSpellDivination;
  CharaRecord& m = member(1);
  m.SpellKnown[1 + 3 * 2 + 30 * 1] = 1;
  m.SpellLeft[1 + 3 * 2] = 2;

  // Roll 2 tells the truth, so the label is 罠4. Roll 1 lies, and the next roll, 38, is the row
  // named.
  game.Random.FeedRolls({2});
  EXPECT_EQ(Do(battle::kChestDivine, 1), PlaceRequest::kStay);
  chest.LabelTimerFired();
  game.Random.FeedRolls({1, 38});  // the lie names one of rows 1..38
  Do(battle::kChestDivine, 1);
  chest.LabelTimerFired();
  EXPECT_EQ(ui.chestLabels, (std::vector<std::string>{"罠4", "", "罠38", ""}));
  // Each cast costs one point of SpellLeft[7], the same entry as index 1 + 3 * 2 set above, so two
  // casts use it up.
  EXPECT_EQ(m.SpellLeft[7], 0);

  Do(battle::kChestDivine, 1);
  EXPECT_EQ(ui.LastMessage(), "唱える力がありません");
  // SpellKnown[37] is the entry set above (1 + 3 * 2 + 30 * 1). With points back but the spell
  // forgotten, the cast is refused with the same message and spends no point.
  m.SpellLeft[7] = 1;
  m.SpellKnown[37] = 0;
  Do(battle::kChestDivine, 1);
  EXPECT_EQ(ui.LastMessage(), "唱える力がありません");
  EXPECT_EQ(m.SpellLeft[7], 1);
}

// Alice types a trap name, and the typed name and her skills decide the outcome.
TEST_F(ChestTest, DisarmingByName) {
  enum Outcome { kSafe, kSprings, kStays };
  struct Case {
    const char* what;
    const char* typed;
    int trapRow;
    bool skill12;
    bool skill2;
    std::vector<int32_t> rolls;  // r of d(level + 50), then the luck roll
    Outcome outcome;
  };
  // With skill 12 the right name always disarms and a wrong name springs the trap. Names match
  // across full-width letters and letter case. Without skill 12, r = 1 springs it, r from 15 fails
  // and leaves the chest, and a lower r leads to a luck roll that springs at 15 and disarms at 16.
  // Skill 2 skips the luck roll.
  const Case cases[] = {
      {"a wrong name springs it even with the skill", "罠5", 4, true, false, {}, kSprings},
      {"the skill always disarms", "罠4", 4, true, false, {}, kSafe},
      {"full-width letters fold", "abc", 7, true, false, {}, kSafe},
      {"and the other way round", "ＡＢｃ", 7, true, false, {}, kSafe},
      {"r = 1 springs it", "罠4", 4, false, false, {1}, kSprings},
      {"r at agility + level fails", "罠4", 4, false, false, {15}, kStays},
      {"then the luck roll springs it", "罠4", 4, false, false, {14, 15}, kSprings},
      {"a lucky hand disarms", "罠4", 4, false, false, {14, 16}, kSafe},
      {"steady hands need no luck", "罠4", 4, false, true, {14}, kSafe},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ChestFixture fresh;
    fresh.SetTrap(c.trapRow);
    fresh.SetTrapEffect(51);
    CharaRecord& m = fresh.member(1);
    m.Agility = 10;  // with level 5: r from 15 up fails
    m.Luck = 20;
    m.Skills[12] = c.skill12;
    m.Skills[2] = c.skill2;
    fresh.chest.Appear();
    fresh.ui.texts.push_back(c.typed);
    fresh.game.Random.FeedRolls(c.rolls);
    fresh.chest.Choose(2);
    const PlaceRequest done = fresh.chest.PickMember(1);
    const auto& shown = fresh.ui.messages;
    EXPECT_EQ(shown.front(), "罠を外す\n罠を入力して下さい");
    switch (c.outcome) {
      case kSafe:
        EXPECT_EQ(shown[1], "罠を外した");
        // Success pays 25 experience times the trap's level.
        EXPECT_EQ(m.Exp, 25.0f * fresh.game.Battle.ChestTrap.TrapLevel());
        EXPECT_EQ(done, PlaceRequest::kBattleOver);
        break;
      case kSprings:
        EXPECT_EQ(shown[1], "罠に引っかかった！");
        EXPECT_EQ(m.Exp, 0.0f);
        EXPECT_EQ(done, PlaceRequest::kBattleOver);
        break;
      case kStays:
        EXPECT_EQ(shown.back(), "罠を外すことができなかった");
        EXPECT_EQ(done, PlaceRequest::kStay);
        EXPECT_EQ(fresh.game.Battle.Phase, BattlePhase::kChest);
        EXPECT_TRUE(fresh.chest.ListEnabled());
        break;
    }
  }
}

// With TrapSelect on, the trap is picked from a list instead of typed.
TEST_F(ChestTest, TheTrapListReplacesTypingWhenChosenAndEscTriesNothing) {
  game.Settings.TrapSelect = 1;
  member(1).Skills[12] = 1;
  // Choice -1 stands for Esc: the list is shown, nothing is tried and the chest stays.
  ui.choices.push_back(-1);
  EXPECT_EQ(Do(battle::kChestDisarm, 1), PlaceRequest::kStay);
  EXPECT_EQ(ui.messages, (std::vector<std::string>{"[list] 罠を外す"}));
  // Choice 4 matches the chest's trap row 4, so Alice, with skill 12, disarms it.
  ui.choices.push_back(4);
  EXPECT_EQ(Do(battle::kChestDisarm, 1), PlaceRequest::kBattleOver);
  EXPECT_EQ(ui.messages[1], "[list] 罠を外す");
  EXPECT_EQ(ui.messages[2], "罠を外した");
}

// Alice's twelve slots are filled, so every find goes to Bob, the next member with room.
TEST_F(ChestTest, OpeningHandsItemsToTheFirstMemberWithRoom) {
  SetTrapEffect(51);
  for (int slot = 1; slot <= 12; ++slot) member(1).Items[static_cast<size_t>(slot)] = 99;
  member(2).Skills[93] = 1;  // a fourth find
  game.Random.FeedRolls({4, 1, 2, 2, 1});
  // Bob gets two of each level-eligible item and none of the too-deep one. ItemFound counts each,
  // the finds arrive unidentified, the phase ends on maze music, and the save file already holds
  // the counts.
  EXPECT_EQ(chest.Open(true), PlaceRequest::kBattleOver);
  EXPECT_EQ(Carried(2, 30), 2);
  EXPECT_EQ(Carried(2, 31), 2);
  EXPECT_EQ(Carried(2, 32), 0);
  EXPECT_EQ(game.ItemFound.Get(30), 2);
  EXPECT_EQ(game.ItemFound.Get(31), 2);
  EXPECT_EQ(ui.messages.front(), "ボブは\n？銀の短剣を手に入れた");
  EXPECT_NE(member(2).ItemFlags[1] & kItemUnidentified, 0);
  EXPECT_EQ(game.Battle.Phase, BattlePhase::kNone);
  EXPECT_EQ(ui.scenes.back(), game.MazeMusic);
  EXPECT_EQ(Saved().ItemFound.Get(30), 2);
}

// With every member full, the finds are lost, one message says so and ItemFound stays at 0.
TEST_F(ChestTest, AFullPartyLosesTheFindsAndAnEmptyChestSaysNothing) {
  for (int rosterSlot = 1; rosterSlot <= 3; ++rosterSlot) {
    for (int slot = 1; slot <= 12; ++slot) member(rosterSlot).Items[static_cast<size_t>(slot)] = 99;
  }
  game.Random.FeedRolls({2, 1, 2});
  chest.Open(true);
  EXPECT_EQ(ui.messages, (std::vector<std::string>{"パーティーの持ち物はいっぱいだった"}));
  EXPECT_EQ(game.ItemFound.Get(30), 0);

  // No item has a chest level this low: nothing drawn, nothing claimed.
  ui.messages.clear();
  game.Battle.Phase = BattlePhase::kChest;
  // No item has chest level 0, so the chest yields nothing and no message appears.
  game.Battle.ChestLevel = 0;
  EXPECT_EQ(chest.Open(true), PlaceRequest::kBattleOver);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ChestTest, ASprungTrapThatDestroysThePartyEndsInTown) {
  // The teleporter into the rock.
  SetTrapEffect(8);
  ports.lostAtDestination = true;
  // The destination check runs exactly once, and a party lost there ends the phase with a return
  // to town.
  EXPECT_EQ(chest.Open(false), PlaceRequest::kBackToTown);
  EXPECT_EQ(ports.destinationChecks, 1);
  EXPECT_EQ(game.Battle.Phase, BattlePhase::kNone);

  // Everyone struck down.
  ChestFixture fresh;
  fresh.SetTrapEffect(20);
  // Trap effect 20 strikes everyone down, so PartyCount drops to 0 with ResText(1060).
  EXPECT_EQ(fresh.chest.Open(false), PlaceRequest::kBackToTown);
  EXPECT_EQ(fresh.ui.LastMessage(), ResText(1060));
  EXPECT_EQ(fresh.game.PartyCount, 0);
}

// Each entry has its own letter: P starts picking a member, and CancelPick undoes that.
TEST_F(ChestTest, KeysChooseByLetterAndEscLeaves) {
  EXPECT_EQ(chest.Key('P'), PlaceRequest::kStay);
  EXPECT_TRUE(chest.PickingMember());
  chest.CancelPick();
  // Z matches no entry and gives nullopt. Esc leaves by the line at index 3, ending the phase
  // without a message.
  EXPECT_EQ(chest.Key('Z'), std::nullopt);
  EXPECT_EQ(chest.Key(kKeyEscape), PlaceRequest::kBattleOver);
  EXPECT_EQ(chest.Selected(), 3);
  EXPECT_EQ(game.Battle.Phase, BattlePhase::kNone);
  EXPECT_TRUE(ui.messages.empty());
}

// Victory itself rolls for the chest: d30 5 leaves one, 10/2 + 1 gives level 6, and the next die,
// 3, is the trap row.
TEST(VictoryChestTest, AWonBattleEndsInTheChestPhaseWhenTheRollSaysSo) {
  ChestFixture f;
  f.game.Battle.Phase = BattlePhase::kRound;
  f.game.Battle.Kills = 2;
  f.game.Battle.LevelSum = 10;
  f.game.Battle.Round = 5;
  f.game.Random.FeedRolls({5, 3});
  battle::Victory(f.game, f.ui, f.host);
  EXPECT_EQ(f.game.Battle.Phase, BattlePhase::kChest);
  EXPECT_EQ(f.game.Battle.ChestLevel, 6);
  EXPECT_EQ(f.game.Battle.ChestTrapRow, 3);
  EXPECT_EQ(f.ui.LastMessage(), "モンスターは宝箱を持っていた");
}

}  // namespace
}  // namespace qz
