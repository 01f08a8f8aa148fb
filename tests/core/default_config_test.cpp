/*
 * Checks that WriteDefaultConfigIfMissing writes a configuration only when the folder has none. On
 * a first start, music is filled in from music files it finds, and pictures from the monsters
 * folder. The test reads the written file back through IniFile::Load and LoadConfig, and it checks
 * that an existing file is left byte for byte.
 */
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

  // The result is dereferenced, so the call returns a result wrapper whose value is true when a
  // file was written.
  ASSERT_TRUE(*WriteDefaultConfigIfMissing(folder.path()));
  Config config = LoadConfig(IniFile::Load(folder / kConfigFileName));
  EXPECT_EQ(config.BgmFile.Get(kSceneCastle), (folder / "music/castle.mid").string());
  // One piece may serve several scenes: the edge of town gets the same castle.mid as the castle.
  EXPECT_EQ(config.BgmFile.Get(kSceneEdgeOfTown), (folder / "music/castle.mid").string());
  EXPECT_EQ(config.BgmFile.Get(kSceneEncounter), (folder / "music/battle.mid").string());
  EXPECT_EQ(config.BgmFile.Get(kSceneTitle), "");  // no such piece: silence, not a dead path
  EXPECT_EQ(config.ViewMode, kViewSurfaces);
  EXPECT_TRUE(config.Pictures.empty());  // no pictures folder: no pictures, no error

  folder.Write(kConfigFileName, "[ダンジョン]\r\n");
  // Any file already under that name, even one holding only a section header, counts as present,
  // so false comes back and nothing is overwritten.
  ASSERT_FALSE(*WriteDefaultConfigIfMissing(folder.path()));
  EXPECT_EQ(folder.Read(kConfigFileName), "[ダンジョン]\r\n");
}

TEST(DefaultConfigTest, AFirstStartListsTheGamesMonsterPicturesByTrueName) {
  testing::TempFolder folder;
  std::filesystem::create_directories(folder / "monsters");
  folder.Write("monsters/塔ネズミ.jpg", "JFIF");
  folder.Write("monsters/煉瓦虫.jpg", "JFIF");
  // A hidden file without a picture extension is not listed, which is why exactly two pictures are
  // expected.
  folder.Write("monsters/.painted", "");

  ASSERT_TRUE(*WriteDefaultConfigIfMissing(folder.path()));
  Config config = LoadConfig(IniFile::Load(folder / kConfigFileName));
  EXPECT_EQ(config.Pictures.size(), 2u);
  EXPECT_EQ(MonsterPicture(config, "塔ネズミ"), (folder / "monsters/塔ネズミ.jpg").string());
  EXPECT_EQ(MonsterPicture(config, "煉瓦虫"), (folder / "monsters/煉瓦虫.jpg").string());
}

}  // namespace
}  // namespace qz
