#pragma once
// An item kind of the content file. The 304 bytes after the two names are kept
// as stored; the fields the game reads are reached through accessors at their
// byte positions, so every unnamed byte is carried through unchanged.

#include <array>
#include <cstdint>
#include <string>

namespace qz {

class ByteReader;
class ByteWriter;

// Stored size of an ItemRecord whose two strings are empty.
inline constexpr int kItemRecordSize = 416;
// The three blocks after the unidentified name: 146, 14 and 144 bytes.
inline constexpr int kItemDataSize = 146 + 14 + 144;

// Where each field of the blocks lies, counted from the end of the
// unidentified name. The game and the scenario compiler both read positions
// from here, so a position is decided once.
//   +0  .. +36   weapon, price and use fields
//   +38 .. +74   on-hit chance per effect code 15..33, at +38 + 2 * (code - 15)
//   +76          cursed marker (-1)
//   +78 .. +145  resistance per effect code 0..33, at +78 + 2 * code
//   +150         slaying mask (32-bit)
//   +160 .. +187 who may equip it, what it grants and how it is used
// Every other byte is carried through as stored.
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
constexpr ItemField ItemOnHitField(int effect) {
  if (effect < kItemOnHitFirst || effect > kItemOnHitLast) return {0, 0};
  return {38 + 2 * (effect - kItemOnHitFirst), 2};
}
constexpr ItemField ItemResistField(int effect) {
  if (effect < kItemResistFirst || effect > kItemResistLast) return {0, 0};
  return {78 + 2 * effect, 2};
}

struct ItemRecord {
  int16_t ItemNo = 0;
  int16_t ChestLevel = 0;
  std::array<int16_t, 31> NameCode{};  // codes 1..30
  std::string Name;                    // UTF-8; rebuilt from NameCode at load
  std::array<int16_t, 21> UnidentifiedNameCode{};  // codes 1..20
  std::string UnidentifiedName;
  std::array<uint8_t, kItemDataSize> Data{};

  // The fields the rules read.
  int16_t Kind() const { return I16(item_field::kKind.at); }
  int16_t OffHand() const { return I16(item_field::kOffHand.at); }
  int16_t TwoHanded() const { return I16(item_field::kTwoHanded.at); }
  int16_t BreakChance() const { return I16(item_field::kBreakChance.at); }  // also an artificial human's HP base
  int16_t KeepFlag() const { return I16(item_field::kKeep.at); }
  int32_t Price() const { return I32(item_field::kPrice.at); }
  int16_t HitBonus() const { return I16(item_field::kHitBonus.at); }
  int16_t DamageCount() const { return I16(item_field::kDamageCount.at); }
  int16_t DamageSides() const { return I16(item_field::kDamageSides.at); }
  int16_t DamageBonus() const { return I16(item_field::kDamageBonus.at); }
  int16_t MinHits() const { return I16(item_field::kMinHits.at); }
  int16_t Armour() const { return I16(item_field::kArmour.at); }
  int16_t CampSpell() const { return I16(item_field::kSpell.at); }  // from 2001: alchemist spell + 2000
  int16_t Regen() const { return I16(item_field::kRegen.at); }
  // Chance in percent that a hit also causes effect code 15..33; 0 otherwise.
  int16_t OnHitChance(int effect) const {
    ItemField field = ItemOnHitField(effect);
    return field.width == 0 ? 0 : I16(field.at);
  }
  int16_t SleepChance() const { return OnHitChance(15); }
  int16_t FearChance() const { return OnHitChance(17); }
  int16_t ConfusionChance() const { return OnHitChance(18); }
  int16_t FreezeChance() const { return OnHitChance(19); }
  int16_t ShockChance() const { return OnHitChance(20); }
  int16_t CharmChance() const { return OnHitChance(21); }
  int16_t SilenceChance() const { return OnHitChance(23); }
  int16_t DrainChance() const { return OnHitChance(28); }
  int16_t CriticalChance() const { return OnHitChance(31); }
  bool Cursed() const { return I16(item_field::kCursed.at) == -1; }
  int32_t SlayMask() const { return I32(item_field::kSlayMask.at); }
  // Resistance to effect code 0..33 while worn; 0 for a code outside.
  int16_t Resist(int effect) const {
    ItemField field = ItemResistField(effect);
    return field.width == 0 ? 0 : I16(field.at);
  }
  // Who may equip it: 0 restricts nobody.
  int32_t ClassMask() const { return I32(item_field::kClassMask.at); }
  int32_t RaceMask() const { return I32(item_field::kRaceMask.at); }
  int16_t SexMask() const { return I16(item_field::kSexMask.at); }
  int16_t AlignmentMask() const { return I16(item_field::kAlignmentMask.at); }

  // Raw access by position after the unidentified name; a position outside
  // the blocks reads 0 and writes nothing.
  int16_t I16(int at) const;
  int32_t I32(int at) const;
  void SetI16(int at, int16_t v);
  void SetI32(int at, int32_t v);

  bool operator==(const ItemRecord&) const = default;
};

void WriteItem(ByteWriter& out, const ItemRecord& item);
void ReadItem(ByteReader& in, ItemRecord& item);

}  // namespace qz
