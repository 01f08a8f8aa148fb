/*
 * Camp alchemy: MixAlchemy checks the chosen item slots, finds a recipe for their items with
 * MatchRecipe, uses up one unit of each, and then either gives the recipe's item or casts its
 * spell through CampEffect. Recipes are rows of game.Recipe: an ingredient count, the ingredient
 * columns, a result and a kind, where kind 0 means the result is a spell id.
 */
#include "town/alchemy.h"

#include <algorithm>
#include <cstddef>
#include <functional>

#include "core/content_fields.h"
#include "core/derived_stats.h"
#include "core/game.h"
#include "core/item_grant.h"
#include "core/items.h"
#include "core/res_text.h"
#include "core/spell_fields.h"
#include "core/ui.h"
#include "town/camp_spells.h"

namespace qz::town {

namespace {
constexpr int kFirstRecipe = 1;
constexpr int kMostPlaced = 5;
const char* const kTitle = "錬金術";
}  // namespace

int MatchRecipe(const Game& game, const std::vector<int16_t>& items) {
  // Rows are scanned from 1, and the first row whose count equals the number of items and whose
  // every ingredient is found among them wins. For example, items {7, 9} match a row of count 2
  // listing 9 then 7.
  for (int recipe = kFirstRecipe; recipe < kRecipeRows; ++recipe) {
    const int count = game.Recipe.Get(RecipeIndex(recipe, kRecipeCountColumn));
    if (count != static_cast<int>(items.size()) || count < 2 || count > kRecipeMaxIngredients)
      continue;
    bool all = true;
    for (int column = 1; column <= count && all; ++column) {
      const int16_t ingredient = game.Recipe.Get(RecipeIndex(recipe, column));
      all = std::find(items.begin(), items.end(), ingredient) != items.end();
    }
    if (all) return recipe;
  }
  return 0;
}

CampCast MixAlchemy(Game& game, Ui& ui, CampHost& host, int16_t rosterSlot,
                    std::vector<int> slots) {
  CharaRecord* c = game.Roster(rosterSlot);
  // Sorting and removing duplicates makes each slot count once: {4, 4, 2} becomes {2, 4}, and {3,
  // 3} becomes {3}, which then fails the two-slot minimum.
  std::sort(slots.begin(), slots.end());
  slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
  // Anything outside two to five valid item slots holding items is refused with message 1015, and
  // nothing is used up.
  if (c == nullptr || slots.size() < 2 || slots.size() > kMostPlaced ||
      !std::all_of(slots.begin(), slots.end(), [c](int s) {
        return IsItemSlot(s) && IsItemNumber(c->Items[static_cast<size_t>(s)]);
      })) {
    ui.ShowMessage(ResText(1015));
    return CampCast::kDone;
  }
  std::vector<int16_t> items;
  for (int slot : slots) items.push_back(c->Items[static_cast<size_t>(slot)]);
  // The recipe is matched before the items are taken, because TakeOneUnit changes the slots.
  const int recipe = MatchRecipe(game, items);
  // Used up from the last slot down, so that closing the gaps moves none
  // of the slots still to go.
  for (auto slot = slots.rbegin(); slot != slots.rend(); ++slot) TakeOneUnit(game, *c, *slot);
  ui.RefreshPartyPanel();
  if (recipe == 0) {
    ui.ShowInpBox(kTitle, "しっぱいした", kInpModeMessage);
    return CampCast::kDone;
  }
  const int16_t result = game.Recipe.Get(RecipeIndex(recipe, kRecipeResultColumn));
  // Kind 0: the spell table is searched for the spell whose id equals the result, and it is cast
  // through CampEffect directly, skipping any cost. If no spell has that id, message 1062 is
  // shown, and the materials are already gone.
  if (game.Recipe.Get(RecipeIndex(recipe, kRecipeKindColumn)) == 0) {
    for (int n = 1; n < kSpellRows; ++n) {
      if (SpellId(game.Spell.Get(n)) == result) return CampEffect(game, ui, host, n, rosterSlot);
    }
    ui.ShowMessage(ResText(1062));
    return CampCast::kDone;
  }
  // Any return other than -1 ends with message 1053 and the item is not counted; -1 counts the
  // item as found and announces it.
  if (AddItemToCharacter(game, *c, result, true, 1) != -1) {
    ui.ShowInpBox(kTitle, ResText(1053), kInpModeMessage);
    return CampCast::kDone;
  }
  CountItemFound(game, result);
  ui.ShowInpBox(kTitle, "新しいアイテムを手に入れました", kInpModeMessage);
  return CampCast::kDone;
}

}  // namespace qz::town
