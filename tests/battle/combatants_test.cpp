#include "battle/combatants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace qz {
namespace {

// Amounts scaled by a float become record fields rounded half away from
// zero and clamped, the rounding done without the library inside the range:
// the halves, the fractions next to them and both ends of the range must
// come out as std::round would have them.
TEST(ClampTo32Test, RoundsHalvesAwayFromZeroAndClampsAtBothEnds) {
  constexpr double kMin = std::numeric_limits<int32_t>::min();
  constexpr double kMax = std::numeric_limits<int32_t>::max();
  const double justBelowHalf = std::nextafter(0.5, 0.0);
  struct Case {
    double amount;
    int32_t expected;
  };
  const Case cases[] = {
      {0.0, 0},
      {-0.0, 0},
      {2.5, 3},
      {-2.5, -3},
      {2.4999, 2},
      {-2.4999, -2},
      {justBelowHalf, 0},
      {-justBelowHalf, 0},
      {std::nextafter(1.5, 0.0), 1},
      {7.75, 8},
      {-7.75, -8},
      {kMax - 0.5, std::numeric_limits<int32_t>::max()},
      {kMax - 0.6, std::numeric_limits<int32_t>::max() - 1},
      {kMax + 0.4, std::numeric_limits<int32_t>::max()},
      {kMin + 0.5, std::numeric_limits<int32_t>::min()},
      {kMin + 0.6, std::numeric_limits<int32_t>::min() + 1},
      {kMin - 0.4, std::numeric_limits<int32_t>::min()},
      {1e12, std::numeric_limits<int32_t>::max()},
      {-1e12, std::numeric_limits<int32_t>::min()},
      {std::numeric_limits<double>::infinity(), std::numeric_limits<int32_t>::max()},
      {-std::numeric_limits<double>::infinity(), std::numeric_limits<int32_t>::min()},
      {std::numeric_limits<double>::quiet_NaN(), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(battle::ClampTo32(c.amount), c.expected) << c.amount;
}

}  // namespace
}  // namespace qz
