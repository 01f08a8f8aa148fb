// Bringing a character over from an earlier scenario, through the real
// windows: the roster file is put in the data folder, the training grounds'
// "T)" entry picks the scenario and the character, and the roster then
// lists the newcomer beside the one already there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/chara_rules.h"
#include "core/data_files.h"
#include "core/game.h"
#include "support/old_roster_file.h"
#include "support/qz_play.h"
#include "support/temp_folder.h"

namespace qz {
namespace {

using testing::After;
using testing::OldRecord;
using testing::Play;
using testing::RunScript;
using testing::TempFolder;

TEST(ReincarnationPlayTest, ACharacterOfAnEarlierScenarioJoinsTheRoster) {
  TempFolder folder;
  testing::WriteBundledScenario(folder);
  Game game;
  testing::PutStrongFighter(game, 1, "アッシュ");
  folder.Write(kSaveFileName, BuildSaveImage(game));

  OldRecord sword;
  sword.record = 3;
  sword.id = 3;
  sword.name = "老剣士ガルド";
  sword.race = kRaceDwarf;
  sword.cls = kClassSamurai;
  sword.alignment = kLawful;
  sword.exp = 250000;
  sword.kills = 412;
  OldRecord priest;
  priest.record = 5;
  priest.id = 5;
  priest.name = "リン";
  priest.race = kRaceElf;
  priest.cls = kClassCleric;
  priest.sex = kFemale;
  priest.alignment = kLawful;
  priest.exp = 31000;
  priest.attributes = {9, 14, 17, 10, 12, 11};
  folder.Write("KRW1.DAT", testing::MakeOldRosterFile(town::OldLayout::kC, {sword, priest}).bytes);

  std::vector<std::string> shots;
  auto shot = [&](const std::string& how, const std::string& name) {
    shots.push_back(name);
    return how + ":" + (folder / name).string();
  };
  // The castle, the edge of town, the training grounds and its "T)" entry;
  // the fourth scenario, the second of its characters, then the roster.
  const Play play =
      RunScript(folder, {"Return", "E", "T", "T", "Down", "Down", "Down",
                         shot("window", "scenarios.png"), "Return", "Down",
                         shot("window", "characters.png"), "Return", shot("window", "arrived.png"),
                         "Return", "I", "Down", shot("window", "roster.png"), "Escape"});
  ASSERT_EQ(play.exitCode, 0) << play.errors << play.transcript;
  After(play.transcript, "リンは転生しました", 0);
  for (const std::string& name : shots) testing::KeepShot(folder, "reincarnation-", name);

  Game saved;
  ASSERT_TRUE(ReadSaveImage(saved, *ReadWholeFile(folder / kSaveFileName)).ok());
  const CharaRecord& lin = saved.Chara.Get(2);
  EXPECT_EQ(lin.Name, "リン");
  EXPECT_EQ(lin.Race, kRaceElf);
  EXPECT_EQ(lin.Class, kClassCleric);
  EXPECT_EQ(lin.Level, 1);
  EXPECT_EQ(lin.Exp, 31000.0f);
  EXPECT_GT(lin.SpellMax[1 + 3], 0) << "a cleric starts with her first spells";
  EXPECT_EQ(saved.Chara.Get(1).Name, "アッシュ");
}

}  // namespace
}  // namespace qz
