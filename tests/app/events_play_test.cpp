// The tower's events through the real program on the bundled tower, with
// the dice of --seed 1 and no random encounters on the first three floors:
// a party climbs from the first floor to the third by the stairs, comes back
// down, meets the fixed battle of the first floor's foul air and goes home
// through the gate.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <sstream>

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

constexpr int kQuietFloors = 3;

// A strong fighter waiting in the castle.
void PrepareGame(const TempFolder& folder) {
  WriteBundledScenario(folder, 0, kQuietFloors);
  Game game;
  testing::PutStrongFighter(game, 1, "アッシュール");
  testing::WriteSaveAndLineView(folder, game);
}

// A walk written short: "4U" four steps forward, "P" a push through the door
// ahead, "L", "R" and "B" turns left, right and about.
std::vector<std::string> Walk(const std::string& route) {
  std::vector<std::string> keys;
  std::istringstream words(route);
  std::string word;
  while (words >> word) {
    size_t digits = 0;
    while (digits < word.size() && std::isdigit(static_cast<unsigned char>(word[digits]))) {
      ++digits;
    }
    const int times = digits == 0 ? 1 : std::stoi(word.substr(0, digits));
    const char move = word.back();
    const char* key = move == 'U'   ? "Up"
                      : move == 'P' ? "Space"
                      : move == 'L' ? "Left"
                      : move == 'R' ? "Right"
                                    : "Down";
    keys.insert(keys.end(), static_cast<size_t>(times), key);
  }
  return keys;
}

void Keep(const TempFolder& folder, const std::string& name) {
  testing::KeepShot(folder, "events-play-", name);
}

TEST(EventsPlayTest, UpTwoFloorsByTheStairsDownAgainThroughAFixedBattleAndHome) {
  TempFolder folder;
  PrepareGame(folder);
  auto shot = [&folder](const char* name) { return "shot:" + (folder / name).string(); };
  // From the title to the tavern, where the character joins; then to the
  // edge of town and into the tower, at the gate facing south.
  std::vector<std::string> steps = {"Return", "G", "A", "Return", "Escape", "C", "E", "D"};
  auto then = [&steps](const std::vector<std::string>& more) {
    steps.insert(steps.end(), more.begin(), more.end());
  };
  then(Walk("4U L 10U R U P R U L 4U L U R U P R 7U L P L U R 3U"));  // the great hall's stairs
  then({"Y", shot("second.png")});
  then(Walk("B U P 2U L 2U P R 2U L 9U R U P L U R U P L 4U R P U"));  // the stairs up, (1, 6)
  then({"Y", shot("third.png")});
  then(Walk("B U B U"));  // off the stairs and back on, northward
  then({"Y"});
  then(Walk("B U P L 7U R 6U L 7U P 2U R 2U P U L U B U"));  // the stairs down, (18, 18)
  then({"Y"});
  then(Walk("U R 3U P R 16U R 4U R 3U"));  // into the foul air, (16, 16) westward
  then({"Return", "Return", shot("battle.png")});
  // Automatic orders round after round; Esc closes each message and means
  // nothing to the command panel or, once the battle is won, to the maze.
  for (int round = 0; round < 6; ++round) {
    then({"O"});
    then(std::vector<std::string>(8, "Escape"));
  }
  then(Walk("B 3U L 4U L 16U L P R 2U R P L U R 12U"));  // up the lane to the gate
  then({"Y", shot("castle.png")});

  Play play = RunScript(folder, steps);
  ASSERT_EQ(play.exitCode, 0) << play.errors << play.transcript;
  const std::string& t = play.transcript;
  size_t at = After(t, "上る階段がある\n上がりますか？", 0);
  at = After(t, "上る階段がある\n上がりますか？", at + 1);
  at = After(t, "下る階段がある\n下がりますか？", at);
  at = After(t, "下る階段がある\n下がりますか？", at + 1);
  at = After(t, "毒々しい臭気が襲い掛かってきた！", at);
  at = After(t, "[battle: 955]", at);
  at = After(t, "モンスターを倒した", at);
  at = After(t, "城へ戻りますか？", at);
  After(t, "[place: castle]", at);

  Game saved;
  ASSERT_TRUE(ReadSaveImage(saved, *ReadWholeFile(folder / kSaveFileName)));
  EXPECT_LT(saved.Chara.Get(1).LocLevel, 1);  // out of the tower
  EXPECT_GT(saved.Chara.Get(1).Exp, 0.0f);
  for (const char* name : {"second.png", "third.png", "battle.png", "castle.png"}) {
    Keep(folder, name);
  }
}

}  // namespace
}  // namespace qz
