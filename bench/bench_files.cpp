// How long the game takes to load its two data files and to save, each beside
// the raw cost of reading or writing the same bytes on the same machine in
// the same run. Prints its figures; the targets are ratios, so the figures
// mean the same on a fast machine and a slow one.
//
// Usage: bench_files [FOLDER] [RUNS]
//   FOLDER  where the files are written (default: a new folder under the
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

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "bench_files: %s\n", what.c_str());
  std::exit(1);
}

// ---- A full-size scenario and roster ---------------------------------------

// Names of katakana syllables, as a scenario's monsters and items have them.
class NameMaker {
 public:
  explicit NameMaker(std::mt19937& random) : random_(random) {}

  std::string Make(int minLength, int maxLength) {
    static constexpr std::array<const char*, 24> kSyllables = {
        "ア", "カ", "サ", "タ", "ナ", "ハ", "マ", "ラ", "ガ", "ザ", "ダ", "バ",
        "キ", "シ", "ル", "ン", "ー", "ド", "ゴ", "ス", "ト", "ヴ", "ィ", "ォ"};
    int length = std::uniform_int_distribution<int>(minLength, maxLength)(random_);
    std::string name;
    for (int i = 0; i < length; ++i) {
      name += kSyllables[std::uniform_int_distribution<size_t>(0, kSyllables.size() - 1)(random_)];
    }
    return name;
  }

 private:
  std::mt19937& random_;
};

// Puts a name into a code array (codes 1..), as the files hold names.
template <size_t N>
void PutCodes(std::array<int16_t, N>& codes, const std::string& name) {
  qz::Result<std::vector<int16_t>> scrambled = qz::ScrambleText(name);
  if (!scrambled) Fail("cannot scramble " + name + ": " + scrambled.error());
  for (size_t k = 0; k < scrambled->size() && k + 1 < N; ++k) codes[k + 1] = (*scrambled)[k];
}

template <class T>
T Any(std::mt19937& random, T low, T high) {
  if constexpr (std::is_floating_point_v<T>) {
    return std::uniform_real_distribution<T>(low, high)(random);
  } else {
    return static_cast<T>(std::uniform_int_distribution<long long>(low, high)(random));
  }
}

template <class Array>
void Fill(Array& values, std::mt19937& random, long long low, long long high) {
  for (auto& v : values) v = static_cast<std::remove_reference_t<decltype(v)>>(Any(random, low, high));
}

void MakeScenario(qz::Game& game, std::mt19937& random) {
  NameMaker names(random);
  Fill(game.BoxReward.Elements(), random, 0, 846);
  Fill(game.CallTable.Elements(), random, 0, 824);
  Fill(game.MazeWall.Elements(), random, 0, 15);
  Fill(game.MazeDoor.Elements(), random, 0, 15);
  Fill(game.MazeFeature.Elements(), random, 0, 255);
  Fill(game.EncounterTable.Elements(), random, 0, 824);
  Fill(game.Recipe.Elements(), random, 0, 846);
  Fill(game.FusionTable.Elements(), random, 0, 846);
  for (qz::SpellRecord& spell : game.Spell) {
    Fill(spell.Head, random, 0, 9);
    spell.Name = names.Make(2, 6);
    Fill(spell.Tail, random, 0, 60);
  }
  for (qz::TrapRecord& trap : game.Trap) {
    Fill(trap.Values, random, 0, 20);
    trap.Name1 = names.Make(2, 6);
    trap.Name = names.Make(2, 8);
  }
  for (qz::CharaRecord& m : game.Monster) {
    m.Id = Any(random, 1, 824);
    m.Level = Any(random, 1, 60);
    PutCodes(m.NameCode, names.Make(3, 20));
    PutCodes(m.Name2Code, names.Make(2, 12));
    m.Race = Any<int16_t>(random, 1, 1024);
    m.Class = Any(random, 0, 65535);
    m.Sex = 4;
    m.Gold = Any(random, 0.0f, 5000.0f);
    m.Exp = Any(random, 0.0f, 200000.0f);
    Fill(m.GroupDice, random, 1, 9);
    Fill(m.HpDice, random, 1, 40);
    Fill(m.DamageDice, random, 1, 20);
    m.AC = m.BaseAC = Any(random, -20, 10);
    m.HP = m.MaxHP = Any(random, 1, 900);
    m.Attacks = Any<int16_t>(random, 1, 5);
    Fill(m.Action, random, 0, 80);
    Fill(m.OnHit, random, 0, 100);
    Fill(m.Resist, random, -10, 120);
    for (float& f : m.Multiplier) f = Any(random, 0.5f, 2.0f);
  }
  for (qz::ItemRecord& item : game.Item) {
    item.ItemNo = Any<int16_t>(random, 1, 846);
    item.ChestLevel = Any<int16_t>(random, 0, 21);
    PutCodes(item.NameCode, names.Make(3, 20));
    PutCodes(item.UnidentifiedNameCode, names.Make(2, 12));
    Fill(item.Data, random, 0, 255);
  }
  for (qz::WaresRecord& wares : game.NpcWares) Fill(wares.Values, random, 0, 846);
  for (qz::SkillRecord& skill : game.Skill) {
    skill.Value = Any<int16_t>(random, 0, 100);
    skill.Name = names.Make(2, 8);
    Fill(skill.Data, random, 0, 255);
  }
}

void MakeRoster(qz::Game& game, std::mt19937& random) {
  NameMaker names(random);
  Fill(game.MonsterKills.Elements(), random, 0, 500);
  Fill(game.ItemFound.Elements(), random, 0, 50);
  Fill(game.ShopStock.Elements(), random, 0, 20);
  Fill(game.GameState.Elements(), random, 0, 3);
  Fill(game.SeenWall.Elements(), random, 0, 15);
  Fill(game.SeenDoor.Elements(), random, 0, 15);
  for (int slot = 1; slot <= qz::kMaxRoster; ++slot) {
    qz::CharaRecord& c = *game.Roster(slot);
    c.Id = slot;
    c.Name = names.Make(2, 12);
    c.Level = Any(random, 1, 40);
    c.Race = static_cast<int16_t>(1 << Any(random, 0, 10));
    c.Class = 1 << Any(random, 0, 15);
    c.Alignment = static_cast<int16_t>(1 << Any(random, 0, 2));
    c.HP = c.MaxHP = Any(random, 1, 400);
    c.Gold = Any(random, 0.0f, 100000.0f);
    c.Exp = Any(random, 0.0f, 5000000.0f);
    Fill(c.Items, random, 0, 846);
    Fill(c.SpellKnown, random, -1, 0);
    Fill(c.Skills, random, 0, 1);
  }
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
    case 0xEF53: return "ext2/3/4";
    case 0x01021994: return "tmpfs (a flush costs nothing here)";
    case 0x794C7630: return "overlayfs";
    case 0x9123683E: return "btrfs";
    case 0x58465342: return "xfs";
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
  bool ownFolder = argc < 2;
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
  double readMs = MedianMs(runs, [] {}, [&] {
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
    return MedianMs(runs, [] {}, [&] {
      if (qz::Status saved = qz::SaveGame(*game, {.flush = flush}); !saved) Fail(saved.error());
    });
  };
  auto rawWriteMs = [&](bool flush) {
    return MedianMs(runs, removeRaw, [&] { RawWrite(rawPath, image, flush); });
  };
  auto atomicWriteMs = [&](bool flush) {
    return MedianMs(runs, [] {}, [&] {
      if (qz::Status written = qz::WriteFileAtomically(savePath, image, flush); !written) {
        Fail(written.error());
      }
    });
  };
  auto rawReplaceMs = [&](bool flush) {
    return MedianMs(runs, [] {}, [&] { RawReplace(savePath, image, flush); });
  };
  double buildMs = MedianMs(runs, [] {}, [&] { (void)qz::BuildSaveImage(*game); });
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
  std::printf("content file %zu bytes (825 monster rows, 847 item rows), save file %zu bytes "
              "(50 characters); median of %d runs\n\n",
              content->size(), image.size(), runs);
  bool allMet = true;
  allMet &= PrintTarget("LoadGameData (save file, then content file)", loadMs,
                        "raw read of both files", readMs, 3.0);
  PrintTime("of that, reading the images in memory", parseMs);
  allMet &= PrintTarget("SaveGame, flushed", savedFlushMs, "raw write + fsync of the bytes", rawFlushMs,
                        1.5);
  PrintTime("of that, BuildSaveImage", buildMs);
  PrintTime("of that, WriteFileAtomically", atomicFlushMs);
  PrintTime("raw new file + fsync + rename (no folder fsync)", replaceFlushMs);
  allMet &= PrintTarget("SaveGame, not flushed", savedMs, "raw write of the bytes", rawMs, 1.5);
  PrintTime("of that, BuildSaveImage", buildMs);
  PrintTime("of that, WriteFileAtomically", atomicMs);
  PrintTime("raw new file + rename", replaceMs);
  std::printf("\n%s\n", allMet ? "all targets met" : "some targets not met");

  if (ownFolder) fs::remove_all(dir);
  return 0;
}
