#pragma once
// The fixed events of the maze, each called from one place of the step and
// the keys. An event routine answers with an encounter number (1 or more
// starts that fixed battle), 0 (nothing happened; the encounter roll
// follows), kEventBackToTown (the party goes home) or another negative
// number (the step ends).
//
// The rules sit in the rows of event_squares.h. Of them only the gate of the
// first floor acts yet (the way back to the castle); every other row, a
// square no row names, a search and an item report that nothing happened,
// and searching says so when the player asked for it.

#include <cstdint>
#include <initializer_list>

namespace qz {

struct Game;
class Ui;

inline constexpr int16_t kEventBackToTown = -2;

// Before the party leaves its square (locked doors, invisible walls); sets
// blocked when the step must not happen.
int16_t CheckBeforeStep(Game& game, Ui& ui, bool& blocked);

// After the party arrived on a square.
int16_t CheckSquareEvent(Game& game, Ui& ui);

// The search key.
int16_t SearchHere(Game& game, Ui& ui);

// An item used through the item key.
int16_t UseItemEvent(Game& game, Ui& ui, int16_t item);

// Shows each string-table text as a message, in order.
void ShowResTexts(Ui& ui, std::initializer_list<int> ids);

}  // namespace qz
