/*
 * Checks the table of event squares. FindEventSquare returns the row for a level, square, facing
 * and trigger, or null. EventSquares lists every row for bounds checks. ElevatorSquare must name
 * the square of an elevator row on each floor. The tests only read the table, so they need no
 * fixture.
 */
#include "dungeon/event_squares.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace qz {
namespace {

// Facing numbers as the lookup takes them, 0 north to 3 west.
enum Facing { kNorth, kEast, kSouth, kWest };

// A row needs all four keys to match. One square yields different kinds by facing (13, 9, 5) or by
// trigger (1, 10, 2). Facing kNorth + 4 still finds the north row, and level 0 finds nothing.
TEST(EventSquares, ARowIsFoundByLevelSquareFacingAndTrigger) {
  using T = EventTrigger;
  const struct {
    const char* what;
    int level, x, y, facing;
    EventTrigger trigger;
    std::optional<EventKind> kind;  // nullopt: no row
  } cases[] = {
      {"the gate, walked into northward", 1, 0, 0, kNorth, T::kArrive, EventKind::kAskReturn},
      {"the gate, facing east", 1, 0, 0, kEast, T::kArrive, std::nullopt},
      {"a row for any facing", 1, 10, 8, kWest, T::kArrive, EventKind::kElevator},
      {"one square, two facings, two rules", 13, 9, 5, kSouth, T::kArrive, EventKind::kMessage},
      {"one square, two facings, two rules", 13, 9, 5, kWest, T::kArrive, EventKind::kFloorTrap},
      {"a facing among several", 13, 16, 0, kEast, T::kArrive, EventKind::kElevator},
      {"a facing left out of several", 13, 16, 0, kSouth, T::kArrive, std::nullopt},
      {"arriving at a square that also has a find", 1, 10, 2, kSouth, T::kArrive,
       EventKind::kMessage},
      {"searching it", 1, 10, 2, kSouth, T::kSearch, EventKind::kRecipe},
      {"the last gate before a step", 21, 9, 6, kNorth, T::kBeforeStep, EventKind::kGate},
      {"the last battle on arriving", 21, 9, 6, kNorth, T::kArrive, EventKind::kFinalBattle},
      {"a facing beyond 3 wraps", 1, 0, 0, kNorth + 4, T::kArrive, EventKind::kAskReturn},
      {"off the tower", 0, 0, 0, kNorth, T::kArrive, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const EventSquare* row = FindEventSquare(c.level, c.x, c.y, c.facing, c.trigger);
    // A null row must pair with a nullopt kind, and the kind is compared only when a row came
    // back.
    ASSERT_EQ(row != nullptr, c.kind.has_value());
    if (row != nullptr) {
      EXPECT_EQ(row->kind, *c.kind);
    }
  }
}

// The events place the party without checking where: every square and every
// target of the rows must lie on the tower, and stairs lead one level on.
TEST(EventSquares, EveryRowAndTargetLiesOnTheTower) {
  // Squares run 0 to 19 on each axis; levels run 1 to 21.
  auto onLevel = [](int v) { return v >= 0 && v <= 19; };
  for (const EventSquare& row : EventSquares()) {
    SCOPED_TRACE(std::to_string(row.level) + " (" + std::to_string(row.x) + ", " +
                 std::to_string(row.y) + ")");
    EXPECT_TRUE(row.level >= 1 && row.level <= 21);
    EXPECT_TRUE(onLevel(row.x) && onLevel(row.y));
    // facings is a bit set, so it must be non-zero and no larger than kAnyFacing.
    EXPECT_TRUE(row.facings >= 1 && row.facings <= kAnyFacing);
    EXPECT_TRUE(onLevel(row.toX) && onLevel(row.toY));
    // Stairs up must lead to level + 1 and stairs down to level - 1. Teleport rows get step 0, so
    // they must stay on their own level. Other kinds' target levels are not checked.
    const int step = row.kind == EventKind::kStairsUp     ? 1
                     : row.kind == EventKind::kStairsDown ? -1
                                                          : 0;
    if (step != 0 || row.kind == EventKind::kTeleport) {
      EXPECT_EQ(row.toLevel, row.level + step);
    }
  }
}

// The elevator lets the party out on the square of the floor's elevator row.
TEST(EventSquares, TheElevatorLandsOnEachFloorsElevator) {
  // Every floor from 1 to 21 must have a matching elevator row, or the elevator would set the
  // party down off any event square.
  for (int floor = 1; floor <= 21; ++floor) {
    SCOPED_TRACE(floor);
    const EventTarget at = ElevatorSquare(floor);
    bool found = false;
    for (const EventSquare& row : EventSquares()) {
      found = found || (row.kind == EventKind::kElevator && row.level == floor && row.x == at.x &&
                        row.y == at.y);
    }
    EXPECT_TRUE(found);
  }
}

}  // namespace
}  // namespace qz
