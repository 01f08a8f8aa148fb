/*
 * Tests the inventory helpers in items.h on a Game with a two-member party and one outsider in the
 * roster. Each character's twelve item slots are held in three parallel arrays, Items, ItemFlags
 * and ItemCount. The helpers PutSlots, SlotsOf and Expect turn them into comparable Slot arrays.
 * Cases cover compacting, finding room, searching, taking, removing, adding and giving items, and
 * the choosing dialog through ScriptedUi. They also show how bad item numbers, roster slots and
 * counts are refused without changing any slot.
 */
#include "core/items.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/game.h"
#include "core/item_grant.h"
#include "core/item_record.h"
#include "support/scripted_ui.h"

namespace qz {
namespace {

constexpr int16_t kPotion = 20;    // kind 8: stacks
constexpr int16_t kSword = 30;     // kind 1
constexpr int16_t kWand = 40;      // kind 7, its count holds charges
constexpr int16_t kMaterial = 50;  // kind 10: stacks

// The slots 1..12 of one character as (item, flags, count).
struct Slot {
  int16_t item = 0;
  int16_t flags = 0;
  int16_t count = 0;
  bool operator==(const Slot&) const = default;
};
using Slots = std::array<Slot, 12>;

// Writes slots 1 onward; slots past the vector's length keep what they held, so loops over one
// record reset it between cases.
void PutSlots(CharaRecord& c, const std::vector<Slot>& slots) {
  for (size_t i = 0; i < slots.size(); ++i) {
    c.Items[i + 1] = slots[i].item;
    c.ItemFlags[i + 1] = slots[i].flags;
    c.ItemCount[i + 1] = slots[i].count;
  }
}

// Reads slots 1..12 only; element 0 of each array is never part of a Slot.
Slots SlotsOf(const CharaRecord& c) {
  Slots s;
  for (size_t i = 0; i < s.size(); ++i)
    s[i] = {c.Items[i + 1], c.ItemFlags[i + 1], c.ItemCount[i + 1]};
  return s;
}

// Pads the listed slots with empty {0,0,0} entries to all twelve.
Slots Expect(const std::vector<Slot>& first) {
  Slots s;
  for (size_t i = 0; i < first.size(); ++i) s[i] = first[i];
  return s;
}

// Found by gtest to print a Slot in failure messages.
void PrintTo(const Slot& s, std::ostream* os) {
  *os << "{" << s.item << "," << s.flags << "," << s.count << "}";
}

// A party of two (roster slots 4 and 9, marching in that order) and a
// character outside it in slot 20, with an item table that knows the kinds.
class ItemsTest : public ::testing::Test {
 protected:
  // Writes each test item's kind as the 16-bit value at offset 0 of its record. The stacking and
  // charge cases rely on those kinds.
  ItemsTest() {
    for (auto [item, kind] : {std::pair{kPotion, 8}, {kSword, 1}, {kWand, 7}, {kMaterial, 10}}) {
      game.Item.Find(item)->SetI16(0, static_cast<int16_t>(kind));
    }
    for (int slot : {4, 9, 20}) game.Roster(slot)->Id = slot;
    game.PartyCount = 2;
    // Party position 1 holds roster slot 4 and position 2 holds roster slot 9; the outsider in
    // slot 20 is in no position.
    game.PartyMembers.Set(1, 4);
    game.PartyMembers.Set(2, 9);
  }
  CharaRecord& First() { return *game.Roster(4); }
  CharaRecord& Second() { return *game.Roster(9); }
  CharaRecord& Outsider() { return *game.Roster(20); }
  void FillAll(CharaRecord& c) {
    for (int slot = 1; slot <= 12; ++slot) c.Items[static_cast<size_t>(slot)] = kSword;
  }

  Game game{1};
};

TEST_F(ItemsTest, CompactItemsClosesEveryGapWithFlagsAndCounts) {
  First().Items[0] = 77;  // element 0 is carried through, never moved into
  PutSlots(First(), {{5, 1, 2},
                     {0, 0, 0},
                     {0, 0, 0},
                     {7, 0x20, 3},
                     {0, 0, 0},
                     {0, 0, 0},
                     {0, 0, 0},
                     {0, 0, 0},
                     {0, 0, 0},
                     {0, 0, 0},
                     {0, 0, 0},
                     {9, 0x13, 4}});
  // Gaps close in slot order, moving each item with its flags and count.
  CompactItems(game, 4);
  EXPECT_EQ(SlotsOf(First()), Expect({{5, 1, 2}, {7, 0x20, 3}, {9, 0x13, 4}}));
  EXPECT_EQ(First().Items[0], 77);
}

TEST_F(ItemsTest, CompactItemsDropsTheLeftoversOfAnEmptySlot) {
  PutSlots(First(), {{0, 3, 8}, {6, 0, 1}});
  // An empty item number wins over leftover flags and count: slot 1 with item 0 is dropped though
  // its flags and count are not zero.
  CompactItems(First());
  EXPECT_EQ(SlotsOf(First()), Expect({{6, 0, 1}}));
}

TEST_F(ItemsTest, FindFreeItemSlotPicksTheFirstMemberWithRoom) {
  FillAll(First());
  PutSlots(Second(), {{kSword, 0, 0}, {kSword, 0, 0}, {kSword, 0, 0}, {kSword, 0, 0}});
  // The first member is full, so the second member's fifth slot is the first free one.
  // CurrentMember is set to that member's roster slot, 9.
  EXPECT_EQ(FindFreeItemSlot(game), 5);
  EXPECT_EQ(game.CurrentMember, 9);

  FillAll(Second());
  game.CurrentMember = 3;
  EXPECT_EQ(FindFreeItemSlot(game), -1);
  // When no member has room, -1 is returned and CurrentMember keeps its old value.
  EXPECT_EQ(game.CurrentMember, 3);
}

TEST_F(ItemsTest, FindFreeItemSlotSkipsAPartySlotOutsideTheRoster) {
  game.PartyMembers.Set(1, 99);
  // Party position 1 points outside the roster and is skipped, so the empty second member gives
  // slot 1.
  EXPECT_EQ(FindFreeItemSlot(game), 1);
  EXPECT_EQ(game.CurrentMember, 9);
  game.PartyCount = 0;
  EXPECT_EQ(FindFreeItemSlot(game), -1);
}

TEST_F(ItemsTest, ItemNotCarriedSearchesThePartyOrTheWholeRoster) {
  PutSlots(Outsider(), {{0, 0, 0}, {kSword, 0, 0}});
  EXPECT_TRUE(ItemNotCarried(game, kSword, false));
  // With false only party members are searched; with true the outsider in slot 20 is found too.
  EXPECT_FALSE(ItemNotCarried(game, kSword, true));
  PutSlots(Second(), {{kPotion, 0, 1}});
  EXPECT_FALSE(ItemNotCarried(game, kPotion, false));
  // Empty slots hold 0; a number that is no item is never carried.
  for (int16_t item : {int16_t{0}, int16_t{-1}, int16_t{847}, int16_t{900}}) {
    Outsider().Items[12] = item;
    EXPECT_TRUE(ItemNotCarried(game, item, true)) << item;
  }
}

TEST_F(ItemsTest, TakeItemFromRemovesOneUnitOfTheFirstSlotHoldingIt) {
  struct Case {
    const char* what;
    std::vector<Slot> before;
    int16_t item;
    Slots after;
  };
  // Only the first slot holding the item is touched. A stack loses one unit, and a slot whose
  // count would reach zero or below is emptied and compacted, flags and all. A wand's charges do
  // not count as a stack.
  const Case cases[] = {
      {"a stack loses one",
       {{kSword, 1, 0}, {kPotion, 0, 5}, {kPotion, 0, 2}},
       kPotion,
       Expect({{kSword, 1, 0}, {kPotion, 0, 4}, {kPotion, 0, 2}})},
      {"the last of a stack empties its slot",
       {{kMaterial, 0, 1}, {kSword, 0, 0}},
       kMaterial,
       Expect({{kSword, 0, 0}})},
      {"a worn item leaves with its flags",
       {{kPotion, 0, 3}, {kSword, 0x11, 0}, {kWand, 7, 2}},
       kSword,
       Expect({{kPotion, 0, 3}, {kWand, 7, 2}})},
      {"charges do not keep an item",
       {{kWand, 0, 3}, {kWand, 0, 5}},
       kWand,
       Expect({{kWand, 0, 5}})},
      {"a negative count from a file",
       {{kSword, 0, -4}, {kPotion, 0, 1}},
       kSword,
       Expect({{kPotion, 0, 1}})},
  };
  for (const Case& c : cases) {
    PutSlots(First(), c.before);
    EXPECT_TRUE(TakeItemFrom(game, c.item, 4)) << c.what;
    EXPECT_EQ(SlotsOf(First()), c.after) << c.what;
    // Reset because PutSlots leaves slots beyond the next case's list untouched.
    First() = CharaRecord{};
  }
}

TEST_F(ItemsTest, TakeItemFromChangesNothingWithoutTheItemOrForBadNumbers) {
  PutSlots(First(), {{kSword, 1, 0}, {0, 0, 0}, {kPotion, 0, 2}});
  const Slots before = SlotsOf(First());
  struct Case {
    int16_t item;
    int rosterSlot;
  };
  // Item 0, negative numbers and 900 are refused, as are roster slots 0, 51 and -1; each of these
  // returns false with the slots unchanged.
  for (Case c :
       {Case{kWand, 4}, {0, 4}, {-3, 4}, {900, 4}, {kSword, 0}, {kSword, 51}, {kSword, -1}}) {
    EXPECT_FALSE(TakeItemFrom(game, c.item, c.rosterSlot)) << c.item << " from " << c.rosterSlot;
    EXPECT_EQ(SlotsOf(First()), before) << c.item << " from " << c.rosterSlot;
  }
}

TEST_F(ItemsTest, TakeItemFromPartyStopsAtTheFirstMemberWhoHasIt) {
  PutSlots(First(), {{kSword, 0, 0}});
  PutSlots(Second(), {{kPotion, 0, 1}, {kSword, 0, 0}});
  PutSlots(Outsider(), {{kWand, 0, 0}});
  EXPECT_TRUE(TakeItemFromParty(game, kPotion));
  EXPECT_EQ(SlotsOf(Second()), Expect({{kSword, 0, 0}}));
  EXPECT_TRUE(TakeItemFromParty(game, kSword));
  EXPECT_EQ(SlotsOf(First()), Slots{});
  EXPECT_EQ(SlotsOf(Second()), Expect({{kSword, 0, 0}}));
  EXPECT_FALSE(TakeItemFromParty(game, kWand));
  EXPECT_EQ(SlotsOf(Outsider()), Expect({{kWand, 0, 0}}));
}

TEST_F(ItemsTest, RemoveItemFromCharacterLowersEmptiesAndReportsWornItems) {
  struct Case {
    const char* what;
    std::vector<Slot> before;
    int slot;
    int count;
    bool worn;
    Slots after;
  };
  const std::vector<Slot> start{{kPotion, 0, 5}, {kSword, 1, 0}, {kWand, 0x17, 2}};
  // Returns true only when the emptied slot held a worn item. Lowering the worn wand from 2 to 1
  // returns false. A negative count, an empty slot and any slot outside 1..12 change nothing.
  const Case cases[] = {
      {"lowered", start, 1, 2, false, Expect({{kPotion, 0, 3}, {kSword, 1, 0}, {kWand, 0x17, 2}})},
      {"emptied", start, 1, 5, false, Expect({{kSword, 1, 0}, {kWand, 0x17, 2}})},
      {"worn, emptied", start, 2, 1, true, Expect({{kPotion, 0, 5}, {kWand, 0x17, 2}})},
      {"worn, lowered", start, 3, 1, false,
       Expect({{kPotion, 0, 5}, {kSword, 1, 0}, {kWand, 0x17, 1}})},
      {"a negative count takes none", start, 1, -3, false, Expect(start)},
      {"empty slot", start, 4, 1, false, Expect(start)},
      {"slot 0", start, 0, 1, false, Expect(start)},
      {"slot 13", start, 13, 1, false, Expect(start)},
      {"slot -1", start, -1, 1, false, Expect(start)},
  };
  for (const Case& c : cases) {
    CharaRecord chara;
    PutSlots(chara, c.before);
    EXPECT_EQ(RemoveItemFromCharacter(game, chara, c.slot, c.count), c.worn) << c.what;
    EXPECT_EQ(SlotsOf(chara), c.after) << c.what;
  }
}

TEST_F(ItemsTest, MainWeaponIsTheFirstItemWornInTheMainHand) {
  PutSlots(First(), {{kPotion, 0, 1}, {kWand, kEquipOffHand, 0}, {kSword, 0x11, 0}, {7, 1, 0}});
  // The sword in slot 3 is found before item 7 in slot 4. The wand marked kEquipOffHand is passed
  // over. The second member, who carries nothing, and out-of-range roster slots give 0.
  EXPECT_EQ(MainWeapon(game, 4), kSword);
  EXPECT_EQ(MainWeapon(game, 9), 0);
  for (int bad : {0, 51, -5}) EXPECT_EQ(MainWeapon(game, bad), 0) << bad;
}

TEST_F(ItemsTest, ChoosingAnItemAsksOnlyWhenTheCharacterCarriesOne) {
  PutSlots(Second(), {{}, {}, {kWand, 0, 5}});  // the only item sits in slot 3
  const struct {
    const char* what;
    int16_t rosterSlot;
    std::vector<std::string> shown;
    int16_t chosen;
  } cases[] = {
      {"something carried", 9, {"[item] 9"}, 3},
      {"nothing carried", 4, {"アイテムを持っていません"}, -1},
      {"no character there", 0, {"アイテムを持っていません"}, -1},
      {"a slot outside the roster", 51, {"アイテムを持っていません"}, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing::ScriptedUi ui;
    // Only a case that expects a choice scripts one, so the no-item cases fail if the dialog is
    // ever opened.
    if (c.chosen > 0) ui.choices = {c.chosen};
    EXPECT_EQ(ChooseCarriedItem(game, ui, c.rosterSlot), c.chosen);
    EXPECT_EQ(ui.messages, c.shown);
  }
}

TEST_F(ItemsTest, AddItemToCharacterStacksFillsAndReportsWhatDidNotFit) {
  constexpr int16_t U = kItemUnidentified;
  constexpr int16_t X = kItemNotEquippable;
  game.Item.Find(kSword)->SetI32(item_field::kClassMask.at, 2);  // wizards only
  const struct {
    const char* what;
    std::vector<Slot> before;
    int16_t item;
    bool unidentified;
    int count;
    // AddItemToCharacter returns -1 when every unit was placed.
    int result;
    std::vector<Slot> after;
  } cases[] = {
      {"a sword to the first empty slot", {{kPotion, 0, 3}, {}, {kWand, 0, 2}}, kSword, true, 1, -1,
       {{kPotion, 0, 3}, {kSword, U | X, 1}, {kWand, 0, 2}}},
      {"a wand keeps its charges", {}, kWand, false, 5, -1, {{kWand, 0, 5}}},
      {"7 + 5 potions give 9 and 3", {{kPotion, 0, 7}}, kPotion, false, 5, -1,
       {{kPotion, 0, 9}, {kPotion, 0, 3}}},
      {"slot order: a partial stack before an empty slot", {{kMaterial, U, 8}, {}, {kPotion, 0, 1}},
       kMaterial, false, 3, -1, {{kMaterial, U, 9}, {kMaterial, 0, 2}, {kPotion, 0, 1}}},
      {"slot order: an empty slot before a partial stack", {{}, {kMaterial, 0, 9}, {kMaterial, U, 8}},
       kMaterial, false, 3, -1, {{kMaterial, 0, 3}, {kMaterial, 0, 9}, {kMaterial, U, 8}}},
      {"a negative count in a damaged slot counts as empty", {{kPotion, 0, -4}}, kPotion, false, 2,
       -1, {{kPotion, 0, 2}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CharaRecord chara;
    chara.Class = 1;
    PutSlots(chara, c.before);
    EXPECT_EQ(AddItemToCharacter(game, chara, c.item, c.unidentified, c.count), c.result);
    EXPECT_EQ(SlotsOf(chara), Expect(c.after));
  }
}

TEST_F(ItemsTest, AddItemToCharacterWithoutRoomOrWithBadNumbersPlacesNothing) {
  CharaRecord full;
  PutSlots(full, std::vector<Slot>(12, {kPotion, 0, 9}));
  const Slots before = SlotsOf(full);
  // A refused number, a zero count or a full inventory return 0 and place nothing.
  EXPECT_EQ(AddItemToCharacter(game, full, kSword, false, 1), 0);
  EXPECT_EQ(AddItemToCharacter(game, full, kPotion, false, 1), 0);
  for (int16_t bad : {int16_t{0}, int16_t{-3}, int16_t{847}}) {
    EXPECT_EQ(AddItemToCharacter(game, First(), bad, false, 1), 0);
  }
  EXPECT_EQ(AddItemToCharacter(game, First(), kPotion, false, 0), 0);
  EXPECT_EQ(SlotsOf(full), before);
  EXPECT_EQ(SlotsOf(First()), Expect({}));

  CharaRecord almost = full;
  almost.ItemCount[12] = 7;
  // Slot 12 goes from 7 to 9, and the 3 that did not fit are returned.
  EXPECT_EQ(AddItemToCharacter(game, almost, kPotion, false, 5), 3) << "two fit, three do not";
  EXPECT_EQ(almost.ItemCount[12], 9);
}

TEST_F(ItemsTest, GiveItemToPartyGoesToTheFirstMemberWithRoomAndCountsOnlyWhatWasPlaced) {
  First().Name = "アキラ";
  Second().Name = "ミサキ";
  game.Item.Find(kSword)->Name = "青銅の剣";
  game.Item.Find(kSword)->UnidentifiedName = "剣";
  FillAll(First());
  {
    testing::ScriptedUi ui;
    EXPECT_TRUE(GiveItemToParty(game, ui, kSword, true));
    // The message names the item by its unidentified name because the item was given unidentified.
    // It goes to the first member with room, the second.
    EXPECT_EQ(ui.messages, std::vector<std::string>{"ミサキは\n剣を手に入れた"});
  }
  EXPECT_EQ(SlotsOf(Second()), Expect({{kSword, kItemUnidentified, 1}}));
  // ItemFound counts only items actually placed, so the failed gift below leaves it at 1.
  EXPECT_EQ(game.ItemFound.Get(kSword), 1);

  FillAll(Second());
  {
    testing::ScriptedUi ui;
    EXPECT_FALSE(GiveItemToParty(game, ui, kSword, false));
    // When no one has room, the message uses the item's true name and false is returned.
    EXPECT_EQ(ui.messages, std::vector<std::string>{"青銅の剣を見つけたが\n誰も持ちきれなかった"});
    EXPECT_FALSE(GiveItemToParty(game, ui, 0, false));
    EXPECT_FALSE(GiveItemToParty(game, ui, 900, false));
    // Item numbers 0 and 900 are refused silently, adding no message.
    EXPECT_EQ(ui.messages.size(), 1U) << "no number of the table, nothing said";
  }
  EXPECT_EQ(game.ItemFound.Get(kSword), 1);
}

}  // namespace
}  // namespace qz
