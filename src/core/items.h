#pragma once
// The twelve item slots every character carries: finding room, searching,
// taking items away, closing the gaps, and how the lists show them.

#include <cstdint>
#include <string>

namespace qz {

struct CharaRecord;
struct Game;
struct ItemRecord;
class Ui;

inline constexpr int kFirstItemSlot = 1;
inline constexpr int kLastItemSlot = 12;
inline constexpr int kFirstItemNumber = 1;
inline constexpr int kLastItemNumber = 846;

// ItemFlags of a slot: the low four bits say where the item is worn.
inline constexpr int16_t kEquipSlotMask = 0x0F;
inline constexpr int16_t kEquipNone = 0;
inline constexpr int16_t kEquipMainHand = 1;
inline constexpr int16_t kEquipOffHand = 2;
inline constexpr int16_t kEquipArmour = 3;
inline constexpr int16_t kEquipGauntlets = 4;
inline constexpr int16_t kEquipBoots = 5;
inline constexpr int16_t kEquipHelm = 6;
inline constexpr int16_t kEquipAccessory = 7;
// The main-hand test reads only the low three bits.
inline constexpr int16_t kMainHandMask = 7;
inline constexpr int16_t kItemCursed = 0x10;  // cursed and stuck
inline constexpr int16_t kItemUnidentified = 0x20;
inline constexpr int16_t kItemNotEquippable = 0x40;  // shown with the "# " marker

// Item kinds (ItemRecord::Kind).
inline constexpr int16_t kKindWeapon = 1;
inline constexpr int16_t kKindShield = 2;
inline constexpr int16_t kKindArmour = 3;
inline constexpr int16_t kKindGauntlets = 4;
inline constexpr int16_t kKindBoots = 5;
inline constexpr int16_t kKindHelm = 6;
inline constexpr int16_t kKindAccessory = 7;
inline constexpr int16_t kKindItem = 8;
inline constexpr int16_t kKindInstrument = 9;
inline constexpr int16_t kKindMaterial = 10;
inline constexpr int16_t kKindEvent = 11;
inline constexpr int16_t kKindCharm = 12;
inline constexpr int16_t kKindUndroppable = 128;
// Items of the stacking kinds share a slot, up to this many.
inline constexpr int16_t kMaxStack = 9;

bool IsItemSlot(long long slot);
bool IsItemNumber(long long item);
// Items of kinds 8 and 10 stack; any other kind, or a number outside the
// item table, does not.
bool IsStackingItem(const Game& game, long long item);

// The first empty slot of the party, member by member in marching order:
// CurrentMember becomes that member's roster slot and the item slot is
// returned. -1 when every member is full (CurrentMember is then unchanged).
int16_t FindFreeItemSlot(Game& game);
// Whether any party member has an empty item slot; changes nothing.
bool PartyHasRoom(const Game& game);

// True when nobody searched carries the item: every roster character when
// wholeRoster is set, else the party members only. A number that is no item
// is never carried.
bool ItemNotCarried(const Game& game, int16_t item, bool wholeRoster);

// Takes one unit of the item from the first party member, in marching order,
// who has it. True when one was taken.
bool TakeItemFromParty(Game& game, int16_t item);

// Takes one unit of the item from the first of the character's slots that
// holds it, through RemoveItemFromCharacter: a stack of the stacking kinds
// loses one, any other item leaves its slot (whatever its count holds, which
// for those kinds is a number of charges, not of items). True when the
// character had the item; nothing changes for a slot outside the roster or a
// number that is no item.
bool TakeItemFrom(Game& game, int16_t item, int rosterSlot);

// One unit out of the slot: a stack of the stacking kinds loses one, any
// other item leaves whole (its count holds charges). Returns what
// RemoveItemFromCharacter returns.
bool TakeOneUnit(Game& game, CharaRecord& chara, int slot);

// Lowers the slot's count by count; at 0 or below the slot is emptied (item,
// flags and count), which takes the item off if it was worn, and the slots are
// compacted. Returns true when a worn item left the character: its armour
// class, attacks and resistances then no longer match its equipment, and the
// caller that owns those derived values must recompute them. A slot outside
// 1..12 or an empty slot changes nothing.
bool RemoveItemFromCharacter(Game& game, CharaRecord& chara, int slot, int count);

// Gives count units of the item to the character. Items of the stacking kinds
// join the first slot holding the same item, or an empty one, in slot order,
// up to 9 a slot, the rest carrying on to the next; any other item takes the
// first empty slot with count as its charges. A slot the item newly fills is
// marked unidentified when asked and not equippable when the character may not
// wear it. Returns -1 when everything was placed, 0 when nothing was (no room,
// item 0, a number outside the table or no count), else the number that did
// not fit.
int AddItemToCharacter(Game& game, CharaRecord& chara, int16_t item, bool unidentified, int count);

// Moves the items down over the empty slots, keeping their order; flags and
// counts move with them and the freed slots at the end are cleared.
void CompactItems(Game& game, int rosterSlot);
void CompactItems(CharaRecord& chara);

// The item number in the first slot worn in the main hand; 0 if none, or for
// a slot outside the roster.
int16_t MainWeapon(const Game& game, int rosterSlot);

// An item's price as whoever buys or sells it reads it: a negative one
// counts as 0.
int32_t TradePrice(const ItemRecord& item);

// The two characters before an item's name in a list of a character's items:
// "- " cursed, "? " unidentified, "# " not equippable, "* " worn, else two
// spaces; the first that applies.
std::string ItemMarker(int16_t flags);
// The name such a list shows: the unidentified name while the item is not
// identified, whatever else its flags say, so a cursed item keeps its secret.
const std::string& ShownItemName(const ItemRecord& item, int16_t flags);

// One of the character's item slots, picked by the player; -1 when nothing
// was picked. A character who carries nothing (or no character) is told so
// and asked nothing.
int16_t ChooseCarriedItem(const Game& game, Ui& ui, int16_t rosterSlot);

}  // namespace qz
