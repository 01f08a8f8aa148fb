// A battle cut short by a crash or a kill signal costs the party nothing that
// was saved: the save file is the one written before the battle, and the
// next start finds the roster exactly as it was then, however far the fight
// had gone (members hurt or dead, orders and initiative rolled).

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <thread>

#include "battle_fixture.h"
#include "core/data_files.h"
#include "core/startup.h"
#include "support/fake_ports.h"

namespace qz {
namespace {

namespace fs = std::filesystem;
using testing::BattleFixture;

constexpr int kEncounter = 40;
constexpr int kKills = 12;

class BattleCrashTest : public ::testing::Test, protected BattleFixture {
 protected:
  void SetUp() override {
    for (int slot = 1; slot <= 4; ++slot) {
      CharaRecord& c = Member(slot, "戦士" + std::to_string(slot));
      c.HP = c.MaxHP = 30000;
      c.Exp = 1000.0f * static_cast<float>(slot);
      c.Gold = 500.0f;
    }
    // The second in line falls in the first rounds.
    game.Roster(2)->HP = 1;
    Gather();
    // A statue no blow can harm keeps the battle going for ever; a gnat at its
    // side stings the front rank one point at a time.
    CharaRecord& statue = MonsterRow(6, "石の番人", "大きな影");
    statue.GroupDice = {0, 0, 1};
    statue.Multiplier.fill(0.0f);
    statue.DamageDice = {0, 0, 0};
    CharaRecord& gnat = MonsterRow(7, "刺し羽虫", "小さな影");
    gnat.GroupDice = {0, 0, 1};
    gnat.DamageDice = {0, 0, 1};
    for (CharaRecord* m : {&statue, &gnat}) m->Level = 30;  // never friendly: no question
    EncounterRow(kEncounter, {6, 7});
    game.PartyEffects = 1;
  }

  // The child: fights the battle with automatic orders round after round
  // until it is killed. Writes one byte once the first round is over.
  [[noreturn]] void FightUntilKilled(int ready) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (battle.Start(kEncounter) != PlaceRequest::kStay) _exit(3);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    bool told = false;
    while (std::chrono::steady_clock::now() < deadline) {
      if (battle.Key('O') != PlaceRequest::kStay) _exit(4);  // the battle ended by itself
      ui.messages.clear();
      if (!told) {
        told = ::write(ready, "x", 1) == 1;
        if (!told) _exit(5);
      }
    }
    _exit(6);
  }
};

TEST_F(BattleCrashTest, ABattleKilledMidwayLeavesTheSaveFromBeforeIt) {
  const fs::path savePath = folder.path() / kSaveFileName;
  ASSERT_TRUE(SaveGame(game));
  Result<std::string> before = ReadWholeFile(savePath);
  ASSERT_TRUE(before) << before.error();
  Game beforeGame;
  ASSERT_TRUE(ReadSaveImage(beforeGame, *before));

  std::mt19937 random(std::random_device{}());
  std::uniform_int_distribution<int> delayMicroseconds(0, 30000);
  for (int kill = 1; kill <= kKills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0) << std::strerror(errno);
    if (child == 0) {
      ::close(pipeEnds[0]);
      FightUntilKilled(pipeEnds[1]);
    }
    ::close(pipeEnds[1]);
    char byte = 0;
    const bool fighting = ::read(pipeEnds[0], &byte, 1) == 1;
    ::close(pipeEnds[0]);
    if (fighting) std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(fighting) << "the battle never got through a round, status " << status;
    ASSERT_TRUE(WIFSIGNALED(status)) << "the battle ended by itself, status " << status;

    Result<std::string> after = ReadWholeFile(savePath);
    ASSERT_TRUE(after) << after.error();
    EXPECT_TRUE(*after == *before) << "the save file changed during the battle";
    for (const auto& entry : fs::directory_iterator(folder.path())) {
      EXPECT_EQ(entry.path().filename(), kSaveFileName) << "a save was begun during the battle";
    }
  }

  // The next start reads that file and finds every character as it was.
  Game next;
  Result<std::string> image = ReadWholeFile(savePath);
  ASSERT_TRUE(image) << image.error();
  ASSERT_TRUE(ReadSaveImage(next, *image));
  next.DataDir = folder.path();
  next.SaveFileOpen = true;
  testing::FakeSettings settings;
  testing::FixedClock clock;
  StartOutcome started = StartSession(next, settings, clock);
  EXPECT_TRUE(started.saved);
  EXPECT_TRUE(started.told.empty());
  for (int slot = 1; slot <= kMaxRoster; ++slot) {
    SCOPED_TRACE("roster slot " + std::to_string(slot));
    EXPECT_TRUE(*next.Roster(slot) == *beforeGame.Roster(slot));
  }
  EXPECT_EQ(next.Roster(2)->HP, 1);
  EXPECT_EQ(next.Roster(2)->Status & kDead, 0);
}

}  // namespace
}  // namespace qz
