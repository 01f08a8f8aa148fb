/*
 * Drives the maze through Maze::Key one press at a time, then checks the position, facing,
 * messages and requests that come back. Steps wrap around the 20-square level, walls bump, and
 * doors open only to Space or Enter. Each step also runs poison, regeneration, the step counters
 * and the first floor's gate question. Each turn or step marks the automap and redraws the view.
 * Letter keys cover companion search, suspending, item use, searching and the window commands
 * returned in the key result.
 */
#include "dungeon/movement.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "core/config.h"
#include "core/key_codes.h"
#include "core/status.h"
#include "dungeon/automap.h"
#include "dungeon/maze.h"
#include "maze_fixture.h"

namespace qz {
namespace {

using testing::MazeFixture;

// Level 1 is avoided because its (0, 0) holds the gate.
constexpr int kLevel = 4;
// Side bits of a square's wall and door masks; facing values 0 to 3 run north, east, south and
// west.
constexpr int16_t kNorth = 1, kEast = 2, kSouth = 4, kWest = 8;

class MovementTest : public ::testing::Test, protected MazeFixture {
 protected:
  void SetUp() override {
    Chara(1, "アリス");
    Chara(2, "ボブ");
  }
};

struct WrapCase {
  int x, y, dir;
  int wantX, wantY;
};

TEST_F(MovementTest, StepsWrapAroundEveryEdgeOfTheLevel) {
  // From x 0 facing west (3), a step lands on x 19. PrevX and PrevY keep the square stepped from.
  const WrapCase cases[] = {
      {0, 7, 3, 19, 7},  // west from x 0
      {19, 7, 1, 0, 7},  // east from x 19
      {7, 0, 0, 7, 19},  // north from y 0
      {7, 19, 2, 7, 0},  // south from y 19
      {7, 7, 0, 7, 6},   // an ordinary step north
  };
  for (const WrapCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "from (" << c.x << "," << c.y << ") facing " << c.dir);
    Enter(kLevel, c.x, c.y, c.dir);
    maze.Key(kKeyUp);
    EXPECT_EQ(game.PartyX, c.wantX);
    EXPECT_EQ(game.PartyY, c.wantY);
    EXPECT_EQ(game.PrevX, c.x);
    EXPECT_EQ(game.PrevY, c.y);
    EXPECT_EQ(game.PartyLevel, kLevel);
  }
  EXPECT_TRUE(ui.messages.empty());
}

struct SideCase {
  const char* what;
  int16_t wall, door;
  int key;
  bool moves;
};

TEST_F(MovementTest, WallsBumpAndOnlyPushingOpensDoorsAndHiddenDoors) {
  // The party faces east, so only the kEast bit counts. A door bit with its wall bit is a door; a
  // door bit alone is a hidden door. Up walks only through open sides, while Space and Enter also
  // push through doors and hidden doors but never through a plain wall. A refused step shows one
  // bump message.
  const SideCase cases[] = {
      {"open side, Up", 0, 0, kKeyUp, true},
      {"open side, Space", 0, 0, kKeySpace, true},
      {"wall, Up", kEast, 0, kKeyUp, false},
      {"wall, Enter", kEast, 0, kKeyReturn, false},
      {"door, Up", kEast, kEast, kKeyUp, false},
      {"door, Space", kEast, kEast, kKeySpace, true},
      {"door, Enter", kEast, kEast, kKeyReturn, true},
      {"hidden door, Up", 0, kEast, kKeyUp, false},
      {"hidden door, Space", 0, kEast, kKeySpace, true},
      {"hidden door, Enter", 0, kEast, kKeyReturn, true},
      {"a wall on another side does not matter", kNorth | kWest, kSouth, kKeyUp, true},
  };
  for (const SideCase& c : cases) {
    SCOPED_TRACE(c.what);
    Walls(kLevel, 5, 5, c.wall);
    Doors(kLevel, 5, 5, c.door);
    // Enter comes after the masks are set, because movement reads the copies Enter takes.
    Enter(kLevel, 5, 5, 1);
    ui.messages.clear();
    maze.Key(c.key);
    EXPECT_EQ(game.PartyX, c.moves ? 6 : 5);
    if (c.moves) {
      EXPECT_TRUE(ui.messages.empty());
    } else {
      EXPECT_EQ(ui.messages, std::vector<std::string>{"いてっ！"});
    }
  }
}

TEST_F(MovementTest, MovementReadsTheCopiesTakenOnEnteringTheLevel) {
  Enter(kLevel, 5, 5, 1);
  // Changed behind the party's back: the copies still say open.
  Walls(kLevel, 5, 5, kEast);
  maze.Key(kKeyUp);
  EXPECT_EQ(game.PartyX, 6);
}

struct TurnCountCase {
  int turns;
  int afterStep;
};

TEST_F(MovementTest, AStepResetsTheTurnCountUnlessItReached500) {
  // Each Right turn adds one to TurnCount. A step then sets the count back to 0 if it is below
  // 500, and leaves 500 or more as it is.
  const TurnCountCase cases[] = {{3, 0}, {499, 0}, {500, 500}, {600, 600}};
  for (const TurnCountCase& c : cases) {
    SCOPED_TRACE(c.turns);
    Enter(kLevel, 5, 5, 0);
    game.TurnCount = 0;
    for (int i = 0; i < c.turns; ++i) maze.Key(kKeyRight);
    EXPECT_EQ(game.TurnCount, c.turns);
    maze.Key(kKeyUp);
    EXPECT_EQ(game.TurnCount, c.afterStep);
  }
}

TEST_F(MovementTest, TurnsChangeTheFacingAndTheArrowShowsUntilTheTimerTicks) {
  struct ArrowCase {
    int key;
    int wantDir;
    DirectionLabel label;
  };
  // Starting north, Right faces 1, Down turns about to 3, and Left gives 2. Up then steps south
  // without turning, yet still shows the label. Each press arms the move timer, and one tick hides
  // the label and stops the timer.
  const ArrowCase cases[] = {
      {kKeyRight, 1, {true, "▼", "@ＭＳ　明朝", -90}},
      {kKeyDown, 3, {true, "▼", "ＭＳ　明朝", 0}},
      {kKeyLeft, 2, {true, "▲", "@ＭＳ　明朝", -90}},
      {kKeyUp, 2, {true, "▲", "ＭＳ　明朝", 0}},
  };
  Enter(kLevel, 5, 5, 0);
  for (const ArrowCase& c : cases) {
    SCOPED_TRACE(c.key);
    maze.Key(c.key);
    EXPECT_EQ(game.PartyDir, c.wantDir);
    EXPECT_EQ(maze.directionLabel(), c.label);
    EXPECT_TRUE(maze.moveTimerEnabled());
    maze.MoveTimerTick();
    EXPECT_FALSE(maze.directionLabel().visible);
    EXPECT_FALSE(maze.moveTimerEnabled());
  }
}

TEST_F(MovementTest, EveryMoveMarksTheMapAndRedrawsTheView) {
  Walls(kLevel, 5, 5, kWest);
  Doors(kLevel, 5, 5, kNorth);
  // Clearing the seen marks first means the marks checked below come only from this move.
  ForgetAutoMap(game);
  Enter(kLevel, 5, 5, 0);
  // A turn counts as a move: it records the square's walls and doors as seen and draws the view
  // once.
  maze.Key(kKeyRight);
  EXPECT_EQ(game.SeenWall.Get(MazeFeatureIndex(kLevel, 5, 5)), kWest);
  EXPECT_EQ(game.SeenDoor.Get(MazeFeatureIndex(kLevel, 5, 5)), kNorth);
  EXPECT_EQ(ui.viewDraws, 1);
  // A bump is no move: nothing marked, nothing drawn.
  Walls(kLevel, 5, 5, kEast);
  Enter(kLevel, 5, 5, 1);
  maze.Key(kKeyUp);
  EXPECT_EQ(ui.viewDraws, 1);
  // Down turns from east to west, then Up steps to (4, 5), whose masks are empty; the turn and the
  // step are draws 2 and 3.
  maze.Key(kKeyDown);
  maze.Key(kKeyUp);
  EXPECT_EQ(game.SeenWall.Get(MazeFeatureIndex(kLevel, 4, 5)), 0);
  EXPECT_EQ(ui.viewDraws, 3);
}

TEST_F(MovementTest, TheCompassRewritesTheStatusTextWithEveryTurn) {
  Enter(kLevel, 5, 5, 0);
  game.MazeStatusText = "old";
  maze.Key(kKeyRight);
  // Without the compass effect, a turn leaves the text as it was.
  EXPECT_EQ(game.MazeStatusText, "old");
  game.PartyEffects = kEffectCompass;
  maze.Key(kKeyRight);
  // Facing 0 turned right twice gives 2, shown as S.
  EXPECT_TRUE(game.MazeStatusText.ends_with("\n≪Ｓ≫")) << game.MazeStatusText;
}

TEST_F(MovementTest, KeysDoNothingInBattleOrInTown) {
  Enter(kLevel, 5, 5, 0);
  // During a battle phase, both a step key and a window key return an empty result.
  game.Battle.Phase = BattlePhase::kCommandEntry;
  EXPECT_EQ(maze.Key(kKeyUp), MazeKeyResult{});
  EXPECT_EQ(maze.Key('W'), MazeKeyResult{});
  game.Battle.Phase = BattlePhase::kNone;
  // In town even turns are ignored: no step, no new facing and no draw.
  game.PartyLevel = kInTown;
  maze.Key(kKeyRight);
  EXPECT_EQ(game.PartyY, 5);
  EXPECT_EQ(game.PartyDir, 0);
  EXPECT_EQ(ui.viewDraws, 0);
}

TEST_F(MovementTest, WindowKeysAreHandedToTheWindow) {
  Enter(kLevel, 5, 5, 0);
  EXPECT_EQ(maze.Key('W').command, MazeCommand::kTogglePartyPanel);
  EXPECT_EQ(maze.Key('E').command, MazeCommand::kReorder);
  EXPECT_EQ(maze.Key('I').command, MazeCommand::kInspect);
  EXPECT_EQ(maze.Key('N').command, MazeCommand::kMinimize);
  EXPECT_EQ(maze.Key('X').command, MazeCommand::kToggleMaximized);
  // Two members: rows 1 and 2 exist, row 3 does not.
  EXPECT_EQ(maze.Key('1'), (MazeKeyResult{MazeCommand::kChooseMember, 0}));
  EXPECT_EQ(maze.Key('2'), (MazeKeyResult{MazeCommand::kChooseMember, 1}));
  EXPECT_EQ(maze.Key('3'), MazeKeyResult{});
  EXPECT_EQ(maze.Key('7'), MazeKeyResult{});
}

TEST_F(MovementTest, PoisonCostsAHitPointAStepAndCanKill) {
  CharaRecord& alice = *game.Roster(1);
  CharaRecord& bob = *game.Roster(2);
  alice.Status = kPoison;
  alice.HP = 1;
  bob.Status = kPoison;
  bob.HP = 5;
  bob.Regen = 3;  // no help against poison
  Enter(kLevel, 5, 5, 0);
  maze.Key(kKeyUp);

  EXPECT_EQ(bob.HP, 4);
  EXPECT_TRUE((alice.Status & kDead) != 0);
  // Alice, at 1 HP, dies of poison; Bob drops from 5 HP to 4.
  EXPECT_EQ(ui.messages, std::vector<std::string>{"アリスは\n死んだ・・・"});
  // The death rebuilt the party: the dead move to the back.
  EXPECT_EQ(game.PartyMembers.Get(1), 2);
  EXPECT_EQ(game.PartyMembers.Get(2), 1);
  // The panel's first row is now Bob's; Walk counts the steps of every member alive at the step.
  EXPECT_EQ(PartyPanelRows(game)[0].hpText, "－４");
  EXPECT_EQ(alice.Walk, 1);
  EXPECT_EQ(bob.Walk, 1);

  // The dead walk no more.
  maze.Key(kKeyUp);
  EXPECT_EQ(alice.Walk, 1);
  EXPECT_EQ(bob.Walk, 2);
}

struct RegenCase {
  const char* what;
  int16_t regen;
  bool goldSkill;
  bool doubleSkill;
  float gold;
  int hp;
  int wantHp;
  float wantGold;
  const char* wantLabel;  // "" when the step leaves the label alone
};

TEST_F(MovementTest, RegenerationPerStep) {
  // Regen adds its value each step, and skill 66 doubles the gain: 5 + 2 × 2 = 9. Skill 89 pays
  // one gold for one more HP, so 4 gold becomes 3 and 5 HP becomes 6. With Regen 1 and doubling,
  // (1 + 1) × 2 = 4 gives 9. HP stops at MaxHP 10. The label is written even with no gold to pay,
  // but left alone at full HP or with neither source.
  const RegenCase cases[] = {
      {"plain regeneration", 2, false, false, 0, 5, 7, 0, "＋７"},
      {"doubled", 2, false, true, 0, 5, 9, 0, "＋９"},
      {"capped at the maximum", 3, false, false, 0, 9, 10, 0, "＋１０"},
      {"paid with gold", 0, true, false, 4, 5, 6, 3, "＋６"},
      {"paid and doubled", 1, true, true, 4, 5, 9, 3, "＋９"},
      {"no gold left to pay", 0, true, false, 0, 5, 5, 0, "＋５"},
      {"at full health", 2, false, false, 0, 10, 10, 0, ""},
      {"no regeneration", 0, false, false, 0, 5, 5, 0, ""},
  };
  for (const RegenCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Chara resets the whole record, clearing the previous case's gold, skills and regeneration.
    CharaRecord& alice = Chara(1, "アリス");
    alice.Regen = c.regen;
    alice.Skills[89] = c.goldSkill ? 1 : 0;
    alice.Skills[66] = c.doubleSkill ? 1 : 0;
    alice.Gold = c.gold;
    alice.HP = c.hp;
    Enter(kLevel, 5, 5, 0);
    maze.Key(kKeyUp);
    EXPECT_EQ(alice.HP, c.wantHp);
    EXPECT_EQ(alice.Gold, c.wantGold);
    EXPECT_EQ(game.StepHpLabel.Get(1), c.wantLabel);
  }
}

TEST_F(MovementTest, APartyThatDiesOfPoisonIsAnnihilatedAndGoesHome) {
  // Bob is already dead, so Alice's death leaves no living member.
  game.Roster(2)->Status = kDead;
  CharaRecord& alice = *game.Roster(1);
  alice.Status = kPoison;
  alice.HP = 1;
  Enter(kLevel, 5, 5, 0);
  // The step ends in a request to go back to town, after the death and annihilation messages.
  EXPECT_EQ(maze.Key(kKeyUp).request, PlaceRequest::kBackToTown);
  EXPECT_EQ(ui.messages,
            (std::vector<std::string>{"アリスは\n死んだ・・・", "パーティーは全滅した"}));
  EXPECT_EQ(game.PartyCount, 0);
  // The bodies stay where they fell, together, to be found again.
  EXPECT_EQ(alice.LocLevel, kLevel);
  EXPECT_EQ(alice.LocY, 4);
  EXPECT_EQ(alice.PartyNo, testing::kPartyNo);
}

TEST_F(MovementTest, AStepStopsAtTheFirstQuestionOnceTheGameIsLeft) {
  // The window closes while a member's death is on screen: the question
  // comes back at once, and nothing of the step follows it.
  game.Roster(2)->Status = kDead;
  CharaRecord& alice = *game.Roster(1);
  alice.Status = kPoison;
  alice.HP = 1;
  Enter(kLevel, 5, 5, 0);
  // The UI starts leaving on the first message, the death notice. The key returns kStay, and
  // neither the redraw nor the annihilation that would follow runs.
  ui.onMessage = [this](const std::string&) { ui.BeginLeaving(); };
  const int draws = ui.viewDraws;
  const int16_t members = game.PartyCount;
  EXPECT_EQ(maze.Key(kKeyUp).request, PlaceRequest::kStay);
  EXPECT_EQ(ui.messages, std::vector<std::string>{"アリスは\n死んだ・・・"});
  EXPECT_EQ(ui.viewDraws, draws);
  EXPECT_EQ(game.PartyCount, members) << "the party was annihilated after the exit";
}

struct GateCase {
  const char* what;
  int level, fromX, fromY, dir;  // the step lands on (0, 0)
  // Yes/no answers handed to the scripted UI in order; a case that expects no question gives none.
  std::deque<bool> answers;
  bool asked, home;
  std::vector<int> turnsThere = {};  // turn keys pressed on (0, 0) after the step
};

TEST_F(MovementTest, TheFirstFloorsGateAsksOnlyAPartyWalkingNorthIntoIt) {
  // Only a step north onto (0, 0) of level 1 asks. A step east onto it, the same square on level
  // 2, or a turn made while standing on it does not.
  const GateCase cases[] = {
      {"northward, yes", 1, 0, 1, 0, {true}, true, true},
      {"northward, no", 1, 0, 1, 0, {false}, true, false},
      {"eastward", 1, 19, 0, 1, {}, false, false},
      {"northward on another floor", 2, 0, 1, 0, {}, false, false},
      // Facing north on the gate is not enough: a turn fires no square.
      {"eastward, then a turn north", 1, 19, 0, 1, {}, false, false, {kKeyLeft}},
      {"northward, then about twice", 1, 0, 1, 0, {false}, true, false, {kKeyDown, kKeyDown}},
  };
  for (const GateCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh UI per case, since answers are consumed and messages pile up.
    ui = testing::ScriptedUi{};
    ui.yesNo = c.answers;
    Enter(c.level, c.fromX, c.fromY, c.dir);
    PlaceRequest request = maze.Key(kKeyUp).request;
    for (int key : c.turnsThere) {
      // Further keys go only while the party stays, so a yes ends the case.
      if (request == PlaceRequest::kStay) request = maze.Key(key).request;
    }
    ASSERT_EQ(game.PartyX, 0);
    ASSERT_EQ(game.PartyY, 0);
    EXPECT_EQ(ui.messages == std::vector<std::string>{"城へ戻りますか？"}, c.asked);
    EXPECT_EQ(request == PlaceRequest::kBackToTown, c.home);
  }
}

TEST_F(MovementTest, SearchingForCompanionsFindsOnlyOtherPartiesOnTheSquare) {
  Enter(kLevel, 5, 5, 0);
  // With no other party on (5, 5) of this level, the search reports nobody.
  maze.Key('S');
  EXPECT_EQ(ui.LastMessage(), "誰もいない");

  CharaRecord& carol = Chara(3, "キャロル", false);
  carol.PartyNo = 9;
  carol.LocLevel = kLevel;
  carol.LocX = 5;
  carol.LocY = 5;
  CharaRecord& dave = Chara(4, "デイブ", false);  // same square, another level
  dave.PartyNo = 9;
  dave.LocLevel = kLevel + 1;
  dave.LocX = 5;
  dave.LocY = 5;
  // The scripted choice picks roster slot 3. Carol joins as the third member with her party number
  // and position rewritten, while Dave on another level keeps his own party.
  ui.choices.push_back(3);
  maze.Key('S');
  EXPECT_EQ(ui.LastMessage(), "[pairs] 見つかりました");
  EXPECT_EQ(game.PartyCount, 3);
  EXPECT_EQ(game.PartyMembers.Get(3), 3);
  EXPECT_EQ(carol.PartyNo, testing::kPartyNo);
  EXPECT_EQ(carol.PartyPos, 3);
  EXPECT_EQ(dave.PartyNo, 9);

  // Slots 4 to 6 join, making six members with Alice, Bob and Carol; a further search is refused
  // with one message.
  for (int slot = 4; slot <= 6; ++slot) Chara(slot, "メンバー");
  Enter(kLevel, 5, 5, 0);
  ui.messages.clear();
  maze.Key('S');
  EXPECT_EQ(ui.messages, std::vector<std::string>{"これ以上パーティーを増やせません"});
}

TEST_F(MovementTest, SuspendingLeavesTheMembersWhereTheyStandAndErasesTheLost) {
  CharaRecord& alice = *game.Roster(1);
  alice.AC = -3;
  game.Roster(2)->Status = kLost;
  Enter(kLevel, 6, 7, 0);
  // Q sends the party home. The lost Bob is erased, while Alice stays at (6, 7) with her party
  // number and position. Her AC returns to base, and the current party is emptied.
  EXPECT_EQ(maze.Key('Q').request, PlaceRequest::kBackToTown);

  EXPECT_EQ(game.Roster(2)->Id, 0);
  EXPECT_TRUE(game.Roster(2)->Name.empty());
  EXPECT_EQ(alice.LocLevel, kLevel);
  EXPECT_EQ(alice.LocX, 6);
  EXPECT_EQ(alice.LocY, 7);
  EXPECT_EQ(alice.PartyNo, testing::kPartyNo);
  EXPECT_EQ(alice.PartyPos, 1);  // the marching order is kept for the party's return
  EXPECT_EQ(game.PartyMembers.Get(1), 0);
  EXPECT_EQ(alice.AC, alice.BaseAC);
  EXPECT_EQ(game.PartyCount, 0);
  EXPECT_EQ(game.CurrentPartyNumber, 0);
}

TEST_F(MovementTest, UsingAnItemAsksForAMemberAndOneOfItsItems) {
  Enter(kLevel, 5, 5, 0);
  // Member 1 holds no items, so the choice ends with a notice. Member 2, with an item in slot 3,
  // goes on to the item step, and both queued choices are used up.
  ui.choices = {1};
  maze.Key('U');
  EXPECT_EQ(ui.messages, (std::vector<std::string>{"[select] キャラクターを選んでください",
                                                   "アイテムを持っていません"}));

  game.Roster(2)->Items[3] = 40;
  ui.messages.clear();
  ui.choices = {2, 3};
  maze.Key('U');
  EXPECT_EQ(ui.messages,
            (std::vector<std::string>{"[select] キャラクターを選んでください", "[item] 2"}));
  EXPECT_TRUE(ui.choices.empty());
}

TEST_F(MovementTest, SearchingReportsNothingFoundOnlyWhenAskedTo) {
  Enter(kLevel, 5, 5, 0);
  maze.Key('F');
  EXPECT_TRUE(ui.messages.empty());
  // Find reports that nothing was found only with this setting on; otherwise it stays silent.
  game.Settings.ShowFindNothing = 1;
  maze.Key('F');
  EXPECT_EQ(ui.messages, std::vector<std::string>{"しかし何も見つからなかった"});
}

}  // namespace
}  // namespace qz
