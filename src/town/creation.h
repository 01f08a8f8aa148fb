#pragma once
// The rules of making a character: the races offered and their base
// attributes, the bonus roll, the classes the attributes qualify for, hit
// points, the derived values of race and class, and the new roster record.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/derived_stats.h"

namespace qz {
struct CharaRecord;
struct Game;
}  // namespace qz

namespace qz::town {

// The six attributes in their fixed order: 力, 知恵, 信仰心, 生命力, 素早さ, 運.
using Attributes = std::array<int16_t, 6>;

struct RaceEntry {
  int16_t code;
  const char* name;
  Attributes base;  // before the sex adjustment
};
// The races offered at creation, in the order of the race list.
extern const std::array<RaceEntry, 10> kCreationRaces;
// The full name of a race code ("人間"), "" for one not offered.
std::string RaceName(int race);

// The attributes a new character starts from: the race's base, then +1 力
// and 生命力 for a man, +1 素早さ and 運 for a woman.
Attributes StartingAttributes(int16_t race, int16_t sex);

// Bonus points for a roll of 6d10 (6..60).
int16_t BonusFromRoll(int32_t roll);
// A rolled bonus above this marks the character (Flags bit 0).
inline constexpr int16_t kHighBonus = 19;
inline constexpr int32_t kFlagHighBonus = 1;

// The display name of a class code; "" for a code without one.
std::string ClassName(int32_t cls);
// The class's hit die: 13 for a code without one of its own.
int32_t HitDie(int32_t cls);
// Dice(level, hit die, bonus): vitality up to 13 adds itself, above 13 only
// what lies above 13.
int32_t HitPointRoll(Game& game, int32_t level, int32_t cls, int32_t vitality);

// The classes these attributes, alignment and sex qualify for, in the order
// the creation's class list shows them.
std::vector<int32_t> QualifyingClasses(const Attributes& attributes, int16_t alignment,
                                       int16_t sex);

// Everything the creation wizard decided.
struct NewCharacter {
  std::string name;
  int16_t race = 0;
  int16_t alignment = 0;
  int16_t sex = 0;
  int32_t cls = 0;
  Attributes attributes{};
  int16_t bonus = 0;  // as rolled
};

// Roster slots in use.
int OccupiedSlots(const Game& game);
// The roster slot holding a character of exactly this name, or 0.
int SlotNamed(const Game& game, const std::string& name);

// A fresh level-1 record in roster slot `slot`: name, race, class, sex and
// alignment as made; rolled age, gold and hit points; the attributes; the
// derived values of race and class. No spells yet.
void FillNewRecord(Game& game, CharaRecord& chara, int slot, const NewCharacter& made);
// A wizard or sage learns level-1 wizard spells, a cleric level-1 cleric
// spells, at least one; the attribute given decides the spell points. Other
// classes learn nothing.
void GiveStartingSpells(Game& game, CharaRecord& chara, int16_t pointsAttribute);

// Writes the new character into the first free roster slot and returns the
// slot; 0 (and nothing written) when the roster is full. The caller saves.
int CreateCharacter(Game& game, const NewCharacter& made);

}  // namespace qz::town
