#pragma once
// The smaller records of the content file: spells, chest traps, merchants'
// wares and skills. Values whose meaning the game does not use are kept as
// stored, by position.

#include <array>
#include <cstdint>
#include <string>

namespace qz {

class ByteReader;
class ByteWriter;

struct SpellRecord {
  std::array<int16_t, 4> Head{};  // [1] school, [2] level
  std::string Name;               // stored readable, not scrambled
  std::array<int16_t, 7> Tail{};  // [0] effect code, [2] target kind 1..5

  int16_t School() const { return Head[1]; }
  int16_t SpellLevel() const { return Head[2]; }
  int16_t Effect() const { return Tail[0]; }
  int16_t TargetKind() const { return Tail[2]; }

  bool operator==(const SpellRecord&) const = default;
};

struct TrapRecord {
  std::array<int16_t, 3> Values{};  // [1] trap level
  std::string Name1;
  std::string Name;  // shown when the trap is guessed

  int16_t TrapLevel() const { return Values[1]; }

  bool operator==(const TrapRecord&) const = default;
};

struct WaresRecord {
  std::array<int16_t, 14> Values{};  // positions 2..11: offers for rolls 1..10

  // Item offered for a roll of 1..10; 0 for any other roll.
  int16_t Offer(int roll) const { return roll >= 1 && roll <= 10 ? Values[roll + 1] : 0; }

  bool operator==(const WaresRecord&) const = default;
};

struct SkillRecord {
  int16_t Value = 0;
  std::string Name;  // stored readable
  std::array<uint8_t, 68> Data{};

  bool operator==(const SkillRecord&) const = default;
};

void WriteSpell(ByteWriter& out, const SpellRecord& r);
void ReadSpell(ByteReader& in, SpellRecord& r);
void WriteTrap(ByteWriter& out, const TrapRecord& r);
void ReadTrap(ByteReader& in, TrapRecord& r);
void WriteWares(ByteWriter& out, const WaresRecord& r);
void ReadWares(ByteReader& in, WaresRecord& r);
void WriteSkill(ByteWriter& out, const SkillRecord& r);
void ReadSkill(ByteReader& in, SkillRecord& r);

}  // namespace qz
