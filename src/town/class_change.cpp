/*
 * Carries out a class change for a roster character. ClassChangeChoices reorders the creation
 * rules' qualifying classes into this list's own order. ChangeClass then rewrites the record in a
 * fixed order: level, age and experience first, then attributes back to the race's start, then
 * spell points rebuilt from the spells already known. After that come the new class's minimums and
 * a fresh level-1 school for a wizard, sage or cleric, and last, skills and worn items are cleared
 * before the derived values are recomputed.
 */
#include "town/class_change.h"

#include <algorithm>
#include <array>
#include <limits>

#include "core/chara_record.h"
#include "core/chara_rules.h"
#include "core/derived_stats.h"
#include "core/dice.h"
#include "core/game.h"
#include "core/items.h"
#include "town/creation.h"
#include "town/spell_learning.h"

namespace qz::town {

namespace {

constexpr std::array<int32_t, 14> kListOrder{
    kClassFighter,  kClassWizard,  kClassCleric,     kClassThief,    kClassSage,
    kClassValkyrie, kClassSamurai, kClassLord,       kClassNinja,    kClassMonk,
    kClassOnmyoji,  kClassBard,    kClassSpellblade, kClassAlchemist};

enum Attribute { kStr, kIQ, kPiety, kVitality, kAgility, kLuck };

// A class's attribute floor after a change, indexed by Attribute. A class with no entry here gets
// no floor, though a wizard, sage or cleric is given kSpellcasterMinimum afterwards.
struct Minimum {
  int32_t cls;
  std::array<int16_t, 6> value;  // 0: left as the race gives it
};
// clang-format off
constexpr std::array<Minimum, 10> kMinimums{{
    //                   力  知恵 信仰心 生命力 素早さ 運
    {kClassFighter,    {{12, 0,  0,    0,    0,    0}}},
    {kClassThief,      {{0,  0,  0,    0,    12,   0}}},
    {kClassValkyrie,   {{11, 0,  12,   11,   12,   0}}},
    {kClassSamurai,    {{14, 12, 0,    14,   12,   0}}},
    {kClassMonk,       {{16, 0,  0,    0,    16,   0}}},
    {kClassOnmyoji,    {{0,  0,  12,   0,    12,   12}}},
    {kClassBard,       {{0,  12, 0,    0,    12,   12}}},
    {kClassLord,       {{15, 11, 15,   12,   13,   13}}},
    {kClassSpellblade, {{15, 15, 0,    0,    15,   0}}},
    {kClassNinja,      {{15, 15, 15,   15,   15,   15}}},
}};
// clang-format on
constexpr int16_t kSpellcasterMinimum = 12;

Attributes AttributesOf(const CharaRecord& c) {
  return {c.Str, c.IQ, c.Piety, c.Vitality, c.Agility, c.Luck};
}

void SetAttributes(CharaRecord& c, const Attributes& a) {
  c.Str = a[kStr];
  c.IQ = a[kIQ];
  c.Piety = a[kPiety];
  c.Vitality = a[kVitality];
  c.Agility = a[kAgility];
  c.Luck = a[kLuck];
}

bool OfferedRace(int16_t race) {
  return std::any_of(kCreationRaces.begin(), kCreationRaces.end(),
                     [race](const RaceEntry& entry) { return entry.code == race; });
}

// New level-1 points of a school, then its level-1 spells, each with an even
// chance, pass after pass until one more is known or none is left to learn.
void StartSchool(Game& game, CharaRecord& chara, int school) {
  // Points come from 知恵 as it stands at the call. In ChangeClass that is the race's start plus any
  // class minimum, read before 知恵 is set to 12; a human's 8 gives Dice(1, 2, 1).
  const auto points = static_cast<int16_t>(Dice(game, 1, chara.IQ / 4, 1));
  chara.SpellMax[SpellPointIndex(school, 1)] = points;
  chara.SpellLeft[SpellPointIndex(school, 1)] = points;
  int marked = 0;
  // Each pass gives every slot an even chance (6 to 10 on 1d10) and stops once a pass has marked
  // one new spell. A school whose level-1 spells are all known skips the loop.
  while (marked == 0 && KnownSpells(chara, school, 1) < kSpellsPerLevel) {
    for (int slot = 1; slot <= kSpellsPerLevel; ++slot) {
      if (Dice(game, 1, 10, 0) <= 5) continue;
      int16_t& known = chara.SpellKnown[SpellKnownIndex(school, 1, slot)];
      if (known != kSpellKnown) {
        known = kSpellKnown;
        ++marked;
      }
    }
  }
}

}  // namespace

bool MayChangeClass(const CharaRecord& chara) {
  // Id 1 or more marks a used roster slot, LocLevel 0 a character in town, and Status 0 one with
  // no condition.
  return chara.Id >= 1 && chara.LocLevel == 0 && chara.Status == 0;
}

std::vector<int32_t> ClassChangeChoices(const CharaRecord& chara) {
  const std::vector<int32_t> qualified =
      QualifyingClasses(AttributesOf(chara), chara.Alignment, chara.Sex);
  std::vector<int32_t> choices;
  // Walking kListOrder rather than the qualified list gives this screen's order, not the order of
  // the creation rules.
  for (int32_t cls : kListOrder) {
    if (std::find(qualified.begin(), qualified.end(), cls) != qualified.end()) {
      choices.push_back(cls);
    }
  }
  return choices;
}

void ChangeClass(Game& game, CharaRecord& chara, int32_t newClass) {
  chara.Class = newClass;
  chara.Level = 1;
  chara.Age = static_cast<int16_t>(
      std::min<int32_t>(chara.Age + Dice(game, 1, 5, 0), std::numeric_limits<int16_t>::max()));
  chara.Exp = 0;

  // A race that no creation offers has no base to go back to: it keeps its values.
  if (OfferedRace(chara.Race)) SetAttributes(chara, StartingAttributes(chara.Race, chara.Sex));

  // Every level's points become the count of spells known there, so known spells stay castable. A
  // new school's level-1 points are rolled again below, which is why this step comes first.
  for (int school : {kWizardSchool, kClericSchool}) {
    for (int level = 1; level <= kSpellLevels; ++level) {
      const auto known = static_cast<int16_t>(KnownSpells(chara, school, level));
      chara.SpellLeft[SpellPointIndex(school, level)] = known;
      chara.SpellMax[SpellPointIndex(school, level)] = known;
    }
  }

  Attributes values = AttributesOf(chara);
  // Nonzero entries replace the value outright: a new fighter's 力 becomes 12 whatever the race
  // gave.
  for (const Minimum& minimum : kMinimums) {
    if (minimum.cls != newClass) continue;
    for (size_t i = 0; i < values.size(); ++i) {
      if (minimum.value[i] != 0) values[i] = minimum.value[i];
    }
  }
  SetAttributes(chara, values);
  // A sage starts only the wizard school, but has 信仰心 set to 12 as well.
  if (newClass == kClassWizard || newClass == kClassSage) {
    StartSchool(game, chara, kWizardSchool);
    chara.IQ = kSpellcasterMinimum;
    if (newClass == kClassSage) chara.Piety = kSpellcasterMinimum;
  } else if (newClass == kClassCleric) {
    StartSchool(game, chara, kClericSchool);
    chara.Piety = kSpellcasterMinimum;
  }

  // Clearing each carried item's equip bits takes everything off while the items stay;
  // MarkUnequippable runs only on the recomputed record.
  chara.Skills.fill(0);
  for (int slot = kFirstItemSlot; slot <= kLastItemSlot; ++slot) {
    auto& flags = chara.ItemFlags[static_cast<size_t>(slot)];
    flags = static_cast<int16_t>(flags & ~kEquipSlotMask);
  }
  RecomputeCharacter(game, chara);
  MarkUnequippable(game, chara);
}

}  // namespace qz::town
