// Chests through the real program on the bundled tower, with the dice of
// --seed 1: a won fight leaves a chest; a thief inspects it, names its trap
// and takes what it holds; another party opens one blindly and the trap goes
// off.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/config.h"
#include "core/data_files.h"
#include "core/game.h"
#include "support/qz_play.h"
#include "support/temp_folder.h"

namespace qz {
namespace {

using testing::After;
using testing::Play;
using testing::RunScript;
using testing::TempFolder;
using testing::WriteBundledScenario;

constexpr int16_t kTowerRat = 1;  // the bundled tower's first monster
constexpr int kSkillManyEncounters = 53;

// A thief who knows traps and how to take them apart, in the castle.
void PrepareGame(const TempFolder& folder) {
  WriteBundledScenario(folder, kTowerRat);

  Game game;
  CharaRecord& c = testing::PutStrongFighter(game, 1, "ルパン");
  c.Class = 8;  // thief
  c.Alignment = 2;
  c.Skills[kSkillManyEncounters] = 1;
  c.Skills[1] = c.Skills[11] = c.Skills[12] = 1;  // sees traps, knows them, disarms them
  testing::WriteSaveAndLineView(folder, game);
}

// Into the tower, the friendly rat fought and beaten; the dice of the chest
// roll come up 1 (a chest) and `trapRow` before the last message closes.
std::vector<std::string> WinAChest(int trapRow) {
  return {"Return", "G",      "A",      "Return", "Escape",
          "C",      "E",      "D",       // into the tower
          "Up",     "Return", "Return",  // meet the rat, fight it
          "O",      "Return", "Return", "Return", "rolls: 1 " + std::to_string(trapRow),
          "Return",   // the share; the chest roll follows
          "Return"};  // "モンスターは宝箱を持っていた"
}

void Keep(const TempFolder& folder, const std::string& name) {
  testing::KeepShot(folder, "chest-play-", name);
}

TEST(ChestPlayTest, AThiefInspectsDisarmsByNameAndKeepsTheFinds) {
  TempFolder folder;
  PrepareGame(folder);
  std::vector<std::string> steps = WinAChest(3);  // 金縛りの闇
  steps.insert(steps.end(), {"shot:" + (folder / "chest.png").string(), "I", "Return",
                             "shot:" + (folder / "inspected.png").string()});
  // The label stays a while; the list waits for it.
  for (int tick = 0; tick < 60; ++tick) steps.push_back("# the chest label shows");
  steps.insert(
      steps.end(),
      {"P", "Return", "text:金縛りの闇", "shot:" + (folder / "naming.png").string(), "Return",
       "Return",  // 罠を外した
       "shot:" + (folder / "found.png").string(), "Escape", "Escape", "Escape", "Escape"});
  Play play = RunScript(folder, steps);
  ASSERT_EQ(play.exitCode, 0) << play.errors << play.transcript;
  const std::string& t = play.transcript;
  size_t at = After(t, "モンスターを倒した", 0);
  at = After(t, "モンスターは宝箱を持っていた", at);
  at = After(t, "[place: chest]", at);
  at = After(t, "[chest label: 金縛りの闇]", at);
  at = After(t, "罠を外す\n罠を入力して下さい", at);
  at = After(t, "罠を外した", at);
  at = After(t, "ルパンは\n", at);
  After(t, "[place: maze]", at);

  Game saved;
  ASSERT_TRUE(ReadSaveImage(saved, *ReadWholeFile(folder / kSaveFileName)));
  const CharaRecord& c = saved.Chara.Get(1);
  // The thief set out with empty hands: all it carries came from the chest,
  // unidentified, and each find is counted.
  int found = 0;
  for (int slot = 1; slot <= 12; ++slot) {
    const int16_t item = c.Items[static_cast<size_t>(slot)];
    if (item == 0) continue;
    ++found;
    EXPECT_GT(saved.ItemFound.Get(item), 0) << item;
    EXPECT_NE(c.ItemFlags[static_cast<size_t>(slot)] & 0x20, 0) << item;
  }
  EXPECT_GE(found, 1);
  int counted = 0;
  for (int item = 1; item < kItemRows; ++item) counted += saved.ItemFound.Get(item);
  EXPECT_EQ(counted, found);
  EXPECT_EQ(c.Exp, 150.0f + 25.0f);  // the fight, and the trap of level 1 disarmed
  for (const char* shot : {"chest.png", "inspected.png", "naming.png", "found.png"}) {
    Keep(folder, shot);
  }
}

TEST(ChestPlayTest, OpeningBlindlySpringsTheTrap) {
  TempFolder folder;
  PrepareGame(folder);
  std::vector<std::string> steps = WinAChest(2);  // げんこつ
  steps.insert(steps.end(), {"O", "Return", "shot:" + (folder / "sprung.png").string(), "Escape",
                             "Escape", "Escape", "Escape", "Escape", "Escape"});
  Play play = RunScript(folder, steps);
  ASSERT_EQ(play.exitCode, 0) << play.errors << play.transcript;
  const std::string& t = play.transcript;
  size_t at = After(t, "[place: chest]", 0);
  at = After(t, "罠に引っかかった！", at);
  at = After(t, "ゲンコツが飛んできた！", at);
  at = After(t, "ルパンは\nダメージを受けた", at);
  After(t, "[place: maze]", at);
  Game saved;
  ASSERT_TRUE(ReadSaveImage(saved, *ReadWholeFile(folder / kSaveFileName)));
  EXPECT_LE(saved.Chara.Get(1).HP, 101);  // half of what the fight left, and one
  Keep(folder, "sprung.png");
}

}  // namespace
}  // namespace qz
