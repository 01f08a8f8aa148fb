// How long the balance simulator takes for its full run: on the bundled
// tower, the reference party of each floor's intended level fights 1,000 of
// that floor's random battles, 21,000 battles in all, on one thread. The
// target is under a minute.
//
// Usage: bench_sim [BATTLES_PER_FLOOR] [QZ2.DAT]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/data_files.h"
#include "core/game.h"
#include "sim_party.h"
#include "sim_runner.h"

int main(int argc, char** argv) {
  const int battles = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 1000;
  const std::string path = argc >= 3 ? argv[2] : std::string(QZ_DATA_DIR) + "/QZ2.DAT";

  qz::Game scenario;
  const qz::Result<std::string> bytes = qz::ReadWholeFile(path);
  if (!bytes) {
    std::fprintf(stderr, "bench_sim: %s\n", bytes.error().c_str());
    return 1;
  }
  if (const qz::Status read = qz::ReadContentImage(scenario, *bytes); !read) {
    std::fprintf(stderr, "bench_sim: %s: %s\n", path.c_str(), read.error().c_str());
    return 1;
  }

  using qz::qzc::SimLevels;
  const auto cells = qz::qzc::PlanCells(scenario, 1, qz::qzc::kSimFloors, SimLevels{{0}, {true}});
  std::vector<qz::qzc::SimCell> random;
  for (const auto& cell : cells) {
    if (cell.encounter == 0) random.push_back(cell);
  }
  const qz::qzc::SimRun run{battles, 1, qz::qzc::PutReferenceParty, 1, nullptr};

  const auto start = std::chrono::steady_clock::now();
  const auto figures = qz::qzc::RunCells(scenario, random, run);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  long long fought = 0, won = 0, rounds = 0;
  for (const auto& f : figures) {
    fought += f.battles;
    won += f.won;
    rounds += f.rounds;
  }
  constexpr double kTargetSeconds = 60;
  // A thousand battles on every floor.
  constexpr double kFullRun = qz::qzc::kSimFloors * 1000.0;
  std::printf("The balance simulator's full run: %zu floors x %d battles at the intended level\n",
              random.size(), battles);
  std::printf("  %lld battles, %.1f %% won, %.2f rounds a battle\n", fought,
              fought ? 100.0 * static_cast<double>(won) / static_cast<double>(fought) : 0.0,
              fought ? static_cast<double>(rounds) / static_cast<double>(fought) : 0.0);
  std::printf("  %-40s %9.2f s   %9.0f battles/s\n", "one thread", seconds,
              seconds > 0 ? static_cast<double>(fought) / seconds : 0.0);
  const double scaled = fought > 0 ? seconds * kFullRun / static_cast<double>(fought) : 0.0;
  std::printf("  %.0f battles at this speed: %.1f s, target < %.0f s: %s\n", kFullRun, scaled,
              kTargetSeconds, scaled < kTargetSeconds ? "met" : "NOT MET");
  return 0;
}
