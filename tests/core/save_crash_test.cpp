// A process killed in the middle of saving leaves the old save file or the
// new one, never a mix of the two, never none.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <thread>

#include "core/data_files.h"
#include "core/game.h"
#include "support/temp_folder.h"

namespace qz {
namespace {

namespace fs = std::filesystem;

// A full roster and counters that differ from the other image's everywhere,
// so that a file made of parts of both is seen as neither.
Game RosterImage(const std::string& mark, int32_t counter, const fs::path& dataDir) {
  Game game(1);
  for (int32_t& v : game.MonsterKills) v = counter;
  for (int32_t& v : game.ItemFound) v = counter;
  for (int32_t& v : game.ShopStock) v = counter;
  for (int32_t& v : game.GameState) v = counter;
  for (int16_t& v : game.SeenWall) v = static_cast<int16_t>(counter);
  for (int16_t& v : game.SeenDoor) v = static_cast<int16_t>(counter);
  for (int slot = 1; slot <= kMaxRoster; ++slot) {
    CharaRecord& c = *game.Roster(slot);
    c.Id = slot;
    c.Name = mark + std::to_string(slot);
    c.Level = counter;
    c.HP = c.MaxHP = counter * 10;
    c.Gold = static_cast<float>(counter * 1000);
  }
  game.DataDir = dataDir;
  game.SaveFileOpen = true;
  return game;
}

std::string Which(const std::string& bytes, const std::string& a, const std::string& b) {
  if (bytes == a) return "A";
  if (bytes == b) return "B";
  auto firstDifference = [&](const std::string& image) {
    auto [at, unused] = std::mismatch(bytes.begin(), bytes.end(), image.begin(), image.end());
    return std::to_string(at - bytes.begin());
  };
  return "neither: " + std::to_string(bytes.size()) + " bytes, unlike A from byte " +
         firstDifference(a) + ", unlike B from byte " + firstDifference(b);
}

// Files in the folder besides QZ1.DAT; each must be the save's temporary file.
int LeftoverTemporaryFiles(const fs::path& dir) {
  int leftovers = 0;
  for (const auto& entry : fs::directory_iterator(dir)) {
    std::string name = entry.path().filename().string();
    if (name == kSaveFileName) continue;
    EXPECT_EQ(name, std::string(kSaveFileName) + ".tmp") << "unexpected file";
    ++leftovers;
  }
  return leftovers;
}

// Saves B and A in turn until killed. Writes one byte to `ready` once the
// first save is complete, so that every kill lands among saves, not before.
// B is saved with the flush to disk, A without: the flush holds the file
// steps open long enough for many kills to land inside them rather than in
// the building of the image, and both kinds of save get cut short.
[[noreturn]] void SaveForever(Game& a, Game& b, int ready) {
  // Should the test die before it kills us, do not outlive it.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  bool told = false;
  while (std::chrono::steady_clock::now() < deadline) {
    for (Game* game : {&b, &a}) {
      if (!SaveGame(*game, SaveOptions{.flush = game == &b})) _exit(3);
      if (!told) {
        told = ::write(ready, "x", 1) == 1;
        if (!told) _exit(4);
      }
    }
  }
  _exit(5);
}

TEST(SaveCrashTest, AKilledSaveLeavesTheOldOrTheNewFile) {
  testing::TempFolder temp;
  const fs::path& dir = temp.path();
  const fs::path savePath = dir / kSaveFileName;

  Game a = RosterImage("Ａさん", 1, dir);
  Game b = RosterImage("Ｂくん", 2, dir);
  const std::string imageA = BuildSaveImage(a);
  const std::string imageB = BuildSaveImage(b);
  ASSERT_NE(imageA, imageB);
  // One round of the child's saves, timed, so that the kills spread over
  // whole rounds on a slow machine (or a sanitizer build) as on a fast one.
  // It ends with A in the file, the state before the first kill.
  auto roundStart = std::chrono::steady_clock::now();
  ASSERT_TRUE(SaveGame(b, SaveOptions{.flush = true}));
  ASSERT_TRUE(SaveGame(a, SaveOptions{.flush = false}));
  auto round = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::steady_clock::now() - roundStart);

  constexpr int kKills = 40;
  std::mt19937 random(std::random_device{}());
  std::uniform_int_distribution<long long> delayMicroseconds(
      0, std::max<long long>(5000, 2 * round.count()));
  int seen[2] = {0, 0};
  int leftovers = 0;
  for (int kill = 1; kill <= kKills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0) << std::strerror(errno);
    if (child == 0) {
      ::close(pipeEnds[0]);
      SaveForever(a, b, pipeEnds[1]);
    }
    ::close(pipeEnds[1]);
    char byte = 0;
    bool started = ::read(pipeEnds[0], &byte, 1) == 1;
    ::close(pipeEnds[0]);
    if (started) {
      std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(started) << "the saving process ended before its first save, status " << status;
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving process stopped by itself, status " << status;

    Result<std::string> bytes = ReadWholeFile(savePath);
    ASSERT_TRUE(bytes) << bytes.error();
    std::string which = Which(*bytes, imageA, imageB);
    ASSERT_TRUE(which == "A" || which == "B") << which;
    ++seen[which == "B"];

    // A kill between creating the temporary file and renaming it leaves that
    // file behind; the next save takes it over, so there is never more than one.
    int now = LeftoverTemporaryFiles(dir);
    EXPECT_LE(now, 1);
    leftovers += now;
  }
  std::cout << "[          ] " << kKills << " kills: " << seen[0] << " left A, " << seen[1]
            << " left B; " << leftovers << " cut a save short and left the temporary file\n";

  // The game goes on after a crash: the next save succeeds, is complete and
  // leaves no temporary file.
  ASSERT_TRUE(SaveGame(b));
  Result<std::string> bytes = ReadWholeFile(savePath);
  ASSERT_TRUE(bytes) << bytes.error();
  EXPECT_EQ(Which(*bytes, imageA, imageB), "B");
  EXPECT_EQ(LeftoverTemporaryFiles(dir), 0);
}

}  // namespace
}  // namespace qz
