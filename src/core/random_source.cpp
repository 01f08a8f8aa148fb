/*
 * Gives dice rolls and unit-interval values: each draw first takes a queued fed value, in order,
 * and otherwise uses an engine seeded once from std::random_device, with counters of draws taken
 * either way.
 */
#include "core/random_source.h"

namespace qz {

static uint64_t EntropySeed() {
  std::random_device device;
  // One draw is shifted into the high bits and XORed with a second to fill a 64-bit seed.
  return (static_cast<uint64_t>(device()) << 32) ^ device();
}

RandomSource::RandomSource() : engine_(EntropySeed()) {}

int32_t RandomSource::RollFedOrOdd(int32_t sides) {
  // This counts every call, whether the value is fed or drawn.
  ++rollsTaken_;
  if (!rolls_.empty()) {
    int32_t v = rolls_.front();
    rolls_.pop_front();
    return v;
  }
  if (sides >= 1) return std::uniform_int_distribution<int32_t>(1, sides)(engine_);
  // With sides of 0 or less the range is sides+1..1: sides -3 draws from -2..1, and sides 0 always
  // gives 1.
  return std::uniform_int_distribution<int32_t>(sides + 1, 1)(engine_);
}

double RandomSource::Unit() {
  ++unitsTaken_;
  if (!units_.empty()) {
    double v = units_.front();
    units_.pop_front();
    return v;
  }
  // The drawn value lies in the half-open range [0, 1).
  return std::uniform_real_distribution<double>(0.0, 1.0)(engine_);
}

}  // namespace qz
