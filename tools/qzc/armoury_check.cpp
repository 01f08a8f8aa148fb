#include "armoury_check.h"

#include <span>
#include <string>

#include "core/content_fields.h"
#include "core/item_fields.h"
#include "core/spell_fields.h"
#include "core/text_encoding.h"
#include "record_fields.h"

namespace qz::qzc {

namespace {

constexpr int kShieldKind = 2;
constexpr int kEventKind = 11;  // never bought nor sold
constexpr int kLastKind = 12;
constexpr int kTopChestLevel = 35;

std::string ItemLabel(const ItemRecord& item, int row) {
  std::string name =
      UnscrambleCodes(std::span<const int16_t>(item.NameCode.data() + 1, item.NameCode.size() - 1));
  return "アイテム " + std::to_string(row) + (name.empty() ? "" : "（" + name + "）");
}

// The item list ends at the first row without an item: a row after a gap is
// never listed, and a row numbered other than its place is another item.
void CheckNumbering(const Game& game, std::vector<RowProblem>& out) {
  int gapStart = 0;
  for (int row = 1; row < kItemRows; ++row) {
    int no = game.Item.Get(row).ItemNo;
    if (no == 0) {
      if (gapStart == 0) gapStart = row;
      continue;
    }
    if (gapStart != 0) {
      std::string gap =
          std::to_string(gapStart) + (gapStart == row - 1 ? "" : "〜" + std::to_string(row - 1));
      out.push_back({"items.yaml", row,
                     "アイテム " + gap + " がないので、" + std::to_string(row) +
                         " からあとは品物の一覧に出ません（1 から隙間なく続けてください）"});
      gapStart = 0;
    }
    if (no != row) {
      out.push_back({"items.yaml", row,
                     "アイテム " + std::to_string(row) + " の item_no が " + std::to_string(no) +
                         " です（行の番号と同じにしてください）"});
    }
  }
}

// A new game's shop must sell something of every kind it has a counter for.
void CheckStartingStock(const Game& game, std::vector<RowProblem>& out) {
  for (int kind = 1; kind <= kLastKind; ++kind) {
    if (kind == kEventKind) continue;
    bool onSale = false;
    for (int row = 1; row < kItemRows && !onSale; ++row) {
      onSale = game.Item.Get(row).Kind() == kind && game.ShopStock.Get(row) > 0;
    }
    if (!onSale) {
      out.push_back({"shop_stock.yaml", 0,
                     "新しいゲームの店に種類 " + std::to_string(kind) + "（" +
                         std::string(ItemKindWord(kind)) + "）の品が一つもありません"});
    }
  }
}

// A chest of level L draws among the items of chest level 1..L; the lowest
// chest level in use is where the empty chests end.
void CheckChestLevels(const Game& game, std::vector<RowProblem>& out) {
  int lowest = kTopChestLevel + 1;
  for (int row = 1; row < kItemRows; ++row) {
    const ItemRecord& item = game.Item.Get(row);
    if (item.ChestLevel > 0 && item.ChestLevel < lowest) lowest = item.ChestLevel;
    if (item.ChestLevel > kTopChestLevel) {
      out.push_back({"items.yaml", row,
                     ItemLabel(item, row) + " の chest_level が " +
                         std::to_string(item.ChestLevel) + " なので宝箱から出ません（宝箱は " +
                         std::to_string(kTopChestLevel) + " まで）"});
    }
  }
  if (lowest > 1) {
    std::string levels = lowest > kTopChestLevel ? "1〜" + std::to_string(kTopChestLevel)
                         : lowest == 2           ? "1"
                                                 : "1〜" + std::to_string(lowest - 1);
    out.push_back(
        {"items.yaml", 0,
         "宝箱のレベル " + levels + " に入る品がありません（chest_level 1 の品を置いてください）"});
  }
}

void CheckShields(const Game& game, std::vector<RowProblem>& out) {
  for (int row = 1; row < kItemRows; ++row) {
    const ItemRecord& item = game.Item.Get(row);
    if (item.Kind() == kShieldKind && item.OffHand() == 0) {
      out.push_back(
          {"items.yaml", row,
           ItemLabel(item, row) + " は盾なのに off_hand が 0 です（補助の手に持てません）"});
    }
  }
}

// An item offered in battle casts the first spell row that carries its
// spell's identifier; without one, or with a spell the battle cannot cast,
// using it does nothing.
void CheckBattleItems(const Game& game, std::vector<RowProblem>& out) {
  for (int row = 1; row < kItemRows; ++row) {
    const ItemRecord& item = game.Item.Get(row);
    if (!ItemBattleUse(item)) continue;
    int ref = item.CampSpell();
    int id = ref > 2000 ? ref - 2000 : ref;
    if (id == 0) {
      out.push_back(
          {"items.yaml", row, ItemLabel(item, row) + " は戦闘で使えますが、spell がありません"});
      continue;
    }
    for (int s = 1; s < kSpellRows; ++s) {
      const SpellRecord& spell = game.Spell.Get(s);
      if (SpellId(spell) != id) continue;
      if (!SpellUsableIn(spell, kSpellInBattle)) {
        out.push_back({"items.yaml", row,
                       ItemLabel(item, row) + " は戦闘で使えますが、呪文 " + std::to_string(id) +
                           "（" + spell.Name + "）は戦闘で唱えられません"});
      }
      break;
    }
  }
}

}  // namespace

std::vector<RowProblem> FindArmouryRuleBreaks(const Game& game) {
  std::vector<RowProblem> found;
  CheckNumbering(game, found);
  CheckStartingStock(game, found);
  CheckChestLevels(game, found);
  CheckShields(game, found);
  CheckBattleItems(game, found);
  return found;
}

}  // namespace qz::qzc
