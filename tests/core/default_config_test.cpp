#include "core/default_config.h"

#include <gtest/gtest.h>

#include "core/ini_file.h"
#include "support/temp_folder.h"

namespace qz {
namespace {

TEST(DefaultConfigTest, AFirstStartGetsTheGamesMusicAndLaterStartsKeepThePlayersFile) {
  testing::TempFolder folder;
  std::filesystem::create_directories(folder / "music");
  folder.Write("music/castle.mid", "MThd");
  folder.Write("music/battle.mid", "MThd");

  ASSERT_TRUE(*WriteDefaultConfigIfMissing(folder.path()));
  Config config = LoadConfig(IniFile::Load(folder / kConfigFileName));
  EXPECT_EQ(config.BgmFile.Get(kSceneCastle), (folder / "music/castle.mid").string());
  EXPECT_EQ(config.BgmFile.Get(kSceneEdgeOfTown), (folder / "music/castle.mid").string());
  EXPECT_EQ(config.BgmFile.Get(kSceneEncounter), (folder / "music/battle.mid").string());
  EXPECT_EQ(config.BgmFile.Get(kSceneTitle), "");  // no such piece: silence, not a dead path
  EXPECT_EQ(config.ViewMode, kViewSurfaces);

  folder.Write(kConfigFileName, "[ダンジョン]\r\n");
  ASSERT_FALSE(*WriteDefaultConfigIfMissing(folder.path()));
  EXPECT_EQ(folder.Read(kConfigFileName), "[ダンジョン]\r\n");
}

}  // namespace
}  // namespace qz
