#pragma once
// The one record of every creature: roster characters, monster kinds and the
// monsters of a battle. Fields stand in their stored order with their stored
// widths; reserved fields are kept so that the stored form stays byte-exact.

#include <array>
#include <cstdint>
#include <string>

namespace qz {

class ByteReader;
class ByteWriter;

// Stored size of a CharaRecord whose two strings are empty.
inline constexpr int kCharaRecordSize = 1302;

struct CharaRecord {
  int32_t Id = 0;  // roster slot number; 0 = free slot
  int32_t Level = 0;
  std::array<int16_t, 51> NameCode{};  // scrambled name, codes 1..50
  std::string Name;                    // UTF-8; rebuilt from NameCode at load
  std::array<int16_t, 21> Name2Code{};  // monsters: unidentified name, codes 1..20
  std::string Name2;
  int16_t Race = 0;
  int32_t Class = 0;  // monsters: type bits
  int16_t Sex = 0;    // 1 male, 2 female, 4 monster
  int16_t Alignment = 0;
  int16_t Age = 0;
  int16_t BirthdayDays = 0;
  int32_t Status = 0;
  int16_t PartyNo = 0;
  int16_t PartyPos = 0;
  int16_t LocLevel = 0;
  int16_t LocX = 0;
  int16_t LocY = 0;
  float Gold = 0;
  float Exp = 0;
  std::array<int16_t, 3> GroupDice{};   // count, sides, bonus
  std::array<int32_t, 3> HpDice{};      // count, sides, bonus
  std::array<int32_t, 3> DamageDice{};  // count, sides, bonus
  float Marks = 0;
  int32_t BaseAC = 0;
  int32_t AC = 0;
  int32_t Deaths = 0;
  int32_t HP = 0;
  int32_t MaxHP = 0;
  int16_t Str = 0;
  int16_t IQ = 0;
  int16_t Piety = 0;
  int16_t Vitality = 0;
  int16_t Agility = 0;
  int16_t Luck = 0;
  int16_t Dispellable = 0;
  int16_t ReachAll = 0;
  int16_t Attacks = 0;
  int16_t Regen = 0;
  int16_t Reserved266 = 0;
  std::array<int16_t, 21> Action{};   // entries 1..20
  std::array<int16_t, 18> OnHit{};    // effect codes 15..32 at index code - 15
  int16_t Reserved346 = 0;
  std::array<int16_t, 34> Resist{};   // effects 1..33
  std::array<int16_t, 2> Reserved416{};
  std::array<float, 34> Multiplier{};  // effects 1..33
  int16_t Reserved556 = 0;
  int16_t BareHanded = 0;
  std::array<int16_t, 13> Items{};      // slots 1..12
  std::array<int16_t, 13> ItemFlags{};  // slots 1..12
  std::array<int16_t, 13> ItemCount{};  // slots 1..12
  std::array<int16_t, 150> SpellKnown{};  // school + 3 * level + 30 * slot
  std::array<int16_t, 30> SpellLeft{};    // school + 3 * level
  std::array<int16_t, 30> SpellMax{};     // school + 3 * level
  int32_t IgnoreTypes = 0;
  float Reserved1062 = 0;
  int32_t Reserved1066 = 0;
  int32_t Crits = 0;
  int32_t Flags = 0;
  float Walk = 0;
  int16_t Initiative = 0;
  int16_t Command = 0;
  int16_t Target = 0;
  std::array<int16_t, 2> Reserved1088{};
  int16_t SpellChosen = 0;
  int16_t Reserved1094 = 0;
  int16_t Reserved1096 = 0;
  int16_t BreathUses = 0;
  std::array<int16_t, 101> Skills{};  // skill n held when entry n != 0

  // Chance in percent that a monster's hit also causes effect code 15..32;
  // 0 for any other code.
  int16_t OnHitChance(int effect) const {
    return effect >= 15 && effect <= 32 ? OnHit[effect - 15] : 0;
  }
  bool HasSkill(int n) const { return n >= 1 && n <= 100 && Skills[n] != 0; }

  bool operator==(const CharaRecord&) const = default;
};

// The stored form, field by field. Strings are stored in CP932; text that it
// cannot hold becomes the writer's error.
void WriteChara(ByteWriter& out, const CharaRecord& c);
void ReadChara(ByteReader& in, CharaRecord& c);

}  // namespace qz
