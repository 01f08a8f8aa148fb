// How long the game takes from process start to the title reading
// "Vortimere Start" and to the main window shown, with a full-size content
// file, beside the start-to-first-window time of an empty Qt program measured
// in the same run. Prints its figures.
//
// Usage: bench_startup [RUNS]   (default 15; the median is shown)
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/data_files.h"
#include "full_scenario.h"
#include "median.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using qz::bench::Median;

struct Times {
  double titleReady = 0;  // ms; 0 when the program does not report it
  double mainShown = 0;
};

// Starts a program and notes when each line it prints arrives.
Times Run(const std::vector<std::string>& argv) {
  int out[2];
  if (::pipe(out) != 0) std::exit(1);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 0, 0);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  Clock::time_point start = Clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ) != 0) {
    std::fprintf(stderr, "bench_startup: cannot start %s\n", args[0]);
    std::exit(1);
  }
  ::close(out[1]);
  Times times;
  std::string line;
  char ch;
  while (::read(out[0], &ch, 1) == 1) {
    if (ch != '\n') {
      line += ch;
      continue;
    }
    double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (line == "title-ready") times.titleReady = ms;
    if (line == "main-shown") times.mainShown = ms;
    line.clear();
  }
  ::close(out[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  posix_spawn_file_actions_destroy(&actions);
  return times;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
  setenv("QT_QPA_PLATFORM", getenv("QT_QPA_PLATFORM") ? getenv("QT_QPA_PLATFORM") : "offscreen", 1);

  fs::path folder = fs::temp_directory_path() / ("qz-bench-startup-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  {
    qz::Game game;
    std::mt19937 random(7);
    qz::bench::MakeScenario(game, random);
    qz::bench::MakeRoster(game, random);
    qz::Result<std::string> content = qz::BuildContentImage(game);
    if (!content || !qz::WriteFileAtomically(folder / qz::kContentFileName, *content, false) ||
        !qz::WriteFileAtomically(folder / qz::kSaveFileName, qz::BuildSaveImage(game), false)) {
      std::fprintf(stderr, "bench_startup: cannot write the data files\n");
      return 1;
    }
  }

  std::vector<double> empty, japanese, title, shown;
  for (int i = 0; i < runs; ++i) {
    empty.push_back(Run({EMPTY_WINDOW_PATH}).mainShown);
    japanese.push_back(Run({EMPTY_WINDOW_PATH, "--japanese"}).mainShown);
    Times t = Run({QZ_PATH, "--data-dir", folder.string(), "--timing"});
    title.push_back(t.titleReady);
    shown.push_back(t.mainShown);
  }
  fs::remove_all(folder);

  double base = Median(empty);
  std::printf("Start-up, median of %d runs (%s platform)\n", runs, getenv("QT_QPA_PLATFORM"));
  std::printf("  %-40s %8.1f ms\n", "empty Qt program to its window shown", base);
  std::printf("  %-40s %8.1f ms  (%.2fx)\n", "the same with one Japanese label", Median(japanese),
              Median(japanese) / base);
  std::printf("  %-40s %8.1f ms  (%.2fx)\n", "qz to the title ready", Median(title),
              Median(title) / base);
  std::printf("  %-40s %8.1f ms  (%.2fx)\n", "qz to the main window shown", Median(shown),
              Median(shown) / base);
  bool met = Median(shown) <= 1.5 * base && Median(title) > 0;
  std::printf("Target: the main window within 1.5x of the empty program: %s\n",
              met ? "met" : "NOT met");
  return 0;
}
