// A new game on the bundled tower: the shop it opens sells every class its
// first arms and armour, and never what must stay rare.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/data_files.h"
#include "core/game.h"
#include "core/item_fields.h"
#include "core/special_items.h"
#include "support/temp_folder.h"

namespace qz {
namespace {

using testing::TempFolder;

// A new game in a folder holding the bundled scenario as the build made it.
void StartNewGame(Game& game, const TempFolder& folder) {
  std::filesystem::path built = std::filesystem::path(QZ_BINARY_DIR) / "data";
  for (const char* name : {kContentFileName, kNewGameFileName}) {
    Result<std::string> bytes = ReadWholeFile(built / name);
    ASSERT_TRUE(bytes.ok()) << "the bundled scenario is not built: " << name;
    folder.Write(name, *bytes);
  }
  game.DataDir = folder.path();
  ASSERT_TRUE(LoadGameData(game).ok());
}

bool OnSaleFor(const Game& game, int kind, int32_t classCode) {
  for (int n = 1; n < kItemRows; ++n) {
    const ItemRecord& item = game.Item.Get(n);
    int32_t classes = ItemClassMask(item);
    if (item.Kind() == kind && game.ShopStock.Get(n) > 0 && !item.Cursed() &&
        ItemAlignmentMask(item) == 0 && (classes == 0 || (classes & classCode) != 0)) {
      return true;
    }
  }
  return false;
}

TEST(StartingStock, EveryClassCanBuyAWeaponAndArmourOfAnyAlignment) {
  TempFolder folder;
  Game game;
  ASSERT_NO_FATAL_FAILURE(StartNewGame(game, folder));
  constexpr int32_t kClasses[] = {1,   2,   4,    8,    16,   32,    128,
                                  256, 512, 1024, 2048, 8192, 16384, 32768};
  for (int32_t classCode : kClasses) {
    SCOPED_TRACE("class " + std::to_string(classCode));
    for (int kind : {1, 3}) EXPECT_TRUE(OnSaleFor(game, kind, classCode)) << "kind " << kind;
  }
}

TEST(StartingStock, CursedAndOneOfAKindItemsAreNeverStocked) {
  TempFolder folder;
  Game game;
  ASSERT_NO_FATAL_FAILURE(StartNewGame(game, folder));
  int cursed = 0;
  for (int n = 1; n < kItemRows; ++n) {
    if (!game.Item.Get(n).Cursed()) continue;
    ++cursed;
    EXPECT_LT(game.ShopStock.Get(n), 0) << "cursed item " << n;
  }
  EXPECT_GT(cursed, 0);
  EXPECT_LT(game.ShopStock.Get(kItemSpiritOrb), 0);
  for (int16_t prize : kRiddlePrizes) EXPECT_LT(game.ShopStock.Get(prize), 0) << prize;
}

}  // namespace
}  // namespace qz
