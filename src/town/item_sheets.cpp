/*
 * Builds the text sheets shown for an item kind and for a monster kind. Each sheet is a title line
 * and then rows joined by line feeds. Both sheets go on to list, in kAddedAttacks order, the
 * added-attack lines whose on-hit chance is not 0, then the twelve kResistRows entries two to a
 * line, each value worded by ResistText. The item sheet reads its numbers through the record's
 * field positions and accessor methods; the monster sheet reads CharaRecord fields and its Resist
 * array directly.
 */
#include "town/item_sheets.h"

#include <array>
#include <utility>

#include "core/chara_record.h"
#include "core/item_record.h"
#include "core/text_encoding.h"

namespace qz::town {

namespace {

// Kind 1 is the first name, so a kind k is read at index k - 1; ItemSheet checks the range first.
constexpr std::array<const char*, 12> kKindNames{"武器", "盾",         "鎧",         "小手",
                                                 "靴",   "兜",         "アクセサリ", "アイテム",
                                                 "楽器", "マテリアル", "イベント",   "護符・宝珠"};

// The effect codes of the added attacks, in the sheet's order.
constexpr std::array<std::pair<int, const char*>, 15> kAddedAttacks{{
    {15, "追加攻撃：睡眠"},
    {16, "追加攻撃：麻痺"},
    {17, "追加攻撃：恐怖"},
    {18, "追加攻撃：混乱"},
    {19, "追加攻撃：氷結"},
    {20, "追加攻撃：感電"},
    {21, "追加攻撃：誘惑"},
    {22, "追加攻撃：毒"},
    {23, "追加攻撃：沈黙"},
    {24, "追加攻撃：盲目"},
    {27, "追加攻撃：病気"},
    {28, "追加攻撃：ＨＰドレイン"},
    {29, "追加攻撃：石化"},
    {30, "エナジードレイン"},
    {31, "クリティカルヒット"},
}};

// The resistance rows and the effect code each reads.
constexpr std::array<std::pair<int, const char*>, 12> kResistRows{{
    {1, "物理"},
    {4, "炎　"},
    {5, "水　"},
    {6, "風　"},
    {7, "土　"},
    {8, "冷気"},
    {9, "雷撃"},
    {10, "毒　"},
    {11, "精神"},
    {12, "光　"},
    {13, "闇　"},
    {2, "魔法"},
}};

// The checks run from the special cases down. A negative value, a value above 100 and exactly 100
// each get a word label. Anything from 0 to 99 is shown as FullWidthNumber of the value followed
// by a percent sign.
std::string ResistText(int16_t value) {
  if (value < 0) return "　反射";
  if (value > 100) return "　吸収";
  if (value == 100) return "　無効";
  return FullWidthNumber(value) + "％";
}

}  // namespace

std::string ItemSheet(const ItemRecord& item) {
  const int kind = item.Kind();
  std::string text = item.Name + "\n";
  // A kind outside 1..12 prints the fallback name instead of indexing past the table.
  text += kind >= 1 && kind <= 12 ? kKindNames[static_cast<size_t>(kind - 1)] : "不明";
  text += "\n";
  text += item.I16(item_field::kHasMp.at) != 0 ? "ＭＰあり" : "ＭＰなし";
  text += "　";
  text += item.I16(item_field::kHasSp.at) != 0 ? "ＳＰあり" : "ＳＰなし";
  text += "\nAC " + std::to_string(item.Armour()) + "　回復 " + std::to_string(item.Regen());
  const int16_t reach = item.I16(item_field::kReach.at);
  text += "\n";
  // A reach of 3 or more is long and 2 is middle. Any other value, 0 and negatives included, reads
  // as short.
  text += reach >= 3 ? "長距離" : reach == 2 ? "中距離" : "短距離";
  text += "　" + FullWidthNumber(item.I16(item_field::kAttacks.at)) + "回攻撃";
  // The damage is written as count, "D", sides, "+", bonus; for example a count of 2, 6 sides and
  // a bonus of 1 give "2D6+1".
  text += "\nＳＴ " + std::to_string(item.HitBonus()) + "　" + std::to_string(item.DamageCount()) +
          "D" + std::to_string(item.DamageSides()) + "+" + std::to_string(item.DamageBonus());
  for (const auto& [effect, line] : kAddedAttacks) {
    if (item.OnHitChance(effect) != 0) text += "\n" + std::string(line);
  }
  // Each outer step covers entries row and row + 1, so the twelve entries give six lines, and
  // every entry ends with a full-width space.
  for (size_t row = 0; row < kResistRows.size(); row += 2) {
    text += "\n";
    for (size_t i = row; i < row + 2; ++i) {
      const auto& [effect, name] = kResistRows[i];
      text += std::string(name) + ResistText(item.I16(ItemResistField(effect).at)) + "　";
    }
  }
  return text;
}

std::string MonsterSheet(const CharaRecord& m, int32_t defeated) {
  // d is read as count, sides and bonus at indexes 0, 1 and 2; it serves both the hit point dice
  // and the damage dice.
  auto dice = [](const auto& d) {
    return std::to_string(d[0]) + "Ｄ" + std::to_string(d[1]) + "+" + std::to_string(d[2]);
  };
  std::string text = m.Name + "\n";
  text += "出現数　　　" + FullWidthNumber(defeated) + "\n";
  text += "経験値 　　　" + std::to_string(static_cast<long long>(m.Exp)) + "\n";
  text += "ＨＰ　　　　" + dice(m.HpDice) + "\n";
  text += "ダメージ　　" + dice(m.DamageDice) + "\n";
  text += "攻撃回数　　" + std::to_string(m.Attacks) + "\n";
  text += "ＡＣ　　　　" + std::to_string(m.AC) + "\n";
  text += "力　　　　　" + std::to_string(m.Str) + "\n";
  text += "素早さ　　　" + std::to_string(m.Agility) + "\n";
  text += "運　　　　　" + std::to_string(m.Luck);
  for (const auto& [effect, line] : kAddedAttacks) {
    if (m.OnHitChance(effect) != 0) text += "\n" + std::string(line);
  }
  for (size_t row = 0; row < kResistRows.size(); row += 2) {
    text += "\n";
    for (size_t i = row; i < row + 2; ++i) {
      const auto& [effect, name] = kResistRows[i];
      // Here the Resist array is indexed by the effect code itself, whereas the item sheet maps
      // each code through ItemResistField.
      text += std::string(name) + ResistText(m.Resist[static_cast<size_t>(effect)]) + "　";
    }
  }
  return text;
}

}  // namespace qz::town
