#pragma once
// Positions in the smaller content tables that the game reads but whose place
// the records do not name: the trap's effect, the merchants' sell factor, the
// skill table's class columns, a monster's carried items and the recipe
// table's layout. Decided here once for the game and the scenario compiler.

#include <cstdint>

#include "core/chara_record.h"
#include "core/content_records.h"

namespace qz {

// TrapRecord::Values: [0] effect number 1..56, [1] trap level, [2] carried.
// Name1 is a note for the scenario's authors; the game never shows it.
inline constexpr int kTrapEffectValue = 0;
inline int16_t TrapEffect(const TrapRecord& t) { return t.Values[kTrapEffectValue]; }

// WaresRecord::Values: positions 12 and 13 hold the resident's sell factor,
// a single-precision float (little-endian, low half first). Positions 0 and 1
// are carried.
inline constexpr int kWaresSellFactorValue = 12;
float WaresSellFactor(const WaresRecord& w);
void SetWaresSellFactor(WaresRecord& w, float factor);

// SkillRecord::Data: 17 signed 32-bit class columns 0..16; a non-zero value v
// in a class's column means the class learns the skill from level v on.
inline constexpr int kSkillColumns = 17;
// Column of a class code: log2(code) + 1; 0 for a code that is not one bit.
int SkillColumnOfClass(int32_t classCode);
int32_t SkillColumn(const SkillRecord& s, int column);
void SetSkillColumn(SkillRecord& s, int column, int32_t level);
// The level from which a class learns the skill; 0 = never.
inline int32_t SkillLearnLevel(const SkillRecord& s, int32_t classCode) {
  int column = SkillColumnOfClass(classCode);
  return column == 0 ? 0 : SkillColumn(s, column);
}

// A monster's carried items live in its item slots: slot 1 the common item
// (searched or stolen), slot 2 the rare one (when Dice(1, 30) = 2).
inline constexpr int kMonsterCommonItemSlot = 1;
inline constexpr int kMonsterRareItemSlot = 2;
inline int16_t MonsterCommonItem(const CharaRecord& m) { return m.Items[kMonsterCommonItemSlot]; }
inline int16_t MonsterRareItem(const CharaRecord& m) { return m.Items[kMonsterRareItemSlot]; }

// Recipe table: recipe n (0..120) holds its eight columns at n * 8 + column.
// Column 0 ingredient count, 1..5 ingredients, 6 kind (0 casts a spell,
// otherwise yields an item), 7 result (spell identifier or item).
inline constexpr int kRecipeColumns = 8;
inline constexpr int kRecipeRows = 121;
inline constexpr int kRecipeMaxIngredients = 5;
inline constexpr int kRecipeCountColumn = 0;
inline constexpr int kRecipeKindColumn = 6;
inline constexpr int kRecipeResultColumn = 7;
// Index into the recipe table; -1 outside it.
int RecipeIndex(int recipe, int column);

}  // namespace qz
