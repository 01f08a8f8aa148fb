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
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "core/data_files.h"
#include "core/game.h"
#include "core/text_encoding.h"
#include "full_scenario.h"

namespace {

using qz::bench::MakeRoster;
using qz::bench::MakeScenario;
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

// Writes the bytes into a file that does not exist yet. Not into an existing
// one with truncation: ext4 then forces the new data out at close (its guard
// against the truncate-and-rewrite pattern), which would make the raw cost
// look like a flush.
void RawWrite(const fs::path& path, const std::string& bytes, bool flush) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
  if (fd < 0) Fail("cannot create " + path.string());
  if (::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
    Fail("cannot write " + path.string());
  }
  if (flush && ::fsync(fd) != 0) Fail("cannot flush " + path.string());
  ::close(fd);
}

// The least any save that replaces the file in one step can cost: the bytes
// into a new file beside it, flushed or not, renamed over the old one.
void RawReplace(const fs::path& path, const std::string& bytes, bool flush) {
  fs::path temporary = path;
  temporary += ".raw";
  RawWrite(temporary, bytes, flush);
  if (::rename(temporary.c_str(), path.c_str()) != 0) Fail("cannot rename " + temporary.string());
}

// ---- Measuring ----------------------------------------------------------------

// Median wall time of `runs` calls, in milliseconds; `prepare` runs before
// each call, outside the measured time.
double MedianMs(int runs, const std::function<void()>& prepare, const std::function<void()>& work) {
  std::vector<double> times;
  for (int i = -2; i < runs; ++i) {  // two warm-up calls first
    prepare();
    auto start = Clock::now();
    work();
    double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (i >= 0) times.push_back(ms);
  }
  std::sort(times.begin(), times.end());
  size_t n = times.size();
  return n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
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

void PrintTime(const char* what, double ms) { std::printf("  %-44s %9.3f ms\n", what, ms); }

// Prints the figure beside its raw cost and says whether the target is met.
bool PrintTarget(const char* what, double ms, const char* rawWhat, double rawMs, double target) {
  double ratio = ms / rawMs;
  bool met = ratio <= target;
  std::printf("%-46s %9.3f ms\n", what, ms);
  std::printf("  %-44s %9.3f ms   ratio %.2f, target <= %.1f: %s\n", rawWhat, rawMs, ratio, target,
              met ? "met" : "NOT MET");
  return met;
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
  std::unique_ptr<qz::Game> game;
  auto freshGame = [&] {
    game = std::make_unique<qz::Game>(1);
    game->DataDir = dir;
  };
  double loadMs = MedianMs(runs, freshGame, [&] {
    qz::LoadOutcome outcome = qz::LoadGameData(*game);
    if (!outcome.ok()) Fail(outcome.message);
  });
  double readMs = MedianMs(
      runs, [] {},
      [&] {
        RawRead(savePath);
        RawRead(contentPath);
      });
  const std::string saveBytes = RawRead(savePath);
  const std::string contentBytes = RawRead(contentPath);
  double parseMs = MedianMs(runs, freshGame, [&] {
    if (!qz::ReadSaveImage(*game, saveBytes) || !qz::ReadContentImage(*game, contentBytes)) {
      Fail("the files do not read back");
    }
  });
  if (game->Monster.Get(1).Name.empty() || game->Roster(1)->Name != source.Roster(1)->Name) {
    Fail("the load did not rebuild the names");
  }
  game->SaveFileOpen = true;

  // The saves, from the loaded game; the raw writes put the same bytes in a
  // new file of their own in the same folder each time.
  const std::string image = qz::BuildSaveImage(*game);
  const fs::path rawPath = dir / "raw-write.bin";
  auto removeRaw = [&] { fs::remove(rawPath); };
  auto saveMs = [&](bool flush) {
    return MedianMs(
        runs, [] {},
        [&] {
          if (qz::Status saved = qz::SaveGame(*game, {.flush = flush}); !saved) Fail(saved.error());
        });
  };
  auto rawWriteMs = [&](bool flush) {
    return MedianMs(runs, removeRaw, [&] { RawWrite(rawPath, image, flush); });
  };
  auto atomicWriteMs = [&](bool flush) {
    return MedianMs(
        runs, [] {},
        [&] {
          if (qz::Status written = qz::WriteFileAtomically(savePath, image, flush); !written) {
            Fail(written.error());
          }
        });
  };
  auto rawReplaceMs = [&](bool flush) {
    return MedianMs(
        runs, [] {}, [&] { RawReplace(savePath, image, flush); });
  };
  double buildMs = MedianMs(
      runs, [] {}, [&] { (void)qz::BuildSaveImage(*game); });
  double savedFlushMs = saveMs(true);
  double rawFlushMs = rawWriteMs(true);
  double atomicFlushMs = atomicWriteMs(true);
  double replaceFlushMs = rawReplaceMs(true);
  double savedMs = saveMs(false);
  double rawMs = rawWriteMs(false);
  double atomicMs = atomicWriteMs(false);
  double replaceMs = rawReplaceMs(false);
  removeRaw();

  std::printf("QZ data files in %s (%s)\n", dir.c_str(), FileSystemName(dir).c_str());
  std::printf(
      "content file %zu bytes (825 monster rows, 847 item rows), save file %zu bytes "
      "(50 characters); median of %d runs\n\n",
      content->size(), image.size(), runs);
  bool allMet = true;
  allMet &= PrintTarget("LoadGameData (save file, then content file)", loadMs,
                        "raw read of both files", readMs, 3.0);
  PrintTime("of that, reading the images in memory", parseMs);
  allMet &= PrintTarget("SaveGame, flushed", savedFlushMs, "raw write + fsync of the bytes",
                        rawFlushMs, 1.5);
  PrintTime("of that, BuildSaveImage", buildMs);
  PrintTime("of that, WriteFileAtomically", atomicFlushMs);
  PrintTime("raw temp file + fsync + rename (floor)", replaceFlushMs);
  allMet &= PrintTarget("SaveGame, not flushed", savedMs, "raw write of the bytes", rawMs, 1.5);
  PrintTime("of that, BuildSaveImage", buildMs);
  PrintTime("of that, WriteFileAtomically", atomicMs);
  PrintTime("raw temp file + rename (floor)", replaceMs);
  std::printf("\n(floor): the least any save that replaces the file in one step can cost here\n");
  std::printf("%s\n", allMet ? "all targets met" : "some targets not met");

  if (ownFolder) fs::remove_all(dir);
  return 0;
}
