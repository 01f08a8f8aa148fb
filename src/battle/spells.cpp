/*
 * Carries a party member's battle turn from its chosen spell or item to the spell's effect.
 * CastSpell checks the chosen row, the item or spell points, alchemist recipes and silence in that
 * order, spending the cost before handing the row to PartySpellEffect. SpellDamage rolls spell
 * damage from the dice, the caster's skills, the target's shields and the target's ward. ChangeAC,
 * ShieldFactor, CastLine and the chosen-item fields are shared with the effect code, and CastLine
 * keeps its text per roster slot between calls.
 */
#include "battle/spells.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "battle/combatants.h"
#include "battle/monster_special.h"
#include "core/chara_rules.h"
#include "core/derived_stats.h"
#include "core/dice.h"
#include "core/effect_codes.h"
#include "core/game.h"
#include "core/item_fields.h"
#include "core/items.h"
#include "core/message_text.h"
#include "core/recipes.h"
#include "core/res_text.h"
#include "core/spell_fields.h"
#include "core/spell_names.h"
#include "core/status.h"
#include "core/text_encoding.h"
#include "core/ui.h"

namespace qz::battle {

namespace {

constexpr int kSkillDoubleEcho = 22;  // spell damage multiplied by class and level
constexpr int kSkillArchmage = 80;    // spell damage multiplied by level, above the rest
constexpr int kSkillMoreDice = 70;    // more damage dice by class and level
constexpr int kSkillFireMage = 74;
constexpr int kSkillIceMage = 75;
constexpr int kSkillWindMage = 76;
constexpr int kSkillSpellWard = 20;   // a target's IQ takes its share off spell damage
constexpr int kSkillSilentCast = 27;  // a pious caster speaks through silence and saves points
constexpr int kPiousRoll = 10;

constexpr int kElementWind = 6;

constexpr int kAlchemistItemSpell = 2000;  // item spell numbers above it name Alchemist spells

// Spell dice bonus of skill 70: the class, and the levels from which the
// bonus is 1, 2, 3 and 5.
struct DiceBonusRow {
  int32_t classes;
  std::array<int32_t, 4> from;
};
constexpr std::array kDiceBonus{
    DiceBonusRow{kClassWizard | kClassCleric, {4, 6, 8, 11}},
    DiceBonusRow{kClassSage, {9, 13, 16, 21}},
    DiceBonusRow{kClassLord, {13, 19, 28, 33}},
    DiceBonusRow{kClassSpellblade, {17, 26, 33, 41}},
    DiceBonusRow{kClassAlchemist, {6, 11, 13, 16}},
};
constexpr int kOtherClassBonus = 2;
constexpr int kOtherClassBonusFrom = 6;

// The first row whose class bits the caster shares decides: a Sage of level 14 has passed 9 and 13
// but not 16, so it gets 2. A caster of any other class gets kOtherClassBonus from level
// kOtherClassBonusFrom.
int DiceBonus(const CharaRecord& c) {
  for (const DiceBonusRow& row : kDiceBonus) {
    if ((c.Class & row.classes) == 0) continue;
    constexpr std::array kBonus{1, 2, 3, 5};
    int bonus = 0;
    for (size_t k = 0; k < row.from.size(); ++k) {
      if (c.Level >= row.from[k]) bonus = kBonus[k];
    }
    return bonus;
  }
  return c.Level >= kOtherClassBonusFrom ? kOtherClassBonus : 0;
}

// The multiplier of skill 22 by class and level.
int EchoFactor(const CharaRecord& c) {
  // Compares the whole Class value, not a bit: a Wizard of level 90 gets 3, and a class not listed
  // always gets 2.
  const int32_t level = c.Level;
  if (c.Class == kClassWizard) {
    if (level > 150) return 5;
    if (level > 110) return 4;
    if (level > 80) return 3;
    if (level > 60) return 2;
    return 1;
  }
  if (c.Class == kClassSage) {
    if (level > 100) return 3;
    if (level > 60) return 2;
    return 1;
  }
  if (c.Class == kClassValkyrie) return level > 60 ? 2 : 1;
  return 2;
}

// The Archmage factor is kArchmageBase plus one per kArchmageStep levels past kArchmageFrom, at
// most kArchmageMost.
constexpr int kArchmageBase = 6;
constexpr int kArchmageFrom = 150;
constexpr int kArchmageStep = 30;
constexpr int kArchmageMost = 15;

constexpr const char* kNothingHappened = "しかし何もおこらなかった";

int SpellSchool(const SpellRecord& s) { return s.School(); }

// The slot that still holds the chosen item: the one it was chosen from
// unless the slots have moved since, then the first that holds it; 0 when
// the item is gone (used up, broken or stolen before the member's turn).
int SlotOfChosenItem(const CharaRecord& c) {
  const int16_t item = ChosenItem(c);
  if (item <= 0) return 0;
  const int16_t slot = ChosenItemSlot(c);
  if (IsItemSlot(slot) && c.Items[static_cast<size_t>(slot)] == item) return slot;
  for (int s = kFirstItemSlot; s <= kLastItemSlot; ++s) {
    if (c.Items[static_cast<size_t>(s)] == item) return s;
  }
  return 0;
}

// An item used as a spell may break; one with the keep flag comes back.
void UseUpItem(Game& game, CharaRecord& c, int slot) {
  const auto i = static_cast<size_t>(slot);
  const int16_t item = c.Items[i];
  const ItemRecord& record = game.Item.Get(item);
  if (!(Dice(game, 1, 100, 0) < record.BreakChance())) return;
  const bool unidentified = (c.ItemFlags[i] & kItemUnidentified) != 0;
  const bool worn = TakeOneUnit(game, c, slot);
  if (record.KeepFlag() != 0) AddItemToCharacter(game, c, item, unidentified, 1);
  if (worn) RecomputeCharacter(game, c);
}

bool SpendPointUnlessPious(Game& game, CharaRecord& c, int16_t& points) {
  // Rolls 1..Piety; a roll of kPiousRoll or more keeps the point, but only with the silent-cast
  // skill.
  const bool pious = Dice(game, 1, c.Piety, 0) >= kPiousRoll && c.HasSkill(kSkillSilentCast);
  // The count never drops below zero.
  if (!pious) points = std::max<int16_t>(0, static_cast<int16_t>(points - 1));
  return pious;
}

}  // namespace

// Each shield takes 0.2 off, over a count clamped to 0..kMaxShield, with the result never below 0:
// 3 shields give 0.4.
double ShieldFactor(int count) {
  return std::max(0.0, 1.0 - 0.2 * std::clamp(count, 0, kMaxShield));
}

int SpellElementStatus(int element) {
  if (element == kElementLightning) return kEffectShocked;
  if (element == kElementCold) return kEffectFrozen;
  return 0;
}

// The chosen item and its slot live in the first two Reserved1088 entries; SetChosenItem writes
// both together.
int16_t ChosenItem(const CharaRecord& c) { return c.Reserved1088[0]; }
int16_t ChosenItemSlot(const CharaRecord& c) { return c.Reserved1088[1]; }
void SetChosenItem(CharaRecord& c, int16_t item, int16_t slot) {
  c.Reserved1088[0] = item;
  c.Reserved1088[1] = slot;
}

// Item spell numbers above kAlchemistItemSpell drop that offset, so 2005 names spell 5. The result
// is the first spell row whose id matches, or 0 when none does.
int16_t ItemSpell(const Game& game, int16_t item) {
  if (!IsItemNumber(item)) return 0;
  int number = game.Item.Get(item).CampSpell();
  if (number > kAlchemistItemSpell) number -= kAlchemistItemSpell;
  if (number <= 0) return 0;
  for (int row = 1; row < kSpellRows; ++row) {
    if (SpellId(game.Spell.Get(row)) == number) return static_cast<int16_t>(row);
  }
  return 0;
}

// Keeps one built line per roster slot and rebuilds it only when the spell, its name or the
// caster's name has changed. The returned reference stays valid, but its text is replaced the next
// time that slot is rebuilt.
const std::string& CastLine(const CharaRecord& caster, const SpellRecord& spell) {
  struct Kept {
    std::string name;
    const SpellRecord* spell = nullptr;
    std::string spellName;
    std::string line;
  };
  // One for each roster slot, the rest sharing the first.
  thread_local std::array<Kept, kMaxRoster + 1> kept;
  Kept& k = kept[caster.Id >= 1 && caster.Id <= kMaxRoster ? static_cast<size_t>(caster.Id) : 0];
  if (k.spell != &spell || k.spellName != spell.Name || k.name != caster.Name) {
    k.name = caster.Name;
    k.spell = &spell;
    k.spellName = spell.Name;
    k.line = Joined({caster.Name, ResText(1024), ShownSpellName(spell), ResText(1061)});
  }
  return k.line;
}

int32_t SpellDamage(Game& game, const CharaRecord& caster, const CharaRecord& target,
                    const SpellRecord& spell, int shieldCount) {
  // Step order matters: extra dice, the roll, the shield factor (rounded down), the skill
  // multiplier, the element double, then the ward. With 20 rolled against 1 shield the damage is
  // 16; an Archmage of level 180 (factor 7) makes it 112, a fire mage 224, and a target with the
  // ward and IQ 25 takes 168.
  auto [count, sides, bonus] = SpellDice(spell);
  long long dice = count;
  if (caster.HasSkill(kSkillMoreDice)) dice += DiceBonus(caster);
  long long d =
      static_cast<long long>(ShieldFactor(shieldCount) * Dice(game, ClampTo16(dice), sides, bonus));
  if (caster.HasSkill(kSkillArchmage)) {
    // Integer division rounds toward zero, so level 210 gives 8 and level 120 gives 5.
    const long long factor = std::min<long long>(
        kArchmageBase + (caster.Level - kArchmageFrom) / kArchmageStep, kArchmageMost);
    d *= factor;
  } else if (caster.HasSkill(kSkillDoubleEcho)) {
    d *= EchoFactor(caster);
  }
  const int element = SpellElement(spell);
  if ((element == kElementFire && caster.HasSkill(kSkillFireMage)) ||
      (element == kElementCold && caster.HasSkill(kSkillIceMage)) ||
      (element == kElementWind && caster.HasSkill(kSkillWindMage))) {
    d *= 2;
  }
  // An IQ above 100 would make the damage negative, which the floor at zero then removes.
  if (target.HasSkill(kSkillSpellWard)) d = d * (100 - target.IQ) / 100;
  return ClampTo32(std::max(0LL, d));
}

void ChangeAC(Game& game, Ui& ui, const std::string& message, CharaRecord& caster,
              CharaRecord& target, int n) {
  constexpr size_t kMagic = 2;
  const std::string lead = message.empty() ? std::string() : message + "\n";
  // Only magic resistance counts. On a reflection the caster's AC takes the change, though the
  // message names the target.
  switch (ResistCheck(game, target.Resist[kMagic], 0)) {
    case kNotResisted:
      target.AC = ClampTo32(static_cast<long long>(target.AC) + n);
      ui.ShowMessage(lead + target.Name + ResText(1024) + "ＡＣが" + FullWidthNumber(std::abs(n)) +
                     (n > 0 ? "上がった" : "下がった"));
      break;
    case kReflected:
      caster.AC = ClampTo32(static_cast<long long>(caster.AC) + n);
      ui.ShowMessage(lead + target.Name + ResText(1024) + "反射した");
      break;
    default:
      ui.ShowMessage(lead + kNothingHappened);
      break;
  }
}

void CastSpell(Game& game, Ui& ui) {
  // The member acting is the roster entry of CurrentMember; an empty entry ends the turn silently.
  CharaRecord* caster = game.Roster(game.CurrentMember);
  if (caster == nullptr) return;
  CharaRecord& m = *caster;
  const int16_t row = m.SpellChosen;
  const SpellRecord& spell = game.Spell.Get(row >= 1 && row < kSpellRows ? row : 0);
  const bool known = row >= 1 && row < kSpellRows;

  if (m.Command == kCommandItem) {
    const int slot = SlotOfChosenItem(m);
    if (slot == 0) {
      ui.ShowMessage(m.Name + ResText(1024) + kNothingHappened);
      return;
    }
    if (!known || !SpellUsableIn(spell, kSpellInBattle)) {
      ui.ShowMessage(CastLine(m, spell) + "\n" + kNothingHappened);
      return;
    }
    // The item may break before its spell takes effect, and the effect happens either way.
    UseUpItem(game, m, slot);
    PartySpellEffect(game, ui, m, row);
    return;
  }

  if (!known) {
    ui.ShowMessage(m.Name + "は呪文に失敗した");
    return;
  }
  if (!SpellUsableIn(spell, kSpellInBattle)) {
    ui.ShowMessage(CastLine(m, spell) + "\n" + kNothingHappened);
    return;
  }
  const int school = SpellSchool(spell);
  const int level = spell.SpellLevel();
  if (school == kSchoolAlchemist) {
    // An alchemist needs level 2*spell level-1, so a level 3 spell needs level 5; no points are
    // spent, only the recipe's materials.
    const int recipe = m.Level < 2 * level - 1 ? 0 : SpellRecipe(game, SpellId(spell));
    if (recipe == 0 || !ConsumeRecipeMaterials(game, m, recipe)) {
      ui.ShowMessage(m.Name + ResText(1024) + ShownSpellName(spell) + "を発動できなかった");
      return;
    }
    PartySpellEffect(game, ui, m, row);
    return;
  }
  int16_t* points = SpellPointsLeft(m, school, level);
  const bool able =
      KnowsSpell(m, school, level, SpellSlot(spell)) && points != nullptr && *points > 0;
  if ((m.Status & kSilence) != 0) {
    // This piety roll is separate from the one in SpendPointUnlessPious, so a caster who speaks
    // through silence rolls again for the point.
    const bool speaks = Dice(game, 1, m.Piety, 0) >= kPiousRoll && m.HasSkill(kSkillSilentCast);
    if (!speaks) {
      // The silenced spell still costs its point, but only one the caster has.
      if (able) --*points;
      ui.ShowMessage(CastLine(m, spell) + "\nしかし呪文は音にならなかった");
      return;
    }
  }
  if (!able) {
    ui.ShowMessage(m.Name + "には\n" + ShownSpellName(spell) + "を唱える魔力がなかった");
    return;
  }
  SpendPointUnlessPious(game, m, *points);
  PartySpellEffect(game, ui, m, row);
}

// False for an invalid row; single and group kinds need the target group alive, all-monster kinds
// need any group alive, and kinds aimed at the party always have a target.
bool SpellStillHasTarget(Game& game, const CharaRecord& c) {
  const int16_t row = c.SpellChosen;
  if (row < 1 || row >= kSpellRows) return false;
  switch (game.Spell.Get(row).TargetKind()) {
    case kTargetMonster:
    case kTargetGroup:
      return GroupAlive(game, c.Target);
    case kTargetAllMonsters:
      for (int group = 1; group <= kBattleGroups; ++group) {
        if (GroupAlive(game, group)) return true;
      }
      return false;
    default:
      return true;
  }
}

}  // namespace qz::battle
