/*
 * Reads and writes content fields that are stored by position rather than by name. The merchant
 * sell factor is a float split across two int16 values, and each skill class column is a 32-bit
 * value in a byte block. The recipe table is one flat array indexed by row and column.
 */
#include "core/content_fields.h"

#include <bit>
#include <cstring>

namespace qz {

float WaresSellFactor(const WaresRecord& w) {
  // Both halves are widened as unsigned, so a negative low half cannot sign-extend into the high
  // bits. For example, a low half of 0x0000 and a high half of 0x3F80 give 1.0f.
  uint16_t half[2] = {static_cast<uint16_t>(w.Values[kWaresSellFactorValue]),
                      static_cast<uint16_t>(w.Values[kWaresSellFactorValue + 1])};
  uint32_t bits = static_cast<uint32_t>(half[0]) | (static_cast<uint32_t>(half[1]) << 16);
  return std::bit_cast<float>(bits);
}

void SetWaresSellFactor(WaresRecord& w, float factor) {
  uint32_t bits = std::bit_cast<uint32_t>(factor);
  w.Values[kWaresSellFactorValue] = static_cast<int16_t>(bits & 0xFFFF);
  w.Values[kWaresSellFactorValue + 1] = static_cast<int16_t>(bits >> 16);
}

int SkillColumnOfClass(int32_t classCode) {
  uint32_t code = static_cast<uint32_t>(classCode);
  // Code 8 is a single bit: countr_zero gives 3, so the column is 4. Code 6 has two bits and gives
  // 0. Code 1<<16 gives column 17, which is past the table, so it also returns 0.
  if (classCode <= 0 || !std::has_single_bit(code)) return 0;
  int column = std::countr_zero(code) + 1;
  return column < kSkillColumns ? column : 0;
}

int32_t SkillColumn(const SkillRecord& s, int column) {
  if (column < 0 || column >= kSkillColumns) return 0;
  int32_t v = 0;
  // memcpy avoids a misaligned 32-bit read from the byte array; the value is taken in host byte
  // order.
  std::memcpy(&v, s.Data.data() + 4 * column, 4);
  return v;
}

void SetSkillColumn(SkillRecord& s, int column, int32_t level) {
  if (column < 0 || column >= kSkillColumns) return;
  std::memcpy(s.Data.data() + 4 * column, &level, 4);
}

int RecipeIndex(int recipe, int column) {
  if (recipe < 0 || recipe >= kRecipeRows || column < 0 || column >= kRecipeColumns) return -1;
  // Recipe 2, column 7 gives 2 * 8 + 7 = 23.
  return recipe * kRecipeColumns + column;
}

}  // namespace qz
