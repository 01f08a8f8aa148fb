/*
 * Reads and writes an item field of either width and answers questions about effects and who may
 * equip an item. Every lookup goes through an ItemField position, so a width of 0 from an
 * out-of-range effect code reads as 0.
 */
#include "core/item_fields.h"

namespace qz {

int32_t GetItemField(const ItemRecord& item, ItemField field) {
  if (field.width == 4) return item.I32(field.at);
  if (field.width == 2) return item.I16(field.at);
  // Width 0 comes from an effect code outside its range.
  return 0;
}

void SetItemField(ItemRecord& item, ItemField field, int32_t value) {
  if (field.width == 4) item.SetI32(field.at, value);
  // Only the low 16 bits are stored, so 70000 reads back as 4464.
  if (field.width == 2) item.SetI16(field.at, static_cast<int16_t>(value));
}

int16_t ItemOnHitChance(const ItemRecord& item, int effect) { return item.OnHitChance(effect); }

int16_t ItemResistance(const ItemRecord& item, int effect) {
  return static_cast<int16_t>(GetItemField(item, ItemResistField(effect)));
}

bool ItemEquippableBy(const ItemRecord& item, int32_t classCode, int32_t raceCode, int32_t sex,
                      int32_t alignment) {
  // A mask of 0 lets anyone equip the item. Otherwise the code's bit must be in the mask: an
  // alignment mask of 5 with code 2 gives 5 & 2 = 0, so it is refused.
  auto allows = [](int32_t mask, int32_t code) { return mask == 0 || (mask & code) != 0; };
  return allows(ItemClassMask(item), classCode) && allows(ItemRaceMask(item), raceCode) &&
         allows(ItemSexMask(item), sex) && allows(ItemAlignmentMask(item), alignment);
}

}  // namespace qz
