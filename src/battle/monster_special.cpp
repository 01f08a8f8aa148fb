/*
 * Runs a monster's special actions from one table of rows keyed by action code, along with the
 * breath attack and the party's spell seal. RunMonsterSpecial finds the row and lets the seal turn
 * away rows marked sealable. It then builds the message from the monster's name, an optional
 * string-table text and the row's text. It calls the row's per-target function on each roster slot
 * PickTargets returns, then its whole-battle function. Both functions share one Act, which carries
 * the message, the target's place in the list, the list's length and a roll kept across targets.
 */
#include "battle/monster_special.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "battle/attack.h"
#include "battle/combatants.h"
#include "battle/encounter.h"
#include "battle/party_targets.h"
#include "battle/spells.h"
#include "core/chara_record.h"
#include "core/chara_rules.h"
#include "core/derived_stats.h"
#include "core/dice.h"
#include "core/effect_codes.h"
#include "core/game.h"
#include "core/items.h"
#include "core/party_effects.h"
#include "core/res_text.h"
#include "core/spell_fields.h"
#include "core/status.h"
#include "core/text_encoding.h"
#include "core/ui.h"

namespace qz::battle {

namespace {

// The seal works only when Dice(1, Luck) of the first member with skill 50 comes up exactly 5: a
// Luck of 10 seals one spell in ten, and a Luck below 5 never seals.
constexpr int kSkillSeal = 50;
constexpr int kSealRoll = 5;
// A member with this skill takes no breath damage and is told so instead.
constexpr int kSkillBreathProof = 78;
constexpr int kWizardSchool = 0;
constexpr int kClericSchool = 1;
// The levels per school that DrainMagic walks for each of the two schools it touches.
constexpr int kSpellLevels = 9;
// Megante sets the background to kDarkRed for its messages and back to kBlack afterwards.
constexpr int32_t kDarkRed = 128;
constexpr int32_t kBlack = 0;
// The protections a battle gives; the dispelling actions clear them.
constexpr int32_t kProtections = 131072 | kNoDecapitation | kNoLevelDrain | kDamageReduction |
                                 kMagicReflection | kPhysicalReflection | kConditionGuard;
// What the uncanny light takes away: the protections and hiding.
constexpr int32_t kUncannyLight = kProtections | kHidden;
// The assert pins the combined mask, so a change to any bit it gathers shows at compile time.
static_assert(kUncannyLight == 0x3F60000);
// Summon reads only call-table entries inside this range; a computed entry outside it yields no
// monster.
constexpr int kCallTableFirst = 75;
constexpr int kCallTableLast = 110;
constexpr int kFirstSummon = 90;
constexpr int kLastSummon = 95;

// One special action under way.
struct Act {
  // The references tie an Act to one RunMonsterSpecial call; the message is built once there and
  // shared by every target.
  Game& game;
  Ui& ui;
  CharaRecord& monster;
  std::string message;
  // The place of the target in the list and the list's length, and a roll
  // made once for all targets.
  int index = 0;
  int count = 0;
  // ShockWave sets the roll at the first target and scales it for the rest.
  int32_t roll = 0;
};

using EachTarget = void (*)(Act&, CharaRecord&);
using Whole = void (*)(Act&);

// When a row has both functions, RunMonsterSpecial calls each on all targets before whole.
struct SpecialRow {
  int16_t code;
  int textId;        // a string-table text after the name, 0 for none
  const char* text;  // then this text
  int targets;       // a PickTargets kind; 0 for an action on the battle itself
  // The number of draws made by the draw kinds of PickTargets; 0 for the other kinds.
  int draws;
  bool sealable;    // turned away by the party's seal as a spell is
  EachTarget each;  // on every target
  Whole whole;      // on the battle, after the targets
};

// ---- Amounts ----

int32_t DamageRoll(Act& a) {
  const auto& d = a.monster.DamageDice;
  // The dice count is clamped to 16 bits for Dice, while the sides and bonus pass as stored.
  return Dice(a.game, ClampTo16(d[0]), d[1], d[2]);
}
int32_t AttacksRoll(Act& a) {
  // One damage roll times the number of attacks, not one roll per attack: Attacks 3 and a roll of
  // 12 give 36, computed in 64 bits and clamped.
  return ClampTo32(static_cast<long long>(a.monster.Attacks) * DamageRoll(a));
}
int32_t HpRoll(Act& a) { return Dice(a.game, 1, a.monster.HP, 0); }
// HpPlusRoll lands in HP+1..2·HP, so a monster at 40 HP rolls 41..80.
int32_t HpPlusRoll(Act& a) { return Dice(a.game, 1, a.monster.HP, a.monster.HP); }

int Hurt(Act& a, CharaRecord& t, int32_t amount, int code, int status = 0) {
  // Element 0 is passed here; callers compare the result with kNotResisted to decide whether a
  // follow-up condition or sap applies.
  return ElementalDamage(a.game, a.ui, a.message, amount, a.monster, t, code, 0, status, false);
}

void Tell(Act& a, const std::string& line) { a.ui.ShowMessage(a.message + "\n" + line); }

// Unlike the InflictStatus call for monster spells, the last flag passed here is true.
void Condition(Act& a, CharaRecord& t, int effect, int chance) {
  InflictStatus(a.game, a.ui, a.message, t, effect, chance, true);
}

int16_t ResistanceTo(const CharaRecord& t, int effect) {
  // An out-of-range effect code reads as resistance 0 rather than indexing past Resist.
  return effect >= 0 && effect < static_cast<int>(t.Resist.size())
             ? t.Resist[static_cast<size_t>(effect)]
             : int16_t{0};
}

// After a blow that struck: unless the target resists, an attribute falls
// by one while above one, and the loss is told.
void Sap(Act& a, CharaRecord& t, int resist, int resist2, int16_t CharaRecord::*field,
         const char* text) {
  // Two resistances are rolled together; any result other than kNotResisted ends the sap with the
  // resist message.
  if (ResistCheck(a.game, ResistanceTo(t, resist), ResistanceTo(t, resist2)) != kNotResisted) {
    a.ui.ShowMessage(t.Name + ResText(3005));
    return;
  }
  // The attribute floors at 1: a 1 stays 1, but the loss message still shows.
  if (t.*field > 1) t.*field = static_cast<int16_t>(t.*field - 1);
  a.ui.ShowMessage(t.Name + text);
}

// A refusal by resistance: the target's name and "は\n抵抗した".
bool ResistsOutright(Act& a, CharaRecord& t, int resist) {
  // An untargetable member counts as refusing, with no roll and no message.
  if ((t.Status & kUntargetable) != 0) return true;
  if (ResistCheck(a.game, ResistanceTo(t, resist), 0) == kNotResisted) return false;
  Tell(a, t.Name + ResText(3005));
  return true;
}

void ClearProtections(CharaRecord& c, int32_t bits) {
  c.Status &= ~bits;
  // AC returns to BaseAC, dropping every battle change to it along with the status bits.
  c.AC = c.BaseAC;
}

template <int kEffect, int kChance>
void Status(Act& a, CharaRecord& t) {
  // Wrappers like this one turn a fixed effect and chance into a plain function pointer that a
  // table row can hold.
  Condition(a, t, kEffect, kChance);
}

template <int kCode, int kStatus = 0>
void DiceDamage(Act& a, CharaRecord& t) {
  Hurt(a, t, DamageRoll(a), kCode, kStatus);
}

template <int kCode, int kStatus = 0>
void AttacksDamage(Act& a, CharaRecord& t) {
  Hurt(a, t, AttacksRoll(a), kCode, kStatus);
}

template <int kCode, int kStatus = 0>
void HpRollDamage(Act& a, CharaRecord& t) {
  Hurt(a, t, HpRoll(a), kCode, kStatus);
}

template <int kCode>
void HpDamage(Act& a, CharaRecord& t) {
  Hurt(a, t, a.monster.HP, kCode);
}

// Damage, then a condition on a target it struck.
template <int kCode, int kEffect, int kChance>
void DiceThenStatus(Act& a, CharaRecord& t) {
  // The condition is tried only when the damage was not resisted.
  if (Hurt(a, t, DamageRoll(a), kCode) == kNotResisted) Condition(a, t, kEffect, kChance);
}

template <int kCode, int kDivisor, int kLess>
void OwnHpDamage(Act& a, CharaRecord& t) {
  // The amount comes from the target's own HP: at 37 HP, <2,0> asks for 18 and <1,1> for 36,
  // before ElementalDamage applies its rules.
  Hurt(a, t, t.HP / kDivisor - kLess, kCode);
}

// ---- Whole-battle actions ----

void EveryMonster(Game& game, void (*change)(CharaRecord&)) {
  // Every slot 1..9 of groups 1..4 is changed, dead and blank slots included, since nothing here
  // tests IsLiving.
  for (int group = 1; group <= kBattleGroups; ++group) {
    for (int slot = kFirstFighter; slot <= kLastFighter; ++slot)
      change(*Monster(game, group, slot));
  }
}

void Flee(Act& a) {
  a.ui.ShowMessage(a.message);
  // Status becomes exactly kDead, dropping every other bit, so the fled monster counts as dead.
  a.monster.Status = kDead;
}

void CallForHelp(Act& a) {
  a.ui.ShowMessage(a.message);
  const int group = a.game.Battle.ActingGroup;
  // Help comes on one roll in two.
  if (Dice(a.game, 1, 2, 0) != 1) {
    a.ui.ShowMessage("しかし助けは来なかった・・・");
    return;
  }
  for (int slot = kFirstFighter; slot <= kLastFighter; ++slot) {
    CharaRecord* m = Monster(a.game, group, slot);
    // The first slot 1..9 with the dead bit is refilled, which includes blank slots left by
    // FillGroups; each call brings at most one newcomer.
    if (m == nullptr || (m->Status & kDead) == 0) continue;
    // The newcomer copies the monster number held in slot 0, the group's template, and gets
    // freshly rolled hit points.
    FillSlot(a.game, group, slot, static_cast<int16_t>(Monster(a.game, group, 0)->Id));
    a.ui.ShowMessage("仲間が１体あらわれた");
    return;
  }
  // This is shown when the roll succeeded but no slot had the dead bit.
  a.ui.ShowMessage(ResText(60300));
}

void Summon(Act& a, int16_t code) {
  // Each summon code reads six call-table entries: code 90 gives Dice(1,6,0)+74, which is 75..80,
  // and code 95 gives Dice(1,6,30)+74, which is 105..110.
  const int entry = Dice(a.game, 1, 6, 6 * code - 540) + 74;
  const int16_t kind = entry >= kCallTableFirst && entry <= kCallTableLast
                           ? a.game.CallTable.Get(entry)
                           : int16_t{0};
  // A call-table value outside the monster table ends the summon silently.
  if (kind < 1 || kind >= kMonsterRows) return;
  for (int group = 1; group <= kBattleGroups; ++group) {
    // Only the first group with no living member is refilled; when all four groups are alive,
    // nothing happens and nothing is shown.
    if (GroupAlive(a.game, group)) continue;
    FillGroup(a.game, group, kind);
    int members = 0;
    // The members are counted after FillGroup, which rolls the group size.
    ForEachLiving(a.game, group, [&](CharaRecord&) { ++members; });
    a.ui.ShowMessage(a.message + "\n" + FullWidthNumber(members) + "体あらわれた");
    return;
  }
}

template <int16_t kCode>
void SummonRow(Act& a) {
  Summon(a, kCode);
}

void Megante(Act& a) {
  a.ui.SetBackground(kDarkRed);
  a.ui.ShowMessage(a.message);
  // Every party member with a nonzero Id is killed whatever their status, and then the caster
  // itself dies.
  for (int position = 1; position <= a.game.MemberCount(); ++position) {
    CharaRecord* c = a.game.Member(position);
    if (c == nullptr || c->Id == 0) continue;
    KillCombatant(*c, false);
    a.ui.ShowMessage(c->Name + "はくだけ散った");
  }
  a.monster.HP = 0;
  a.monster.Status = kDead;
  a.ui.ShowMessage(a.monster.Name + "は力尽きて死んでしまった");
  a.ui.SetBackground(kBlack);
}

void ForceField(Act& a) {
  a.ui.ShowMessage(a.message);
  EveryMonster(a.game, [](CharaRecord& m) {
    // The doubling compounds on repeated use, 3 to 6 to 12 dice, until kMostDamageDice caps it;
    // blank slots are doubled too.
    m.DamageDice[0] = std::min(m.DamageDice[0] * 2, kMostDamageDice);
  });
}

void ElementalVoice(Act& a) {
  a.ui.ShowMessage(a.message);
  // Magic resistance is set to 100 in every slot of every group, whereas WallOfLight sets -1 only
  // in the acting group's slots.
  EveryMonster(a.game, [](CharaRecord& m) { m.Resist[kEffectMagic] = 100; });
}

void WallOfLight(Act& a) {
  a.ui.ShowMessage(a.message);
  for (int slot = kFirstFighter; slot <= kLastFighter; ++slot) {
    if (CharaRecord* m = Monster(a.game, a.game.Battle.ActingGroup, slot))
      m->Resist[kEffectMagic] = -1;
  }
}

void FireStorm(Act& a) {
  a.ui.ShowMessage(a.message);
  PartyHazard& h = *a.game.Battle.PartyHazards.Find(kEffectFire);
  // The monster's attack count and damage dice become the party's fire hazard, replacing whatever
  // hazard was there before.
  h.Strength = a.monster.Attacks;
  h.DiceCount = a.monster.DamageDice[0];
  h.DiceSides = a.monster.DamageDice[1];
  h.DiceBonus = a.monster.DamageDice[2];
}

void UncannyLight(Act& a) {
  a.ui.ShowMessage(a.message);
  for (int position = 1; position <= a.game.MemberCount(); ++position) {
    // Protections and hiding are stripped from each member and AC is reset, then every party
    // effect is cleared at once.
    if (CharaRecord* c = a.game.Member(position)) ClearProtections(*c, kUncannyLight);
  }
  a.game.PartyEffects = 0;
  a.ui.ShowMessage(ResText(3039));
}

// ---- Actions on each target that need more than one line ----

void Charge(Act& a, CharaRecord& t) {
  if ((t.Status & kUntargetable) != 0) return;
  // One roll hurts both sides: the target and the charging monster each take the same amount
  // through DealDamage.
  const int32_t d = HpRoll(a);
  Tell(a, DealDamage(t, d));
  DealDamage(a.monster, d, true);
}

void SelfDestruct(Act& a, CharaRecord& t) {
  // The monster dies even when the target could not be hit.
  if ((t.Status & kUntargetable) == 0) Tell(a, DealDamage(t, a.monster.HP));
  MonsterKilled(a.game, a.monster, nullptr, false);
}

void LevelDrain(Act& a, CharaRecord& t) {
  if (ResistsOutright(a, t, kEffectLevelDrain)) return;
  DrainLevels(a.game, t, 1);
  Tell(a, t.Name + "は\nレベルを１つ下げられた！");
}

void PalmStrike(Act& a, CharaRecord& t) {
  if ((t.Status & kUntargetable) != 0) return;
  // A resisted palm strike shows ResText 1062 and changes nothing.
  if (ResistCheck(a.game, ResistanceTo(t, kEffectPhysical), 0) != kNotResisted) {
    Tell(a, ResText(1062));
    return;
  }
  // The message shows half of the HP before the change; HP then halves with a floor of 1, so 45
  // becomes 22 and 1 stays 1.
  Tell(a, t.Name + ResText(3014) + FullWidthNumber(t.HP / 2) + ResText(1065));
  t.HP = std::max(t.HP / 2, 1);
}

void Earthquake(Act& a, CharaRecord& t) {
  // Levitation cancels the quake for everyone; the notice is shown once, at the first target.
  if ((a.game.PartyEffects & kEffectLevitation) != 0) {
    if (a.index == 0) Tell(a, "パーティーは空中に浮かんでいる");
    return;
  }
  Hurt(a, t, DamageRoll(a), kEffectEarth);
}

void SpecialMove(Act& a, CharaRecord& t) {
  if ((t.Status & kUntargetable) != 0) return;
  // Half the target's MaxHP is dealt, then its protections are cleared whether or not the damage
  // was resisted.
  Hurt(a, t, t.MaxHP / 2, kEffectPhysical);
  ClearProtections(t, kProtections);
  a.ui.ShowMessage(t.Name + ResText(1092));
}

void TenHits(Act& a, CharaRecord& t) {
  // Ten separate rolls are made, each resolved by ElementalDamage on its own.
  for (int hit = 0; hit < 10; ++hit) Hurt(a, t, DamageRoll(a), kEffectPhysical);
}

void Throw(Act& a, CharaRecord& t) {
  if ((t.Status & kUntargetable) != 0) return;
  Tell(a, t.Name + "は\n投げ飛ばされた");
  Hurt(a, t, AttacksRoll(a), kEffectPhysical);
}

void OtherDimension(Act& a, CharaRecord& t) {
  if ((t.Status & kUntargetable) != 0) return;
  // The dodge comes first, on Dice(1,18) at or below Agility, so Agility 18 or more always dodges;
  // next comes a resistance roll; otherwise the target becomes lost, ashes and dead with HP 0.
  if (Dice(a.game, 1, 18, 0) <= t.Agility) {
    Tell(a, t.Name + "は\nかわした");
  } else if (ResistCheck(a.game, ResistanceTo(t, kEffectLost), 0) != kNotResisted) {
    Tell(a, t.Name + "は\n抵抗した");
  } else {
    t.Status |= kLost | kAshes | kDead;
    t.HP = 0;
    Tell(a, t.Name + "は\n次元の彼方に消え去った");
  }
}

void Jihad(Act& a, CharaRecord& t) {
  Hurt(a, t, DamageRoll(a), kEffectMind, kEffectFear);
  // Protections are cleared once, after the last target in the list; with no targets this never
  // runs.
  if (a.index + 1 < a.count) return;
  for (int position = 1; position <= a.game.MemberCount(); ++position) {
    if (CharaRecord* c = a.game.Member(position)) ClearProtections(*c, kProtections);
  }
  a.ui.ShowMessage(ResText(3039));
}

void Asura(Act& a, CharaRecord& t) {
  if (Hurt(a, t, AttacksRoll(a), kEffectPhysical, kEffectFear) != kNotResisted) return;
  // Death follows unresisted damage when Dice(1, Luck) is below 4: Luck 10 gives 3 chances in 10,
  // and Luck 3 or less always gives death.
  if (Dice(a.game, 1, t.Luck, 0) < 4) Condition(a, t, kEffectDeath, 100);
}

void Ragnarok(Act& a, CharaRecord& t) {
  if (Hurt(a, t, DamageRoll(a), kEffectDarkness) != kNotResisted) return;
  constexpr std::array<std::array<int, 2>, 5> kAfter{{{kEffectFrozen, 50},
                                                      {kEffectBlind, 50},
                                                      {kEffectShocked, 50},
                                                      {kEffectPoison, 70},
                                                      {kEffectCharmed, 30}}};
  // Each of the five conditions is tried independently with its own chance.
  for (const auto& [effect, chance] : kAfter) Condition(a, t, effect, chance);
}

void DoubleSlap(Act& a, CharaRecord& t) {
  Hurt(a, t, AttacksRoll(a), kEffectPhysical);
  // The second, charming hit is skipped for a target that carries kNoHealOrDamage.
  if ((t.Status & kNoHealOrDamage) == 0)
    Hurt(a, t, AttacksRoll(a), kEffectPhysical, kEffectCharmed);
}

// The first worn item of the place given leaves the member for good.
void Destroy(Act& a, CharaRecord& t, int16_t where, int text) {
  if ((t.Status & kUntargetable) != 0) return;
  for (int slot = kFirstItemSlot; slot <= kLastItemSlot; ++slot) {
    const auto s = static_cast<size_t>(slot);
    // The first slot holding an item equipped in the given place is taken, whole stack and all;
    // stats are recomputed only when the removal succeeds, and the message shows either way.
    if (t.Items[s] == 0 || (t.ItemFlags[s] & kEquipSlotMask) != where) continue;
    if (RemoveItemFromCharacter(a.game, t, slot, t.ItemCount[s] > 0 ? t.ItemCount[s] : 1))
      RecomputeCharacter(a.game, t);
    // ResText ids: 4053, 4054
    Tell(a, t.Name + ResText(text));
    return;
  }
  // With no matching item, ResText 1062 is told.
  Tell(a, ResText(1062));
}

void BreakWeapon(Act& a, CharaRecord& t) { Destroy(a, t, kEquipMainHand, 4053); }
void BreakArmour(Act& a, CharaRecord& t) { Destroy(a, t, kEquipArmour, 4054); }

// A random carried item that is not worn is taken, and the thief is gone.
void Steal(Act& a, CharaRecord& t) {
  if ((t.Status & kUntargetable) != 0) return;
  std::vector<int> loose;
  for (int slot = kFirstItemSlot; slot <= kLastItemSlot; ++slot) {
    const auto s = static_cast<size_t>(slot);
    // Only carried items with no equip place can be stolen, and the draw is uniform among them.
    if (t.Items[s] != 0 && (t.ItemFlags[s] & kEquipSlotMask) == kEquipNone) loose.push_back(slot);
  }
  if (loose.empty()) {
    Tell(a, ResText(1062));
    return;
  }
  const int slot =
      loose[static_cast<size_t>(Dice(a.game, 1, static_cast<int32_t>(loose.size()), 0) - 1)];
  const auto s = static_cast<size_t>(slot);
  const std::string item = ShownItemName(a.game.Item.Get(t.Items[s]), t.ItemFlags[s]);
  RemoveItemFromCharacter(a.game, t, slot, t.ItemCount[s] > 0 ? t.ItemCount[s] : 1);
  a.ui.ShowMessage(a.monster.Name + "は" + t.Name + ResText(4055) + item);
  // The thief leaves, as its status becomes exactly kDead.
  a.monster.Status = kDead;
}

void Armageddon(Act& a, CharaRecord& t) {
  const int32_t half = a.monster.MaxHP / 2;
  // With MaxHP 100, Dice(1,50,50) gives 51..100.
  Hurt(a, t, Dice(a.game, 1, half, half), kEffectMystic);
}

void Hieros(Act& a, CharaRecord& t) {
  if (Hurt(a, t, DamageRoll(a), kEffectLight) == kNotResisted)
    Sap(a, t, kEffectMagic, kEffectLight, &CharaRecord::Luck, "は運が落ちた");
}

void SuperNova(Act& a, CharaRecord& t) {
  // The damage equals the monster's current HP; only unresisted damage leads to a second mystic
  // roll that decides the ageing, age +1 clamped to 16 bits.
  if (Hurt(a, t, a.monster.HP, kEffectMystic) != kNotResisted) return;
  if (ResistCheck(a.game, ResistanceTo(t, kEffectMystic), 0) != kNotResisted) {
    a.ui.ShowMessage(t.Name + ResText(3005));
    return;
  }
  t.Age = ClampTo16(t.Age + 1LL);
  a.ui.ShowMessage(t.Name + "は年老いた");
}

void ElectricThunder(Act& a, CharaRecord& t) {
  if (Hurt(a, t, a.monster.HP, kEffectLightning) == kNotResisted)
    Condition(a, t, kEffectShocked, 100);
}

void CrescentMirror(Act& a, CharaRecord& t) {
  if (Hurt(a, t, DamageRoll(a), kEffectLight) == kNotResisted)
    Sap(a, t, kEffectLight, 0, &CharaRecord::Piety, "は信仰心を失った");
}

void Revenge(Act& a, CharaRecord& t) {
  // The damage equals the HP the monster has lost: MaxHP 200 at HP 50 deals 150, and an unhurt
  // monster deals 0.
  Hurt(a, t, a.monster.MaxHP - a.monster.HP, kEffectPhysical);
}

// The first listed takes the most, the last nothing.
void ShockWave(Act& a, CharaRecord& t) {
  if (a.index == 0) a.roll = DamageRoll(a);
  // The roll is made once, and target i of n takes (n-1-i) times it: with four targets and a roll
  // of 10, they take 30, 20, 10 and 0.
  Hurt(a, t, ClampTo32(static_cast<long long>(a.count - (a.index + 1)) * a.roll), kEffectWind);
}

void Sickle(Act& a, CharaRecord& t) {
  // A random number of hits, 1..Attacks, is multiplied by a single damage roll.
  const int32_t times = Dice(a.game, 1, a.monster.Attacks, 0);
  Hurt(a, t, ClampTo32(static_cast<long long>(times) * DamageRoll(a)), kEffectWind);
}

void PoisonTornado(Act& a, CharaRecord& t) {
  const int32_t times = Dice(a.game, 1, a.monster.Attacks, 0);
  if (Hurt(a, t, ClampTo32(static_cast<long long>(times) * DamageRoll(a)), kEffectPoisonDamage) ==
      kNotResisted)
    Condition(a, t, kEffectPoison, 100);
}

void Maelstrom(Act& a, CharaRecord& t) {
  if (Hurt(a, t, DamageRoll(a), kEffectWind) == kNotResisted)
    Sap(a, t, kEffectWind, 0, &CharaRecord::Vitality, "は生命力を失った");
}

void EternalDesire(Act& a, CharaRecord& t) {
  // The damage equals the target's Marks, passed through the double clamp, and IQ is sapped only
  // if the damage was unresisted.
  if (Hurt(a, t, ClampTo32(static_cast<double>(t.Marks)), kEffectPhysical) == kNotResisted)
    Sap(a, t, kEffectPhysical, 0, &CharaRecord::IQ, "は知恵を失った");
}

void StrengthDrain(Act& a, CharaRecord& t) {
  if (Hurt(a, t, DamageRoll(a), kEffectPhysical) == kNotResisted)
    Sap(a, t, kEffectPhysical, 0, &CharaRecord::Str, "は力を失った");
}

void DrainMagic(Act& a, CharaRecord& t) {
  if (ResistsOutright(a, t, kEffectMind)) return;
  Tell(a, t.Name + "のＭＰを吸い取った");
  for (int school : {kWizardSchool, kClericSchool}) {
    for (int level = 1; level <= kSpellLevels; ++level) {
      // One point is taken from each of the nine levels of schools 0 and 1, never going below 0.
      int16_t& points = t.SpellLeft[SpellPointIndex(school, level)];
      if (points > 0) --points;
    }
  }
}

void LowerMaxHp(Act& a, CharaRecord& t) {
  if (ResistsOutright(a, t, kEffectMind)) return;
  a.ui.ShowMessage(a.monster.Name + "は\n" + t.Name + "の最大ＨＰを下げた");
  // The message shows even when MaxHP is 15 or less and nothing changes; otherwise MaxHP drops by
  // 1..10, e.g. 16 to 6, and HP is cut down to it.
  if (t.MaxHP > 15) {
    t.MaxHP -= Dice(a.game, 1, 10, 0);
    t.HP = std::min(t.HP, t.MaxHP);
  }
}

void RuinBreath(Act& a, CharaRecord& t) {
  // A single breath-resistance roll guards against all eight conditions; past it, each condition
  // is tried on its own chance.
  if (ResistsOutright(a, t, kEffectBreath)) return;
  constexpr std::array<std::array<int, 2>, 8> kRuin{{{kEffectPoison, 100},
                                                     {kEffectDisease, 100},
                                                     {kEffectSleep, 100},
                                                     {kEffectBlind, 100},
                                                     {kEffectConfusion, 100},
                                                     {kEffectSilence, 100},
                                                     {kEffectParalysis, 50},
                                                     {kEffectPetrify, 30}}};
  for (const auto& [effect, chance] : kRuin) Condition(a, t, effect, chance);
}

template <int kElement>
void Breath(Act& a) {
  // The element comes from the template argument, so the four breath rows share MonsterBreath.
  MonsterBreath(a.game, a.ui, a.monster, kElement);
}

// One row per code. Targets: kinds of PickTargets; 0 acts on the battle.
// ResText ids: 1024, 4000-4003, 4008, 4009, 4011-4036, 4038-4051, 4053-4057
constexpr int kOne = kTargetsOneRandom;
// Short names for the PickTargets kinds used in the table below.
constexpr int kAll = kTargetsEveryHittable;
constexpr int kSlots = kTargetsEverySlot;
constexpr int kDraws = kTargetsRandomDraws;
constexpr int kFront = kTargetsOneFront;
constexpr int kFront3 = kTargetsFrontHittable;
constexpr int kFrontSlots = kTargetsFrontSlots;
constexpr int kFrontDraws = kTargetsFrontDraws;

// One row per action code, found by a linear search; codes 70 and 89 have no row, so
// HasSpecialAction is false for them and RunMonsterSpecial does nothing.
const SpecialRow kSpecialRows[] = {
    {29, 1024, "逃げた・・・", 0, 0, false, nullptr, Flee},
    {30, 4000, "", kOne, 0, false, Status<kEffectSleep, 100>, nullptr},
    {31, 4001, "", kOne, 0, false, Status<kEffectParalysis, 100>, nullptr},
    {32, 4001, "", kOne, 0, false, Status<kEffectPoison, 100>, nullptr},
    {33, 4002, "", kOne, 0, false, Charge, nullptr},
    {34, 4003, "", kOne, 0, false, SelfDestruct, nullptr},
    {35, 0, "助けを呼んだ", 0, 0, false, nullptr, CallForHelp},
    {36, 0, "", 0, 0, false, nullptr, Breath<kElementFire>},
    {37, 0, "", 0, 0, false, nullptr, Breath<kElementLightning>},
    {38, 0, "", 0, 0, false, nullptr, Breath<kElementCold>},
    {39, 0, "", 0, 0, false, nullptr, Breath<kElementAcid>},
    {40, 4008, "", kAll, 0, false, Status<kEffectCharmed, 100>, nullptr},
    {41, 4009, "", kOne, 0, false, Status<kEffectDisease, 100>, nullptr},
    {42, 4011, "", kOne, 0, false, LevelDrain, nullptr},
    {43, 4011, "", kOne, 0, false, LevelDrain, nullptr},
    {44, 4012, "", kAll, 0, false, Status<kEffectSleep, 100>, nullptr},
    {45, 4013, "", 0, 0, false, nullptr, [](Act& a) {
       a.ui.ShowMessage(a.message);
       // Code 45 sets kHidden on the acting monster itself.
       a.monster.Status |= kHidden;
     }},
    {46, 4014, "", kAll, 0, false, DiceDamage<kEffectFire>, nullptr},
    {47, 4015, "", kOne, 0, false, DiceDamage<kEffectFire>, nullptr},
    {48, 4016, "", kAll, 0, false,
     [](Act& a, CharaRecord& t) {
       // Damage of 1..HP/2 of the monster, with the frozen code as both the damage code and the
       // status.
       Hurt(a, t, Dice(a.game, 1, a.monster.HP / 2, 0), kEffectFrozen, kEffectFrozen);
     },
     nullptr},
    {49, 4017, "", kAll, 0, false, DiceDamage<kEffectWater>, nullptr},
    {50, 4018, "", kAll, 0, false, DiceDamage<kEffectShocked, kEffectShocked>, nullptr},
    {51, 4019, "", kOne, 0, false, DiceDamage<kEffectWind>, nullptr},
    {52, 4020, "", kAll, 0, false, HpRollDamage<kEffectFrozen, kEffectFrozen>, nullptr},
    {53, 4021, "", kOne, 0, false, DiceDamage<kEffectLight>, nullptr},
    {54, 4022, "", kOne, 0, false, PalmStrike, nullptr},
    {55, 4023, "", kOne, 0, false, Status<kEffectConfusion, 100>, nullptr},
    {56, 4024, "", kFront, 0, false, OwnHpDamage<kEffectPhysical, 2, 0>, nullptr},
    {57, 4025, "", kAll, 0, false, Earthquake, nullptr},
    {58, 4026, "", kOne, 0, false, DiceDamage<kEffectWind>, nullptr},
    {59, 4027, "", kOne, 0, false, Status<kEffectDeath, 100>, nullptr},
    {60, 4028, "", kSlots, 0, false, SpecialMove, nullptr},
    {61, 4029, "", kOne, 0, false, TenHits, nullptr},
    {62, 4030, "", kFrontDraws, 14, false, DiceDamage<kEffectPhysical>, nullptr},
    {63, 4031, "", kFront, 0, false,
     [](Act& a, CharaRecord& t) { Hurt(a, t, ClampTo32(2LL * DamageRoll(a)), kEffectMagic); },
     nullptr},
    {64, 4032, "", kFrontSlots, 0, false,
     [](Act& a, CharaRecord& t) { Hurt(a, t, ClampTo32(2LL * DamageRoll(a)), kEffectMagic); },
     nullptr},
    {65, 4033, "", kAll, 0, false,
     [](Act& a, CharaRecord& t) { Hurt(a, t, Dice(a.game, 1, 1000, 0), kEffectMystic); }, nullptr},
    {66, 4034, "", kDraws, 6, false,
     [](Act& a, CharaRecord& t) { Hurt(a, t, Dice(a.game, 1, 50, 100), kEffectEarth); }, nullptr},
    {67, 4035, "", kOne, 0, false, Throw, nullptr},
    {68, 4036, "", kOne, 0, false, OtherDimension, nullptr},
    {69, 4057, "", kAll, 0, false, Status<kEffectPoison, 100>, nullptr},
    {71, 4038, "", 0, 0, false, nullptr, [](Act& a) {
       a.ui.ShowMessage(a.message);
       // Code 71 sets every monster slot to exactly kDead, the acting monster included.
       EveryMonster(a.game, [](CharaRecord& m) { m.Status = kDead; });
     }},
    {72, 4039, "", 0, 0, false, nullptr, [](Act& a) {
       a.ui.ShowMessage(a.message);
       // Code 72 restores the monster to its MaxHP.
       a.monster.HP = a.monster.MaxHP;
     }},
    {73, 4040, "", kAll, 0, false, Jihad, nullptr},
    {74, 4041, "", kOne, 0, false, AttacksDamage<kEffectFire>, nullptr},
    {75, 4043, "", kAll, 0, false, AttacksDamage<kEffectLight, kEffectBlind>, nullptr},
    {76, 4044, "", kAll, 0, false, Asura, nullptr},
    {77, 4056, "", kAll, 0, false, Ragnarok, nullptr},
    {78, 4045, "", kOne, 0, false, DiceDamage<kEffectLight>, nullptr},
    {79, 4046, "", kFront, 0, false, DoubleSlap, nullptr},
    {80, 4047, "", kFront3, 0, false, AttacksDamage<kEffectPhysical>, nullptr},
    {81, 4048, "", kOne, 0, false, Status<kEffectCarrot, 100>, nullptr},
    {82, 4049, "", kOne, 0, false, Status<kEffectFly, 100>, nullptr},
    {83, 4050, "", kOne, 0, false, Status<kEffectLost, 100>, nullptr},
    {84, 4051, "", kAll, 0, false, OwnHpDamage<kEffectDarkness, 1, 1>, nullptr},
    {85, 0, "", kOne, 0, false, BreakWeapon, nullptr},
    {86, 0, "", kOne, 0, false, BreakArmour, nullptr},
    {87, 0, "", kOne, 0, false, Steal, nullptr},
    {88, 4042, "", kAll, 0, false, Armageddon, nullptr},
    {90, 0, "は召喚した", 0, 0, false, nullptr, SummonRow<90>},
    {91, 0, "は召喚した", 0, 0, false, nullptr, SummonRow<91>},
    {92, 0, "は召喚した", 0, 0, false, nullptr, SummonRow<92>},
    {93, 0, "は召喚した", 0, 0, false, nullptr, SummonRow<93>},
    {94, 0, "は召喚した", 0, 0, false, nullptr, SummonRow<94>},
    {95, 0, "は召喚した", 0, 0, false, nullptr, SummonRow<95>},
    {96, 0, "は電撃を放った", kFront, 0, false,
     [](Act& a, CharaRecord& t) {
       const auto& d = a.monster.DamageDice;
       // The dice bonus is left out here and in code 97, unlike DamageRoll.
       if (Hurt(a, t, Dice(a.game, ClampTo16(d[0]), d[1], 0), kEffectLightning) == kNotResisted)
         Condition(a, t, kEffectShocked, 50);
     },
     nullptr},
    {97, 0, "はサンダーブラストを放った", kFront3, 0, false,
     [](Act& a, CharaRecord& t) {
       const auto& d = a.monster.DamageDice;
       if (Hurt(a, t, Dice(a.game, ClampTo16(d[0]), d[1], 0), kEffectLightning) == kNotResisted)
         Condition(a, t, kEffectShocked, 30);
     },
     nullptr},
    {98, 0, "はアイスブラストを放った", kFront3, 0, false,
     [](Act& a, CharaRecord& t) {
       // Half the monster's current HP bounds the roll, so a hurt monster blasts weaker.
       if (Hurt(a, t, Dice(a.game, 1, a.monster.HP / 2, 0), kEffectCold) == kNotResisted)
         Condition(a, t, kEffectFrozen, 50);
     },
     nullptr},
    {99, 0, "はヒエロスグリュペインを放った", kFront, 0, false, Hieros, nullptr},
    {100, 0, "は真空の竜巻を起こした", kFront3, 0, false,
     [](Act& a, CharaRecord& t) { Hurt(a, t, a.monster.HP / 2, kEffectWind); }, nullptr},
    {101, 0, "は巨大な嵐を巻き起こした", kAll, 0, false, HpDamage<kEffectWind>, nullptr},
    {102, 0, "はスーパー・ノヴァを使った", kAll, 0, false, SuperNova, nullptr},
    {103, 0, "はエレクトリックサンダーを放った", kDraws, 3, false, ElectricThunder, nullptr},
    {104, 0, "はミールストームを起こした", kFront, 0, false, OwnHpDamage<kEffectWind, 1, 1>, nullptr},
    {105, 0, "剛切断をくりだした", kFront, 0, false, OwnHpDamage<kEffectPhysical, 4, 0>, nullptr},
    {106, 0, "のまっぷたつ斬り", kFront, 0, false, OwnHpDamage<kEffectPhysical, 2, 0>, nullptr},
    {107, 0, "はストーンファングを起こした", kFront, 0, false, DiceDamage<kEffectEarth>, nullptr},
    {108, 0, "は天誅を下した", kOne, 0, false, OwnHpDamage<kEffectDarkness, 1, 1>, nullptr},
    {109, 0, "はダイアモンドダストを起こした", kFront, 0, false,
     DiceThenStatus<kEffectCold, kEffectFrozen, 100>, nullptr},
    {110, 0, "はクレセントミラーを発動した", kOne, 0, false, CrescentMirror, nullptr},
    {111, 0, "のリベンジブレイク", kOne, 0, false, Revenge, nullptr},
    {112, 0, "は衝撃波を放った", kAll, 0, false, ShockWave, nullptr},
    {113, 0, "はかまいたちをはなった", kFront, 0, false, Sickle, nullptr},
    {114, 0, "は猛毒の竜巻を起こした", kAll, 0, false, PoisonTornado, nullptr},
    {115, 0, "はストーンニードルを放った", kDraws, 3, false, Status<kEffectPetrify, 30>, nullptr},
    {116, 0, "はメイルストロームを起こした", kDraws, 4, false, Maelstrom, nullptr},
    {117, 0, "はメガンテを唱えた", 0, 0, true, nullptr, Megante},
    {118, 0, "はナイトメアハリケーンを唱えた", kAll, 0, true,
     [](Act& a, CharaRecord& t) {
       // Blindness at 50 percent follows only unresisted damage.
       if (Hurt(a, t, HpRoll(a), kEffectDarkness) == kNotResisted) Condition(a, t, kEffectBlind, 50);
     },
     nullptr},
    {119, 0, "はブラッディダンスを踊った", kAll, 0, false, HpRollDamage<kEffectDarkness>, nullptr},
    {120, 0, "は七鍵守護神を唱えた", kAll, 0, true,
     [](Act& a, CharaRecord& t) { Hurt(a, t, HpPlusRoll(a), kEffectMystic); }, nullptr},
    {121, 0, "はフォースフィールドをはった\nモンスターの攻撃力がＵＰした", 0, 0, false, nullptr,
     ForceField},
    {122, 0, "はエレメンタルヴォイスを使った\nモンスターは守られた", 0, 0, false, nullptr,
     ElementalVoice},
    {123, 0, "はエターナルデザイアを唱えた", kOne, 0, true, EternalDesire, nullptr},
    {124, 0, "はストレングスドレインを行った", kOne, 0, false, StrengthDrain, nullptr},
    {125, 0, "のメガトンプレス", kAll, 0, false, HpDamage<kEffectEarth>, nullptr},
    {126, 0, "はアシッドトリッガーを撃った", kFrontDraws, 3, false,
     DiceThenStatus<kEffectPoisonDamage, kEffectPoison, 100>, nullptr},
    {127, 0, "は乱れ舞った", kDraws, 6, false, DiceDamage<kEffectPhysical>, nullptr},
    {128, 0, "はペインスプラッシュを唱えた", kFront3, 0, true, DiceDamage<kEffectPhysical>, nullptr},
    {129, 0, "は突撃してきた", kFront, 0, false,
     [](Act& a, CharaRecord& t) { Hurt(a, t, HpPlusRoll(a), kEffectPhysical); }, nullptr},
    {130, 0, "はあやしく光った", kOne, 0, false, DrainMagic, nullptr},
    {131, 0, "はあやしく光った", kOne, 0, false, LowerMaxHp, nullptr},
    {132, 0, "は不気味な光をはなった", 0, 0, false, nullptr, UncannyLight},
    {133, 0, "はサイレントヴォイスを唱えた", kAll, 0, true, Status<kEffectSilence, 100>, nullptr},
    {134, 0, "は光の壁をはった", 0, 0, false, nullptr, WallOfLight},
    {135, 0, "はファイアーストームをおこした", 0, 0, false, nullptr, FireStorm},
    {136, 0, "は破滅の吐息を吐き出した", kAll, 0, false, RuinBreath, nullptr},
};

const SpecialRow* FindRow(int16_t code) {
  for (const SpecialRow& row : kSpecialRows) {
    // The first row with the code wins.
    if (row.code == code) return &row;
  }
  return nullptr;
}

std::string BreathWord(int element) {
  switch (element) {
    case kElementFire:
      return "炎の";
    case kElementCold:
      return "吹雪の";
    case kElementLightning:
      return "稲妻の";
    case kElementAcid:
      return "酸の";
    case kElementLight:
      return "光の";
    case kElementDarkness:
      return "闇の";
    default:
      // Other elements add no word, so the message names only the breath.
      return "";
  }
}

int BreathStatus(int element) {
  switch (element) {
    case kElementCold:
      return kEffectFrozen;
    case kElementLightning:
      return kEffectShocked;
    case kElementAcid:
      return kEffectPoison;
    default:
      // Fire and the other elements carry no follow-up condition.
      return 0;
  }
}

}  // namespace

void MonsterBreath(Game& game, Ui& ui, CharaRecord& monster, int element) {
  const std::string message = monster.Name + ResText(1024) + BreathWord(element) + "ブレスを吐いた";
  for (int position = 1; position <= game.MemberCount(); ++position) {
    CharaRecord* c = game.Member(position);
    // Empty positions, members with Id 0 and members with kNoHealOrDamage are skipped without a
    // message.
    if (c == nullptr || c->Id == 0 || (c->Status & kNoHealOrDamage) != 0) continue;
    if (c->HasSkill(kSkillBreathProof)) {
      ui.ShowMessage(message + "\n" + c->Name + ResText(3012));
      continue;
    }
    // HP/2 is integer-divided before the breath multiplier and the shield factor apply: HP 101
    // gives 50, and with multiplier 1 and factor 1 the damage is 50.
    int32_t d = ClampTo32(static_cast<double>(monster.HP / 2) * c->Multiplier[kEffectBreath] *
                          ShieldFactor(game.Battle.PartyShields.Breath));
    // Ninjas and thieves halve the damage when Dice(1, Agility) is above 10; then two independent
    // Luck rolls halve it above 10 and zero it above 17, so 50 may become 25, then 12, then 0.
    if ((c->Class == kClassNinja || c->Class == kClassThief) && Dice(game, 1, c->Agility, 0) > 10)
      d /= 2;
    if (Dice(game, 1, c->Luck, 0) > 10) d /= 2;
    if (Dice(game, 1, c->Luck, 0) > 17) d = 0;
    ElementalDamage(game, ui, message, d, monster, *c, kEffectBreath, element,
                    BreathStatus(element), false);
  }
}

bool HasSpecialAction(int16_t action) { return FindRow(action) != nullptr; }

bool SpellSealed(Game& game, Ui& ui, const CharaRecord& monster) {
  const CharaRecord* sealer = game.Roster(PartyHasSkill(game, kSkillSeal));
  // Only the first member in marching order with the skill rolls; any other member with it is not
  // asked.
  if (sealer == nullptr || Dice(game, 1, sealer->Luck, 0) != kSealRoll) return false;
  ui.ShowMessage(monster.Name + "の呪文は\nワルプルギスの夜に封じられた");
  return true;
}

void RunMonsterSpecial(Game& game, Ui& ui, CharaRecord& monster, int16_t action) {
  const SpecialRow* row = FindRow(action);
  if (row == nullptr) return;
  // The seal is checked before the message is built, so a sealed action shows only the seal line.
  if (row->sealable && SpellSealed(game, ui, monster)) return;
  Act act{game, ui, monster,
          monster.Name + (row->textId != 0 ? ResText(row->textId) : "") + row->text};
  if (row->each != nullptr) {
    const std::vector<int> targets = PickTargets(game, row->targets, row->draws);
    // The count includes slots whose Roster lookup fails, and the index still advances for them,
    // so both match positions in the list PickTargets returned.
    act.count = static_cast<int>(targets.size());
    for (int slot : targets) {
      if (CharaRecord* t = game.Roster(slot)) row->each(act, *t);
      ++act.index;
    }
  }
  // The whole-battle step runs after all the targets.
  if (row->whole != nullptr) row->whole(act);
}

}  // namespace qz::battle
