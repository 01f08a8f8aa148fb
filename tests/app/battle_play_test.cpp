// Battles through the real program on the bundled tower, with the dice of
// --seed 1: the party walks until monsters appear, fights them and sees
// what it won; another party runs away.
#include <gtest/gtest.h>

#include <QImage>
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

// The bundled scenario with the tower rats met on the first floor, and a
// strong character in the castle who meets monsters often.
void PrepareGame(const TempFolder& folder) {
  WriteBundledScenario(folder, kTowerRat);

  Game game;
  CharaRecord& c = testing::PutStrongFighter(game, 1, "アッシュール");
  c.Skills[kSkillManyEncounters] = 1;
  testing::WriteSaveAndLineView(folder, game);
}

// From the title to the tavern, where the character joins; then to the
// edge of town and into the tower, facing south down the lane.
std::vector<std::string> IntoTheTower() {
  return {"Return", "G", "A", "Return", "Escape", "C", "E", "D"};
}

void Keep(const TempFolder& folder, const std::string& name) {
  testing::KeepShot(folder, "battle-play-", name);
}

// The first step meets a friendly doll; the party fights it.
std::vector<std::string> MeetTheDoll() {
  std::vector<std::string> steps = IntoTheTower();
  steps.insert(steps.end(), {"Up", "Return", "Return"});
  return steps;
}

void ExpectWon(const TempFolder& folder, const Play& play) {
  ASSERT_EQ(play.exitCode, 0) << play.errors << play.transcript;
  const std::string& t = play.transcript;
  size_t at = After(t, "[place: battle]", 0);
  at = After(t, "モンスターが現れた", at);
  at = After(t, "友好的な\n塔ネズミ\n戦いますか？", at);
  at = After(t, "アッシュールの攻撃！！\n塔ネズミに　１あたり１２のダメージ", at);
  at = After(t, "塔ネズミは\n死んだ・・・", at);
  at = After(t, "モンスターを倒した\n経験値１５０ＥＸＰ獲得", at);
  at = After(t, "パーティーはそれぞれ\n１３Ｇ手に入れた", at);
  After(t, "[place: maze]", at);
  Game saved;
  ASSERT_TRUE(ReadSaveImage(saved, *ReadWholeFile(folder / kSaveFileName)));
  EXPECT_EQ(saved.Chara.Get(1).Exp, 150.0f);
  EXPECT_EQ(saved.Chara.Get(1).Gold, 13.0f);
}

TEST(BattlePlayTest, AChosenTargetFallsAndTheWinnersSeeTheirShare) {
  TempFolder folder;
  PrepareGame(folder);
  std::vector<std::string> steps = MeetTheDoll();
  steps.insert(steps.end(),
               {"shot:" + (folder / "orders.png").string(), "F",
                "Return",  // the first group
                "shot:" + (folder / "start.png").string(),
                "Return",  // G)戦闘開始
                "Return", "Return", "Return", "Return", "shot:" + (folder / "won.png").string()});
  Play play = RunScript(folder, steps);
  ExpectWon(folder, play);
  for (const char* shot : {"orders.png", "start.png", "won.png"}) {
    EXPECT_FALSE(QImage(QString::fromStdString((folder / shot).string())).isNull()) << shot;
    Keep(folder, shot);
  }
}

TEST(BattlePlayTest, AutomaticOrdersWinTheSameFight) {
  TempFolder folder;
  PrepareGame(folder);
  std::vector<std::string> steps = MeetTheDoll();
  steps.insert(steps.end(), {"O", "Return", "Return", "Return", "Return"});
  ExpectWon(folder, RunScript(folder, steps));
}

TEST(BattlePlayTest, RunningAwayTakesThePartyBackToTheSquareBefore) {
  TempFolder folder;
  PrepareGame(folder);
  std::vector<std::string> steps = MeetTheDoll();
  steps.insert(steps.end(), {"R", "shot:" + (folder / "ran.png").string()});
  Play play = RunScript(folder, steps);
  ASSERT_EQ(play.exitCode, 0) << play.errors << play.transcript;
  const size_t battle = After(play.transcript, "[place: battle]", 0);
  After(play.transcript, "[place: maze]", battle);
  EXPECT_EQ(play.transcript.find("モンスターを倒した"), std::string::npos);
  Game saved;
  ASSERT_TRUE(ReadSaveImage(saved, *ReadWholeFile(folder / kSaveFileName)));
  EXPECT_EQ(saved.Chara.Get(1).LocLevel, 1);
  EXPECT_EQ(saved.Chara.Get(1).LocX, 0);
  EXPECT_EQ(saved.Chara.Get(1).LocY, 0);
  EXPECT_EQ(saved.Chara.Get(1).Exp, 0.0f);
  Keep(folder, "ran.png");
}

}  // namespace
}  // namespace qz
