#pragma once
// Where each field of an item's three data blocks lies (positions counted from
// the end of the unidentified name) and the accessors for the fields that the
// game reads beyond the ones ItemRecord names itself. The game and the
// scenario compiler both go through this table, so a position is decided here
// and nowhere else.
//
// Layout of the blocks (304 bytes):
//   +0  .. +36   the weapon and price fields ItemRecord names
//   +38 .. +74   on-hit chance per effect code 15..33, at +38 + 2 * (code - 15)
//   +76          cursed marker (-1)
//   +78 .. +145  resistance per effect code 0..33, at +78 + 2 * code
//   +150         slaying mask (32-bit)
//   +160 .. +187 who may equip it, what it grants and how it is used (below)
// Every other byte is carried through as stored.

#include <cstdint>

#include "core/item_record.h"

namespace qz {

struct ItemField {
  int at;     // position after the unidentified name
  int width;  // 2 or 4 bytes, signed
};

namespace item_field {
inline constexpr ItemField kKind{0, 2};
inline constexpr ItemField kOffHand{2, 2};
inline constexpr ItemField kTwoHanded{4, 2};
inline constexpr ItemField kBreakChance{10, 2};
// Also the "second use" flag of a battle item: a broken unit is given back.
inline constexpr ItemField kKeep{14, 2};
inline constexpr ItemField kPrice{16, 4};
inline constexpr ItemField kHitBonus{20, 2};
inline constexpr ItemField kDamageCount{22, 2};
inline constexpr ItemField kDamageSides{24, 2};
inline constexpr ItemField kDamageBonus{26, 2};
inline constexpr ItemField kMinHits{28, 2};
inline constexpr ItemField kArmour{30, 2};
// 1.. a spell identifier; from 2001 an alchemist spell identifier + 2000.
inline constexpr ItemField kSpell{34, 2};
inline constexpr ItemField kRegen{36, 2};
inline constexpr ItemField kCursed{76, 2};
inline constexpr ItemField kSlayMask{150, 4};
// Who may equip the item: a character whose class, race, sex and alignment
// codes are each in the matching mask. A mask of 0 restricts nobody.
// Class codes reach 32768, so the class mask is 32-bit.
inline constexpr ItemField kClassMask{160, 4};
inline constexpr ItemField kRaceMask{164, 4};
inline constexpr ItemField kSexMask{168, 2};        // 1 male, 2 female
inline constexpr ItemField kAlignmentMask{170, 2};  // 1 lawful, 2 neutral, 4 chaotic
inline constexpr ItemField kSkill{172, 2};          // skill 1..100 usable while equipped
// 1 monster dictionary, 2 item encyclopedia; any other value casts kSpell.
inline constexpr ItemField kUseType{174, 2};
inline constexpr ItemField kBattleUse{176, 2};  // non-zero: offered by "U)アイテムを使う"
// 1 短距離, 2 中距離, 3 長距離; above 1 a main-hand weapon reaches from the back rows.
inline constexpr ItemField kReach{178, 2};
inline constexpr ItemField kIdentifyDifficulty{180, 2};
inline constexpr ItemField kAttacks{182, 2};  // "n回攻撃" on the data sheet
inline constexpr ItemField kHasMp{184, 2};    // "ＭＰあり" when non-zero
inline constexpr ItemField kHasSp{186, 2};    // "ＳＰあり" when non-zero
}  // namespace item_field

// Effect codes with an on-hit chance and with a resistance.
inline constexpr int kItemOnHitFirst = 15;
inline constexpr int kItemOnHitLast = 33;
inline constexpr int kItemResistFirst = 0;
inline constexpr int kItemResistLast = 33;

// The field of an effect code; width 0 for a code outside the range.
ItemField ItemOnHitField(int effect);
ItemField ItemResistField(int effect);

// A field's value (sign-extended) and its store; a 16-bit store keeps the low
// 16 bits, so callers check ranges first.
int32_t GetItemField(const ItemRecord& item, ItemField field);
void SetItemField(ItemRecord& item, ItemField field, int32_t value);

inline int32_t ItemClassMask(const ItemRecord& item) {
  return GetItemField(item, item_field::kClassMask);
}
inline int32_t ItemRaceMask(const ItemRecord& item) {
  return GetItemField(item, item_field::kRaceMask);
}
inline int16_t ItemSexMask(const ItemRecord& item) { return item.I16(item_field::kSexMask.at); }
inline int16_t ItemAlignmentMask(const ItemRecord& item) {
  return item.I16(item_field::kAlignmentMask.at);
}
inline int16_t ItemSkill(const ItemRecord& item) { return item.I16(item_field::kSkill.at); }
inline int16_t ItemUseType(const ItemRecord& item) { return item.I16(item_field::kUseType.at); }
inline bool ItemBattleUse(const ItemRecord& item) {
  return item.I16(item_field::kBattleUse.at) != 0;
}
inline int16_t ItemReach(const ItemRecord& item) { return item.I16(item_field::kReach.at); }
inline int16_t ItemIdentifyDifficulty(const ItemRecord& item) {
  return item.I16(item_field::kIdentifyDifficulty.at);
}
inline int16_t ItemAttacks(const ItemRecord& item) { return item.I16(item_field::kAttacks.at); }
inline bool ItemHasMp(const ItemRecord& item) { return item.I16(item_field::kHasMp.at) != 0; }
inline bool ItemHasSp(const ItemRecord& item) { return item.I16(item_field::kHasSp.at) != 0; }

// On-hit chance in percent of effect code 15..33; 0 for other codes.
int16_t ItemOnHitChance(const ItemRecord& item, int effect);
// Resistance to effect code 0..33 (0..100 percent, above 100 absorbs, below 0
// reflects); 0 for other codes.
int16_t ItemResistance(const ItemRecord& item, int effect);

// Whether a character with these codes may equip the item by its four masks.
bool ItemEquippableBy(const ItemRecord& item, int32_t classCode, int32_t raceCode, int32_t sex,
                      int32_t alignment);

// Use types.
inline constexpr int kUseMonsterDictionary = 1;
inline constexpr int kUseItemEncyclopedia = 2;

}  // namespace qz
