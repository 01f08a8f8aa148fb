#pragma once
// Where the fixed events of the tower sit: one row per rule, keyed by level,
// square and the facings with which the party meets it. The maze is not told
// about its events; these rows are the only place that knows them. The game
// dispatches on them (events.cpp), and qzc checks a scenario's maze against
// the same rows and draws them on its maps.

#include <cstdint>
#include <span>
#include <vector>

namespace qz {

// Facings as the side masks have them: 1 north, 2 east, 4 south, 8 west.
inline constexpr int16_t kFacingN = 1;
inline constexpr int16_t kFacingE = 2;
inline constexpr int16_t kFacingS = 4;
inline constexpr int16_t kFacingW = 8;
inline constexpr int16_t kAnyFacing = 15;

// What a row does; the numbers it needs are in data, data2 and the target.
enum class EventKind : uint8_t {
  // Met when the party steps onto the square facing so. A turn in place
  // meets nothing, and neither does a party put there by stairs, elevator or
  // teleport until it steps again.
  kStairsUp,    // asks, then to (toLevel, toX, toY)
  kStairsDown,  // asks, then to (toLevel, toX, toY)
  kElevator,
  kTeleport,  // to (toX, toY) on the same level, without a question
  kMessage,
  kAskReturn,  // asks whether to go back to the castle
  kSentHome,   // the party is sent back to town
  kEffectsCleared,
  kBattle,       // encounter data, or one rolled in data..data2
  kGuardian,     // a guardian of the top level: encounter data, GameState flag data2
  kFinalBattle,  // the last battle: encounter data
  kSpirit,       // spirit visit, GameState flag data
  kFloorTrap,    // data dice of damage
  kResident,     // the maze resident of kind data
  // Found with the search key while standing there facing so.
  kKey,     // item data, while nobody has it
  kRecipe,  // recipe data
  kWhiteMist,
  kForcedTransfer,  // to (toX, toY) on the same level
  // Tried before a step leaves the square facing so.
  kLock,  // difficulty data
  kInvisibleWall,
  kGate,  // opens when the four guardians are beaten
};

enum class EventTrigger { kArrive, kSearch, kBeforeStep };
EventTrigger TriggerOf(EventKind kind);

struct EventSquare {
  int16_t level;
  int16_t x;
  int16_t y;
  int16_t facings;  // side-mask bits; kAnyFacing for all four
  EventKind kind;
  int16_t data = 0;
  int16_t data2 = 0;
  int16_t toLevel = 0;
  int16_t toX = 0;
  int16_t toY = 0;
};

// Every row of levels 1..21. Within a level and a trigger the first row that
// matches is the one that acts.
std::span<const EventSquare> EventSquares();

// The row met at (x, y) of the level facing 0..3 (north, east, south, west),
// or nullptr when none is.
const EventSquare* FindEventSquare(int level, int x, int y, int facing, EventTrigger trigger);

// What arriving on a square of the level does when no row is met: the
// mystery boxes of set 1..12, or 0 for the rare visitor.
int16_t MysteryBoxSet(int level);

struct EventTarget {
  int16_t x;
  int16_t y;
};
// Where the elevator puts the party on floor 1..21; (0, 0) off the tower.
EventTarget ElevatorSquare(int floor);

// Encounters the rare visitor starts, besides those of the rows.
struct EncounterRange {
  int16_t first;
  int16_t last;
};
inline constexpr EncounterRange kVisitorEncounters[] = {{1010, 1017}, {1037, 1049}, {1052, 1061}};

// Every encounter that an event starts: those of the rows, then the visitor's.
std::vector<int16_t> EventEncounters();

}  // namespace qz
