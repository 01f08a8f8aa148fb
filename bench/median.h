#pragma once
// The figure a bench prints of its timings: their median, which the odd run
// slowed by another program on the machine does not move.

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <utility>
#include <vector>

namespace qz::bench {

// The middle value, or the mean of the two middle ones for an even count;
// 0 for no values.
inline double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 != 0 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The median time of `runs` calls of the work, in seconds.
template <class F>
double MedianSeconds(int runs, F&& work) {
  using Clock = std::chrono::steady_clock;
  std::vector<double> seconds;
  for (int k = 0; k < runs; ++k) {
    const auto start = Clock::now();
    work();
    seconds.push_back(std::chrono::duration<double>(Clock::now() - start).count());
  }
  return Median(std::move(seconds));
}

}  // namespace qz::bench
