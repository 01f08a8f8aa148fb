#pragma once
// All state of one game: the content tables (read-only after the load), the
// save tables, the roster and party globals, the maze position and the random
// engine. Passed by reference; a test builds as many games as it likes.

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/chara_record.h"
#include "core/config.h"
#include "core/content_records.h"
#include "core/item_record.h"
#include "core/random_source.h"
#include "core/table.h"

namespace qz {

class Clock;

// Table sizes (element 0 included).
inline constexpr int kMazeLevels = 22;  // 0..21; levels 1..21 are played
inline constexpr int kMazeSize = 20;    // squares per side, 0..19
inline constexpr int kMazeCells = kMazeLevels * kMazeSize * kMazeSize;  // 8800
inline constexpr int kMonsterRows = 825;   // 0..824
inline constexpr int kItemRows = 847;      // 0..846
inline constexpr int kSpellRows = 101;     // 0..100
inline constexpr int kTrapRows = 51;       // 0..50
inline constexpr int kSkillRows = 101;     // 0..100
inline constexpr int kWaresRows = 21;      // 0..20
inline constexpr int kBoxRewardValues = 143;
inline constexpr int kCallTableValues = 111;
inline constexpr int kEncounterRows = 1063;
inline constexpr int kEncounterColumns = 7;
inline constexpr int kRecipeValues = 968;
inline constexpr int kFusionRows = 61;
inline constexpr int kFusionColumns = 9;
inline constexpr int kGameStateValues = 101;
inline constexpr int kRosterSlots = 51;  // 0..50; slots 1..50 hold characters
inline constexpr int kMaxRoster = 50;
inline constexpr int kMaxParty = 6;
inline constexpr int kItemSlots = 12;
inline constexpr int kMaxNameLength = 50;

// Size of the save file; it never changes.
inline constexpr long kSaveFileSize = 112082;

// Positions in the maze tables; -1 when a coordinate is outside the tables.
// Walls and doors: level + 22 * y + 440 * x.
int MazeWallIndex(int level, int x, int y);
// Features and the automap memory: level + 22 * x + 440 * y.
int MazeFeatureIndex(int level, int x, int y);
// Encounter table: row + 1063 * column.
int EncounterIndex(int row, int column);
// Fusion table: row + 61 * column.
int FusionIndex(int row, int column);

// The monster groups of a battle: groups 1..4, each of slots 0..9.
inline constexpr int kBattleGroups = 4;
inline constexpr int kGroupSlots = 10;
// Effect codes of the damage kinds that can linger over rounds.
inline constexpr int kFirstHazardCode = 4;
inline constexpr int kLastHazardCode = 14;

enum class BattlePhase : int16_t {
  kNone = 0,          // no battle
  kCommandEntry = 1,  // the party is given its orders
  kRound = 2,         // a round is being resolved
  kChest = 3,         // the monsters are beaten and their chest is opened
};

// Damage that goes on round after round: dice, and how much is left of it.
struct PartyHazard {
  int32_t DiceCount = 0;
  int32_t DiceSides = 0;
  int32_t DiceBonus = 0;
  int16_t Strength = 0;  // multiplies the damage; drops by one a round
  bool operator==(const PartyHazard&) const = default;
};
struct GroupHazard {
  int32_t DiceCount = 0;
  int32_t DiceSides = 0;
  int32_t DiceBonus = 0;
  int16_t RoundsLeft = 0;
  bool operator==(const GroupHazard&) const = default;
};

// Everything a battle keeps between the player's answers. Never saved.
struct BattleState {
  BattlePhase Phase = BattlePhase::kNone;
  // Whether the battle's panels and monsters are what the player looks at.
  bool OnScreen() const {
    return Phase == BattlePhase::kCommandEntry || Phase == BattlePhase::kRound;
  }

  // Combatant records of the monsters, GroupIndex(group, slot). Slot 0 is
  // the group's template (the true name, whether it is identified); slots
  // 1..9 fight.
  Table<CharaRecord> Groups{(kBattleGroups + 1) * kGroupSlots};
  static int GroupIndex(int group, int slot) {
    return group >= 1 && group <= kBattleGroups && slot >= 0 && slot < kGroupSlots
               ? group * kGroupSlots + slot
               : -1;
  }

  // Lingering damage on the whole party, by effect code, and on each
  // monster group, HazardIndex(code, group).
  Table<PartyHazard> PartyHazards{kLastHazardCode + 1};
  Table<GroupHazard> GroupHazards{(kLastHazardCode + 1) * (kBattleGroups + 1)};
  static int HazardIndex(int code, int group) {
    return code >= kFirstHazardCode && code <= kLastHazardCode && group >= 1 &&
                   group <= kBattleGroups
               ? code + (kLastHazardCode + 1) * group
               : -1;
  }

  // Whether each group (1..4) is identified: its members show their true name.
  std::array<bool, kBattleGroups + 1> Identified{};
  // The monster list: one line per group with a living member, and the group
  // each line stands for.
  std::vector<std::string> MonsterLines;
  std::vector<int16_t> MonsterLineGroups;
  // The monster now acting.
  int16_t ActingGroup = 0;
  int16_t ActingSlot = 0;

  // The party member whose command is being entered (marching position).
  int16_t AskedMember = 0;
  // The party struck first: the monsters do not act in the next round.
  bool PartyAmbush = false;
  // Rounds resolved in this battle, free rounds included.
  int16_t Round = 0;
  // What the monsters killed so far are worth.
  int64_t Gold = 0;
  int64_t Exp = 0;
  int64_t LevelSum = 0;
  int64_t Kills = 0;
  // The encounter number of the fixed battle under way; 0 for a random one.
  // It stays set through the battle so that its aftermath can chain the next.
  int16_t FixedBattle = 0;
  // The battle's music scene.
  int16_t Music = 0;
  // Steps since the last random encounter: kept for the whole run.
  int32_t EncounterSteps = 0;

  // ---- Spells: the shields of both sides, emptied when the battle ends. ----
  // Each point of a count takes a fifth off the damage of its kind.
  struct Shields {
    int16_t Magic = 0;
    int16_t Breath = 0;
  };
  Shields PartyShields;
  Shields MonsterShields;
  // ---- The chest the monsters left ----
  // Its level (items of chest level 1 up to it can come out) and a copy of
  // its trap row, with the row's number.
  int32_t ChestLevel = 0;
  int16_t ChestTrapRow = 0;
  TrapRecord ChestTrap;
};

struct Game {
  Game() = default;
  explicit Game(uint64_t seed) : Random(seed) {}

  // Content (the file QZ2.DAT), in file order.
  Table<int16_t> BoxReward{kBoxRewardValues};
  Table<int16_t> CallTable{kCallTableValues};
  Table<int16_t> MazeWall{kMazeCells};
  Table<int16_t> MazeDoor{kMazeCells};
  Table<int16_t> MazeFeature{kMazeCells};
  Table<SpellRecord> Spell{kSpellRows};
  Table<TrapRecord> Trap{kTrapRows};
  Table<int16_t> EncounterTable{kEncounterRows * kEncounterColumns};
  Table<CharaRecord> Monster{kMonsterRows};
  Table<ItemRecord> Item{kItemRows};
  Table<int16_t> Recipe{kRecipeValues};
  Table<int16_t> FusionTable{kFusionRows * kFusionColumns};
  Table<WaresRecord> NpcWares{kWaresRows};
  Table<SkillRecord> Skill{kSkillRows};

  // Save data (the file QZ1.DAT), in file order.
  Table<int32_t> MonsterKills{kMonsterRows};
  Table<int32_t> ItemFound{kItemRows};
  Table<int32_t> ShopStock{kItemRows};
  Table<int32_t> GameState{kGameStateValues};
  Table<int16_t> SeenWall{kMazeCells};
  Table<int16_t> SeenDoor{kMazeCells};
  Table<CharaRecord> Chara{kRosterSlots};

  // Roster globals.
  int16_t PartyCount = 0;
  int16_t CurrentPartyNumber = 0;
  Table<int16_t> PartyMembers{kRosterSlots};  // 1..PartyCount: roster slots in marching order
  int16_t CurrentMember = 0;

  // Maze position: level -1 in town, 1..21 in the maze.
  int16_t PartyLevel = -1;
  int16_t PartyX = 0;
  int16_t PartyY = 0;
  int16_t PartyDir = 0;
  int32_t PartyEffects = 0;

  // The player's options and scene music (QZ.ini).
  Config Settings;

  // ---- Town: fields the town places add go here. ----
  // The ranking house's twelfth line, "A)人 造 人 間 創 造": game progress
  // adds it while the party carries what the creation needs.
  bool RankingCreationLine = false;

  // ---- Maze: fields the maze adds go here. ----
  // The current level's wall and door masks, copied from MazeWall and MazeDoor
  // when the party enters the level; movement tests only these copies.
  // Index CurIndex(x, y); a position off the level reads as 0.
  Table<int16_t> CurWall{kMazeSize * kMazeSize};
  Table<int16_t> CurDoor{kMazeSize * kMazeSize};
  static int CurIndex(int x, int y) {
    return x >= 0 && x < kMazeSize && y >= 0 && y < kMazeSize ? x + kMazeSize * y : -1;
  }
  // The square before the last step: escaping from a battle goes back there.
  int16_t PrevX = 0;
  int16_t PrevY = 0;
  // Turns since the last step; a step resets it unless it has reached 500.
  int16_t TurnCount = 0;
  // The level's random encounters, entries 1..LevelEncounterCount, and the
  // parameters of the encounter roll, all set on entering the level.
  static constexpr int kMaxLevelEncounters = 350;
  Table<int16_t> LevelEncounters{kMaxLevelEncounters + 1};
  int16_t LevelEncounterCount = 0;
  int16_t EncounterMultiplier = 2;
  int16_t EncounterBase = 50;
  // The music scene of the current level.
  int16_t MazeMusic = 10;
  // The message label's text while the party is in the maze.
  std::string MazeStatusText;
  // What a step wrote into a member's hit-point label (by marching position
  // 1..6) until the party panel is rebuilt: "" for the label's usual text.
  Table<std::string> StepHpLabel{kMaxParty + 1};
  // The maze's rare events (the boxes and the visitor) happen at most once a
  // run: -1 once one has fired or its roll has matched. Never saved.
  int16_t RareEventDone = 0;
  // The kind of the maze resident met last; set by its square's event.
  int16_t ResidentKind = 0;

  // ---- Battle ----
  BattleState Battle;

  RandomSource Random;
  // Seconds since midnight when this session started.
  double SessionStart = 0;
  // The clock the session was started by; the rare events of the maze read
  // the time since then. Null until a session starts.
  Clock* SessionClock = nullptr;

  // Where QZ2.DAT, QZ1.DAT and QZ.ini live.
  std::filesystem::path DataDir;
  // The save file is open between the load and CloseSaveFile.
  bool SaveFileOpen = false;

  // A roster character by slot 1..50; null for any other slot.
  CharaRecord* Roster(long long slot);
  const CharaRecord* Roster(long long slot) const;
  // The party member at marching position 1..PartyCount; null when the
  // position or the slot it names is out of range.
  CharaRecord* Member(long long position);
  const CharaRecord* Member(long long position) const;
  // PartyCount limited to 0..6.
  int MemberCount() const;
};

// Inline: the battle engine asks for members and roster slots at every turn.
inline CharaRecord* Game::Roster(long long slot) {
  return slot >= 1 && slot <= kMaxRoster ? Chara.Find(slot) : nullptr;
}

inline const CharaRecord* Game::Roster(long long slot) const {
  return slot >= 1 && slot <= kMaxRoster ? Chara.Find(slot) : nullptr;
}

inline int Game::MemberCount() const {
  return PartyCount < 0 ? 0 : PartyCount > kMaxParty ? kMaxParty : PartyCount;
}

inline CharaRecord* Game::Member(long long position) {
  if (position < 1 || position > MemberCount()) return nullptr;
  return Roster(PartyMembers.Get(position));
}

inline const CharaRecord* Game::Member(long long position) const {
  if (position < 1 || position > MemberCount()) return nullptr;
  return Roster(PartyMembers.Get(position));
}

}  // namespace qz
