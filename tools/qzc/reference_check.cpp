// References between the content tables: every item, monster and spell that a
// row names must exist, or the game hands out item 0 or summons nothing.

#include "content_source.h"
#include "core/content_fields.h"
#include "core/item_fields.h"
#include "core/spell_fields.h"

namespace qz::qzc {

namespace {

// An item exists only if its row's ItemNo equals its own number. Row 0 never counts.
bool ItemExists(const Game& game, int n) {
  return n > 0 && n < kItemRows && game.Item.Get(n).ItemNo == n;
}

bool MonsterExists(const Game& game, int n) {
  return n > 0 && n < kMonsterRows && game.Monster.Get(n).Id == n;
}

// A linear scan over spell rows 1 and up. Id 0 never matches.
bool SpellExists(const Game& game, int id) {
  for (int row = 1; row < kSpellRows; ++row) {
    if (id != 0 && SpellId(game.Spell.Get(row)) == id) return true;
  }
  return false;
}

class Finder {
 public:
  explicit Finder(const Game& game) : game_(game) {}

  // A value of 0 means no reference and is never reported. Each check follows this rule.
  void Item(const char* table, int row, int value, const std::string& where) {
    if (value != 0 && !ItemExists(game_, value)) {
      Add(table, row, where + ": アイテム " + std::to_string(value) + " がありません");
    }
  }
  void Monster(const char* table, int row, int value, const std::string& where) {
    if (value != 0 && !MonsterExists(game_, value)) {
      Add(table, row, where + ": 魔物 " + std::to_string(value) + " がありません");
    }
  }
  void Spell(const char* table, int row, int id, const std::string& where) {
    if (id != 0 && !SpellExists(game_, id)) {
      Add(table, row, where + ": 呪文 " + std::to_string(id) + " がありません");
    }
  }
  std::vector<RowProblem> found;

 private:
  void Add(const char* table, int row, std::string reason) {
    found.push_back({table, row, std::move(reason)});
  }
  const Game& game_;
};

}  // namespace

std::vector<RowProblem> FindDanglingReferences(const Game& game) {
  Finder f(game);
  // Box rewards are stored with set s, roll r at index s + 13 * r. For example, set 2, roll 3 is
  // at index 41.
  for (int s = 0; s < 13; ++s) {
    for (int r = 0; r < 11; ++r) {
      f.Item("box_rewards.yaml", s, game.BoxReward.Get(s + 13 * r),
             "組 " + std::to_string(s) + " の items の " + std::to_string(r) + " 番");
    }
  }
  // Only entries 75..110 are read as monsters (the summoning actions).
  for (int i = 75; i < kCallTableValues; ++i) {
    f.Monster("call_table.yaml", i, game.CallTable.Get(i), "呼び出し表 " + std::to_string(i));
  }
  for (int row = 0; row < kEncounterRows; ++row) {
    for (int c = 3; c <= 6; ++c) {
      f.Monster("encounters.yaml", row, game.EncounterTable.Get(EncounterIndex(row, c)),
                "遭遇 " + std::to_string(row) + " の groups");
    }
  }
  for (int row = 0; row < kMonsterRows; ++row) {
    const CharaRecord& m = game.Monster.Get(row);
    f.Item("monsters.yaml", row, MonsterCommonItem(m),
           "魔物 " + std::to_string(row) + " の common_item");
    f.Item("monsters.yaml", row, MonsterRareItem(m),
           "魔物 " + std::to_string(row) + " の rare_item");
  }
  for (int row = 0; row < kItemRows; ++row) {
    // A camp spell above 2000 has 2000 subtracted before lookup: for example, 2015 checks spell
    // 15.
    int ref = game.Item.Get(row).CampSpell();
    f.Spell("items.yaml", row, ref > 2000 ? ref - 2000 : ref,
            "アイテム " + std::to_string(row) + " の spell");
  }
  for (int row = 0; row < kRecipeRows; ++row) {
    std::string where = "レシピ " + std::to_string(row);
    for (int c = 1; c <= kRecipeMaxIngredients; ++c) {
      f.Item("recipes.yaml", row, game.Recipe.Get(RecipeIndex(row, c)), where + " の ingredients");
    }
    int result = game.Recipe.Get(RecipeIndex(row, kRecipeResultColumn));
    // Kind 0 means the result is a spell id; any other kind means an item, matching VisitRecipe.
    if (game.Recipe.Get(RecipeIndex(row, kRecipeKindColumn)) == 0) {
      f.Spell("recipes.yaml", row, result, where + " の spell");
    } else {
      f.Item("recipes.yaml", row, result, where + " の item");
    }
  }
  for (int row = 0; row < kFusionRows; ++row) {
    for (int c = 0; c < kFusionColumns; ++c) {
      f.Item("fusion.yaml", row, game.FusionTable.Get(FusionIndex(row, c)),
             "武具合体 " + std::to_string(row));
    }
  }
  for (int row = 0; row < kItemRows; ++row) {
    // Checks the row's own item only when its stock is nonzero. The message shows the stock
    // amount.
    f.Item("shop_stock.yaml", row, game.ShopStock.Get(row) != 0 ? row : 0,
           "在庫 " + std::to_string(game.ShopStock.Get(row)));
  }
  for (int row = 0; row < kWaresRows; ++row) {
    for (int roll = 1; roll <= 10; ++roll) {
      f.Item("wares.yaml", row, game.NpcWares.Get(row).Offer(roll),
             "住人 " + std::to_string(row) + " の goods");
    }
  }
  // Moves the problems out of the finder instead of copying them.
  return std::move(f.found);
}

}  // namespace qz::qzc
