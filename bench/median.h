#pragma once
// The figure a bench prints of its timings: their median, which the odd run
// slowed by another program on the machine does not move.

#include <algorithm>
#include <cstddef>
#include <vector>

namespace qz::bench {

// The middle value, or the mean of the two middle ones for an even count.
inline double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 != 0 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace qz::bench
