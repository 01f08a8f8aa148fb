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
