/*
 * Keeps each character's item slots 1..12 as three parallel arrays (Items, ItemFlags, ItemCount)
 * indexed by slot number, where item 0 marks an empty slot. It places items with stacking or
 * charges, searches the party or the roster, takes units away and compacts, and gives list markers
 * and shown names. Searches and placement scan slots in ascending order, and a removal that
 * empties a slot compacts at once, so occupied slots stay first. Removal only reports whether a
 * worn item left; recomputing derived values is the caller's job.
 */
#include "core/items.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include "core/derived_stats.h"
#include "core/game.h"
#include "core/ui.h"

namespace qz {

namespace {

// The arrays are indexed by the slot number itself, not the slot minus one.
size_t At(int slot) { return static_cast<size_t>(slot); }

// The first slot holding the item; 0 when none does.
int SlotHolding(const CharaRecord& chara, int16_t item) {
  // Passing item 0 finds the first empty slot; 0 can serve as the not-found answer because slots
  // start at 1.
  for (int slot = kFirstItemSlot; slot <= kLastItemSlot; ++slot) {
    if (chara.Items[At(slot)] == item) return slot;
  }
  return 0;
}

// All three arrays are cleared together, so no stale flags or count carry over to the next item
// placed in the slot.
void EmptySlot(CharaRecord& chara, int slot) {
  chara.Items[At(slot)] = 0;
  chara.ItemFlags[At(slot)] = 0;
  chara.ItemCount[At(slot)] = 0;
}

}  // namespace

bool IsItemSlot(long long slot) { return slot >= kFirstItemSlot && slot <= kLastItemSlot; }

bool IsItemNumber(long long item) { return item >= kFirstItemNumber && item <= kLastItemNumber; }

bool IsStackingItem(const Game& game, long long item) {
  if (!IsItemNumber(item)) return false;
  // The table is read only after the range check, so item 0 and out-of-table numbers never reach
  // it.
  int16_t kind = game.Item.Get(item).Kind();
  return kind == kKindItem || kind == kKindMaterial;
}

int16_t FindFreeItemSlot(Game& game) {
  for (int position = 1; position <= game.MemberCount(); ++position) {
    const CharaRecord* member = game.Member(position);
    // A missing member is skipped rather than ending the search.
    if (member == nullptr) continue;
    int slot = SlotHolding(*member, 0);
    if (slot != 0) {
      game.CurrentMember = game.PartyMembers.Get(position);
      return static_cast<int16_t>(slot);
    }
  }
  return -1;
}

bool ItemNotCarried(const Game& game, int16_t item, bool wholeRoster) {
  if (!IsItemNumber(item)) return true;
  if (wholeRoster) {
    for (int slot = 1; slot <= kMaxRoster; ++slot) {
      const CharaRecord* chara = game.Roster(slot);
      // A null roster record counts as not carrying the item.
      if (chara != nullptr && SlotHolding(*chara, item) != 0) return false;
    }
    return true;
  }
  for (int position = 1; position <= game.MemberCount(); ++position) {
    const CharaRecord* member = game.Member(position);
    if (member != nullptr && SlotHolding(*member, item) != 0) return false;
  }
  return true;
}

int AddItemToCharacter(Game& game, CharaRecord& chara, int16_t item, bool unidentified, int count) {
  if (!IsItemNumber(item) || count <= 0) return 0;
  // fill initialises a slot only when it is empty and then always adds units to the count, so the
  // same code starts a new stack or tops up an existing one.
  auto fill = [&](int slot, int units) {
    if (chara.Items[At(slot)] == 0) {
      chara.Items[At(slot)] = item;
      int16_t flags = unidentified ? kItemUnidentified : 0;
      if (!MayEquip(game.Item.Get(item), chara)) flags |= kItemNotEquippable;
      chara.ItemFlags[At(slot)] = flags;
      chara.ItemCount[At(slot)] = 0;
    }
    chara.ItemCount[At(slot)] = static_cast<int16_t>(chara.ItemCount[At(slot)] + units);
  };
  if (!IsStackingItem(game, item)) {
    int slot = SlotHolding(chara, 0);
    if (slot == 0) return 0;
    // A non-stacking item keeps count as charges in one slot, clamped to the int16 range; for
    // example, count 40000 stores 32767 and still reports -1.
    fill(slot, std::min(count, static_cast<int>(std::numeric_limits<int16_t>::max())));
    return -1;
  }
  int left = count;
  for (int slot = kFirstItemSlot; slot <= kLastItemSlot && left > 0; ++slot) {
    int16_t held = chara.Items[At(slot)];
    if (held != 0 && held != item) continue;
    // A negative count in a matching slot is sized as 0, so room is the full 9.
    int room = kMaxStack - (held == 0 ? 0 : std::max<int>(chara.ItemCount[At(slot)], 0));
    if (room <= 0) continue;
    int units = std::min(room, left);
    // Reset first so the added units do not start from the negative count.
    if (held != 0 && chara.ItemCount[At(slot)] < 0) chara.ItemCount[At(slot)] = 0;
    fill(slot, units);
    left -= units;
  }
  // Example: slot 1 holds the item at 7, slot 2 is empty, count 5: slot 1 takes 2 and slot 2 takes
  // 3, left is 0, so the result is -1. With no slot 2, left stays 3 and 3 is returned.
  if (left == 0) return -1;
  return left == count ? 0 : left;
}

bool PartyHasRoom(const Game& game) {
  for (int position = 1; position <= game.MemberCount(); ++position) {
    const CharaRecord* c = game.Member(position);
    if (c == nullptr) continue;
    for (int slot = kFirstItemSlot; slot <= kLastItemSlot; ++slot) {
      if (c->Items[static_cast<size_t>(slot)] == 0) return true;
    }
  }
  return false;
}

bool TakeItemFromParty(Game& game, int16_t item) {
  for (int position = 1; position <= game.MemberCount(); ++position) {
    // The search stops at the first member who had the item, so at most one unit leaves the party
    // per call.
    if (TakeItemFrom(game, item, game.PartyMembers.Get(position))) return true;
  }
  return false;
}

bool TakeItemFrom(Game& game, int16_t item, int rosterSlot) {
  CharaRecord* chara = game.Roster(rosterSlot);
  if (chara == nullptr || !IsItemNumber(item)) return false;
  int slot = SlotHolding(*chara, item);
  if (slot == 0) return false;
  // TakeOneUnit's result (whether a worn item left) is dropped; true here means only that the item
  // was found.
  TakeOneUnit(game, *chara, slot);
  return true;
}

bool TakeOneUnit(Game& game, CharaRecord& chara, int slot) {
  if (!IsItemSlot(slot)) return false;
  // A non-stacking item's count may hold charges, so it is removed whole
  // rather than lowered.
  const int16_t item = chara.Items[At(slot)];
  // Example: a stacking item with count 4 takes 1 and leaves 3; a non-stacking one with count 5
  // takes 5 and empties; a count of 0 or less still takes 1.
  const int units = IsStackingItem(game, item) ? 1 : std::max<int>(1, chara.ItemCount[At(slot)]);
  return RemoveItemFromCharacter(game, chara, slot, units);
}

bool RemoveItemFromCharacter(Game& game, CharaRecord& chara, int slot, int count) {
  (void)game;  // the recompute of the derived values will read the item table
  if (!IsItemSlot(slot) || chara.Items[At(slot)] == 0) return false;
  // A negative count would add items; it takes none.
  long long left = static_cast<long long>(chara.ItemCount[At(slot)]) - std::max(count, 0);
  if (left > 0) {
    chara.ItemCount[At(slot)] =
        static_cast<int16_t>(std::min<long long>(left, std::numeric_limits<int16_t>::max()));
    return false;
  }
  // This is read before EmptySlot clears the flags; any nonzero low four bits count as worn.
  bool wasWorn = (chara.ItemFlags[At(slot)] & kEquipSlotMask) != kEquipNone;
  EmptySlot(chara, slot);
  // Later slots shift down by one, so slot numbers a caller still holds may now name a different
  // item.
  CompactItems(chara);
  return wasWorn;
}

void CompactItems(Game& game, int rosterSlot) {
  if (CharaRecord* chara = game.Roster(rosterSlot)) CompactItems(*chara);
}

void CompactItems(CharaRecord& chara) {
  // to trails from, so items keep their order: items in slots 1, 3 and 4 end up in 1, 2 and 3,
  // with 4..12 cleared by the tail loop.
  int to = kFirstItemSlot;
  for (int from = kFirstItemSlot; from <= kLastItemSlot; ++from) {
    if (chara.Items[At(from)] == 0) continue;
    if (to != from) {
      chara.Items[At(to)] = chara.Items[At(from)];
      chara.ItemFlags[At(to)] = chara.ItemFlags[At(from)];
      chara.ItemCount[At(to)] = chara.ItemCount[At(from)];
    }
    ++to;
  }
  for (; to <= kLastItemSlot; ++to) EmptySlot(chara, to);
}

int16_t MainWeapon(const Game& game, int rosterSlot) {
  const CharaRecord* chara = game.Roster(rosterSlot);
  if (chara == nullptr) return 0;
  for (int slot = kFirstItemSlot; slot <= kLastItemSlot; ++slot) {
    // Only the low three bits are compared, so a flag value of 9 matches as well as 1.
    if ((chara->ItemFlags[At(slot)] & kMainHandMask) == kEquipMainHand)
      return chara->Items[At(slot)];
  }
  return 0;
}

int32_t TradePrice(const ItemRecord& item) { return std::max(item.Price(), 0); }

std::string ItemMarker(int16_t flags) {
  const int worn = flags & kEquipSlotMask;
  // The checks run in priority order, so a cursed item that is also worn shows "- ".
  if ((flags & kItemCursed) != 0) return "- ";
  if ((flags & kItemUnidentified) != 0) return "? ";
  if ((flags & kItemNotEquippable) != 0) return "# ";
  // Only worn values 1..8 get the marker; 9..15 in the low four bits show blanks.
  if (worn >= 1 && worn <= 8) return "* ";
  return "  ";
}

const std::string& ShownItemName(const ItemRecord& item, int16_t flags) {
  return (flags & kItemUnidentified) != 0 ? item.UnidentifiedName : item.Name;
}

int16_t ChooseCarriedItem(const Game& game, Ui& ui, int16_t rosterSlot) {
  const CharaRecord* chara = game.Roster(rosterSlot);
  // The scan starts at index kFirstItemSlot to skip the unused index 0; only positive item numbers
  // count as carried.
  const bool carries =
      chara != nullptr && std::any_of(chara->Items.begin() + kFirstItemSlot, chara->Items.end(),
                                      [](int16_t item) { return item > 0; });
  if (!carries) {
    ui.ShowMessage("アイテムを持っていません");
    return -1;
  }
  // The Ui's pick, including -1, is returned unchanged.
  return ui.ChooseItem(rosterSlot);
}

}  // namespace qz
