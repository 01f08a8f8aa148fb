#pragma once
// Items the rules name by number: the game hands them out or tests for them,
// so every scenario needs a row for each (qzc check looks).

#include <array>
#include <cstdint>
#include <vector>

namespace qz {

// 霊珠: one goes into every artificial human.
inline constexpr int16_t kItemSpiritOrb = 65;
// The keys of the tower run from the first elevator key to the master key.
// Searching level L finds elevator key 802 + L; an elevator floor F is
// offered while anyone carries key 803 + F.
inline constexpr int16_t kItemFirstElevatorKey = 804;
inline constexpr int16_t kItemElevatorKeyBase = 803;  // + floor
inline constexpr int16_t kItemMasterKey = 825;        // every floor and every teleport
// A coordinate teleport to level L needs the master key or item 818 + L.
inline constexpr int16_t kItemFloorKeyBase = 818;  // + level
inline constexpr int16_t kItemFinalTreasure = 830;
// The prizes of the ten riddles, in riddle order.
inline constexpr std::array<int16_t, 10> kRiddlePrizes = {37,  23,  670, 658, 215,
                                                          543, 270, 275, 142, 56};

// Every item above, the keys from the first to the master key included.
inline std::vector<int16_t> SpecialItems() {
  std::vector<int16_t> items = {kItemSpiritOrb};
  for (int n = kItemFirstElevatorKey; n <= kItemMasterKey; ++n) {
    items.push_back(static_cast<int16_t>(n));
  }
  items.push_back(kItemFinalTreasure);
  items.insert(items.end(), kRiddlePrizes.begin(), kRiddlePrizes.end());
  return items;
}

}  // namespace qz
