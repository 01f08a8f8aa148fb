/*
 * Out-of-line Dice: sums count rolls of the game's random source plus bonus in a wide type, then
 * clamps the total to the 32-bit range.
 */
#include "core/dice.h"

#include <algorithm>
#include <limits>

#include "core/game.h"

namespace qz {

int32_t Dice(Game& game, int16_t count, int32_t sides, int32_t bonus) {
  long long sum = bonus;
  for (int i = 0; i < count; ++i) sum += game.Random.Roll(sides);
  return static_cast<int32_t>(std::clamp<long long>(sum, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

}  // namespace qz
