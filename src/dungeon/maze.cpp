/*
 * Keeps the party's working copy of the current tower level and the moves that change the level.
 * EnterLevel copies one level's walls and doors out of the whole maze, gathers that level's
 * encounters from the encounter table and sets the encounter rate and the music; PlaceParty,
 * EnterMaze and TeleportByCoordinates run it after PartyLevel changes. A coordinate teleport
 * happens in two calls: TeleportByCoordinates moves the party and saves, then
 * AfterCoordinateTeleport destroys the party if it landed in solid rock or off the tower.
 * ReturnToTown ends a trip by clearing effects, curing ailments, resetting the guardian flags and
 * handing in the final treasure. BuildMazeStatusText writes the status line and, as a side effect,
 * switches on the effects that members' skills keep up.
 */
#include "dungeon/maze.h"

#include <algorithm>
#include <limits>

#include "core/clamp.h"
#include "core/config.h"
#include "core/data_files.h"
#include "core/game.h"
#include "core/items.h"
#include "core/party_panel.h"
#include "core/res_text.h"
#include "core/status.h"
#include "core/ui.h"
#include "dungeon/events.h"

namespace qz {

namespace {

// Encounter-table columns.
constexpr int kEncounterNumberColumn = 1;
// Columns read by EnterLevel: the row's level is compared with the party's, and the number is
// taken from the encounter column.
constexpr int kEncounterLevelColumn = 2;
// Rows 1 through this index are scanned, so row 0 of the table is never read.
constexpr int kLastEncounterRow = kEncounterRows - 1;

// Skills that change the encounter roll, tried in this order.
constexpr int kSkillNoEncounters = 14;
// Only the first skill found in the order 14, 59, 43, 53 counts. A party that has both 59 and 43
// gets only the doubled base.
constexpr int kSkillDoubleBase = 59;
constexpr int kSkillTripleBase = 43;
constexpr int kSkillBase1000 = 53;
constexpr int16_t kBase1000 = 1000;

// Skills that keep an effect up for the whole party.
constexpr int kSkillLevitation = 90;
constexpr int kSkillIdentify = 91;
constexpr int kSkillCompass = 92;

// Ailments that a return to town ends; whoever still has one of the
// conditions below goes to the temple's care (location level 0).
constexpr int32_t kCuredInTown = kPoison | kFear | kFrozen | kShocked | kCharmed | kBlind;
// Checked after the town cures are applied; any bit of this mask that is still set sends the
// member to location level 0.
constexpr int32_t kNeedsTemple = 0x1fc02;

// The guardian flags of the top level, cleared whenever the party leaves.
constexpr int kFirstGuardianFlag = 34;
// Flags 34 through 37 inclusive, four in all.
constexpr int kLastGuardianFlag = 37;

// Texts of a party thrown out of the tower.
constexpr int kLostOnLevelZeroText = 3016;
constexpr int kLostBelowText = 3015;

struct EncounterRate {
  int16_t multiplier;
  int16_t base;
};

// Gives the multiplier and base that EnterLevel stores in EncounterMultiplier and EncounterBase.
// Levels not listed get {2, 50}, and level 18 starts from a base of 0.
EncounterRate LevelEncounterRate(int level) {
  switch (level) {
    case 2:
    case 16:
    case 20:
      return {2, 80};
    case 7:
    case 8:
    case 9:
      return {1, 30};
    case 13:
    case 15:
      return {4, 50};
    case 18:
      return {5, 0};
    case 21:
      return {2, 100};
    default:
      return {2, 50};
  }
}

// Every member dead and out of the party, which is then empty.
void DestroyParty(Game& game, Ui& ui) {
  // Each member is marked dead and its location and party slot are zeroed before the party list is
  // emptied and the game saved.
  for (int position = 1; position <= game.MemberCount(); ++position) {
    CharaRecord* c = game.Member(position);
    if (c == nullptr) continue;
    c->Status |= kDead;
    c->LocLevel = 0;
    c->LocX = 0;
    c->LocY = 0;
    c->PartyNo = 0;
    c->PartyPos = 0;
  }
  game.PartyMembers.Clear();
  game.PartyCount = 0;
  SaveGameOrTell(game, ui);
}

// The callers refuse before changing any position, so this saves the party where it already stood.
void RefuseTeleport(Game& game, Ui& ui) {
  SaveGameOrTell(game, ui);
  ui.ShowMessage("パーティーは元の位置に戻された\n");
}

}  // namespace

// True when any filled position from 1 to MemberCount has the skill; empty positions are skipped.
bool PartyHasSkillFor(const Game& game, int skill) {
  for (int position = 1; position <= game.MemberCount(); ++position) {
    const CharaRecord* c = game.Member(position);
    if (c != nullptr && c->HasSkill(skill)) return true;
  }
  return false;
}

// Facing 0..3 becomes 1, 2, 4 or 8, the kFacing bits. The facing is masked with 3 first, so 5
// gives 2 (east).
int16_t SideBit(int facing) { return static_cast<int16_t>(1 << (facing & 3)); }

bool IsMazeLevel(long long level) { return level >= kFirstMazeLevel && level <= kLastMazeLevel; }

// In C++ the remainder takes the sign of v, so -1 % kMazeSize is -1, which is then lifted to
// kMazeSize - 1. A value of kMazeSize gives 0.
int16_t WrapCoordinate(long long v) {
  long long r = v % kMazeSize;
  if (r < 0) r += kMazeSize;
  return static_cast<int16_t>(r);
}

int16_t CurWallAt(const Game& game, int x, int y) { return game.CurWall.Get(Game::CurIndex(x, y)); }

int16_t CurDoorAt(const Game& game, int x, int y) { return game.CurDoor.Get(Game::CurIndex(x, y)); }

// The copies are cleared first, so a level outside the maze is left with no walls, doors or
// encounters. Such a level returns early, which keeps the previous encounter rate and music.
void EnterLevel(Game& game) {
  game.CurWall.Clear();
  game.CurDoor.Clear();
  game.LevelEncounters.Clear();
  game.LevelEncounterCount = 0;
  const int level = game.PartyLevel;
  if (!IsMazeLevel(level)) return;

  for (int x = 0; x < kMazeSize; ++x) {
    for (int y = 0; y < kMazeSize; ++y) {
      const int from = MazeWallIndex(level, x, y);
      game.CurWall.Set(Game::CurIndex(x, y), game.MazeWall.Get(from));
      game.CurDoor.Set(Game::CurIndex(x, y), game.MazeDoor.Get(from));
    }
  }

  for (int row = 1; row <= kLastEncounterRow; ++row) {
    // Rows for this level beyond kMaxLevelEncounters are dropped. The count goes up before Set, so
    // LevelEncounters fills from index 1.
    if (game.LevelEncounterCount >= Game::kMaxLevelEncounters) break;
    if (game.EncounterTable.Get(EncounterIndex(row, kEncounterLevelColumn)) != level) continue;
    ++game.LevelEncounterCount;
    game.LevelEncounters.Set(game.LevelEncounterCount,
                             game.EncounterTable.Get(EncounterIndex(row, kEncounterNumberColumn)));
  }

  EncounterRate rate = LevelEncounterRate(level);
  // Level 2 is {2, 80}: skill 59 makes the base 160 and skill 43 makes it 240. ClampToInt16 bounds
  // the product, and skill 14 replaces the whole rate with {1, 0}.
  if (PartyHasSkillFor(game, kSkillNoEncounters)) {
    rate = {1, 0};
  } else if (PartyHasSkillFor(game, kSkillDoubleBase)) {
    rate.base = ClampToInt16(rate.base * 2LL);
  } else if (PartyHasSkillFor(game, kSkillTripleBase)) {
    rate.base = ClampToInt16(rate.base * 3LL);
  } else if (PartyHasSkillFor(game, kSkillBase1000)) {
    rate.base = kBase1000;
  }
  game.EncounterMultiplier = rate.multiplier;
  game.EncounterBase = rate.base;

  // Only chosen here: the callers play it where the way in asks for it, so
  // a change of level does not start the music again from its beginning.
  game.MazeMusic = level == kLastMazeLevel ? kSceneMaze2 : kSceneMaze1;
}

void EnterMaze(Game& game, Ui& ui) {
  EnterLevel(game);
  RefreshPartyPanel(game, ui);
  SaveGameOrTell(game, ui);
  game.MazeStatusText = BuildMazeStatusText(game);
}

std::string BuildMazeStatusText(Game& game) {
  std::string text = "Ｅ)再編成　Ｉ）調べる　Ｓ）仲間を探す Ｕ）アイテムを使う";
  text += "\n";
  text += "Ｆ）何かを探す　Ｗ）ウィンドウ　Ｑ）冒険の中断　";
  text += "\n";
  // Turning these bits on here means that after a level-20 event clears the party's effects and
  // rebuilds this text, any effect that a member's skill keeps up is back at once.
  if (PartyHasSkillFor(game, kSkillLevitation)) game.PartyEffects |= kEffectLevitation;
  if (PartyHasSkillFor(game, kSkillIdentify)) game.PartyEffects |= kEffectIdentify;
  if (PartyHasSkillFor(game, kSkillCompass)) game.PartyEffects |= kEffectCompass;

  const int32_t effects = game.PartyEffects;
  if ((effects & kEffectIdentify) != 0) text += "【識別】";
  if ((effects & kEffectLevitation) != 0) text += "【浮遊】";
  // Protection is a level held in the low byte of the effects rather than a single flag, so it
  // shows once that byte reaches kEffectProtectionLevel.
  if ((effects & 0xFF) >= kEffectProtectionLevel) text += "【保護】";
  if ((effects & kEffectCompass) != 0) {
    static constexpr const char* kFacing[] = {"≪Ｎ≫", "≪Ｅ≫", "≪Ｓ≫", "≪Ｗ≫"};
    text += "\n";
    text += kFacing[game.PartyDir & 3];
  }
  return text;
}

// Returns true when the party was destroyed. On a maze level this happens only on a square walled
// on all four sides with no door; on any other level it always happens, with text 3016 for level 0
// and text 3015 otherwise.
bool CheckTeleportDestination(Game& game, Ui& ui) {
  // Whoever set the position may have left it off the level.
  game.PartyX = WrapCoordinate(game.PartyX);
  game.PartyY = WrapCoordinate(game.PartyY);
  const bool inMaze = IsMazeLevel(game.PartyLevel);
  if (inMaze && CurWallAt(game, game.PartyX, game.PartyY) == kAllSidesMask &&
      CurDoorAt(game, game.PartyX, game.PartyY) == 0) {
    DestroyParty(game, ui);
    ui.ShowMessage("\n石の中にいる");
    return true;
  }
  if (inMaze) return false;
  DestroyParty(game, ui);
  // ResText ids: 3015, 3016
  ui.ShowMessage(ResText(game.PartyLevel == 0 ? kLostOnLevelZeroText : kLostBelowText));
  return true;
}

// The target level is the first member's LocLevel, or PartyLevel when position 1 is empty, plus
// up; east and south are offsets from the party's square. With the first member on level 5 and up
// = 3, z is 8, and the move is refused unless the master key or item kItemFloorKeyBase + 8 is
// carried.
TeleportOutcome TeleportByCoordinates(Game& game, Ui& ui, int16_t east, int16_t south, int16_t up) {
  const CharaRecord* first = game.Member(1);
  const int fromLevel = first != nullptr ? first->LocLevel : game.PartyLevel;
  const int16_t z = ClampToInt16(static_cast<long long>(fromLevel) + up);
  int x = game.PartyX + east;
  int y = game.PartyY + south;

  if (ItemNotCarried(game, kItemMasterKey, false) &&
      ItemNotCarried(game, ClampToInt16(kItemFloorKeyBase + static_cast<long long>(z)), false)) {
    RefuseTeleport(game, ui);
    return TeleportOutcome::kRefused;
  }
  const bool inside = x >= 0 && x < kMazeSize && y >= 0 && y < kMazeSize;
  // Levels below the top wrap the square and refuse a square marked no-teleport. The top level
  // takes the next branch and accepts only a square inside the edges without wrapping, so x = -1
  // is refused there but wraps on a lower level.
  if (z >= kFirstMazeLevel && z < kLastMazeLevel) {
    x = WrapCoordinate(x);
    y = WrapCoordinate(y);
    if ((game.MazeFeature.Get(MazeFeatureIndex(z, x, y)) & kFeatureNoTeleport) != 0) {
      RefuseTeleport(game, ui);
      return TeleportOutcome::kRefused;
    }
  } else if (z > kLastMazeLevel || (z == kLastMazeLevel && !inside)) {
    // Above the top, or off the edge of the top level: the tower has no such
    // square, and the party is sent back as from a refusing square.
    RefuseTeleport(game, ui);
    return TeleportOutcome::kRefused;
  } else {
    // Below the tower the party is lost whatever the square; keeping the
    // square on the level keeps the stored locations sound.
    x = WrapCoordinate(x);
    y = WrapCoordinate(y);
  }

  // The move and the save happen even when the landing is deadly; AfterCoordinateTeleport, called
  // afterwards, is what destroys the party.
  for (int position = 1; position <= game.MemberCount(); ++position) {
    if (CharaRecord* c = game.Member(position)) {
      c->LocLevel = z;
      c->LocX = static_cast<int16_t>(x);
      c->LocY = static_cast<int16_t>(y);
    }
  }
  game.PartyLevel = z;
  game.PartyX = game.PrevX = static_cast<int16_t>(x);
  game.PartyY = game.PrevY = static_cast<int16_t>(y);
  if (IsMazeLevel(game.PartyLevel)) EnterLevel(game);
  SaveGameOrTell(game, ui);
  return TeleportOutcome::kMoved;
}

// Answers kBackToTown when the landing destroyed the party; otherwise it redraws the view and
// rebuilds the status text.
PlaceRequest AfterCoordinateTeleport(Game& game, Ui& ui) {
  if (CheckTeleportDestination(game, ui)) return PlaceRequest::kBackToTown;
  ui.DrawView();
  game.MazeStatusText = BuildMazeStatusText(game);
  return PlaceRequest::kStay;
}

// Runs in two passes. The first puts every member in town; the second replaces lost members with
// game.Chara.Get(0), applies the town cures and restores armour class. Because the second pass
// comes later, its temple check overrides the kInTown location with level 0.
void ReturnToTown(Game& game, Ui& ui) {
  game.PartyEffects = 0;
  for (int position = 1; position <= game.MemberCount(); ++position) {
    if (CharaRecord* c = game.Member(position)) {
      c->LocLevel = kInTown;
      c->LocX = 0;
      c->LocY = 0;
    }
  }
  for (int position = 1; position <= game.MemberCount(); ++position) {
    CharaRecord* c = game.Member(position);
    if (c == nullptr) continue;
    if ((c->Status & kLost) != 0) {
      *c = game.Chara.Get(0);
      continue;
    }
    c->Status &= ~kCuredInTown;
    // This check follows the cures, so an ailment cured in town never sends a member to the
    // temple.
    if ((c->Status & kNeedsTemple) != 0) c->LocLevel = 0;
    c->AC = c->BaseAC;
  }
  for (int flag = kFirstGuardianFlag; flag <= kLastGuardianFlag; ++flag)
    game.GameState.Set(flag, 0);
  SaveGameOrTell(game, ui);

  game.MazeStatusText.clear();
  game.PartyLevel = kInTown;
  RefreshPartyPanel(game, ui);

  // When the final treasure is carried, it is taken, texts 200 to 205 are shown, every member is
  // flagged as having completed the tower and the ending caption starts.
  if (!ItemNotCarried(game, kItemFinalTreasure, false)) {
    TakeItemFromParty(game, kItemFinalTreasure);
    ShowResTexts(ui, {200, 201, 202, 203, 204, 205});  // ResText ids: 200-205
    for (int position = 1; position <= game.MemberCount(); ++position) {
      if (CharaRecord* c = game.Member(position)) c->Flags |= kFlagCompleted;
    }
    ui.StartEndingCaption();
  }
}

}  // namespace qz
