// How long the game takes to load its two data files and to save, each beside
// the raw cost of reading or writing the same bytes on the same machine in
// the same run. Prints its figures; the targets are ratios, so the figures
// mean the same on a fast machine and a slow one.
//
// Usage: bench_files [FOLDER] [RUNS]
//   FOLDER  where the files are written (default, or "": a new folder under the
//           temporary folder, removed afterwards). Choose a folder on the disk
//           the game will run from: on tmpfs a flush costs nothing.
//   RUNS    timed runs per figure (default 30); the median is shown.

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/data_files.h"
#include "core/game.h"
#include "core/text_encoding.h"
#include "full_scenario.h"
#include "median.h"

namespace {

using qz::bench::MakeRoster;
using qz::bench::MakeScenario;
using qz::bench::Median;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "bench_files: %s\n", what.c_str());
  std::exit(1);
}

// ---- The raw costs ---------------------------------------------------------

std::string RawRead(const fs::path& path) {
  int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) Fail("cannot open " + path.string());
  struct stat info {};
  ::fstat(fd, &info);
  std::string bytes(static_cast<size_t>(info.st_size), '\0');
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) Fail("cannot read " + path.string());
    done += static_cast<size_t>(n);
  }
  ::close(fd);
  return bytes;
}

// A plain write of the bytes to a file: open with create+truncate, write,
// fsync when flushing, close. The yardstick of SaveGame is this on a new file.
// Over an existing file ext4 starts writing the data out at close (its guard
// for programs that rewrite a file in place), which makes the plain write
// slower than the bytes themselves cost; that figure is shown beside it.
void RawWrite(const fs::path& path, const std::string& bytes, bool flush) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) Fail("cannot create " + path.string());
  if (::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
    Fail("cannot write " + path.string());
  }
  if (flush && ::fsync(fd) != 0) Fail("cannot flush " + path.string());
  ::close(fd);
}

// The least any save that replaces the file in one step can cost: the same
// plain write into a temporary file beside it, renamed over it. No game work.
void RawReplace(const fs::path& path, const std::string& bytes, bool flush) {
  fs::path temporary = path;
  temporary += ".raw";
  RawWrite(temporary, bytes, flush);
  if (::rename(temporary.c_str(), path.c_str()) != 0) Fail("cannot rename " + temporary.string());
}

// ---- Measuring ----------------------------------------------------------------

// One thing to time: `prepare` runs before each call, outside the measured time.
struct Work {
  std::function<void()> prepare;
  std::function<void()> run;
};

// Median wall time of `runs` calls of each work, in milliseconds. The works
// take turns, one call each per round, so that a figure and its yardstick
// see the same machine even when other programs load it on and off; each
// round starts one work further on, so that each follows every other equally
// often and none always pays for what one before it left behind.
std::vector<double> MedianMs(int runs, const std::vector<Work>& works) {
  std::vector<std::vector<double>> times(works.size());
  for (int i = -2; i < runs; ++i) {  // two warm-up rounds first
    for (size_t k = 0; k < works.size(); ++k) {
      size_t w = (static_cast<size_t>(i + 2) + k) % works.size();
      works[w].prepare();
      auto start = Clock::now();
      works[w].run();
      double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      if (i >= 0) times[w].push_back(ms);
    }
  }
  std::vector<double> medians;
  for (std::vector<double>& t : times) medians.push_back(Median(std::move(t)));
  return medians;
}

std::string FileSystemName(const fs::path& dir) {
  struct statfs info {};
  if (::statfs(dir.c_str(), &info) != 0) return "unknown";
  switch (static_cast<unsigned long>(info.f_type)) {
    case 0xEF53:
      return "ext2/3/4";
    case 0x01021994:
      return "tmpfs (a flush costs nothing here)";
    case 0x794C7630:
      return "overlayfs";
    case 0x9123683E:
      return "btrfs";
    case 0x58465342:
      return "xfs";
    default: {
      char hex[32];
      std::snprintf(hex, sizeof hex, "type 0x%lx", static_cast<unsigned long>(info.f_type));
      return hex;
    }
  }
}

void PrintTime(const char* what, double ms) { std::printf("  %-60s %9.3f ms\n", what, ms); }

// Prints the figure beside its raw cost and says whether the target is met.
bool PrintTarget(const char* what, double ms, const char* rawWhat, double rawMs, double target) {
  double ratio = ms / rawMs;
  bool met = ratio <= target;
  std::printf("%-62s %9.3f ms\n", what, ms);
  std::printf("  %-60s %9.3f ms   ratio %.2f, target <= %.1f: %s\n", rawWhat, rawMs, ratio, target,
              met ? "met" : "NOT MET");
  return met;
}

// Prints the floor under a save and how far the save is above it: the part
// that is the game's own work rather than the file system's.
void PrintFloor(const char* what, double floorMs, double saveMs) {
  std::printf("  %-60s %9.3f ms   SaveGame above it: %+.3f ms (%.2fx)\n", what, floorMs,
              saveMs - floorMs, saveMs / floorMs);
}

}  // namespace

int main(int argc, char** argv) {
  bool ownFolder = argc < 2 || argv[1][0] == '\0';
  fs::path dir;
  if (ownFolder) {
    std::string pattern = (fs::temp_directory_path() / "qz-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) Fail("cannot make a temporary folder");
    dir = pattern;
  } else {
    dir = argv[1];
    fs::create_directories(dir);
  }
  int runs = argc >= 3 ? std::max(1, std::atoi(argv[2])) : 30;

  // The code page tables are built at the first name or text the process
  // reads or writes; every load and save after that only looks them up.
  auto tablesStart = Clock::now();
  const int16_t aCode = 'A' ^ qz::kNameCodeKey;
  (void)qz::UnscrambleCodes({&aCode, 1});
  auto readingBuilt = Clock::now();
  (void)qz::ScrambleText("ア");
  auto writingBuilt = Clock::now();
  double readingMs = std::chrono::duration<double, std::milli>(readingBuilt - tablesStart).count();
  double writingMs = std::chrono::duration<double, std::milli>(writingBuilt - readingBuilt).count();

  std::mt19937 random(12345);
  qz::Game source(1);
  MakeScenario(source, random);
  MakeRoster(source, random);
  qz::Result<std::string> content = qz::BuildContentImage(source);
  if (!content) Fail("cannot build the content file: " + content.error());
  const fs::path savePath = dir / qz::kSaveFileName;
  const fs::path contentPath = dir / qz::kContentFileName;
  RawWrite(contentPath, *content, true);
  source.DataDir = dir;
  source.SaveFileOpen = true;
  if (qz::Status saved = qz::SaveGame(source); !saved) Fail(saved.error());

  // The load, on a fresh game each time as at start-up.
  const std::string saveBytes = RawRead(savePath);
  const std::string contentBytes = RawRead(contentPath);
  std::unique_ptr<qz::Game> game;
  auto freshGame = [&] {
    game = std::make_unique<qz::Game>(1);
    game->DataDir = dir;
  };
  auto nothing = [] {};
  std::vector<double> load = MedianMs(runs, {{freshGame,
                                              [&] {
                                                qz::LoadOutcome outcome = qz::LoadGameData(*game);
                                                if (!outcome.ok()) Fail(outcome.message);
                                              }},
                                             {nothing,
                                              [&] {
                                                RawRead(savePath);
                                                RawRead(contentPath);
                                              }},
                                             {freshGame, [&] {
                                                if (!qz::ReadSaveImage(*game, saveBytes) ||
                                                    !qz::ReadContentImage(*game, contentBytes)) {
                                                  Fail("the files do not read back");
                                                }
                                              }}});
  if (game->Monster.Get(1).Name.empty() || game->Roster(1)->Name != source.Roster(1)->Name) {
    Fail("the load did not rebuild the names");
  }
  game->SaveFileOpen = true;

  // The saves, from the loaded game. The plain writes go to files of their own
  // in the same folder: one made anew each time, one written over each time.
  // Before each call the file system is synced, outside the measured time, so
  // that no call pays for writing left over from the one before it.
  const std::string image = qz::BuildSaveImage(*game);
  const fs::path rawPath = dir / "raw-write.bin";
  const fs::path overPath = dir / "raw-overwrite.bin";
  int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (dirFd < 0) Fail("cannot open " + dir.string());
  auto quiet = [&] { ::syncfs(dirFd); };
  auto newRaw = [&] {
    fs::remove(rawPath);
    quiet();
  };
  auto saves = [&](bool flush) {
    return MedianMs(runs,
                    {{quiet,
                      [&] {
                        if (qz::Status saved = qz::SaveGame(*game, {.flush = flush}); !saved) {
                          Fail(saved.error());
                        }
                      }},
                     {newRaw, [&] { RawWrite(rawPath, image, flush); }},
                     {quiet, [&] { RawWrite(overPath, image, flush); }},
                     {quiet,
                      [&] {
                        if (qz::Status written = qz::WriteFileAtomically(savePath, image, flush);
                            !written) {
                          Fail(written.error());
                        }
                      }},
                     {quiet, [&] { RawReplace(savePath, image, flush); }},
                     {nothing, [&] { (void)qz::BuildSaveImage(*game); }}});
  };
  std::vector<double> flushed = saves(true);
  std::vector<double> unflushed = saves(false);
  ::close(dirFd);
  fs::remove(rawPath);
  fs::remove(overPath);

  std::printf("QZ data files in %s (%s)\n", dir.c_str(), FileSystemName(dir).c_str());
  std::printf(
      "content file %zu bytes (825 monster rows, 847 item rows), save file %zu bytes "
      "(50 characters); median of %d runs\n\n",
      content->size(), image.size(), runs);
  bool allMet = true;
  allMet &= PrintTarget("LoadGameData (save file, then content file)", load[0],
                        "raw read of both files (open, read, close)", load[1], 3.0);
  PrintTime("of that, reading the images in memory", load[2]);
  PrintTime("once per process: the code page table for reading", readingMs);
  PrintTime("once per process: the code page table for writing", writingMs);
  struct {
    const char* save;
    const char* raw;
    const char* over;
    const std::vector<double>& times;
  } const saveRows[] = {
      {"SaveGame, flushed", "plain write, new file: create+truncate, write, fsync, close",
       "plain write, existing file: the same", flushed},
      {"SaveGame, not flushed", "plain write, new file: create+truncate, write, close",
       "plain write, existing file: the same", unflushed},
  };
  for (const auto& row : saveRows) {
    allMet &= PrintTarget(row.save, row.times[0], row.raw, row.times[1], 1.5);
    PrintTime(row.over, row.times[2]);
    PrintTime("of that, BuildSaveImage", row.times[5]);
    PrintTime("of that, WriteFileAtomically", row.times[3]);
    PrintFloor("floor: plain write to a new file renamed over the old", row.times[4], row.times[0]);
  }
  std::printf(
      "\nfloor: the least any save that replaces the file in one step costs on this file\n"
      "system, with no game work; what SaveGame spends above it is the game's own.\n"
      "Over an existing file: ext4 starts writing the data out at close when a file\n"
      "was truncated, as it does at a rename over an old file; a new file waits.\n");
  std::printf("%s\n", allMet ? "all targets met" : "some targets not met");

  if (ownFolder) fs::remove_all(dir);
  return 0;
}
