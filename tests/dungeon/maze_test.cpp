/*
 * Checks the maze rules on the fixture's in-memory tower. Entering a level copies its walls and
 * doors, picks its music, and builds its encounter list and rates. Other tests cover the status
 * text, teleports by coordinates, the rock and outside-the-tower checks that can destroy a party,
 * and the return to town with its healing, temple, ending and save. Most tests set squares with
 * Walls, Doors and Feature, place the party with Enter, and call one rule. They then compare game
 * fields, the scripted UI's records and the save file.
 */
#include "dungeon/maze.h"

#include <gtest/gtest.h>

#include "core/config.h"
#include "core/status.h"
#include "maze_fixture.h"

namespace qz {
namespace {

using testing::MazeFixture;

// Every side bit set; with no door bit this square counts as rock in the teleport checks.
constexpr int16_t kAllWalls = 15;

// SetUp gives each test a two-member party in roster slots 1 and 2; each test still calls Enter to
// place it.
class MazeTest : public ::testing::Test, protected MazeFixture {
 protected:
  void SetUp() override {
    Chara(1, "アリス");
    Chara(2, "ボブ");
  }
  // Column 1 of a row holds the encounter's number and column 2 the level it belongs to; only rows
  // whose level matches are listed on entry.
  void EncounterRow(int row, int16_t number, int16_t level) {
    game.EncounterTable.Set(EncounterIndex(row, 1), number);
    game.EncounterTable.Set(EncounterIndex(row, 2), level);
  }
};

TEST_F(MazeTest, EnteringALevelCopiesItsWallsAndListsItsEncounters) {
  Walls(6, 3, 4, 9);
  Doors(6, 3, 4, 8);
  Walls(7, 3, 4, 2);  // another level's walls stay out of the copies
  EncounterRow(1, 101, 6);
  EncounterRow(2, 201, 7);
  // Row 1062 lies far past the others yet is still listed, so the empty rows between do not stop
  // the scan; it follows row 1 in row order.
  EncounterRow(1062, 106, 6);
  Enter(6, 0, 0, 2);

  EXPECT_EQ(CurWallAt(game, 3, 4), 9);
  EXPECT_EQ(CurDoorAt(game, 3, 4), 8);
  // (4, 3) mirrors (3, 4), so a swap of x and y in the index would show here.
  EXPECT_EQ(CurWallAt(game, 4, 3), 0);
  EXPECT_EQ(CurWallAt(game, 20, 0), 0);  // off the level
  // Rows 1 and 1062 carry level 6; row 2 carries level 7 and is left out.
  EXPECT_EQ(game.LevelEncounterCount, 2);
  EXPECT_EQ(game.LevelEncounters.Get(1), 101);
  EXPECT_EQ(game.LevelEncounters.Get(2), 106);
  // The level's music is chosen, not started: a change of level must not
  // start the tune again.
  EXPECT_EQ(game.MazeMusic, kSceneMaze1);
  EXPECT_TRUE(ui.scenes.empty());

  // Level 21 has no walls and no rows set, so the copies and the list from level 6 must be
  // replaced, not kept.
  Enter(21, 0, 0, 2);
  EXPECT_EQ(game.MazeMusic, kSceneMaze2);
  EXPECT_TRUE(ui.scenes.empty());
  EXPECT_EQ(CurWallAt(game, 3, 4), 0);
  EXPECT_EQ(game.LevelEncounterCount, 0);
}

TEST_F(MazeTest, TheEncounterListHoldsAt350) {
  // All 400 rows match level 3; the list stops at 350 and keeps the first 350 in row order, so
  // entry 350 holds row 350's number.
  for (int row = 1; row <= 400; ++row) EncounterRow(row, static_cast<int16_t>(row), 3);
  Enter(3, 0, 0, 2);
  EXPECT_EQ(game.LevelEncounterCount, 350);
  EXPECT_EQ(game.LevelEncounters.Get(350), 350);
}

// One expected pair of encounter parameters for a level, with at most one skill flag set on Bob.
struct RateCase {
  int level;
  int skill;  // 0: none
  int16_t multiplier, base;
};

TEST_F(MazeTest, EncounterParametersByLevelAndSkill) {
  // Without skills, the levels fall into bands: for example, 7 and 9 give 1 and 30, and 13 and 15
  // give 4 and 50. Skill 14 gives 1 and 0. On level 2, skill 59 doubles the base 80 to 160, skill
  // 43 triples it to 240, and skill 53 gives 1000. Level 18's base is 0, so skill 59 leaves it at
  // 0.
  const RateCase cases[] = {
      {1, 0, 2, 50},   {2, 0, 2, 80},   {16, 0, 2, 80},   {20, 0, 2, 80},
      {7, 0, 1, 30},   {9, 0, 1, 30},   {13, 0, 4, 50},   {15, 0, 4, 50},
      {18, 0, 5, 0},   {21, 0, 2, 100}, {12, 0, 2, 50},   {2, 14, 1, 0},
      {2, 59, 2, 160}, {2, 43, 2, 240}, {2, 53, 2, 1000}, {18, 59, 5, 0},
  };
  for (const RateCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "level " << c.level << " skill " << c.skill);
    CharaRecord& bob = *game.Roster(2);
    // Bob's record is reused across cases, so every flag is cleared first or one case's skill
    // would leak into the next.
    bob.Skills.fill(0);
    if (c.skill != 0) bob.Skills[static_cast<size_t>(c.skill)] = 1;
    // Enter ends in EnterLevel, which recomputes both parameters from the level and the party's
    // skills.
    Enter(c.level, 0, 0, 2);
    EXPECT_EQ(game.EncounterMultiplier, c.multiplier);
    EXPECT_EQ(game.EncounterBase, c.base);
  }
}

TEST_F(MazeTest, TheFirstEncounterSkillInOrderDecides) {
  CharaRecord& bob = *game.Roster(2);
  bob.Skills[43] = 1;
  bob.Skills[53] = 1;
  Enter(1, 0, 0, 2);
  // Level 1's base 50 tripled gives 150, so skill 43 decides over 53.
  EXPECT_EQ(game.EncounterBase, 150);
  // Skill 14 then overrides both 43 and 53.
  bob.Skills[14] = 1;
  Enter(1, 0, 0, 2);
  EXPECT_EQ(game.EncounterMultiplier, 1);
  EXPECT_EQ(game.EncounterBase, 0);
}

TEST_F(MazeTest, StatusTextShowsTheKeysTheEffectsAndWithACompassTheFacing) {
  // The key help always heads the text; the tail holds the effect tags and, when bit 256 is set,
  // the facing on a new line.
  const std::string keys =
      "Ｅ)再編成　Ｉ）調べる　Ｓ）仲間を探す Ｕ）アイテムを使う\n"
      "Ｆ）何かを探す　Ｗ）ウィンドウ　Ｑ）冒険の中断　\n";
  struct Case {
    int32_t effects;
    int dir;
    std::string tail;
  };
  // Bit 1 shows one tag, bit 4 another, and 64 or 128 a third; of 63's bits only 1 and 4 add tags.
  // With 256, facing 3 shows W and facing 1 shows E.
  const Case cases[] = {
      {0, 0, ""},
      {1, 0, "【識別】"},
      {4, 0, "【浮遊】"},
      {64, 0, "【保護】"},
      {128, 0, "【保護】"},
      {63, 0, "【識別】【浮遊】"},
      {256 + 64 + 5, 3, "【識別】【浮遊】【保護】\n≪Ｗ≫"},
      {256, 1, "\n≪Ｅ≫"},
  };
  Enter(1, 0, 0, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.effects);
    game.PartyEffects = c.effects;
    game.PartyDir = static_cast<int16_t>(c.dir);
    EXPECT_EQ(BuildMazeStatusText(game), keys + c.tail);
  }
}

TEST_F(MazeTest, SkillsKeepTheirEffectsUpInTheStatusText) {
  Enter(1, 0, 0, 2);
  game.PartyEffects = 0;
  // Building the text also writes PartyEffects: skill 90 here and 92 on Bob turn on bits 4 and
  // 256, and skill 91 later adds bit 1.
  game.Roster(1)->Skills[90] = 1;
  game.Roster(2)->Skills[92] = 1;
  // Bit 256 from skill 92 shows the facing; the party faces 2, shown as S.
  EXPECT_TRUE(BuildMazeStatusText(game).ends_with("【浮遊】\n≪Ｓ≫"));
  EXPECT_EQ(game.PartyEffects, 4 | 256);
  game.Roster(2)->Skills[91] = 1;
  BuildMazeStatusText(game);
  EXPECT_EQ(game.PartyEffects, 1 | 4 | 256);
}

TEST_F(MazeTest, ATeleportIntoRockKillsTheWholeParty) {
  // All four walls and no door make this square rock.
  Walls(5, 8, 8, kAllWalls);
  Enter(5, 8, 8, 0);
  // True means the party was destroyed. Every member is marked dead and leaves both the tower
  // (LocLevel 0) and the party, and the game is saved.
  EXPECT_TRUE(CheckTeleportDestination(game, ui));
  EXPECT_EQ(ui.messages, std::vector<std::string>{"\n石の中にいる"});
  for (int slot : {1, 2}) {
    const CharaRecord& c = *game.Roster(slot);
    EXPECT_TRUE((c.Status & kDead) != 0);
    EXPECT_EQ(c.LocLevel, 0);
    EXPECT_EQ(c.PartyNo, 0);
  }
  EXPECT_EQ(game.PartyCount, 0);
  EXPECT_TRUE(Saved());
}

TEST_F(MazeTest, AFailedSaveIsToldAndTheRuleGoesOn) {
  Enter(5, 8, 8, 0);
  // With the save file closed the save fails. Its notice comes first, and the refusal that returns
  // the party still follows.
  game.SaveFileOpen = false;
  EXPECT_EQ(TeleportByCoordinates(game, ui, 1, 0, 0), TeleportOutcome::kRefused);
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_TRUE(ui.messages[0].starts_with("セーブできませんでした\n")) << ui.messages[0];
  EXPECT_EQ(ui.messages[1], "パーティーは元の位置に戻された\n");
}

TEST_F(MazeTest, OnlyRockOrAPlaceOutsideTheTowerDestroysTheParty) {
  struct Case {
    const char* what;
    int level;
    int16_t wall, door;
    bool destroyed;
    std::string message;
  };
  // Wall 7 with door 8 is a door bit on a side without a wall, and wall 15 with door 1 still has a
  // door, so neither is rock. Levels 0 and below destroy the party whatever the square, each with
  // its own message.
  const Case cases[] = {
      {"an open square", 5, 0, 0, false, ""},
      {"walls all round with a door", 5, kAllWalls, 1, false, ""},
      {"a hidden door in rock", 5, 7, 8, false, ""},
      {"level 0", 0, 0, 0, true, "パーティーは塔の外の虚空へ放り出された・・・"},
      {"below the tower", -2, 0, 0, true, "パーティーは塔の下の闇へと落ちていった・・・"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Chara resets Alice's status, so each case starts with her alive.
    Chara(1, "アリス");
    Walls(5, 8, 8, c.wall);
    Doors(5, 8, 8, c.door);
    Enter(5, 8, 8, 0);
    // PartyLevel is changed after Enter, so the copies stay those of level 5 and only the level
    // number differs.
    game.PartyLevel = static_cast<int16_t>(c.level);
    ui.messages.clear();
    EXPECT_EQ(CheckTeleportDestination(game, ui), c.destroyed);
    EXPECT_EQ(ui.LastMessage(), c.message);
    EXPECT_EQ(game.Roster(1)->Status != 0, c.destroyed);
  }
}

TEST_F(MazeTest, APositionOffTheLevelIsWrappedBeforeItIsChecked) {
  Walls(5, 2, 3, kAllWalls);
  Enter(5, 0, 0, 0);
  // On the 20-square level, x 42 wraps to 2 and y -17 to 3, landing on the rock at (2, 3).
  game.PartyX = 42;
  game.PartyY = -17;
  EXPECT_TRUE(CheckTeleportDestination(game, ui));
  EXPECT_EQ(game.PartyX, 2);
  EXPECT_EQ(game.PartyY, 3);
}

// Each test starts with the party on level 3 at (5, 5) facing east, and no scenes recorded.
class CoordinateTeleportTest : public MazeTest {
 protected:
  void SetUp() override {
    MazeTest::SetUp();
    Enter(3, 5, 5, 1);
    ui.scenes.clear();
  }
  // The item goes into the first item slot of Bob, the second member, not the leader.
  void GiveKey(int16_t item) { game.Roster(2)->Items[1] = item; }
};

TEST_F(CoordinateTeleportTest, WithoutTheRightKeyThePartyStays) {
  GiveKey(818 + 3);  // the key of the level the party stands on, not of the target
  // Up 1 targets level 4, so level 3's key does not open it. The party stays, the members'
  // locations are unchanged, and the game is still saved.
  EXPECT_EQ(TeleportByCoordinates(game, ui, 1, 0, 1), TeleportOutcome::kRefused);
  EXPECT_EQ(ui.messages, std::vector<std::string>{"パーティーは元の位置に戻された\n"});
  EXPECT_EQ(game.PartyLevel, 3);
  EXPECT_EQ(game.PartyX, 5);
  EXPECT_EQ(game.Roster(1)->LocLevel, 3);
  EXPECT_TRUE(Saved());
}

TEST_F(CoordinateTeleportTest, ASquareThatRefusesTeleportsSendsThePartyBack) {
  GiveKey(825);
  // Feature bit 2 on the target square (7, 5) refuses the teleport; bit 1 alone lets it through.
  Feature(3, 7, 5, 2);
  EXPECT_EQ(TeleportByCoordinates(game, ui, 2, 0, 0), TeleportOutcome::kRefused);
  EXPECT_EQ(game.PartyX, 5);
  // Darkness alone does not refuse.
  Feature(3, 7, 5, 1);
  EXPECT_EQ(TeleportByCoordinates(game, ui, 2, 0, 0), TeleportOutcome::kMoved);
  EXPECT_EQ(game.PartyX, 7);
}

TEST_F(CoordinateTeleportTest, ATeleportToAnotherLevelRebuildsItsCopies) {
  GiveKey(818 + 17);
  Walls(17, 2, 9, 6);
  // The target is (5 - 3, 5 + 4) = (2, 9) on level 3 + 14 = 17. The previous position is set to
  // the landing square, and level 17's walls are copied.
  EXPECT_EQ(TeleportByCoordinates(game, ui, -3, 4, 14), TeleportOutcome::kMoved);
  EXPECT_EQ(game.PartyLevel, 17);
  EXPECT_EQ(game.PartyX, 2);
  EXPECT_EQ(game.PartyY, 9);
  EXPECT_EQ(game.PrevX, 2);
  EXPECT_EQ(game.PrevY, 9);
  EXPECT_EQ(CurWallAt(game, 2, 9), 6);
  EXPECT_TRUE(ui.scenes.empty());  // the tune of the tower goes on without a restart
  for (int slot : {1, 2}) {
    EXPECT_EQ(game.Roster(slot)->LocLevel, 17);
    EXPECT_EQ(game.Roster(slot)->LocX, 2);
    EXPECT_EQ(game.Roster(slot)->LocY, 9);
  }
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_TRUE(Saved());
}

struct OffsetCase {
  const char* what;
  int16_t east, south, up;
  TeleportOutcome outcome;
  int level, x, y;
};

TEST_F(CoordinateTeleportTest, OffsetsFromAnyInputEndOnTheLevelOrAreRefused) {
  // From (5, 5) on level 3, x and y wrap modulo 20: 5 + 32767 gives 12 and 5 - 32768 gives 17. Up
  // 18 reaches level 21, where x 20 is refused rather than wrapped, and up 19 passes the top and
  // is refused. Below the tower the edge still wraps: x 45 becomes 5 and y -2 becomes 18.
  const OffsetCase cases[] = {
      {"one lap east", 16, 0, 0, TeleportOutcome::kMoved, 3, 1, 5},
      {"many laps west", -25, 0, 0, TeleportOutcome::kMoved, 3, 0, 5},
      {"the largest offsets", 32767, -32768, 0, TeleportOutcome::kMoved, 3, 12, 17},
      {"onto the top level", 1, 1, 18, TeleportOutcome::kMoved, 21, 6, 6},
      {"off the edge of the top level", 15, 0, 18, TeleportOutcome::kRefused, 3, 5, 5},
      {"above the top", 0, 0, 19, TeleportOutcome::kRefused, 3, 5, 5},
      {"far above the top", 0, 0, 32767, TeleportOutcome::kRefused, 3, 5, 5},
      {"below the tower, off the edge", 40, -7, -5, TeleportOutcome::kMoved, -2, 5, 18},
  };
  for (const OffsetCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Refused cases expect the party at (5, 5), so each case re-enters to undo the previous case's
    // move.
    Enter(3, 5, 5, 1);
    GiveKey(825);
    EXPECT_EQ(TeleportByCoordinates(game, ui, c.east, c.south, c.up), c.outcome);
    EXPECT_EQ(game.PartyLevel, c.level);
    EXPECT_EQ(game.PartyX, c.x);
    EXPECT_EQ(game.PartyY, c.y);
  }
}

TEST_F(CoordinateTeleportTest, AfterTheCampClosesAPartyOutsideTheTowerGoesHome) {
  GiveKey(825);
  // Up -3 reaches level 0. The move itself succeeds, and only the check after it destroys the
  // party and sends it home.
  ASSERT_EQ(TeleportByCoordinates(game, ui, 0, 0, -3), TeleportOutcome::kMoved);
  EXPECT_EQ(AfterCoordinateTeleport(game, ui), PlaceRequest::kBackToTown);
  EXPECT_EQ(ui.messages.front(), "パーティーは塔の外の虚空へ放り出された・・・");
  EXPECT_TRUE((game.Roster(1)->Status & kDead) != 0);

  // A sound destination: the view and the status text are renewed.
  Chara(1, "アリス");
  Chara(2, "ボブ");
  Enter(3, 5, 5, 1);
  GiveKey(825);
  const int draws = ui.viewDraws;
  ASSERT_EQ(TeleportByCoordinates(game, ui, 1, 0, 0), TeleportOutcome::kMoved);
  EXPECT_EQ(AfterCoordinateTeleport(game, ui), PlaceRequest::kStay);
  EXPECT_EQ(ui.viewDraws, draws + 1);
  EXPECT_TRUE(game.MazeStatusText.starts_with("Ｅ)再編成"));
}

TEST_F(MazeTest, ReturningToTownHealsTheLightAilmentsAndSendsTheRestToTheTemple) {
  CharaRecord& alice = *game.Roster(1);
  CharaRecord& bob = *game.Roster(2);
  CharaRecord& carol = Chara(3, "キャロル");
  // Poison, fear and blindness are cured in town, stone is not, and lost members are erased from
  // the roster.
  alice.Status = kPoison | kFear | kBlind;
  alice.AC = -5;
  bob.Status = kPoison | kStone;
  carol.Status = kLost;
  // Both game state slots, like every party effect bit, are cleared by the return.
  game.GameState.Set(34, 1);
  game.GameState.Set(37, 1);
  game.PartyEffects = 0x1FF;
  Enter(9, 4, 4, 0);
  ReturnToTown(game, ui);

  EXPECT_EQ(alice.Status, 0);
  EXPECT_EQ(alice.AC, alice.BaseAC);
  EXPECT_EQ(alice.LocLevel, kInTown);
  EXPECT_EQ(alice.LocX, 0);
  EXPECT_EQ(bob.Status, kStone);
  // Bob is sent out of town (LocLevel 0) and out of the party, leaving Alice alone.
  EXPECT_EQ(bob.LocLevel, 0);
  EXPECT_EQ(game.Roster(3)->Id, 0);
  EXPECT_EQ(game.GameState.Get(34), 0);
  EXPECT_EQ(game.GameState.Get(37), 0);
  EXPECT_EQ(game.PartyEffects, 0);
  EXPECT_EQ(game.PartyLevel, kInTown);
  // Only the healthy stay in the party; the temple's patients left it.
  EXPECT_EQ(game.PartyCount, 1);
  EXPECT_EQ(game.PartyMembers.Get(1), 1);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_TRUE(Saved());
}

TEST_F(MazeTest, BringingTheFinalTreasureHomeShowsTheEnding) {
  CharaRecord& bob = *game.Roster(2);
  // Item 830 in Bob's first slot is what sets off the ending on the return from level 21.
  bob.Items[1] = 830;
  bob.ItemCount[1] = 1;
  CharaRecord& carol = Chara(3, "キャロル");
  carol.Status = kDead;  // goes to the temple, so it is no longer in the party
  Enter(21, 9, 3, 0);
  ReturnToTown(game, ui);

  // The ending's six messages run from the homecoming line to the closing mark. The item is taken
  // away, only the living members get the completed flag, and the caption is shown once.
  ASSERT_EQ(ui.messages.size(), 6u);
  EXPECT_EQ(ui.messages.front(),
            "バベルの塔の頂から持ち帰った宝を手に\n一行は城下町へと帰りついた");
  EXPECT_TRUE(ui.messages.back().ends_with("－　完　－"));
  EXPECT_EQ(bob.Items[1], 0);
  EXPECT_EQ(game.Roster(1)->Flags & kFlagCompleted, kFlagCompleted);
  EXPECT_EQ(bob.Flags & kFlagCompleted, kFlagCompleted);
  EXPECT_EQ(carol.Flags & kFlagCompleted, 0);
  EXPECT_EQ(ui.endingCaptions, 1);

  // Once home, the treasure is gone and the ending does not come again.
  ui.messages.clear();
  // A second trip from the same square, now without the item, shows nothing.
  Enter(21, 9, 3, 0);
  ReturnToTown(game, ui);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(ui.endingCaptions, 1);
}

TEST_F(MazeTest, EnteringTheMazeSavesAndMakesTheStatusText) {
  Enter(1, 0, 0, 2);
  EnterMaze(game, ui);
  EXPECT_TRUE(ui.scenes.empty());  // the edge of town started the tune already
  // The party panel is refreshed at least once, and the game is saved before the test checks the
  // file.
  EXPECT_GE(ui.partyPanelRefreshes, 1);
  EXPECT_TRUE(game.MazeStatusText.starts_with("Ｅ)再編成"));
  EXPECT_TRUE(Saved());
}

}  // namespace
}  // namespace qz
