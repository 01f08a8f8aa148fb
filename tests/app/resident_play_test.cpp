// The skill adviser of the first floor through the real program, with the
// dice of --seed 1: a fighter taken up again beside the adviser's door steps
// in, asks about skills, buys one of the goods, sells an old dagger and
// leaves; the save holds the purchase and the purse.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/data_files.h"
#include "core/game.h"
#include "core/res_text.h"
#include "support/qz_play.h"
#include "support/temp_folder.h"

namespace qz {
namespace {

using testing::After;
using testing::Play;
using testing::RunScript;
using testing::TempFolder;

constexpr int kQuietFloors = 3;
constexpr int16_t kDagger = 1;  // the armoury's first weapon
constexpr float kPurse = 5000;

void PrepareGame(const TempFolder& folder) {
  testing::WriteBundledScenario(folder, 0, kQuietFloors);
  Game game;
  CharaRecord& c = testing::PutStrongFighter(game, 1, "アッシュール");
  c.Gold = kPurse;
  c.Items[1] = kDagger;
  c.ItemCount[1] = 1;
  // Left west of the adviser's door on the first floor.
  c.LocLevel = 1;
  c.LocX = 18;
  c.LocY = 6;
  c.PartyNo = 1;
  c.PartyPos = 1;
  testing::WriteSaveAndLineView(folder, game);
}

TEST(ResidentPlayTest, TheAdviserTalksSellsAndBuysAndThePartyLeavesForTheMaze) {
  TempFolder folder;
  PrepareGame(folder);
  auto shot = [&folder](const char* name) { return "shot:" + (folder / name).string(); };
  std::vector<std::string> steps = {
      // Taken up at the edge of town, facing north: east, through the door.
      "Return", "E", "O", "Return", "Right", "Space", shot("meeting.png"),
      // Talk about skills: six answers, each closed.
      "T", "text:スキル", "Return", "Return", "Return", "Return", "Return", "Return", "Return",
      // The goods: the first row bought, then back to the commands.
      "B", shot("goods.png"), "Return", "Return", "Escape",
      // The dagger sold: the member, its first item.
      "S", "Return", "Return", "Return",
      // Goodbye, and the maze again.
      "L", "Return", shot("after.png")};
  const Play play = RunScript(folder, steps);
  ASSERT_EQ(play.exitCode, 0) << play.errors << play.transcript;

  size_t at = After(play.transcript, "[place: resident]", 0);
  at = After(play.transcript, ResText(10101), at);
  at = After(play.transcript, ResText(10106), at);
  at = After(play.transcript, "ありがとう", at);
  at = After(play.transcript, "アイテムを売った", at);
  at = After(play.transcript, "立ち去った・・・", at);
  After(play.transcript, "[place: maze]", at);

  Game saved;
  ASSERT_TRUE(ReadSaveImage(saved, folder.Read(kSaveFileName)).ok());
  const CharaRecord& c = *saved.Roster(1);
  // The dagger went; whatever the adviser sold took its place.
  EXPECT_NE(c.Items[1], 0);
  EXPECT_NE(c.Items[1], kDagger);
  EXPECT_EQ(c.Items[2], 0);
  EXPECT_LT(c.Gold, kPurse);

  for (const char* name : {"meeting.png", "goods.png", "after.png"}) {
    testing::KeepShot(folder, "resident-play-", name);
  }
}

}  // namespace
}  // namespace qz
