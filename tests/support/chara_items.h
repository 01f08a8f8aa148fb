#pragma once
// Putting an item straight into a character's slots, for fixtures that set up
// what a character carries without going through the game's own rules.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

#include "core/chara_record.h"
#include "core/items.h"

namespace qz::testing {

// The item, count (or charges) and flags go into that slot, whatever was there.
inline void PutInSlot(CharaRecord& c, int slot, int16_t item, int count = 1, int16_t flags = 0) {
  const auto at = static_cast<size_t>(slot);
  c.Items[at] = item;
  c.ItemCount[at] = static_cast<int16_t>(count);
  c.ItemFlags[at] = flags;
}

// The same into the character's first empty slot; a character with no room
// fails the test.
inline void PutInFirstEmptySlot(CharaRecord& c, int16_t item, int count = 1, int16_t flags = 0) {
  for (int slot = kFirstItemSlot; slot <= kLastItemSlot; ++slot) {
    if (c.Items[static_cast<size_t>(slot)] != 0) continue;
    PutInSlot(c, slot, item, count, flags);
    return;
  }
  ADD_FAILURE() << "no room";
}

}  // namespace qz::testing
