#pragma once
// The squares of the tower that the game's fixed events use: stairs,
// elevators, teleports, messages, battles, floor traps, searches, locks,
// invisible walls and the gates of the top level. The events themselves are
// code of the game; this table lists where they are, so that qzc can check a
// scenario's maze against them and draw them on a map.

#include <span>
#include <string_view>

namespace qz::qzc {

// Facings as bits, like the side masks: 1 north, 2 east, 4 south, 8 west.
inline constexpr int kFaceN = 1;
inline constexpr int kFaceE = 2;
inline constexpr int kFaceS = 4;
inline constexpr int kFaceW = 8;
inline constexpr int kFaceAny = 15;

enum class RuleKind {
  // Fired when the party arrives on the square (a step, or a turn on it).
  kStairsUp,
  kStairsDown,
  kElevator,
  kTeleport,  // to (toX, toY) on the same level, without a question
  kMessage,
  kAskReturn,  // asks whether to go back to town
  kSentHome,   // the party is sent back to town
  kEffectsCleared,
  kBattle,       // encounters value..value2
  kGuardian,     // a guardian of the top level: encounter value, flag value2
  kFinalBattle,  // the last battle, encounter value
  kSpirit,       // spirit visit, GameState flag value
  kFloorTrap,    // value dice
  kResident,     // the maze resident of kind value
  // Found with the search key while facing so.
  kKey,     // item value
  kRecipe,  // recipe value
  kWhiteMist,
  kForcedTransfer,  // to (toX, toY) on the same level
  // Tried before a step leaves the square in that facing.
  kLock,  // difficulty value
  kInvisibleWall,
  kGate,  // opens when the four guardians are beaten
};

enum class RuleTrigger { kArrive, kSearch, kBeforeStep };

struct TowerRule {
  int level;
  int x;
  int y;
  int facings;
  RuleKind kind;
  int value = 0;
  int value2 = 0;
  int toLevel = 0;  // stairs: the level they lead to
  int toX = 0;
  int toY = 0;
};

RuleTrigger TriggerOf(RuleKind kind);
// A short name of the kind for messages and maps ("上り階段").
std::string_view RuleKindName(RuleKind kind);

// Every rule of levels 1..21.
std::span<const TowerRule> TowerRules();

// Where the elevator puts the party on floor 1..21.
struct SquareAt {
  int x;
  int y;
};
SquareAt ElevatorSquare(int floor);

// Items the game hands out or tests by number: the spirit orb, the elevator
// keys and permits, the master key, the final treasure and the riddle prizes.
std::span<const int> SpecialItems();
// Encounter numbers that fixed and rare events start.
std::span<const int> EventEncounters();

}  // namespace qz::qzc
