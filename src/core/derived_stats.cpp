/*
 * Derives a character's armour class, regeneration, resistances and damage multipliers from race,
 * class and worn items, and decides who may equip what. RecomputeCharacter first calls
 * ResetDerivedStats to restore the race-and-class values, then adds in every worn item, and last
 * sets the current armour class through RestingArmourClass, which reads the party's protection
 * bits. MarkUnequippable applies MayEquip to each carried item to keep its not-equippable flag in
 * step.
 */
#include "core/derived_stats.h"

#include <algorithm>
#include <cstddef>

#include "core/chara_rules.h"
#include "core/clamp.h"
#include "core/effect_codes.h"
#include "core/game.h"
#include "core/items.h"
#include "core/party_effects.h"

namespace qz {

namespace {

constexpr int16_t kFullResistance = 100;

size_t At(int index) { return static_cast<size_t>(index); }

// The character's value is tested bit-wise against the mask; a zero mask admits every value.
bool InMask(long long mask, long long value) { return mask == 0 || (mask & value) != 0; }

// A ninja fights best with nothing on: the base the inn's level-up gives.
int32_t BareNinjaBase(int32_t level) {
  int32_t third = level / 3;
  // Level 30 gives 8 - 10 = -2; once a third of the level passes 263, the base stays at -255.
  return third > 263 ? -255 : 8 - third;
}

bool WearsAnything(const CharaRecord& chara) {
  for (int slot = kFirstItemSlot; slot <= kLastItemSlot; ++slot) {
    // A slot counts as worn only when it holds an item and its flags carry an equip-slot bit.
    if (chara.Items[At(slot)] != 0 && (chara.ItemFlags[At(slot)] & kEquipSlotMask) != 0) {
      return true;
    }
  }
  return false;
}

}  // namespace

void ResetDerivedStats(CharaRecord& chara) {
  chara.Regen = 0;
  chara.BareHanded = 0;
  for (int effect = kFirstEffect; effect <= kLastEffect; ++effect) {
    chara.Resist[static_cast<size_t>(effect)] = 0;
    chara.Multiplier[static_cast<size_t>(effect)] = 1.0F;
  }
  chara.IgnoreTypes = 0;
  chara.Reserved1062 = 0;

  if (chara.Class == kClassNinja) chara.BareHanded = -1;
  if (chara.Class == kClassSamurai) chara.Resist[kEffectFear] = kFullResistance;

  // The race sets BaseAC here, so RecomputeCharacter subtracts armour from the race's value; any
  // effect the race does not name keeps resistance 0 and multiplier 1.
  switch (chara.Race) {
    case kRaceHuman:
      chara.BaseAC = 10;
      break;
    case kRaceElf:
      chara.BaseAC = 12;
      chara.Resist[kEffectMagic] = 3;
      break;
    case kRaceDwarf:
    case kRaceGnome:
    case kRaceDragon:
      chara.BaseAC = 10;
      chara.Resist[kEffectMagic] = 1;
      break;
    case kRaceHobbit:
      chara.BaseAC = 9;
      chara.Resist[kEffectMagic] = 0;
      break;
    case kRaceFairy:
      chara.BaseAC = 6;
      chara.Resist[kEffectMagic] = 5;
      break;
    case kRaceDemon:
      chara.BaseAC = 10;
      chara.Resist[kEffectDarkness] = kFullResistance;
      break;
    case kRaceAngel:
      chara.BaseAC = 9;
      chara.Resist[kEffectMagic] = kFullResistance;
      chara.Resist[kEffectLight] = kFullResistance;
      break;
    case kRaceSilva:
      chara.BaseAC = 10;
      chara.Multiplier[kEffectCold] = 0.5F;
      break;
    case kRaceArtificial:
      chara.BaseAC = 10;
      chara.Resist[kEffectSleep] = kFullResistance;
      chara.Resist[kEffectFear] = kFullResistance;
      chara.Resist[kEffectConfusion] = kFullResistance;
      break;
    default:
      // A race of no table keeps the armour class it has.
      break;
  }
}

void ResetDerivedStats(Game& game, long long rosterIndex) {
  if (CharaRecord* chara = game.Roster(rosterIndex)) ResetDerivedStats(*chara);
}

bool MayEquip(const ItemRecord& item, const CharaRecord& chara) {
  return InMask(item.ClassMask(), chara.Class) && InMask(item.RaceMask(), chara.Race) &&
         InMask(item.SexMask(), chara.Sex) && InMask(item.AlignmentMask(), chara.Alignment);
}

void MarkUnequippable(const Game& game, CharaRecord& chara) {
  for (int slot = kFirstItemSlot; slot <= kLastItemSlot; ++slot) {
    int16_t item = chara.Items[At(slot)];
    if (!IsItemNumber(item)) continue;
    int16_t& flags = chara.ItemFlags[At(slot)];
    if (MayEquip(game.Item.Get(item), chara)) {
      flags = static_cast<int16_t>(flags & ~kItemNotEquippable);
    } else {
      flags = static_cast<int16_t>(flags | kItemNotEquippable);
    }
  }
}

int32_t RestingArmourClass(const Game& game, const CharaRecord& chara) {
  // High protection is checked first, so with both bits set the party gets -5, not -3.
  if ((game.PartyEffects & kEffectProtectionHigh) != 0) return chara.BaseAC - 5;
  if ((game.PartyEffects & kEffectProtectionLow) != 0) return chara.BaseAC - 3;
  return chara.BaseAC;
}

void RecomputeCharacter(const Game& game, CharaRecord& chara) {
  ResetDerivedStats(chara);
  // This runs after the reset, so a bare ninja's level-based base replaces the race's.
  if (chara.Class == kClassNinja && !WearsAnything(chara))
    chara.BaseAC = BareNinjaBase(chara.Level);
  long long armour = 0;
  long long regen = chara.Regen;
  for (int slot = kFirstItemSlot; slot <= kLastItemSlot; ++slot) {
    int16_t number = chara.Items[At(slot)];
    if (!IsItemNumber(number) || (chara.ItemFlags[At(slot)] & kEquipSlotMask) == 0) continue;
    const ItemRecord& item = game.Item.Get(number);
    armour += item.Armour();
    regen += item.Regen();
    for (int effect = kFirstEffect; effect <= kLastEffect; ++effect) {
      int16_t lent = item.Resist(effect);
      int16_t& own = chara.Resist[At(effect)];
      // A lent value of 0 changes nothing; otherwise it wins when larger or when the character has
      // none. Own 3 with lent 5 becomes 5; own 0 with lent -2 becomes -2.
      if (lent != 0 && (own == 0 || lent > own)) own = lent;
    }
  }
  // The armour sum is kept in a wide type and then clamped: base 10 with armour 15 gives -5.
  chara.BaseAC =
      static_cast<int32_t>(std::clamp<long long>(chara.BaseAC - armour, INT32_MIN, INT32_MAX));
  chara.Regen = ClampToInt16(regen);
  chara.AC = RestingArmourClass(game, chara);
}

}  // namespace qz
