// A player's first evening in town, through the real program and its windows:
// six characters made at the training grounds, a party formed at the tavern,
// its order changed, its gold pooled, the tower entered; then the game is
// quit, started again, and the expedition is found where it was left.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/chara_rules.h"
#include "core/data_files.h"
#include "core/game.h"
#include "support/qz_play.h"
#include "support/temp_folder.h"

namespace qz {
namespace {

using testing::Append;
using testing::Create;
using testing::Keys;
using testing::Play;
using testing::RunScript;
using testing::TempFolder;

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(TownPlayTest, SixCharactersAPartyAndTheExpeditionFoundAgain) {
  TempFolder folder;
  Game empty;
  folder.Write(kContentFileName, *BuildContentImage(empty));

  // Attribute lines: 0 力, 1 知恵, 2 信仰心, 3 生命力, 4 素早さ, 5 運.
  std::vector<std::string> steps{"Return", "E", "T"};
  Append(steps, Create("アリア", 5, 0, 1, {{1, 4}, {3, 10}, {4, 10}, {5, 10}, {1, 6}}, 1));
  Append(steps, Create("セラフ", 8, -1, 1, {{2, 3}, {3, 10}, {4, 10}, {5, 10}}, 0));
  Append(steps, Create("ピピン", 4, 1, 1, {{4, 10}, {5, 10}, {3, 10}}, 0));
  Append(steps, Create("エルロン", 1, 0, 0, {{1, 2}, {2, 2}, {3, 11}, {4, 10}, {5, 10}}, 2));
  Append(steps, Create("ノム", 3, 0, 0, {{1, 10}, {3, 10}, {4, 10}, {5, 10}}, 0));
  Append(steps, Create("ベリアル", 7, -1, 0, {{0, 10}, {3, 10}, {4, 10}}, 0));
  // To the tavern; five join (the demon's chaos is shut out once law is in),
  // then the first one leaves and joins again at the back.
  Append(steps, {"L", "C", "G", "A"});
  Append(steps, Keys("Return", 6));
  Append(steps, {"R", "Return", "A", "Return", "Return"});
  // Pool the gold, then into the tower, and out of the game from the maze.
  Append(steps, {"G", "Return", "C", "E", "D", "Return", "E"});
  const Play first = RunScript(folder, steps);
  ASSERT_EQ(first.exitCode, 0) << first.errors << first.transcript;
  EXPECT_TRUE(Has(first.transcript, "お金を山分けしました\n一人")) << first.transcript;
  EXPECT_TRUE(Has(first.transcript, "[place: maze]")) << first.transcript;

  Game saved;
  ASSERT_TRUE(ReadSaveImage(saved, *ReadWholeFile(folder / kSaveFileName)).ok());
  struct Expected {
    const char* name;
    int16_t race;
    int32_t cls;
    int16_t alignment;
    int16_t partyPos;  // 0: not in the expedition
  };
  const Expected roster[] = {
      {"アリア", kRaceFairy, kClassAlchemist, kLawful, 5},
      {"セラフ", kRaceAngel, kClassCleric, kLawful, 1},
      {"ピピン", kRaceHobbit, kClassThief, kNeutral, 2},
      {"エルロン", kRaceElf, kClassSage, kLawful, 3},
      {"ノム", kRaceGnome, kClassWizard, kLawful, 4},
      {"ベリアル", kRaceDemon, kClassFighter, kChaotic, 0},
  };
  const float share = saved.Chara.Get(1).Gold;
  for (int slot = 1; slot <= 6; ++slot) {
    const Expected& e = roster[slot - 1];
    const CharaRecord& c = saved.Chara.Get(slot);
    EXPECT_EQ(c.Id, slot) << e.name;
    EXPECT_EQ(c.Name, e.name);
    EXPECT_EQ(c.Race, e.race) << e.name;
    EXPECT_EQ(c.Class, e.cls) << e.name;
    EXPECT_EQ(c.Alignment, e.alignment) << e.name;
    EXPECT_EQ(c.PartyPos, e.partyPos) << e.name;
    // The expedition waits at the entrance of the first floor.
    EXPECT_EQ(c.LocLevel, e.partyPos != 0 ? 1 : 0) << e.name;
    EXPECT_EQ(c.PartyNo, e.partyPos != 0 ? 1 : 0) << e.name;
    if (e.partyPos != 0) {
      EXPECT_EQ(c.Gold, share) << e.name << ": the gold was pooled";
    }
  }
  EXPECT_EQ(saved.Chara.Get(7).Id, 0);

  // Started again: the expedition is listed for resuming and taken up.
  const Play second = RunScript(folder, {"Return", "E", "O", "Return", "Return", "E"});
  ASSERT_EQ(second.exitCode, 0) << second.errors << second.transcript;
  EXPECT_FALSE(Has(second.transcript, "塔の中には誰もいません")) << second.transcript;
  EXPECT_TRUE(Has(second.transcript, "[place: maze]")) << second.transcript;
  Game again;
  ASSERT_TRUE(ReadSaveImage(again, *ReadWholeFile(folder / kSaveFileName)).ok());
  for (int slot = 1; slot <= 6; ++slot) {
    EXPECT_EQ(again.Chara.Get(slot).LocLevel, saved.Chara.Get(slot).LocLevel) << slot;
    EXPECT_EQ(again.Chara.Get(slot).PartyNo, saved.Chara.Get(slot).PartyNo) << slot;
  }
}

// A newcomer as rare as they come, made so by feeding the dice: the oldest
// age (1d5 + 12) and the most gold (10d10 + 100) a roll can give.
TEST(TownPlayTest, FedRollsDecideANewcomersAgeAndGold) {
  TempFolder folder;
  Game empty;
  folder.Write(kContentFileName, *BuildContentImage(empty));
  std::vector<std::string> steps{"Return", "E", "T"};
  Append(steps, Create("ベリアル", 7, -1, 0, {{0, 10}, {3, 10}, {4, 10}}, 0));
  steps.insert(steps.end() - 1, "rolls: 5 10 10 10 10 10 10 10 10 10 10");  // before はい
  const Play play = RunScript(folder, steps);
  ASSERT_EQ(play.exitCode, 0) << play.errors << play.transcript;
  Game saved;
  ASSERT_TRUE(ReadSaveImage(saved, *ReadWholeFile(folder / kSaveFileName)).ok());
  const CharaRecord& made = saved.Chara.Get(1);
  EXPECT_EQ(made.Name, "ベリアル");
  EXPECT_EQ(made.Age, 17);
  EXPECT_EQ(made.Gold, 200.0F);
}

}  // namespace
}  // namespace qz
