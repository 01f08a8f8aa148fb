#pragma once
// The one random engine of a game, seeded once: from the system's entropy by
// default, or from a given seed for reproducible plays. Tests and scripted
// plays can also feed fixed results, which are handed out before the engine
// is asked again (the engine's own sequence is not moved by them).

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <random>
#include <span>

namespace qz {

class RandomSource {
 public:
  RandomSource();  // seeded from std::random_device
  explicit RandomSource(uint64_t seed) : engine_(seed) {}

  void Seed(uint64_t seed) { engine_.seed(seed); }

  // One die of 1..sides. A die of sides <= 0 gives a value in sides+1..1, as
  // Int(r * sides + 1) would: never a division by zero, never a loop.
  // Inline for the common case (nothing fed, a real die): battles roll a lot.
  int32_t Roll(int32_t sides) {
    if (rolls_.empty() && sides >= 1) [[likely]] {
      ++rollsTaken_;
      return std::uniform_int_distribution<int32_t>(1, sides)(engine_);
    }
    return RollFedOrOdd(sides);
  }
  // A number in [0, 1).
  double Unit();

  // The next Roll calls return these values (as given), the next Unit calls these.
  void FeedRolls(std::initializer_list<int32_t> rolls) { rolls_.insert(rolls_.end(), rolls); }
  void FeedRolls(std::span<const int32_t> rolls) {
    rolls_.insert(rolls_.end(), rolls.begin(), rolls.end());
  }
  void FeedUnits(std::initializer_list<double> units) { units_.insert(units_.end(), units); }

  // How many Roll and Unit calls were answered so far, fed or drawn: the
  // benchmarks measure the raw cost of the same number of draws.
  uint64_t RollsTaken() const { return rollsTaken_; }
  uint64_t UnitsTaken() const { return unitsTaken_; }

 private:
  int32_t RollFedOrOdd(int32_t sides);

  std::mt19937_64 engine_;
  std::deque<int32_t> rolls_;
  std::deque<double> units_;
  uint64_t rollsTaken_ = 0;
  uint64_t unitsTaken_ = 0;
};

}  // namespace qz
