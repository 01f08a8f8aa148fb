#pragma once
// Dice: every chance of the game goes through here, over the game's one
// random engine (seeded once, or fed fixed rolls by tests).

#include <cstdint>

namespace qz {

struct Game;

// The sum of count rolls of 1..sides, plus bonus. A count of 0 or less gives
// the bonus alone. Sides of 0 or less never divide by zero or loop: such a
// die gives a value in sides+1..1. The sum is taken in a wider type and
// clamped to the 32-bit range.
int32_t Dice(Game& game, int16_t count, int32_t sides, int32_t bonus);

}  // namespace qz
