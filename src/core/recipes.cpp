/*
 * Reads alchemy recipes from the game's recipe table and matches them against a character's item
 * slots. Materials turns a recipe row into a count per item, and UnitsCarried counts what the
 * character holds of one item. HasRecipeMaterials compares the two. ConsumeRecipeMaterials runs
 * that same check before taking anything, then removes units through TakeOneUnit.
 */
#include "core/recipes.h"

#include <algorithm>
#include <map>

#include "core/content_fields.h"
#include "core/game.h"
#include "core/items.h"

namespace qz {

namespace {

int16_t RecipeValue(const Game& game, int recipe, int column) {
  const int at = RecipeIndex(recipe, column);
  // A negative index reads as 0, which is an empty column.
  return at < 0 ? int16_t{0} : game.Recipe.Get(at);
}

// How many units of each material the recipe takes.
std::map<int16_t, int> Materials(const Game& game, int recipe) {
  std::map<int16_t, int> wanted;
  if (recipe < 1 || recipe >= kRecipeRows) return wanted;
  for (int column = 1; column <= kRecipeMaxIngredients; ++column) {
    const int16_t item = RecipeValue(game, recipe, column);
    // Columns that list items 12, 12 and 30 give {12: 2, 30: 1}. Zero or negative columns are
    // skipped.
    if (item > 0) ++wanted[item];
  }
  return wanted;
}

// Units of the item the character carries: a stack of the stacking kinds is
// its count, any other item one a slot.
int UnitsCarried(const Game& game, const CharaRecord& c, int16_t item) {
  int units = 0;
  for (int slot = kFirstItemSlot; slot <= kLastItemSlot; ++slot) {
    const auto i = static_cast<size_t>(slot);
    if (c.Items[i] != item) continue;
    // A stack whose count is 0 still counts as one unit.
    units += IsStackingItem(game, item) ? std::max<int>(c.ItemCount[i], 1) : 1;
  }
  return units;
}

}  // namespace

int SpellRecipe(const Game& game, int16_t spellId) {
  if (spellId <= 0) return 0;
  for (int recipe = 1; recipe < kRecipeRows; ++recipe) {
    // A row without materials is passed over, so a later row for the same spell can still match.
    if (RecipeValue(game, recipe, kRecipeKindColumn) == 0 &&
        RecipeValue(game, recipe, kRecipeResultColumn) == spellId &&
        !Materials(game, recipe).empty()) {
      return recipe;
    }
  }
  return 0;
}

bool HasRecipeMaterials(const Game& game, const CharaRecord& c, int recipe) {
  const auto wanted = Materials(game, recipe);
  if (wanted.empty()) return false;
  for (const auto& [item, units] : wanted) {
    if (UnitsCarried(game, c, item) < units) return false;
  }
  return true;
}

bool ConsumeRecipeMaterials(Game& game, CharaRecord& c, int recipe) {
  if (!HasRecipeMaterials(game, c, recipe)) return false;
  for (const auto& [item, units] : Materials(game, recipe)) {
    for (int k = 0; k < units; ++k) {
      for (int slot = kFirstItemSlot; slot <= kLastItemSlot; ++slot) {
        const auto i = static_cast<size_t>(slot);
        if (c.Items[i] != item) continue;
        // Each pass takes one unit from the first slot holding the item, and the scan starts over
        // for the next unit. The number taken therefore equals the recipe's count for that item.
        TakeOneUnit(game, c, slot);
        break;
      }
    }
  }
  return true;
}

}  // namespace qz
