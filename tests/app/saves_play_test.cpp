// Saves that fail and saves that were damaged, through the real program: the
// player is told in Japanese, and nothing is lost without being asked.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/data_files.h"
#include "core/game.h"
#include "support/qz_play.h"
#include "support/temp_folder.h"

namespace qz {
namespace {

using testing::Play;
using testing::RunScript;
using testing::TempFolder;
using testing::WriteEmptyScenario;

int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Every save fails: a folder stands where the save's temporary file goes.
TEST(SavesPlayTest, AFailedSaveIsToldAtCtrlAndAtTheExitWhichOffersToTryAgain) {
  TempFolder folder;
  WriteEmptyScenario(folder);
  std::filesystem::create_directory(folder / "QZ1.DAT.tmp");
  // The title, Ctrl and the message it brings; then the edge of town's quit,
  // tried again once and left without saving.
  Play play = RunScript(folder, {"Return", "Ctrl", "Return", "E", "E", "Y", "N"});
  EXPECT_EQ(play.exitCode, 0) << play.errors;
  EXPECT_EQ(Count(play.transcript, "セーブできませんでした\n"), 3) << play.transcript;
  EXPECT_EQ(Count(play.transcript, "ファイルではなくフォルダです"), 3) << play.transcript;
  EXPECT_EQ(Count(play.transcript, "もう一度セーブしますか"), 2) << play.transcript;
  EXPECT_FALSE(std::filesystem::exists(folder / kSaveFileName));
}

// A damaged save in a folder where its copy cannot be written: the game ends
// before anything could overwrite it, and says why.
TEST(SavesPlayTest, ADamagedSaveThatCannotBeCopiedEndsTheGameSayingWhy) {
  TempFolder folder;
  WriteEmptyScenario(folder);
  const std::string damaged(1000, '\x01');
  folder.Write(kSaveFileName, damaged);
  std::filesystem::create_directory(folder / "QZ1.DAT.damaged-1.tmp");
  Play play = RunScript(folder, "Return\n");
  EXPECT_EQ(play.exitCode, 1);
  for (const std::string& said : {play.errors, play.transcript}) {
    EXPECT_NE(said.find("写しを残せませんでした"), std::string::npos) << said;
    EXPECT_NE(said.find("ゲームを終わります"), std::string::npos) << said;
  }
  EXPECT_EQ(folder.Read(kSaveFileName), damaged);
}

TEST(SavesPlayTest, WhatStartUpMendedInTheRosterIsTold) {
  TempFolder folder;
  WriteEmptyScenario(folder);
  Game fixture;
  CharaRecord& c = *fixture.Roster(1);
  c.Id = 2;
  c.Name = "アリア";
  folder.Write(kSaveFileName, BuildSaveImage(fixture));
  Play play = RunScript(folder, "Return\n");
  EXPECT_EQ(play.exitCode, 0) << play.errors;
  EXPECT_NE(play.transcript.find("アリアの番号（２）が壊れていたので、１に直しました"),
            std::string::npos)
      << play.transcript;
  Game saved;
  ASSERT_TRUE(ReadSaveImage(saved, folder.Read(kSaveFileName)));
  EXPECT_EQ(saved.Chara.Get(1).Id, 1);
}

}  // namespace
}  // namespace qz
