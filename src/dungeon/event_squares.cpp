/*
 * Holds the tower's fixed table of event squares, built at compile time with one maker per
 * recurring kind, plus two per-level tables indexed by level number. FindEventSquare scans the
 * table in order and returns the first row that matches the level, the position, a facing bit and
 * the trigger its kind maps to through TriggerOf. A square may therefore hold several rows, told
 * apart by facing or trigger. MysteryBoxSet and ElevatorSquare read the per-level tables and give
 * zero outside levels 1..21. EventEncounters collects every encounter number that the table's
 * battle, guardian and final-battle rows, and the visitor ranges, can start.
 */
#include "dungeon/event_squares.h"

#include <array>
#include <cstddef>

#include "core/guardians.h"

namespace qz {

namespace {

using K = EventKind;
// The facing constants are bits, tested in FindEventSquare against 1 << (facing & 3), so a row can
// name several facings joined with |, as level 13 does with N | E.
constexpr int16_t N = kFacingN;
constexpr int16_t E = kFacingE;
constexpr int16_t S = kFacingS;
constexpr int16_t W = kFacingW;
constexpr int16_t Any = kAnyFacing;

// One maker per kind that recurs, so that each row reads like its rule:
// "Up(1, 4, 16, S, 2, 18, 18)" is the stairs up at level 1 (4, 16) facing
// south, to level 2 (18, 18).
constexpr EventSquare Up(int16_t l, int16_t x, int16_t y, int16_t f, int16_t to, int16_t tx,
                         int16_t ty) {
  // The two zeros fill data and data2, which stairs do not use; the last three fields are the
  // target level and square.
  return {l, x, y, f, K::kStairsUp, 0, 0, to, tx, ty};
}
constexpr EventSquare Down(int16_t l, int16_t x, int16_t y, int16_t f, int16_t to, int16_t tx,
                           int16_t ty) {
  // Stairs rows point at each other, for example Down(2, 18, 18, …) leads to (1, 4, 16), and Up(1,
  // 4, 16, …) leads back to (2, 18, 18).
  return {l, x, y, f, K::kStairsDown, 0, 0, to, tx, ty};
}
constexpr EventSquare Elevator(int16_t l, int16_t x, int16_t y, int16_t f) {
  // Elevator rows carry no target; kElevatorSquares repeats each level's elevator position
  // instead.
  return {l, x, y, f, K::kElevator};
}
constexpr EventSquare Teleport(int16_t l, int16_t x, int16_t y, int16_t f, int16_t tx, int16_t ty) {
  // The target level is l itself, so a teleporter row always moves the party within its own level.
  return {l, x, y, f, K::kTeleport, 0, 0, l, tx, ty};
}
constexpr EventSquare Message(int16_t l, int16_t x, int16_t y, int16_t f) {
  return {l, x, y, f, K::kMessage};
}
constexpr EventSquare Battle(int16_t l, int16_t x, int16_t y, int16_t f, int16_t first,
                             int16_t last) {
  // first and last bound an inclusive encounter range. Equal values name one fixed encounter, like
  // 955 on level 1, while level 17 spans 981..991.
  return {l, x, y, f, K::kBattle, first, last};
}
constexpr EventSquare Spirit(int16_t l, int16_t x, int16_t y, int16_t f, int16_t flag) {
  return {l, x, y, f, K::kSpirit, flag};
}
constexpr EventSquare Trap(int16_t l, int16_t x, int16_t y, int16_t dice) {
  // A trap row always uses Any, so it fires whichever way the party faces; its dice count goes
  // into data.
  return {l, x, y, Any, K::kFloorTrap, dice};
}
// Key, Recipe and Lock keep their one number in data, but TriggerOf gives them different triggers:
// Key and Recipe wait for a search, and Lock is checked before the step.
constexpr EventSquare Key(int16_t l, int16_t x, int16_t y, int16_t f, int16_t item) {
  return {l, x, y, f, K::kKey, item};
}
constexpr EventSquare Recipe(int16_t l, int16_t x, int16_t y, int16_t f, int16_t recipe) {
  return {l, x, y, f, K::kRecipe, recipe};
}
constexpr EventSquare Lock(int16_t l, int16_t x, int16_t y, int16_t f, int16_t difficulty) {
  return {l, x, y, f, K::kLock, difficulty};
}
constexpr EventSquare Guardian(const GuardianPost& post) {
  // Guardian rows take their square, encounter and flag from kGuardianPosts. This keeps the two
  // tables in agreement, and it puts the encounter in data, where EventEncounters reads it.
  return {kGuardianLevel, post.x, post.y, Any, K::kGuardian, post.encounter, post.flag};
}
constexpr EventSquare Bump(int16_t l, int16_t x, int16_t y, int16_t f) {
  // Invisible walls are checked before the step, against the facing of the move. Most come in
  // pairs across one side, such as (8, 16) facing W with (7, 16) facing E, so the wall blocks from
  // both squares.
  return {l, x, y, f, K::kInvisibleWall};
}

// The rows are grouped by level for reading only, since the lookup scans them all. One square may
// carry rows with different triggers: (1, 16, 16) has a battle on arrival and a recipe found by
// searching.
constexpr EventSquare kEventSquares[] = {
    // Level 1
    {1, 0, 0, N, K::kAskReturn},
    Elevator(1, 10, 8, Any),
    Up(1, 4, 16, S, 2, 18, 18),
    {1, 19, 6, E, K::kResident, 2},
    Message(1, 16, 6, E),
    Message(1, 10, 2, S),
    Battle(1, 16, 16, W, 955, 955),
    Recipe(1, 9, 2, S, 1),
    Recipe(1, 11, 2, S, 2),
    Recipe(1, 10, 2, S, 3),
    Recipe(1, 5, 16, S, 66),
    Recipe(1, 1, 16, S, 67),
    Recipe(1, 16, 16, W, 68),
    // Level 2
    Down(2, 18, 18, W, 1, 4, 16),
    Up(2, 1, 6, N, 3, 0, 0),
    Elevator(2, 1, 10, Any),
    Message(2, 12, 2, W),
    Spirit(2, 19, 3, N, 40),
    Key(2, 17, 6, Any, 804),
    Recipe(2, 16, 7, S, 4),
    Recipe(2, 2, 7, S, 5),
    Recipe(2, 12, 12, S, 6),
    Recipe(2, 19, 12, S, 69),
    Recipe(2, 12, 18, S, 70),
    Recipe(2, 2, 14, N, 71),
    // Level 3
    Down(3, 0, 0, N, 2, 1, 6),
    Up(3, 6, 10, W, 4, 1, 16),
    Elevator(3, 11, 5, W),
    Message(3, 9, 15, S),
    Key(3, 15, 3, Any, 805),
    Recipe(3, 10, 18, W, 7),
    Recipe(3, 12, 1, E, 8),
    Recipe(3, 3, 19, E, 9),
    Recipe(3, 4, 10, E, 72),
    Recipe(3, 8, 10, S, 73),
    Recipe(3, 17, 1, W, 74),
    // Level 4
    Down(4, 1, 16, N, 3, 6, 10),
    Up(4, 17, 9, Any, 5, 9, 10),
    Elevator(4, 2, 2, N),
    Spirit(4, 18, 11, N, 41),
    Key(4, 14, 15, Any, 806),
    Recipe(4, 13, 8, S, 10),
    Recipe(4, 9, 5, N, 11),
    Recipe(4, 0, 5, N, 12),
    Recipe(4, 2, 14, S, 75),
    Recipe(4, 19, 17, N, 76),
    Recipe(4, 6, 13, E, 77),
    // Level 5
    Down(5, 9, 10, Any, 4, 17, 9),
    Up(5, 17, 16, N, 6, 10, 19),
    Elevator(5, 10, 9, Any),
    Message(5, 2, 6, N),
    Battle(5, 1, 6, W, 956, 956),
    Key(5, 4, 17, Any, 807),
    Recipe(5, 4, 5, S, 13),
    Recipe(5, 1, 6, W, 14),
    Recipe(5, 3, 17, N, 15),
    Recipe(5, 14, 10, S, 78),
    Recipe(5, 18, 13, N, 79),
    Recipe(5, 15, 4, N, 80),
    // Level 6
    Down(6, 10, 19, S, 5, 17, 16),
    Up(6, 11, 19, S, 7, 13, 18),
    Elevator(6, 11, 1, W),
    Key(6, 2, 0, N, 808),
    Recipe(6, 3, 1, W, 16),
    Recipe(6, 18, 1, E, 17),
    Recipe(6, 18, 12, E, 18),
    Recipe(6, 3, 8, W, 81),
    Recipe(6, 10, 5, E, 82),
    Recipe(6, 11, 12, W, 83),
    // Level 7
    Lock(7, 17, 9, E, 5),
    Lock(7, 3, 15, S, 5),
    Down(7, 13, 18, W, 6, 11, 19),
    Up(7, 17, 12, W, 8, 4, 3),
    Elevator(7, 10, 2, S),
    Trap(7, 10, 7, 2),
    Trap(7, 17, 19, 2),
    Trap(7, 12, 17, 2),
    Trap(7, 2, 3, 2),
    Trap(7, 6, 6, 3),
    Spirit(7, 7, 13, E, 42),
    Key(7, 6, 5, Any, 809),
    Recipe(7, 17, 13, W, 19),
    Recipe(7, 10, 12, S, 20),
    Recipe(7, 9, 19, N, 21),
    Recipe(7, 6, 8, S, 84),
    Recipe(7, 0, 3, S, 85),
    Recipe(7, 3, 19, S, 86),
    // Level 8: the teleporter maze
    Down(8, 4, 3, N, 7, 17, 12),
    Up(8, 19, 9, E, 9, 8, 9),
    Elevator(8, 2, 16, N),
    Message(8, 4, 4, S),
    Message(8, 0, 8, S),
    Teleport(8, 16, 0, E, 17, 2),
    Teleport(8, 19, 0, N, 17, 6),
    Teleport(8, 1, 1, W, 0, 4),
    Teleport(8, 4, 1, E, 0, 12),
    Teleport(8, 6, 3, S, 4, 5),
    Teleport(8, 13, 3, E, 13, 0),
    Teleport(8, 10, 4, S, 12, 5),
    Teleport(8, 19, 4, S, 16, 4),
    Teleport(8, 8, 5, E, 9, 3),
    Teleport(8, 14, 5, W, 9, 7),
    Teleport(8, 5, 7, S, 7, 7),
    Teleport(8, 11, 7, S, 13, 8),
    Teleport(8, 9, 9, N, 11, 9),
    Teleport(8, 12, 10, E, 14, 10),
    Teleport(8, 15, 10, S, 17, 8),
    Teleport(8, 17, 10, S, 15, 11),
    Teleport(8, 11, 11, S, 9, 12),
    Teleport(8, 4, 12, N, 6, 16),
    Teleport(8, 16, 13, E, 18, 13),
    Teleport(8, 2, 14, E, 2, 12),
    Teleport(8, 11, 14, W, 14, 13),
    Teleport(8, 8, 15, S, 6, 14),
    Teleport(8, 15, 15, E, 10, 16),
    Teleport(8, 19, 15, E, 19, 16),
    Teleport(8, 18, 16, S, 15, 18),
    Teleport(8, 7, 17, E, 4, 16),
    Teleport(8, 13, 17, W, 11, 17),
    Teleport(8, 1, 18, W, 0, 16),
    Teleport(8, 9, 18, W, 8, 12),
    Teleport(8, 17, 18, W, 19, 6),
    Teleport(8, 19, 19, S, 18, 19),
    Battle(8, 17, 15, W, 957, 957),
    Key(8, 18, 0, Any, 810),
    Recipe(8, 8, 9, S, 22),
    Recipe(8, 14, 9, E, 23),
    Recipe(8, 19, 5, E, 24),
    Recipe(8, 18, 10, W, 87),
    Recipe(8, 9, 19, E, 88),
    Recipe(8, 11, 19, W, 89),
    // Level 9
    Down(9, 8, 9, E, 8, 19, 9),
    Up(9, 11, 3, S, 10, 11, 19),
    Elevator(9, 1, 18, E),
    Teleport(9, 1, 9, W, 11, 19),
    Teleport(9, 10, 10, W, 0, 10),
    Teleport(9, 9, 9, N, 19, 0),
    Teleport(9, 10, 0, Any, 0, 0),
    Key(9, 11, 13, Any, 811),
    Recipe(9, 16, 9, W, 25),
    Recipe(9, 12, 8, W, 90),
    Recipe(9, 6, 17, W, 26),
    Recipe(9, 1, 13, S, 91),
    Recipe(9, 18, 19, E, 27),
    Recipe(9, 11, 18, E, 92),
    // Level 10
    Down(10, 11, 19, E, 9, 11, 19),
    Up(10, 6, 6, Any, 11, 3, 0),
    Elevator(10, 2, 1, Any),
    Message(10, 7, 16, N),
    Message(10, 2, 13, N),
    Teleport(10, 6, 5, E, 5, 0),
    Key(10, 19, 14, Any, 812),
    {10, 2, 13, N, K::kWhiteMist},
    // Level 11
    Down(11, 3, 0, W, 10, 6, 6),
    Up(11, 11, 14, S, 12, 16, 17),
    Elevator(11, 9, 6, S),
    {11, 16, 18, S, K::kSentHome},
    Key(11, 16, 0, Any, 813),
    // Level 12: invisible walls
    Bump(12, 16, 13, N),
    Bump(12, 16, 12, S),
    Bump(12, 16, 11, N),
    Bump(12, 16, 10, S),
    Bump(12, 15, 12, N),
    Bump(12, 8, 16, W),
    Bump(12, 7, 16, E),
    Bump(12, 17, 18, E),
    Bump(12, 18, 18, W),
    Bump(12, 18, 18, E),
    Bump(12, 19, 18, W),
    Bump(12, 18, 19, E),
    Bump(12, 19, 19, W),
    Bump(12, 9, 9, S),
    Bump(12, 9, 10, N),
    Bump(12, 3, 17, E),
    Bump(12, 4, 17, W),
    Bump(12, 1, 18, E),
    Bump(12, 2, 18, W),
    Down(12, 16, 17, W, 11, 11, 14),
    Up(12, 6, 12, S, 13, 9, 4),
    Elevator(12, 14, 19, N),
    Message(12, 18, 8, S),
    Key(12, 4, 5, Any, 814),
    // Level 13: the trap field
    Down(13, 9, 4, N, 12, 6, 12),
    Up(13, 8, 11, N, 14, 0, 19),
    Elevator(13, 16, 0, N | E),
    Message(13, 9, 5, S),
    {13, 9, 5, N | E | W, K::kFloorTrap, 2},
    Trap(13, 9, 8, 2),
    Trap(13, 11, 11, 5),
    Trap(13, 10, 16, 5),
    Trap(13, 14, 3, 5),
    Trap(13, 7, 3, 5),
    Trap(13, 1, 10, 5),
    Trap(13, 19, 6, 5),
    Trap(13, 15, 4, 5),
    Trap(13, 3, 7, 5),
    Trap(13, 5, 16, 10),
    Trap(13, 4, 6, 10),
    Trap(13, 17, 5, 8),
    Trap(13, 17, 7, 8),
    Trap(13, 17, 9, 8),
    Trap(13, 17, 11, 14),
    Trap(13, 17, 13, 12),
    Spirit(13, 18, 1, N, 43),
    Message(13, 10, 18, N),
    Message(13, 10, 3, S),
    Key(13, 3, 19, Any, 815),
    // Level 14
    Down(14, 0, 19, S, 13, 8, 11),
    Up(14, 0, 1, W, 15, 19, 7),
    Elevator(14, 19, 0, N),
    Message(14, 5, 13, N),
    Trap(14, 9, 11, 5),
    Trap(14, 8, 17, 5),
    Battle(14, 7, 15, N, 958, 958),
    Key(14, 7, 11, Any, 816),
    // Level 15
    Down(15, 19, 7, E, 14, 19, 7),
    Up(15, 0, 7, W, 16, 18, 11),
    Elevator(15, 13, 3, S),
    Message(15, 18, 7, W),
    Message(15, 6, 8, W),
    Message(15, 2, 2, N),
    Battle(15, 2, 1, N, 994, 994),
    Teleport(15, 3, 1, N, 19, 6),
    Key(15, 12, 17, Any, 817),
    // Level 16: locked doors
    Lock(16, 19, 13, S, 5),
    Lock(16, 18, 13, S, 5),
    Lock(16, 13, 12, S, 10),
    Lock(16, 12, 10, N, 20),
    Lock(16, 11, 7, S, 20),
    Lock(16, 13, 7, E, 20),
    Lock(16, 19, 5, N, 20),
    Lock(16, 19, 2, E, 20),
    Lock(16, 2, 18, W, 20),
    Lock(16, 10, 15, N, 20),
    Lock(16, 4, 15, N, 40),
    Lock(16, 16, 9, E, 50),
    Lock(16, 11, 2, E, 50),
    Lock(16, 8, 7, E, 50),
    Lock(16, 5, 7, E, 50),
    Lock(16, 8, 4, E, 50),
    Lock(16, 17, 9, W, 100),
    Lock(16, 2, 2, N, 200),
    Down(16, 18, 11, N, 15, 0, 7),
    Up(16, 7, 11, N, 17, 9, 19),
    Elevator(16, 10, 10, Any),
    Message(16, 18, 12, S),
    Message(16, 19, 12, E),
    Key(16, 3, 11, Any, 818),
    // Level 17
    Down(17, 9, 19, S, 16, 7, 11),
    Up(17, 3, 19, S, 18, 13, 16),
    Elevator(17, 19, 8, E),
    Message(17, 11, 15, N),
    Message(17, 17, 17, E),
    Battle(17, 18, 17, E, 981, 991),
    Message(17, 7, 15, N),
    Spirit(17, 12, 0, S, 44),
    Key(17, 19, 3, Any, 819),
    {17, 0, 2, N, K::kForcedTransfer, 0, 0, 17, 3, 16},
    // Level 18
    Down(18, 14, 16, N, 17, 13, 16),
    Message(18, 13, 16, N),
    Up(18, 9, 14, N, 19, 16, 17),
    Elevator(18, 10, 10, S),
    Key(18, 1, 14, Any, 820),
    // Level 19
    Lock(19, 0, 19, W, 500),
    Down(19, 16, 17, W, 18, 9, 14),
    Up(19, 1, 3, E, 20, 16, 18),
    Elevator(19, 3, 15, E),
    Spirit(19, 0, 18, N, 45),
    Key(19, 9, 7, Any, 821),
    // Level 20
    Lock(20, 7, 11, W, 50),
    Lock(20, 0, 2, E, 50),
    Down(20, 16, 18, E, 19, 1, 3),
    Up(20, 12, 3, N, 21, 8, 12),
    Elevator(20, 0, 9, W),
    Message(20, 1, 14, S),
    Teleport(20, 1, 3, Any, 18, 19),
    Trap(20, 11, 10, 10),
    Trap(20, 16, 8, 10),
    Trap(20, 19, 13, 10),
    Trap(20, 19, 0, 20),
    Teleport(20, 6, 10, N, 19, 4),
    Teleport(20, 13, 1, S, 19, 4),
    {20, 8, 1, N, K::kEffectsCleared},
    {20, 1, 18, E, K::kEffectsCleared},
    Message(20, 5, 19, W),
    Battle(20, 2, 3, N, 959, 959),
    Key(20, 1, 6, Any, 822),
    // Level 21: four guardians, then the gates
    {21, 9, 10, N, K::kGate},
    {21, 9, 6, N, K::kGate},
    Down(21, 8, 12, Any, 20, 12, 3),
    Elevator(21, 10, 12, Any),
    Guardian(kGuardianPosts[0]),
    Guardian(kGuardianPosts[1]),
    Guardian(kGuardianPosts[2]),
    Guardian(kGuardianPosts[3]),
    {kGuardianLevel, kLastFoePost.x, kLastFoePost.y, N, K::kFinalBattle, kLastFoePost.encounter},
    Key(21, 9, 15, Any, 823),
};

// Level 0 is no level of the tower.
constexpr std::array<int16_t, 22> kMysteryBoxSets = {0, 1, 1, 2, 2, 3, 0,  4, 5,  0,  6,
                                                     0, 7, 0, 8, 9, 0, 10, 0, 11, 12, 0};

// Indexed by floor, with entry 0 unused; entries 1..21 equal the positions of the Elevator rows,
// for example {10, 8} for Elevator(1, 10, 8, Any).
constexpr std::array<EventTarget, 22> kElevatorSquares = {{
    {0, 0},   {10, 8}, {1, 10},  {11, 5}, {2, 2},   {10, 9},  {11, 1}, {10, 2},
    {2, 16},  {1, 18}, {2, 1},   {9, 6},  {14, 19}, {16, 0},  {19, 0}, {13, 3},
    {10, 10}, {19, 8}, {10, 10}, {3, 15}, {0, 9},   {10, 12},
}};

// Both per-level tables have 22 entries, so allowing only 1..21 keeps every index in range.
bool IsTowerLevel(int level) { return level >= 1 && level <= 21; }

}  // namespace

// Any kind not listed fires on arrival, so a new kind defaults to kArrive unless it is added here.
EventTrigger TriggerOf(EventKind kind) {
  switch (kind) {
    case K::kKey:
    case K::kRecipe:
    case K::kWhiteMist:
    case K::kForcedTransfer:
      return EventTrigger::kSearch;
    case K::kLock:
    case K::kInvisibleWall:
    case K::kGate:
      return EventTrigger::kBeforeStep;
    default:
      return EventTrigger::kArrive;
  }
}

std::span<const EventSquare> EventSquares() { return kEventSquares; }

const EventSquare* FindEventSquare(int level, int x, int y, int facing, EventTrigger trigger) {
  // facing & 3 maps any facing value to one of four bits; for example, facing 2 gives side 4,
  // which matches rows whose facings include that bit.
  const int side = 1 << (facing & 3);
  // The first matching row wins, so row order decides between rows that share a square, a facing
  // bit and a trigger.
  for (const EventSquare& square : kEventSquares) {
    if (square.level == level && square.x == x && square.y == y && (square.facings & side) != 0 &&
        TriggerOf(square.kind) == trigger) {
      // The pointer refers to the static table and stays valid for the whole program.
      return &square;
    }
  }
  return nullptr;
}

int16_t MysteryBoxSet(int level) {
  // For example, level 7 gives set 4, while level 6 gives 0, the same value as any level outside
  // the tower.
  return IsTowerLevel(level) ? kMysteryBoxSets[static_cast<size_t>(level)] : int16_t{0};
}

EventTarget ElevatorSquare(int floor) {
  return IsTowerLevel(floor) ? kElevatorSquares[static_cast<size_t>(floor)] : EventTarget{0, 0};
}

// Numbers come in table order, then the visitor ranges, and duplicates are kept. Each Battle row
// expands its inclusive range, so the level 17 row adds eleven numbers, 981..991.
std::vector<int16_t> EventEncounters() {
  std::vector<int16_t> numbers;
  for (const EventSquare& square : kEventSquares) {
    if (square.kind == K::kGuardian || square.kind == K::kFinalBattle) {
      numbers.push_back(square.data);
    } else if (square.kind == K::kBattle) {
      // Counting in int lets a range that ends at 32767 terminate, where an int16_t counter would
      // wrap instead.
      for (int n = square.data; n <= square.data2; ++n) numbers.push_back(static_cast<int16_t>(n));
    }
  }
  // Visitor ranges are inclusive at both ends, like the Battle rows.
  for (const EncounterRange& range : kVisitorEncounters) {
    for (int n = range.first; n <= range.last; ++n) numbers.push_back(static_cast<int16_t>(n));
  }
  return numbers;
}

}  // namespace qz
