// A new game on the bundled scenario, through the real windows with the dice
// of --seed 1: two characters rolled at the training grounds, a party formed
// at the tavern, the shop's only steel sword bought from the starting stock
// (its line goes from the list), put on in the camp, a fight on the first
// floor that costs the wizard her life, a week at the inn that brings the
// fighter's level, and the wizard raised at the temple with the party's
// pooled gold. The save holds each outcome.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/data_files.h"
#include "core/game.h"
#include "core/item_record.h"
#include "core/items.h"
#include "support/bundled_scenario.h"
#include "support/qz_play.h"
#include "support/temp_folder.h"
#include "town/shop.h"

namespace qz {
namespace {

using testing::After;
using testing::Append;
using testing::Create;
using testing::Keys;
using testing::Play;
using testing::RunScript;
using testing::TempFolder;

constexpr int16_t kYoungSorcerers = 7;  // level 2, worth a level to a lone survivor
constexpr int16_t kSteelSword = 21;     // stocked once in a new game
constexpr int kAsh = 1;                 // roster slots, in the order made
constexpr int kBell = 2;

bool SellsSteelSword(const Game& game, const CharaRecord& customer) {
  const std::vector<town::ShopLine> lines = town::WareLines(game, kKindWeapon, customer);
  return std::any_of(lines.begin(), lines.end(),
                     [](const town::ShopLine& line) { return line.value == kSteelSword; });
}

// The scenario's items with the stock and roster of a save image.
Game WithSave(const std::string& image) {
  Game game;
  testing::LoadBundledScenario(game);
  EXPECT_TRUE(ReadSaveImage(game, image).ok());
  return game;
}

TEST(NewGamePlayTest, FromTheTrainingGroundsThroughAFightToTheInnAndTheTemple) {
  TempFolder folder;
  testing::WriteBundledScenario(folder, kYoungSorcerers);
  const Game newGame = WithSave(folder.Read(kNewGameFileName));
  std::vector<std::string> shots;
  auto shot = [&](const std::string& how, const std::string& name) {
    shots.push_back(name);
    return how + ":" + (folder / name).string();
  };

  // The training grounds: a gnome fighter, then a gnome wizard.
  std::vector<std::string> steps{"Return", shot("shot", "castle.png"), "E", "T"};
  Append(steps, Create("アッシュ", 3, 0, 0, {{0, 10}, {3, 10}, {4, 10}}, 0));
  Append(steps, Create("ベル", 3, 0, 1, {{1, 10}, {4, 10}, {5, 10}}, 0));
  // The tavern: the wizard joins first, so that she leads the marching order.
  Append(steps, {shot("shot", "training.png"), "L", "C", "G", "A", "Down", "Return", "Up", "Return",
                 shot("shot", "tavern.png"), "Escape", "C"});
  // The shop: the fighter buys the last (and only) steel sword, the last weapon
  // line; the list then ends a line earlier.
  Append(steps, {"M", "Down", "Return", "B", "W", shot("shot", "shop-before.png"), "End", "Return",
                 "Return", shot("shot", "shop-after.png"), "Escape", "Escape", "L", "Escape"});
  // Into the tower; the camp: the fighter puts the sword on.
  Append(steps, {"E", "D", "I", "Down", "Return", "E", shot("window", "camp-equip.png"), "Return",
                 shot("window", "camp-equipped.png"), "L"});
  // A step south meets the sorcerers, who strike first. While the first blow's
  // message is up, the dice are fed for the second: seventeen rolls that come
  // to nothing (the first blow's after-effects and the turn passing on), then
  // the sorcerer's attack on the leader: one hit of 30, certain to land.
  std::string secondBlow = "rolls:";
  for (int roll = 0; roll < 17; ++roll) secondBlow += " 100";
  secondBlow += " 1 1 1 30 100 100 100 1";
  Append(steps, {"rolls: 1", "Up", shot("window", "met.png"), "Return", "Return", secondBlow});
  for (int round = 0; round < 8; ++round) {
    Append(steps, {"Y", "O"});
    Append(steps, Keys("Backspace", 12));
  }
  // Back north through the gate to the castle.
  Append(steps, {shot("shot", "after-battle.png"), "Down", "Up", "Up", "Y"});
  // The inn (the dead have left the party list): a week on a cot brings
  // level 2 (three messages), then out.
  Append(steps, {"T", "Return", "2", "text:１", shot("window", "inn-weeks.png"), "Return", "Return",
                 "Return", "Return", shot("shot", "inn-after.png"), "6", "Escape"});
  // The dead wizard joins again, the fighter pools the gold at the shop and
  // pays the temple to raise her.
  Append(steps, {"G", "A", "Return", "Escape", "C", "M", "Return", "P", "Return", "L", "Escape",
                 "A", shot("shot", "temple.png"), "Return", shot("shot", "temple-payer.png"),
                 "rolls: 5", "Return", "Return", shot("shot", "temple-after.png")});

  const Play play = RunScript(folder, steps);
  ASSERT_EQ(play.exitCode, 0) << play.errors << play.transcript;
  const std::string& t = play.transcript;
  size_t at = After(t, "[place: shop]", 0);
  at = After(t, "まいどありっ\nこれが最後の一つですよ", at);
  at = After(t, "[battle: 900]", at);
  at = After(t, "ベルは\n死んだ・・・", at);
  at = After(t, "モンスターを倒した", at);
  at = After(t, "城へ戻りますか？", at);
  at = After(t, "[place: inn]", at);
  at = After(t, "アッシュはＬＶが上がった", at);
  at = After(t, "お金を一人占めしました", at);
  at = After(t, "[place: temple]", at);
  After(t, "ベルは\n回復した", at);

  const Game saved = WithSave(folder.Read(kSaveFileName));
  const CharaRecord& ash = saved.Chara.Get(kAsh);
  const CharaRecord& bell = saved.Chara.Get(kBell);
  EXPECT_EQ(ash.Name, "アッシュ");
  EXPECT_EQ(ash.Level, 2);
  const auto sword = std::find(ash.Items.begin(), ash.Items.end(), kSteelSword);
  ASSERT_NE(sword, ash.Items.end()) << "the bought sword";
  EXPECT_EQ(ash.ItemFlags[static_cast<size_t>(sword - ash.Items.begin())] & kEquipSlotMask,
            kEquipMainHand);
  EXPECT_EQ(bell.Name, "ベル");
  EXPECT_EQ(bell.Status, 0);
  EXPECT_EQ(bell.HP, bell.MaxHP);
  // The list the shop shows: the sword was there on the new game, and the
  // last one bought took its line away.
  EXPECT_EQ(newGame.ShopStock.Get(kSteelSword), 1);
  EXPECT_TRUE(SellsSteelSword(newGame, ash));
  EXPECT_EQ(saved.ShopStock.Get(kSteelSword), 0);
  EXPECT_FALSE(SellsSteelSword(saved, ash));

  for (const std::string& name : shots) testing::KeepShot(folder, "new-game-", name);
}

}  // namespace
}  // namespace qz
