/*
 * Drives the maze events through a fixture that holds a game, a scripted UI and a maze. The party
 * is placed with Enter, and either a key through maze.Key takes the step, or CheckSquareEvent and
 * SearchHere run on the current square. Checks read the messages the UI recorded, the party's
 * position and roster, game-state flags, and the request the step returns. Scripted choices,
 * yes/no answers and dice rolls must be queued before the call that uses them. Tests rebuild ui
 * between cases so unused answers do not carry over.
 */
#include "dungeon/events.h"

#include <gtest/gtest.h>

#include <climits>
#include <deque>
#include <string>
#include <vector>

#include "core/config.h"
#include "core/guardians.h"
#include "core/items.h"
#include "core/key_codes.h"
#include "core/res_text.h"
#include "core/status.h"
#include "dungeon/maze.h"
#include "maze_fixture.h"
#include "support/chara_items.h"
#include "support/fake_ports.h"

namespace qz {
namespace {

using testing::MazeFixture;
using Messages = std::vector<std::string>;

// Facing numbers as the party direction stores them; StepOnto indexes its offset arrays with them.
enum Facing { kNorth, kEast, kSouth, kWest };

// Index into CharaRecord::Skills that the lock test sets to make a member able to open locks.
constexpr int kSkillOpenLocks = 3;

// Each test starts with two party members, Alice in slot 1 and Bob in slot 2.
class EventsTest : public ::testing::Test, protected MazeFixture {
 protected:
  void SetUp() override {
    Chara(1, "アリス");
    Chara(2, "ボブ");
  }

  // The party one step short of (x, y), facing it, and the step taken.
  PlaceRequest StepOnto(int level, int x, int y, int dir) {
    // Offsets per facing: north lowers y, east raises x.
    static constexpr int kDx[] = {0, 1, 0, -1};
    static constexpr int kDy[] = {-1, 0, 1, 0};
    // The start is one square back along the facing, passed through WrapCoordinate. Pressing space
    // then takes the step onto (x, y), and its request is returned.
    Enter(level, WrapCoordinate(x - kDx[dir]), WrapCoordinate(y - kDy[dir]), dir);
    return maze.Key(kKeySpace).request;
  }

  // The party standing on (x, y) facing dir, as the step left it.
  void StandOn(int level, int x, int y, int dir) { Enter(level, x, y, dir); }

  // Uses the first empty item slot of that roster member.
  void Carry(int slot, int16_t item) { testing::PutInFirstEmptySlot(*game.Roster(slot), item); }
  void NameItem(int16_t item, const std::string& name) {
    ItemRecord record;
    record.Name = name;
    game.Item.Set(item, record);
  }
  // True when ItemNotCarried, called with false, reports the item as carried. The key test calls
  // it with true instead.
  bool PartyCarries(int16_t item) const { return !ItemNotCarried(game, item, false); }
};

// ---- Before the step: locks, invisible walls, the top floor's gates ----

struct LockCase {
  const char* what;
  // Copied into Skills[kSkillOpenLocks]; 0 makes the member a non-thief.
  int32_t classSkill;  // the lock-opening skill when set
  int32_t status;
  // The member index answered to the question; -1 is Esc.
  std::deque<int> choices;
  std::vector<int32_t> rolls;
  Messages said;
  bool opens;
};

// The thief is rebuilt in slot 1 on every pass, so skill and status from an earlier case never
// remain. For the roll, agility 10 and level 1 with a die of 5 gives 6, more than the difficulty
// 5; a die of 4 gives 5, which fails.
TEST_F(EventsTest, LockedDoorsOpenOnlyForAnAbleMemberWithTheSkillAndTheRoll) {
  // Level 16 (19, 13), southward: a lock of difficulty 5. The thief has
  // agility 10 and level 1, so a die of 5 makes 6 and opens it.
  const Messages asked = {"鍵がかかっている", "[select] だれが開けますか？"};
  const LockCase cases[] = {
      {"a thief rolling high", 1, 0, {1}, {5}, {"鍵を開けた"}, true},
      {"a thief rolling the difficulty", 1, 0, {1}, {4}, {"鍵は開かなかった"}, false},
      {"a fighter, whatever it rolls", 0, 0, {1}, {}, {"鍵は開かなかった"}, false},
      {"a dead thief", 1, kDead, {1}, {}, {"無理だ"}, false},
      {"a paralysed thief", 1, kParalysis, {1}, {}, {"無理だ"}, false},
      {"a paralysed fighter", 0, kParalysis, {1}, {}, {"無理だ"}, false},
      {"nobody chosen (Esc)", 1, 0, {-1}, {}, {}, false},
      {"somebody outside the party", 1, 0, {7}, {}, {}, false},
  };
  for (const LockCase& c : cases) {
    SCOPED_TRACE(c.what);
    ui = testing::ScriptedUi{};
    CharaRecord& thief = Chara(1, "シーフ");
    thief.Agility = 10;
    thief.Level = 1;
    thief.Skills[kSkillOpenLocks] = static_cast<int16_t>(c.classSkill);
    thief.Status = c.status;
    // A member with the skill who is outside the party. Choosing 7 must be refused with no
    // message.
    Chara(7, "よそ者", false).Skills[kSkillOpenLocks] = 1;
    ui.choices = c.choices;
    game.Random.FeedRolls(c.rolls);
    // Stepping south from (19, 13); y stays 13 when the lock holds.
    const PlaceRequest request = StepOnto(16, 19, 14, kSouth);

    Messages want = asked;
    want.insert(want.end(), c.said.begin(), c.said.end());
    EXPECT_EQ(ui.messages, want);
    EXPECT_EQ(game.PartyY, c.opens ? 14 : 13);
    // A door that stays shut still counts as a step for the encounter roll.
    EXPECT_EQ(request, PlaceRequest::kEncounterRoll);
  }
}

// No wall is drawn here, yet the up key northward bumps with a message and leaves y at 13. The
// step still asks for an encounter roll.
TEST_F(EventsTest, AnInvisibleWallBumpsWhereNoWallIsDrawn) {
  StandOn(12, 16, 13, kNorth);
  EXPECT_EQ(maze.Key(kKeyUp).request, PlaceRequest::kEncounterRoll);
  EXPECT_EQ(ui.messages, Messages{"いてっ"});
  EXPECT_EQ(game.PartyY, 13);

  // Another facing on the same square walks on.
  ui.messages.clear();
  StandOn(12, 16, 13, kEast);
  maze.Key(kKeyUp);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(game.PartyX, 17);
}

// One value per guardian flag, in order.
struct GateCase {
  const char* what;
  int32_t flags[4];  // GameState 34..37
  bool opens;
};

// Both gates, at y 10 and y 6, are tried with the same flags. In the damaged case, 2 * INT_MAX
// wraps to -2 in 32 bits, and adding 3 + 3 gives 4. A plain sum would therefore match four, but
// the gate must stay shut.
TEST_F(EventsTest, TheTopFloorsGatesOpenOnlyWhenAllFourGuardiansAreBeaten) {
  const GateCase cases[] = {
      {"no guardian beaten", {0, 0, 0, 0}, false},
      {"three of four", {1, 1, 1, 0}, false},
      {"all four", {1, 1, 1, 1}, true},
      // Summed in 32 bits these wrap round to four.
      {"damaged flags", {INT_MAX, INT_MAX, 3, 3}, false},
  };
  for (const GateCase& c : cases) {
    SCOPED_TRACE(c.what);
    for (const int gateY : {10, 6}) {
      ui = testing::ScriptedUi{};
      // Flags 34 to 37 hold the four guardians.
      for (int i = 0; i < 4; ++i) game.GameState.Set(34 + i, c.flags[i]);
      StandOn(21, 9, gateY, kNorth);
      // The final battle waits north of the second gate.
      const PlaceRequest request = maze.Key(kKeySpace).request;
      EXPECT_EQ(game.PartyY, c.opens ? gateY - 1 : gateY);
      EXPECT_EQ(ui.messages, c.opens ? Messages{} : Messages{"天岩戸は、閉ざされている"});
      EXPECT_EQ(request, PlaceRequest::kEncounterRoll);
    }
  }

  // A return to town shuts them again.
  ReturnToTown(game, ui);
  // After ReturnToTown, AllGuardiansBeaten is false again.
  EXPECT_FALSE(AllGuardiansBeaten(game));
}

// ---- On arriving: stairs, teleporters, messages ----

TEST_F(EventsTest, StairsAskAndTakeThePartyToTheOtherFloorAndSaveIt) {
  // Each case takes stairs and records where the party ends up and which question was asked.
  struct {
    const char* what;
    int level, x, y, dir;
    bool yes;
    int toLevel, toX, toY;
    std::string question;
  } cases[] = {
      {"up, yes", 1, 4, 16, kSouth, true, 2, 18, 18, "上る階段がある\n上がりますか？"},
      {"up, no", 1, 4, 16, kSouth, false, 1, 4, 16, "上る階段がある\n上がりますか？"},
      {"down, yes", 2, 18, 18, kWest, true, 1, 4, 16, "下る階段がある\n下がりますか？"},
      {"up to the top", 20, 12, 3, kNorth, true, 21, 8, 12, "上る階段がある\n上がりますか？"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ui = testing::ScriptedUi{};
    ui.yesNo = {c.yes};
    // The step asks for an encounter roll whether or not the stairs were taken.
    EXPECT_EQ(StepOnto(c.level, c.x, c.y, c.dir), PlaceRequest::kEncounterRoll);
    EXPECT_EQ(ui.messages, Messages{c.question});
    EXPECT_EQ(game.PartyLevel, c.toLevel);
    EXPECT_EQ(game.PartyX, c.toX);
    EXPECT_EQ(game.PartyY, c.toY);
    // Facing is kept across the stairs.
    EXPECT_EQ(game.PartyDir, c.dir);
    // Slot 2's location must follow the party, not just slot 1's.
    EXPECT_EQ(game.Roster(2)->LocLevel, c.toLevel);
    EXPECT_EQ(game.Roster(2)->LocX, c.toX);
    // Only an accepted climb saves, sets PrevX to the new square and resets TurnCount to 0.
    if (c.yes) {
      EXPECT_TRUE(Saved());
      EXPECT_EQ(game.PrevX, c.toX);
      EXPECT_EQ(game.TurnCount, 0);
    }
    // Only the top floor has music of its own.
    const bool newMusic = c.yes && c.toLevel == 21;
    // Every other floor leaves the scene list empty, so no scene change is requested.
    EXPECT_EQ(ui.scenes, newMusic ? std::vector<int16_t>{kSceneMaze2} : std::vector<int16_t>{});
  }
}

// Stepping west onto level 8 (1, 1) moves the party to (0, 4) without a message. PrevY and the
// roster's LocY are updated too.
TEST_F(EventsTest, TeleportersMoveThePartyWithoutAskingAndTheTargetWaitsForTheNextStep) {
  EXPECT_EQ(StepOnto(8, 1, 1, kWest), PlaceRequest::kEncounterRoll);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(game.PartyX, 0);
  EXPECT_EQ(game.PartyY, 4);
  EXPECT_EQ(game.PrevY, 4);
  EXPECT_EQ(game.Roster(1)->LocY, 4);

  // A party put on a teleporter square (here (4, 1), eastward) stays there:
  // the square's rule fires only when the party arrives by a step.
  game.PartyDir = kEast;
  // PlaceParty alone fires no rule. Only the later CheckSquareEvent moves the party, to (0, 12),
  // and returns 0.
  PlaceParty(game, ui, 8, 4, 1);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(game.PartyX, 4);
  EXPECT_EQ(game.PartyY, 1);
  EXPECT_EQ(CheckSquareEvent(game, ui), 0);
  EXPECT_EQ(game.PartyX, 0);
  EXPECT_EQ(game.PartyY, 12);
}

// Standing on the square, CheckSquareEvent returns 0 and shows each text as its own message.
// Newlines are kept within a text.
TEST_F(EventsTest, MessagesShowEachTextInTurnWithTheirLineBreaks) {
  struct {
    const char* what;
    int level, x, y, dir;
    Messages said;
  } cases[] = {
      {"two texts one after another",
       1,
       10,
       2,
       kSouth,
       {"さぁ、準備はできてるかい？", "そうさ、もちろん死ぬ準備さ"}},
      {"two lines in one text",
       3,
       9,
       15,
       kSouth,
       {"やるねぇ、おまえさん達、\nもちろん、まだまだ序の口だがな"}},
      {"string-table texts", 1, 16, 6, kEast, {ResText(20001), ResText(20002)}},
      {"the same words on two squares", 10, 2, 13, kNorth, {"飛ぶ準備は出来てるかい？"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ui = testing::ScriptedUi{};
    StandOn(c.level, c.x, c.y, c.dir);
    EXPECT_EQ(CheckSquareEvent(game, ui), 0);
    EXPECT_EQ(ui.messages, c.said);
  }
}

// The fifth and sixth messages carry the same words; the sixth starts with a newline, which gives
// the blank line.
TEST_F(EventsTest, TheInscriptionOfLevel18IsSixMessagesEndingOnABlankLine) {
  StandOn(18, 13, 16, kNorth);
  CheckSquareEvent(game, ui);
  ASSERT_EQ(ui.messages.size(), 6u);
  EXPECT_EQ(ui.messages[0].substr(0, ui.messages[0].find('\n')),
            "見るであろう、轟く悪意と遍く漆黒");
  EXPECT_EQ(ui.messages[4], "詮無き事よ");
  EXPECT_EQ(ui.messages[5], "\n詮無き事よ");
}

// ---- Fixed battles and their music ----

TEST_F(EventsTest, FixedBattlesNameTheirEncounterAndMusic) {
  // CheckSquareEvent returns the encounter number and sets Battle.Music. The range battle's roll
  // of 11 gives 991.
  struct {
    const char* what;
    int level, x, y, dir;
    std::vector<int32_t> rolls;
    int16_t encounter, music;
    size_t texts;
  } cases[] = {
      {"a plain fixed battle", 1, 16, 16, kWest, {}, 955, kSceneBattle2, 1},
      {"one rolled from a range", 17, 18, 17, kEast, {11}, 991, kSceneBattle2, 0},
      {"a guardian", 21, 9, 1, kSouth, {}, 1000, kSceneBoss1, 0},
      {"another guardian", 21, 9, 18, kWest, {}, 1002, kSceneBoss1, 0},
      {"the last foe", 21, 9, 6, kNorth, {}, 1004, kSceneBoss2, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ui = testing::ScriptedUi{};
    // Music is zeroed first so each case proves the event wrote it.
    game.Battle.Music = 0;
    game.Random.FeedRolls(c.rolls);
    StandOn(c.level, c.x, c.y, c.dir);
    EXPECT_EQ(CheckSquareEvent(game, ui), c.encounter);
    EXPECT_EQ(game.Battle.Music, c.music);
    EXPECT_EQ(ui.messages.size(), c.texts);
  }

  // Through the step the fixed battle goes to the flow.
  ui = testing::ScriptedUi{};
  // Taken as a step, the battle becomes a kStartBattle request, with the encounter stored in
  // Battle.FixedBattle.
  EXPECT_EQ(StepOnto(1, 16, 16, kWest), PlaceRequest::kStartBattle);
  EXPECT_EQ(game.Battle.FixedBattle, 955);
}

// The post test starts on level 20 at a guardian's square, where marking sets none of flags 34 to
// 37.
TEST_F(EventsTest, GuardiansAreMarkedOnTheirPostsAndTheLastFoeLeavesTheTreasureOnce) {
  NameItem(kItemFinalTreasure, "宝");
  StandOn(20, 9, 1, kNorth);  // the same square one floor down
  MarkGuardianDefeated(game, ui);
  for (int flag = 34; flag <= 37; ++flag) EXPECT_EQ(game.GameState.Get(flag), 0);

  // Each post on level 21 sets exactly its own flag.
  for (const GuardianPost& post : kGuardianPosts) {
    StandOn(21, post.x, post.y, kNorth);
    MarkGuardianDefeated(game, ui);
    EXPECT_EQ(game.GameState.Get(post.flag), 1);
  }
  EXPECT_TRUE(AllGuardiansBeaten(game));
  EXPECT_FALSE(PartyCarries(kItemFinalTreasure));

  // The last foe's square hands over the treasure. A second call gives nothing more, so after one
  // is taken none remains.
  StandOn(21, 9, 6, kNorth);
  MarkGuardianDefeated(game, ui);
  EXPECT_TRUE(PartyCarries(kItemFinalTreasure));
  MarkGuardianDefeated(game, ui);
  EXPECT_TRUE(TakeItemFromParty(game, kItemFinalTreasure));
  EXPECT_FALSE(PartyCarries(kItemFinalTreasure));  // only one was given
}

// ---- Traps and effects ----

TEST_F(EventsTest, FloorTrapsHurtOnTheLuckRollAndLevitationFloatsOverThem) {
  // Level 7 (6, 6): three dice. Alice (luck 10) rolls 20 and is spared; Bob
  // rolls 3 under his luck and takes 2 + 2 + 2.
  game.Roster(1)->Luck = 10;
  game.Roster(2)->Luck = 10;
  game.Random.FeedRolls({20, 3, 2, 2, 2});
  EXPECT_EQ(StepOnto(7, 6, 6, kNorth), PlaceRequest::kEncounterRoll);
  EXPECT_EQ(ui.messages,
            (Messages{"トラップだ！", "アリスは\n効果がなかった", "ボブは\n６のダメージをうけた"}));
  EXPECT_EQ(game.Roster(2)->HP, 4);

  ui.messages.clear();
  // With levitation the trap consumes no dice and Bob's HP stays 4.
  game.PartyEffects = kEffectLevitation;
  StepOnto(7, 6, 6, kNorth);
  EXPECT_EQ(ui.messages, Messages{"トラップの上に浮かんでいる"});
  EXPECT_EQ(game.Roster(2)->HP, 4);
}

// Bob is dead and skipped, so the rolls are Alice's: a 1 under luck 20, then 10 and 10. She dies,
// the step returns kBackToTown, and no battle is started.
TEST_F(EventsTest, ATrapThatDestroysThePartyEndsTheStepWithoutAnEncounter) {
  game.Roster(1)->Luck = 20;
  game.Roster(2)->Luck = 20;
  game.Roster(2)->Status = kDead;  // takes no part
  game.Random.FeedRolls({1, 10, 10});
  EXPECT_EQ(StepOnto(7, 10, 7, kSouth), PlaceRequest::kBackToTown);
  EXPECT_EQ(game.Roster(1)->Status & kDead, kDead);
  EXPECT_TRUE(ui.battles.empty());
}

// The wind clears identify, levitation, 64, 128 and compass, and leaves bits 2 and 512 set.
TEST_F(EventsTest, TheWindOfLevel20BlowsThePartysEffectsAway) {
  game.PartyEffects = kEffectIdentify | kEffectLevitation | 64 | 128 | kEffectCompass | 2 | 512;
  StandOn(20, 8, 1, kNorth);
  EXPECT_EQ(CheckSquareEvent(game, ui), 0);
  EXPECT_EQ(ui.messages, Messages{"生暖かい風が、君たちの首筋をなでた・・・"});
  EXPECT_EQ(game.PartyEffects, 2 | 512);
}

// Flag 40 records the visit, so a second check on the same square shows nothing.
TEST_F(EventsTest, SpiritsVisitOnceAndKeepTheirFlag) {
  StandOn(2, 19, 3, kNorth);
  CheckSquareEvent(game, ui);
  EXPECT_EQ(ui.messages, (Messages{ResText(23002), ResText(23003), ResText(23004)}));
  EXPECT_EQ(game.GameState.Get(40), 1);
  ui.messages.clear();
  CheckSquareEvent(game, ui);
  EXPECT_TRUE(ui.messages.empty());
}

// The step ends in kBackToTown after four messages, the last from the string table.
TEST_F(EventsTest, TheExorcistOfLevel11SendsThePartyHome) {
  EXPECT_EQ(StepOnto(11, 16, 18, kSouth), PlaceRequest::kBackToTown);
  ASSERT_EQ(ui.messages.size(), 4u);
  EXPECT_EQ(ui.messages[1], "「異邦人達よ、去りたまえ！」");
  EXPECT_EQ(ui.messages[3], ResText(60401));
}

// The step returns kMeetResident with ResidentKind 2 and no message.
TEST_F(EventsTest, TheAdvisersSquareOpensTheResidentOfKindTwo) {
  EXPECT_EQ(StepOnto(1, 19, 6, kEast), PlaceRequest::kMeetResident);
  EXPECT_EQ(game.ResidentKind, 2);
  EXPECT_TRUE(ui.messages.empty());
}

// ---- The elevator ----

TEST_F(EventsTest, TheElevatorOffersTheFloorsOfTheKeysAnyoneHolds) {
  // With no key, the elevator shows its opening text and a refusal and moves nobody.
  const std::string opened = ResText(1096);
  // No key at all.
  StandOn(1, 10, 8, kWest);
  CheckSquareEvent(game, ui);
  EXPECT_EQ(ui.messages, (Messages{opened, "まだエレベーターは使えないようだ"}));

  // The key of floor 3 held by somebody left in town: floor 3 is the only
  // line, and choosing it goes to floor 3's elevator.
  Chara(9, "留守番", false);
  Carry(9, 806);
  ui.messages.clear();
  ui.choices = {1};
  CheckSquareEvent(game, ui);
  EXPECT_EQ(ui.messages, (Messages{opened, "[list] 選んでください"}));
  EXPECT_EQ(game.PartyLevel, 3);
  EXPECT_EQ(game.PartyX, 11);
  EXPECT_EQ(game.PartyY, 5);
  EXPECT_TRUE(Saved());

  // Cancelling leaves the party where it is.
  ui.choices = {-1};
  StandOn(1, 10, 8, kWest);
  CheckSquareEvent(game, ui);
  EXPECT_EQ(game.PartyLevel, 1);

  // The master key in the party offers all 21: the last line is the top.
  Carry(2, kItemMasterKey);
  ui.choices = {21};
  CheckSquareEvent(game, ui);
  EXPECT_EQ(game.PartyLevel, 21);
  EXPECT_EQ(game.PartyX, 10);
  EXPECT_EQ(game.PartyY, 12);
  EXPECT_EQ(ui.scenes.back(), kSceneMaze2);
}

// ---- Searching ----

TEST_F(EventsTest, AKeyIsFoundOnlyWhileNobodyHasIt) {
  // Searching level 2 (17, 6) eastward puts key 804 in Alice's first slot and sets its ItemFound
  // flag. ShowFindNothing makes the empty second search say so.
  NameItem(804, "鍵");
  game.Settings.ShowFindNothing = 1;
  StandOn(2, 17, 6, kEast);
  SearchHere(game, ui);
  EXPECT_EQ(game.Roster(1)->Items[1], 804);
  EXPECT_EQ(game.ItemFound.Get(804), 1);

  ui.messages.clear();
  SearchHere(game, ui);
  EXPECT_EQ(ui.messages, Messages{"しかし何も見つからなかった"});
  EXPECT_EQ(game.ItemFound.Get(804), 1);

  // With every slot full the key stays where it lies, to be found later.
  TakeItemFromParty(game, 804);
  for (int slot : {1, 2}) {
    for (size_t s = 1; s <= 12; ++s) game.Roster(slot)->Items[s] = 1;
  }
  ui.messages.clear();
  SearchHere(game, ui);
  EXPECT_TRUE(ItemNotCarried(game, 804, true));
  EXPECT_EQ(ui.messages.size(), 1u);
  game.Roster(2)->Items[12] = 0;
  SearchHere(game, ui);
  EXPECT_EQ(game.Roster(2)->Items[12], 804);
}

// Recipe rows are eight entries wide: entry 0 holds the count and entries 1 onward the items.
// Count 9 exceeds the five columns, and item 900 names nothing and is left out, so only 10 and 11
// are listed.
TEST_F(EventsTest, ARecipeHintListsItsIngredients) {
  NameItem(10, "薬草");
  NameItem(11, "月の雫");
  const int recipe = 1;                // level 1 (9, 2) southward
  game.Recipe.Set(recipe * 8 + 0, 9);  // a count beyond the five columns
  game.Recipe.Set(recipe * 8 + 1, 10);
  game.Recipe.Set(recipe * 8 + 2, 900);  // no item
  game.Recipe.Set(recipe * 8 + 3, 11);
  StandOn(1, 9, 2, kSouth);
  SearchHere(game, ui);
  EXPECT_EQ(ui.messages,
            (Messages{ResText(8000), "「薬草」\n「月の雫」\n\n以上をかけあわすがよい"}));
}

// Alice rises from 2 to 10 HP and Karl is healed too. Dead Bob and Dona, whose Resist[0] is 256,
// get "no effect" and keep their HP. The expected order puts Dona before Bob.
TEST_F(EventsTest, TheWhiteMistHealsAllButTheFallenAndTheWarded) {
  Chara(3, "カール").HP = 1;
  Chara(4, "ドナ").HP = 1;
  game.Roster(1)->HP = 2;
  game.Roster(2)->Status = kDead;
  game.Roster(2)->HP = 0;
  game.Roster(4)->Resist[0] = 256;
  StandOn(10, 2, 13, kNorth);
  SearchHere(game, ui);
  EXPECT_EQ(ui.messages,
            (Messages{"白い霧と、甘い香りがパーティを包んだ・・・", "アリスは\n\n回復した",
                      "カールは\n\n回復した", "ドナは\n効果がなかった", "ボブは\n効果がなかった"}));
  EXPECT_EQ(game.Roster(1)->HP, 10);
  EXPECT_EQ(game.Roster(2)->HP, 0);
  EXPECT_EQ(game.Roster(4)->HP, 1);
}

// The search moves the party to (3, 16), and the roster's LocY follows.
TEST_F(EventsTest, TheDarknessOfLevel17TransfersThePartyBySearch) {
  StandOn(17, 0, 2, kNorth);
  SearchHere(game, ui);
  EXPECT_EQ(ui.messages, (Messages{"闇がキミたちを包み込んだ・・・", "強制転移だ！"}));
  EXPECT_EQ(game.PartyX, 3);
  EXPECT_EQ(game.PartyY, 16);
  EXPECT_EQ(game.Roster(1)->LocY, 16);
}

// ---- The rare events ----

class RareEventsTest : public EventsTest {
 protected:
  // The clock is fixed at noon, and SessionStart equals it, so elapsed time starts at zero.
  void SetUp() override {
    EventsTest::SetUp();
    game.SessionClock = &clock;
    game.SessionStart = clock.seconds;
  }
  // The dice of the position roll: row, column, facing.
  void FeedPosition(int x, int y, int facing) { game.Random.FeedRolls({y + 1, x + 1, facing + 1}); }

  testing::FixedClock clock{12 * 3600};
};

// After 100 seconds no position is rolled; after 101 a different square is rolled, so nothing
// happens. On a match, a roll of 3 brings the boxes and 4 is the prize roll. Box choice 2 gives
// the item stored at entry 1 + 13 * 4 = 53.
TEST_F(RareEventsTest, TheBoxesComeOnceAfterAWhileWhereTheDicePoint) {
  NameItem(50, "小瓶");
  game.BoxReward.Set(1 + 13 * 4, 50);
  StandOn(1, 5, 5, kEast);

  clock.seconds += 100;  // not yet: the position is not even rolled
  CheckSquareEvent(game, ui);
  FeedPosition(5, 6, kEast);  // another square
  clock.seconds += 1;
  CheckSquareEvent(game, ui);
  EXPECT_EQ(game.RareEventDone, 0);
  EXPECT_TRUE(ui.messages.empty());

  FeedPosition(5, 5, kEast);
  game.Random.FeedRolls({3, 4});  // the boxes come; the prize roll
  ui.choices = {2};
  CheckSquareEvent(game, ui);
  // -1 marks the chance as spent for the rest of the run.
  EXPECT_EQ(game.RareEventDone, -1);
  EXPECT_EQ(ui.messages,
            (Messages{ResText(800), ResText(801), ResText(802), ResText(803), ResText(804),
                      "[list] どの箱を選ぶ？", "アリスは\n小瓶を手に入れた"}));
  EXPECT_TRUE(PartyCarries(50));

  // Never again this run, even where the dice would point.
  ui.messages.clear();
  FeedPosition(5, 5, kEast);
  CheckSquareEvent(game, ui);
  EXPECT_TRUE(ui.messages.empty());
}

// Each case rolls the party's own square yet gives no prize, and RareEventDone still ends at -1.
// Where the prize is not item 50, the last message is string 60400.
TEST_F(RareEventsTest, AMatchWithoutTheBoxesStillSpendsTheChance) {
  struct {
    const char* what;
    std::vector<int32_t> rolls;
    std::deque<int> choices;
    int16_t prize;
  } cases[] = {
      {"the last roll fails", {1}, {}, 50},
      {"the list cancelled", {3}, {-1}, 50},
      {"an empty box", {3, 1}, {1}, 0},
      {"a prize beyond the table", {3, 1}, {1}, 900},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ui = testing::ScriptedUi{};
    game.RareEventDone = 0;
    // Entry 1 + 13 * 1 = 14 holds this case's prize.
    game.BoxReward.Set(1 + 13 * 1, c.prize);
    clock.seconds = game.SessionStart + 150;
    StandOn(1, 5, 5, kEast);
    FeedPosition(5, 5, kEast);
    game.Random.FeedRolls(c.rolls);
    ui.choices = c.choices;
    CheckSquareEvent(game, ui);
    EXPECT_EQ(game.RareEventDone, -1);
    EXPECT_FALSE(PartyCarries(c.prize));
    if (c.prize != 50) {
      EXPECT_EQ(ui.LastMessage(), ResText(60400));
    }
  }
}

// The start is 50 seconds before midnight and the clock reads 60 after it, so 50 + 60 = 110
// seconds have passed, enough for the event.
TEST_F(RareEventsTest, TheWaitIsCountedAcrossMidnight) {
  game.SessionStart = 24 * 3600 - 50;
  clock.seconds = 60;  // 110 seconds later
  StandOn(1, 5, 5, kEast);
  FeedPosition(5, 5, kEast);
  game.Random.FeedRolls({1});
  CheckSquareEvent(game, ui);
  EXPECT_EQ(game.RareEventDone, -1);
  EXPECT_NEAR(SessionSecondsElapsed(game), 110, 1e-9);
}

// Skills 95, 53 and 87 on Bob and the kill counts of monsters 817 to 824 choose the foes. After
// the roll of 3, the last roll picks among them. Accepting returns the encounter and sets its
// music.
TEST_F(RareEventsTest, TheVisitorBringsFoesByThePartysSkillsAndKills) {
  struct {
    const char* what;
    std::vector<int> skills;
    bool killedFirstKing, killedAllKings;
    int32_t lastRoll;
    int16_t encounter, music;
  } cases[] = {
      {"an ordinary party", {}, false, false, 1, 1052, kSceneBattle2},
      {"the challenge skill alone", {95}, true, true, 13, 1049, kSceneBoss1},
      {"all three skills, no king beaten", {95, 53, 87}, false, false, 1, 1037, kSceneBoss1},
      {"all three skills and the first king", {95, 53, 87}, true, false, 7, 1017, kSceneBoss1},
      {"all three skills and every king", {95, 53, 87}, true, true, 1, 1010, kSceneBoss1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ui = testing::ScriptedUi{};
    game.RareEventDone = 0;
    CharaRecord& bob = Chara(2, "ボブ");
    for (int skill : c.skills) bob.Skills[static_cast<size_t>(skill)] = 1;
    for (int king = 817; king <= 824; ++king) {
      const bool killed = king == 817 ? c.killedFirstKing : c.killedAllKings;
      game.MonsterKills.Set(king, killed ? 1 : 0);
    }
    clock.seconds = game.SessionStart + 201;
    StandOn(6, 3, 4, kWest);
    FeedPosition(3, 4, kWest);
    game.Random.FeedRolls({3, c.lastRoll});
    ui.yesNo = {true};
    EXPECT_EQ(CheckSquareEvent(game, ui), c.encounter);
    EXPECT_EQ(game.Battle.Music, c.music);
    EXPECT_EQ(ui.messages,
              (Messages{ResText(995), ResText(996), ResText(997), ResText(998), ResText(999)}));
  }

  // Declined, the visitor leaves, and he does not come back.
  ui = testing::ScriptedUi{};
  game.RareEventDone = 0;
  StandOn(6, 3, 4, kWest);
  FeedPosition(3, 4, kWest);
  game.Random.FeedRolls({3});
  ui.yesNo = {false};
  EXPECT_EQ(CheckSquareEvent(game, ui), 0);
  FeedPosition(3, 4, kWest);
  EXPECT_EQ(CheckSquareEvent(game, ui), 0);
  EXPECT_EQ(ui.messages.size(), 4u);
}

}  // namespace
}  // namespace qz
