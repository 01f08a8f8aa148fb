/*
 * Holds the tables and rolls of character creation: the offered races and their base attributes,
 * each class's display name and hit die, and each class's attribute, alignment and sex
 * requirements. QualifyingClasses tests attributes against every requirement, HitPointRoll turns
 * level, class and vitality into dice, and BonusFromRoll maps the 6d10 roll onto bonus points.
 * CreateCharacter takes the first empty roster slot and fills it with FillNewRecord.
 * GiveStartingSpells must come after that, since it reads the class and 知恵 just written.
 */
#include "town/creation.h"

#include <algorithm>

#include "core/chara_rules.h"
#include "core/dice.h"
#include "core/game.h"
#include "core/res_text.h"
#include "core/spell_fields.h"
#include "town/spell_learning.h"

namespace qz::town {

namespace {

// Attribute positions in Attributes.
constexpr size_t kStr = 0;
constexpr size_t kIQ = 1;
constexpr size_t kPiety = 2;
constexpr size_t kVitality = 3;
constexpr size_t kAgility = 4;
constexpr size_t kLuck = 5;

// One row per class code, searched linearly by ClassName and HitDie; a code missing from the table
// falls back to "" and to the hit dice below.
struct ClassEntry {
  int32_t code;
  int textId;           // the name's string-table text; 0 for a literal name
  const char* literal;  // the name when it has no text of its own
  int32_t hitDie;
};

// ResText ids: 1100-1108, 1110, 3017-3019
constexpr std::array<ClassEntry, 14> kClasses{{
    {kClassFighter, 1100, "", 18},
    {kClassWizard, 1101, "", 5},
    {kClassCleric, 1102, "", 15},
    {kClassThief, 1103, "", 9},
    {kClassSage, 1105, "", 5},
    {kClassBard, 3017, "", 11},
    {kClassValkyrie, 1104, "", 13},
    {kClassSamurai, 1106, "", 13},
    {kClassLord, 1107, "", 15},
    {kClassNinja, 1108, "", 9},
    {kClassSpellblade, 0, "魔剣士", 9},
    {kClassOnmyoji, 3018, "", 11},
    {kClassMonk, 3019, "", 9},
    {kClassAlchemist, 1110, "", 13},
}};
// Two codes that name no class still roll their own die.
constexpr int32_t kOddGroupHitDie = 11;
// The hit die of any other code missing from kClasses.
constexpr int32_t kDefaultHitDie = 13;

// Hit points above this vitality add only the excess.
constexpr int32_t kVitalityBonusFrom = 13;

// Zero in Requirement::alignments or sex means no restriction. alignments is a bit mask, so
// kLawful | kChaotic admits either of the two.
constexpr int16_t kAny = 0;

struct Requirement {
  int32_t cls;
  Attributes least;    // 0: no requirement
  int16_t alignments;  // mask of the alignments allowed; kAny for all
  int16_t sex;         // kAny, kMale or kFemale
};

// clang-format off
constexpr std::array<Requirement, 14> kRequirements{{
    //                 力  知恵 信仰心 生命力 素早さ 運
    {kClassFighter,   {{12, 0,  0,    0,    0,    0}},  kAny,                kAny},
    {kClassWizard,    {{0,  12, 0,    0,    0,    0}},  kAny,                kAny},
    {kClassCleric,    {{0,  0,  12,   0,    0,    0}},  kLawful | kChaotic,  kAny},
    {kClassThief,     {{0,  0,  0,    0,    12,   0}},  kNeutral | kChaotic, kAny},
    {kClassAlchemist, {{0,  15, 11,   0,    0,    11}}, kAny,                kAny},
    {kClassSage,      {{0,  12, 12,   0,    0,    0}},  kLawful | kChaotic,  kAny},
    {kClassValkyrie,  {{11, 0,  12,   11,   12,   0}},  kNeutral,            kFemale},
    {kClassSamurai,   {{14, 12, 0,    14,   12,   0}},  kLawful | kNeutral,  kAny},
    {kClassLord,      {{15, 11, 15,   12,   13,   13}}, kLawful,             kAny},
    {kClassNinja,     {{15, 15, 15,   15,   15,   15}}, kChaotic,            kAny},
    {kClassBard,      {{0,  12, 0,    0,    12,   10}}, kLawful | kNeutral,  kAny},
    {kClassOnmyoji,   {{0,  0,  12,   0,    12,   10}}, kNeutral | kChaotic, kAny},
    {kClassMonk,      {{16, 0,  0,    0,    16,   0}},  kLawful | kChaotic,  kAny},
    {kClassSpellblade,{{15, 15, 0,    0,    15,   0}},  kChaotic,            kMale},
}};
// clang-format on

bool Meets(const Requirement& r, const Attributes& a, int16_t alignment, int16_t sex) {
  // Every attribute must reach the table's least value; a least of 0 is met by any attribute of 0
  // or more.
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] < r.least[i]) return false;
  }
  // The character's alignment must share a bit with the mask: a neutral character fails a kLawful
  // | kChaotic class.
  if (r.alignments != kAny && (r.alignments & alignment) == 0) return false;
  return r.sex == kAny || r.sex == sex;
}

// Level-1 spells: some of the three of the character's school.
constexpr int16_t kMostStartingPoints = 4;

}  // namespace

// clang-format off
const std::array<RaceEntry, 10> kCreationRaces{{
    //                            力  知恵 信仰心 生命力 素早さ 運
    {kRaceHuman,  "人間",       {{8,  8,  6,    8,    9,    7}}},
    {kRaceElf,    "エルフ",     {{6,  10, 10,   6,    9,    8}}},
    {kRaceDwarf,  "ドワーフ",   {{10, 5,  9,    10,   6,    6}}},
    {kRaceGnome,  "ノーム",     {{7,  7,  10,   8,    8,    8}}},
    {kRaceHobbit, "ホビット",   {{5,  7,  6,    7,    10,   15}}},
    {kRaceFairy,  "フェアリー", {{2,  11, 11,   2,    10,   10}}},
    {kRaceDragon, "ドラゴン",   {{10, 7,  6,    7,    10,   6}}},
    {kRaceDemon,  "悪魔",       {{9,  9,  5,    10,   7,    7}}},
    {kRaceAngel,  "天使",       {{8,  7,  9,    8,    7,    10}}},
    {kRaceSilva,  "シルヴァ",   {{9,  9,  6,    5,    10,   6}}},
}};
// clang-format on

std::string RaceName(int race) {
  for (const RaceEntry& entry : kCreationRaces) {
    if (entry.code == race) return entry.name;
  }
  return "";
}

// An unknown race starts from all zeros before the sex adjustment. A sex other than kMale or
// kFemale gets no adjustment. A human woman gets 8, 8, 6, 8, 10, 8.
Attributes StartingAttributes(int16_t race, int16_t sex) {
  Attributes a{};
  for (const RaceEntry& entry : kCreationRaces) {
    if (entry.code == race) a = entry.base;
  }
  if (sex == kMale) {
    ++a[kStr];
    ++a[kVitality];
  } else if (sex == kFemale) {
    ++a[kAgility];
    ++a[kLuck];
  }
  return a;
}

int16_t BonusFromRoll(int32_t roll) {
  struct Band {
    int32_t below;  // rolls under this value
    int16_t bonus;
  };
  constexpr std::array<Band, 10> kBands{{
      {20, 5},
      {26, 6},
      {30, 7},
      {35, 8},
      {39, 9},
      {43, 10},
      {45, 15},
      {47, 16},
      {49, 17},
      {51, 18},
  }};
  // Bands are checked in rising order and the first limit above the roll wins: 25 gives 6, 43
  // gives 15, 50 gives 18.
  for (const Band& band : kBands) {
    if (roll < band.below) return band.bonus;
  }
  // From 51 on the bonus grows with the roll: 19 for 51, 28 for 60.
  constexpr int32_t kHighRollOffset = 32;
  return static_cast<int16_t>(roll - kHighRollOffset);
}

std::string ClassName(int32_t cls) {
  for (const ClassEntry& entry : kClasses) {
    if (entry.code == cls) return entry.textId != 0 ? ResText(entry.textId) : entry.literal;
  }
  return "";
}

int32_t HitDie(int32_t cls) {
  for (const ClassEntry& entry : kClasses) {
    if (entry.code == cls) return entry.hitDie;
  }
  return cls == kClassGroup64 || cls == kClassGroup4096 ? kOddGroupHitDie : kDefaultHitDie;
}

int32_t HitPointRoll(Game& game, int32_t level, int32_t cls, int32_t vitality) {
  // Vitality 13 adds 13, but 14 adds only 1 and 18 adds 5; a level-1 fighter with vitality 15
  // rolls Dice(1, 18, 2).
  const int32_t bonus = vitality <= kVitalityBonusFrom ? vitality : vitality - kVitalityBonusFrom;
  // The level is clamped into the int16 range the dice count takes.
  const auto count = static_cast<int16_t>(std::clamp<int32_t>(level, INT16_MIN, INT16_MAX));
  return Dice(game, count, HitDie(cls), bonus);
}

std::vector<int32_t> QualifyingClasses(const Attributes& attributes, int16_t alignment,
                                       int16_t sex) {
  std::vector<int32_t> classes;
  // kRequirements is walked in its own order, so that is the order the caller gets.
  for (const Requirement& r : kRequirements) {
    if (Meets(r, attributes, alignment, sex)) classes.push_back(r.cls);
  }
  return classes;
}

int OccupiedSlots(const Game& game) {
  int used = 0;
  for (int slot = 1; slot <= kMaxRoster; ++slot) used += game.Roster(slot)->Id >= 1 ? 1 : 0;
  return used;
}

int SlotNamed(const Game& game, const std::string& name) {
  for (int slot = 1; slot <= kMaxRoster; ++slot) {
    const CharaRecord& chara = *game.Roster(slot);
    // Records with Id 0 are skipped, and the first slot whose name matches byte for byte wins.
    if (chara.Id >= 1 && chara.Name == name) return slot;
  }
  return 0;
}

void FillNewRecord(Game& game, CharaRecord& chara, int slot, const NewCharacter& made) {
  // Starting from a value-initialised record clears whatever a former occupant left. Id takes the
  // slot number, as the occupancy checks expect.
  chara = CharaRecord{};
  chara.Id = slot;
  chara.Name = made.name;
  chara.Level = 1;
  chara.Race = made.race;
  chara.Class = made.cls;
  chara.Sex = made.sex;
  chara.Alignment = made.alignment;
  // Age is 1d5 + 12, so 13 to 17; gold is 10d10 + 100, so 110 to 200.
  chara.Age = static_cast<int16_t>(Dice(game, 1, 5, 0) + 12);
  chara.Gold = static_cast<float>(Dice(game, 10, 10, 100));
  chara.MaxHP = HitPointRoll(game, 1, made.cls, made.attributes[kVitality]);
  chara.HP = chara.MaxHP;
  chara.Str = made.attributes[kStr];
  chara.IQ = made.attributes[kIQ];
  chara.Piety = made.attributes[kPiety];
  chara.Vitality = made.attributes[kVitality];
  chara.Agility = made.attributes[kAgility];
  chara.Luck = made.attributes[kLuck];
  // Only a bonus above kHighBonus sets the flag: 19 does not, 20 does.
  chara.Flags = made.bonus > kHighBonus ? kFlagHighBonus : 0;
  // AC is copied from BaseAC only after ResetDerivedStats has run.
  ResetDerivedStats(chara);
  chara.AC = chara.BaseAC;
}

void GiveStartingSpells(Game& game, CharaRecord& chara, int16_t pointsAttribute) {
  int school = -1;
  if (chara.Class == kClassWizard || chara.Class == kClassSage) school = kWizardSchool;
  if (chara.Class == kClassCleric) school = kClericSchool;
  if (school < 0) return;
  const int level = 1;
  int learned = 0;
  // Each slot is marked on 6 to 10 on 1d10. A pass that marks nothing is repeated, so at least one
  // spell is learned and learned counts the marks of the one pass that succeeded.
  while (learned == 0) {
    for (int slot = 1; slot <= kSpellsPerLevel; ++slot) {
      if (Dice(game, 1, 10, 0) > 5) {
        chara.SpellKnown[SpellKnownIndex(school, level, slot)] = kSpellKnown;
        ++learned;
      }
    }
  }
  // Points are 1d(attribute / 4) plus the spells learned, capped at kMostStartingPoints: 知恵 12
  // with two spells rolls 3 to 5, so ends with 3 or 4.
  const int32_t rolled = Dice(game, 1, pointsAttribute / 4, 0) + learned;
  const auto points = static_cast<int16_t>(std::min<int32_t>(kMostStartingPoints, rolled));
  chara.SpellMax[SpellPointIndex(school, level)] = points;
  chara.SpellLeft[SpellPointIndex(school, level)] = points;
}

int CreateCharacter(Game& game, const NewCharacter& made) {
  int slot = 0;
  // The first slot whose Id is 0 is taken, and the search stops there.
  for (int s = 1; s <= kMaxRoster && slot == 0; ++s) {
    if (game.Roster(s)->Id == 0) slot = s;
  }
  if (slot == 0) return 0;

  CharaRecord& chara = *game.Roster(slot);
  FillNewRecord(game, chara, slot, made);
  // 知恵 decides the points of either school.
  GiveStartingSpells(game, chara, chara.IQ);
  return slot;
}

}  // namespace qz::town
