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

struct ItemRecord {
  int16_t ItemNo = 0;
  int16_t ChestLevel = 0;
  std::array<int16_t, 31> NameCode{};  // codes 1..30
  std::string Name;                    // UTF-8; rebuilt from NameCode at load
  std::array<int16_t, 21> UnidentifiedNameCode{};  // codes 1..20
  std::string UnidentifiedName;
  std::array<uint8_t, kItemDataSize> Data{};

  // Fields by position after the unidentified name.
  int16_t Kind() const { return I16(0); }
  int16_t OffHand() const { return I16(2); }
  int16_t TwoHanded() const { return I16(4); }
  int16_t BreakChance() const { return I16(10); }  // also an artificial human's HP base
  int16_t KeepFlag() const { return I16(14); }
  int32_t Price() const { return I32(16); }
  int16_t HitBonus() const { return I16(20); }
  int16_t DamageCount() const { return I16(22); }
  int16_t DamageSides() const { return I16(24); }
  int16_t DamageBonus() const { return I16(26); }
  int16_t MinHits() const { return I16(28); }
  int16_t Armour() const { return I16(30); }
  int16_t CampSpell() const { return I16(34); }  // from 2001: alchemist spell + 2000
  int16_t Regen() const { return I16(36); }
  int16_t SleepChance() const { return I16(38); }
  int16_t FearChance() const { return I16(42); }
  int16_t ConfusionChance() const { return I16(44); }
  int16_t FreezeChance() const { return I16(46); }
  int16_t ShockChance() const { return I16(48); }
  int16_t CharmChance() const { return I16(50); }
  int16_t SilenceChance() const { return I16(54); }
  int16_t DrainChance() const { return I16(64); }
  int16_t CriticalChance() const { return I16(70); }
  bool Cursed() const { return I16(76) == -1; }
  int32_t SlayMask() const { return I32(150); }
  int32_t LastBlockFirst() const { return I32(160); }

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
