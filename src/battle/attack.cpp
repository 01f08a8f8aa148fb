/*
 * Resolves one blow or one condition against a single combatant and applies what follows from it.
 * PhysicalAttack is the main path: it computes damage first with ComputeDamage, then checks
 * physical resistance and reflection, rolls HitRoll, deals the damage, and runs the attacker's
 * on-hit effects. MonsterOnHit handles monster attackers and MemberOnHit handles party members,
 * and Kill settles any death at the end. Conditions pass through InflictStatus, which rolls the
 * chance with Strikes and applies the effect in InflictStruck. ElementalDamage does the same for
 * spell elements using the target's multipliers and resistances. MonsterKilled adds a monster's
 * gold, experience and tallies to game.Battle once, marked in Reserved1096.
 */
#include "battle/attack.h"

#include <algorithm>
#include <array>

#include "battle/combatants.h"
#include "core/chara_rules.h"
#include "core/dice.h"
#include "core/game.h"
#include "core/items.h"
#include "core/message_text.h"
#include "core/res_text.h"
#include "core/status.h"
#include "core/text_encoding.h"
#include "core/ui.h"

namespace qz::battle {

namespace {

constexpr int kSkillStealth = 33;        // a fumble roll still hits
constexpr int kSkillBlindFighting = 38;  // a blind blow may still hit
// Used in PhysicalAttack: a landed blow is caught when the target has this skill and the
// attacker's agility roll comes out above 13.
constexpr int kSkillCatchBlow = 37;
constexpr int kSkillCritical = 13;
constexpr int kSkillCriticalBare = 84;
constexpr int kSkillIgnoreDeathResist = 25;
constexpr int kSkillDrain = 58;
constexpr int kSkillNoNeckA = 16;
constexpr int kSkillNoNeckB = 56;
constexpr int kSkillSoundSleeper = 62;
constexpr int kSkillDesperate = 57;
constexpr int kSkillBerserk = 96;
constexpr int kSkillPoisonproof = 63;
constexpr int kSkillArmoured = 32;
constexpr int kSkillTakeExperience = 88;

// The weapon's item record, or a blank one for bare hands.
const ItemRecord& WeaponRecord(const Game& game, int16_t weapon) {
  // Zero and negative weapon numbers both read record 0, so callers can read HitBonus, SlayMask
  // and the chances without a separate bare-hands case.
  return game.Item.Get(weapon > 0 ? weapon : 0);
}

// The numbers of the "n あたり m のダメージ" part of a hit, in full-width digits.
struct HitsAndDamage {
  // Both numbers are converted once here, because the reflection and hit messages each need both
  // of them.
  HitsAndDamage(int16_t h, int32_t a) : hits(FullWidthNumber(h)), amount(FullWidthNumber(a)) {}
  std::string hits;
  std::string amount;
};

// Rolls sum dice of the given parts; the count is clamped to what Dice takes.
int32_t RollDice(Game& game, long long count, long long sides, long long bonus) {
  // The long long parameters let callers pass sums of record fields, such as Level + 22, without
  // overflow; clamping happens only at the call into Dice.
  return Dice(game, ClampTo16(count), ClampTo32(sides), ClampTo32(bonus));
}

// A hidden attacker steps out.
void ComeOut(CharaRecord& c) { c.Status &= ~kHidden; }

// The blows' conditions come with no message of their own; one empty text
// for all of them rather than one made at every roll.
const std::string kNoMessage;

// Marks a monster whose death was already credited, so that a blow that
// also killed it through a condition is not counted twice.
constexpr int16_t kDeathCredited = 1;
// MonsterKilled sets this mark. PhysicalAttack checks it before moving a monster's experience to
// an attacker with the take-experience skill.
bool DeathCredited(const CharaRecord& m) { return m.Reserved1096 == kDeathCredited; }

// Whether an effect of this chance reaches the target: never one that
// cannot be targeted, else a roll of 1..100 below the chance. Apart from
// the rest, so that the blows' dozen effects a hit, most with no chance at
// all, take no call each.
bool Strikes(Game& game, const CharaRecord& target, int chance) {
  // Taking the existing 1..100 roll, a chance of 30 strikes on rolls 1..29, and a chance of 0
  // never strikes. The untargetable test comes first, so no die is spent on such a target.
  return (target.Status & kUntargetable) == 0 && Dice(game, 1, 100, 0) < chance;
}

// InflictStatus once the effect has struck.
void InflictStruck(Game& game, Ui& ui, const std::string& message, CharaRecord& target, int effect,
                   bool luckSave) {
  // The message, when there is one, opens each line on its own line.
  const std::string_view lead = message;
  const std::string_view leadBreak = message.empty() ? "" : "\n";
  // The luck save is rolled first, and Resists is only rolled when that save fails, so luckSave
  // changes how many dice are drawn. A condition guard blocks every effect, whatever the rolls
  // were.
  const bool resisted = (luckSave && Dice(game, 1, 50, 0) < target.Luck) ||
                        Resists(game, target, effect) != kNotResisted ||
                        (target.Status & kConditionGuard) != 0;
  if (resisted) {
    ui.ShowMessage(Joined({lead, leadBreak, target.Name, ResText(3005)}));
    return;
  }
  // StatusBitOf returns 0 for effects with no status bit, and those end here silently. Death goes
  // through Kill so that a monster's worth is credited, with the roster's current member passed as
  // the killer.
  const int32_t bit = StatusBitOf(effect);
  if (bit == kDead) {
    const std::string text = Kill(game, target, game.Roster(game.CurrentMember), true);
    if (!text.empty()) ui.ShowMessage(Joined({lead, leadBreak, text}));
    return;
  }
  if (bit == 0) return;
  // SetStatus both changes the bits and returns the text to show. An empty text means no message.
  const std::string text = SetStatus(target.Status, bit);
  // Ashes and the lost are dead too: a monster left without the dead bit
  // would stay in the list and the battle could never be won.
  if (IsMonster(target) && (bit & (kAshes | kLost)) != 0) {
    target.Status |= kDead;
    target.HP = 0;
  }
  if (!text.empty()) ui.ShowMessage(Joined({lead, leadBreak, target.Name, text}));
}

// Runs after a monster's blow lands. Each condition in kOrder is rolled in turn with the monster's
// own OnHitChance, then level drain, decapitation and ashes are checked. Level drain and
// decapitation use their own rolls rather than Strikes, so kUntargetable does not stop them.
void MonsterOnHit(Game& game, Ui& ui, CharaRecord& a, CharaRecord& t, int16_t hits) {
  static constexpr std::array kOrder{kEffectFear,      kEffectFrozen,    kEffectShocked,
                                     kEffectSleep,     kEffectPoison,    kEffectBlind,
                                     kEffectSilence,   kEffectConfusion, kEffectCharmed,
                                     kEffectParalysis, kEffectPetrify};
  for (int effect : kOrder)
    if (Strikes(game, t, a.OnHitChance(effect)))
      InflictStruck(game, ui, kNoMessage, t, effect, true);

  // Level drain applies only to non-monsters, and only when the number of hits is below the
  // target's level. It removes exactly that many levels: 3 hits on a level 10 target leave it at
  // level 7.
  if (!IsMonster(t) && (t.Status & kNoLevelDrain) == 0 &&
      Dice(game, 1, 100, 0) < a.OnHitChance(kEffectLevelDrain) && hits < t.Level &&
      Resists(game, t, kEffectLevelDrain) == kNotResisted) {
    DrainLevels(game, t, hits);
    ui.ShowMessage(t.Name + ResText(1024) + "レベルを" + FullWidthNumber(hits) + "下げられた！");
  }
  // Decapitation is blocked by kNoDecapitation, by either of the two no-neck skills, or by
  // resistance to death.
  if ((t.Status & kNoDecapitation) == 0 && Dice(game, 1, 100, 0) < a.OnHitChance(kEffectDeath) &&
      !t.HasSkill(kSkillNoNeckA) && !t.HasSkill(kSkillNoNeckB) &&
      Resists(game, t, kEffectDeath) == kNotResisted) {
    KillCombatant(t, false);
    ui.ShowMessage(t.Name + ResText(1072));
  }
  // Ashes goes through InflictStatus with the luck save. For a monster target, InflictStruck then
  // also sets the dead bit.
  InflictStatus(game, ui, kNoMessage, t, kEffectAshes, a.OnHitChance(kEffectAshes), true);
}

// Counts item slots whose equip bits are set. MemberOnHit uses the count to shrink critical
// chances.
int EquippedSlots(const CharaRecord& c) {
  int count = 0;
  for (int slot = kFirstItemSlot; slot <= kLastItemSlot; ++slot) {
    if ((c.ItemFlags[static_cast<size_t>(slot)] & kEquipSlotMask) != kEquipNone) ++count;
  }
  return count;
}

// Runs after a party member's blow lands, using the weapon's chances. This list holds fewer
// conditions than the monster list.
void MemberOnHit(Game& game, Ui& ui, CharaRecord& a, CharaRecord& t, const ItemRecord& w) {
  static constexpr std::array kOrder{kEffectFear,      kEffectSleep,  kEffectSilence,
                                     kEffectConfusion, kEffectFrozen, kEffectShocked,
                                     kEffectCharmed};
  for (int effect : kOrder)
    if (Strikes(game, t, w.OnHitChance(effect)))
      InflictStruck(game, ui, kNoMessage, t, effect, true);

  // Both outcomes of the skill branch return. The weapon's own CriticalChance is therefore only
  // rolled for attackers without kSkillCritical.
  if (a.HasSkill(kSkillCritical)) {
    // This reads the raw value in the skill slot (-1) instead of calling HasSkill.
    const bool ignoresResistance = a.Skills[kSkillIgnoreDeathResist] == -1;
    if (!ignoresResistance && Resists(game, t, kEffectDeath) != kNotResisted) return;
    const int j = EquippedSlots(a);
    int threshold = 0;
    // Each equipped slot lowers the top of the threshold roll: by 3 per slot up to level 100, and
    // by 5 above it. A level 10 member with 2 equipped slots draws the threshold from Dice(1, 26,
    // 1). Bare hands with the bare-critical skill set it to 100.
    if (a.HasSkill(kSkillCriticalBare) && j == 0) {
      threshold = 100;
    } else if (a.Level > 100) {
      threshold = Dice(game, 1, 100 - 5 * j, 1);
    } else {
      threshold = Dice(game, 1, ClampTo32(static_cast<long long>(a.Level) + 22 - 3 * j), 1);
    }
    if (Dice(game, 1, 100, 1) < threshold) {
      KillCombatant(t, false);
      ui.ShowMessage(t.Name + ResText(1072));
      // The critical count is widened before adding 1, so it stops at the 32-bit limit instead of
      // wrapping.
      a.Crits = ClampTo32(static_cast<long long>(a.Crits) + 1);
    }
    return;
  }
  // Without the skill, a critical comes only from the weapon's chance and shows a different
  // message than the skill's critical.
  if (Dice(game, 1, 100, 0) < w.CriticalChance() &&
      Resists(game, t, kEffectDeath) == kNotResisted) {
    KillCombatant(t, false);
    ui.ShowMessage(t.Name + ResText(1073));
  }
}

}  // namespace

// For example, 16 gives 2 and 20 gives 5. The bonus grows by one per point from 18 upwards.
int StatBonus(int v) {
  if (v <= 12) return 0;
  if (v <= 15) return 1;
  if (v <= 17) return 2;
  return v - 15;
}

int16_t Resists(Game& game, const CharaRecord& c, int effect) {
  // Effect 0 and codes past the end of Resist count as not resisted, so no roll is made for them.
  if (effect < 1 || effect >= static_cast<int>(c.Resist.size())) return kNotResisted;
  return ResistCheck(game, c.Resist[static_cast<size_t>(effect)], 0);
}

// The checks run in a fixed order. A hidden attacker hits surely and shows its surprise message
// before the target is looked at. A blind attacker loses half its blows to the blind branch, even
// against a hidden target. After that, a hidden target is simply missed.
int HitRoll(Game& game, Ui& ui, CharaRecord& attacker, const CharaRecord& target, int16_t weapon) {
  if ((attacker.Status & kHidden) != 0) {
    ui.ShowMessage(attacker.Name + "の不意打ち！");
    return kSureHit;
  }
  if ((attacker.Status & kBlind) != 0 && Dice(game, 1, 2, 0) == 1) {
    return attacker.HasSkill(kSkillBlindFighting) ? kHit : kMiss;
  }
  if ((target.Status & kHidden) != 0) return kMiss;
  // For example: level 5, Str 16 with weapon HitBonus 0 (bonus 2), against AC 3, gives 50-5-2-3 =
  // 40. Rolls 4..39 miss, 40..99 hit, 100 hits surely, and 1..3 fumble unless the attacker has
  // stealth. A lower or negative AC raises the threshold.
  const long long threshold = 50LL - attacker.Level -
                              StatBonus(attacker.Str + WeaponRecord(game, weapon).HitBonus()) -
                              target.AC;
  const int roll = Dice(game, 1, 100, 1);
  if (roll == 100) return kSureHit;
  if (roll <= 3) return attacker.HasSkill(kSkillStealth) ? kSureHit : kFumble;
  if (roll < threshold) return kMiss;
  return kHit;
}

// The number of hits is drawn from 1..Attacks. Each hit adds its own dice: a monster's DamageDice;
// for bare hands a class roll plus StatBonus(Str); for a weapon its dice plus StatBonus(Str +
// HitBonus). A weapon raises the hit count to its MinHits, and that raised count is the one
// returned.
Damage ComputeDamage(Game& game, const CharaRecord& a, const CharaRecord& t, int16_t weapon) {
  int hits = Dice(game, 1, a.Attacks, 0);
  long long base = 0;
  if (IsMonster(a)) {
    for (int h = 0; h < hits; ++h)
      base += RollDice(game, a.DamageDice[0], a.DamageDice[1], a.DamageDice[2]);
  } else if (weapon <= 0) {
    for (int h = 0; h < hits; ++h) {
      int32_t roll = 0;
      if (a.Class == kClassNinja) {
        roll = Dice(game, 1, 8, 0);
      } else if (a.Class == kClassMonk) {
        roll = Dice(game, 1, ClampTo32(static_cast<long long>(a.Level) + 3), 0);
      } else {
        roll = Dice(game, 1, 4, 0);
      }
      base += roll + StatBonus(a.Str);
    }
  } else {
    const ItemRecord& w = game.Item.Get(weapon);
    hits = std::max<int>(hits, w.MinHits());
    for (int h = 0; h < hits; ++h) {
      base += RollDice(game, w.DamageCount(), w.DamageSides(), w.DamageBonus()) +
              StatBonus(a.Str + w.HitBonus());
    }
    // The slay doubling applies only to monster targets whose Class bits overlap the weapon's
    // SlayMask. PhysicalAttack also skips the physical resistance check in that case.
    if (IsMonster(t) && (t.Class & w.SlayMask()) != 0) base *= 2;
  }

  // The factors apply in order, and the halvings truncate to whole numbers. For example, base 20
  // against a sleeping target becomes 40; with a berserk attacker it becomes 60; if that attacker
  // is poisoned it drops to 30.
  double v = static_cast<double>(base);
  if ((t.Status & kSleep) != 0 && !t.HasSkill(kSkillSoundSleeper)) v *= 2;
  // The division is done in floating point: with MaxHP 40, desperation applies while HP is below
  // 5.
  if (a.HasSkill(kSkillDesperate) && a.HP < a.MaxHP / 8.0) v *= 1.5;
  if (a.HasSkill(kSkillBerserk)) v *= 1.5;
  if (t.HasSkill(kSkillBerserk)) v *= 2;
  if ((a.Status & kPoison) != 0 && !a.HasSkill(kSkillPoisonproof)) {
    v = static_cast<double>(ClampTo32(v) / 2);
  }
  v *= static_cast<double>(t.Multiplier[kEffectPhysical]);
  // The armoured skill cuts the damage by the attacker's Vitality as a percentage: Vitality 20
  // leaves 80%.
  if (t.HasSkill(kSkillArmoured)) v *= (100.0 - a.Vitality) / 100.0;
  if ((t.Status & kDamageReduction) != 0) v = static_cast<double>(ClampTo32(v) / 2);
  // A negative amount would heal past the maximum.
  return {std::max(ClampTo32(v), 0), ClampTo16(hits)};
}

// Damage is rolled before the resistance and hit checks, so those dice are drawn even when the
// blow misses or is stopped.
void PhysicalAttack(Game& game, Ui& ui, CharaRecord& a, CharaRecord& t, int16_t weapon) {
  // Each message opens with "<attacker>の攻撃\n" (the name as it is now).
  const std::string_view name = a.Name;
  const std::string_view verb = ResText(1064);
  const Damage damage = ComputeDamage(game, a, t, weapon);
  const ItemRecord& w = WeaponRecord(game, weapon);

  // Reflection comes either from the target's status or from the resistance roll. The status also
  // applies to slay-mask targets, which skip the roll.
  bool reflected = (t.Status & kPhysicalReflection) != 0;
  bool stopped = false;
  if (!(IsMonster(t) && (w.SlayMask() & t.Class) != 0)) {
    switch (Resists(game, t, kEffectPhysical)) {
      case kResisted:
      case kResistedSecond:
        ui.ShowMessage(Joined({name, verb, "\n", t.Name, "は攻撃を無効化した！"}));
        stopped = true;
        break;
      case kAbsorbed:
        ui.ShowMessage(
            Joined({name, verb, "\n", t.Name, "は攻撃を吸収した！\n", HealHP(t, damage.amount)}));
        stopped = true;
        break;
      case kReflected:
        reflected = true;
        break;
      default:
        break;
    }
  }
  // A reflected blow lands on the attacker with the full amount. The early return skips the
  // target's death check and ComeOut, so a hidden attacker stays hidden.
  if (reflected && !stopped) {
    const HitsAndDamage d(damage.hits, damage.amount);
    ui.ShowMessage(Joined({name, verb, "\n", t.Name, "は攻撃を反射した！！\n", a.Name, "は", d.hits,
                           "あたり", d.amount, "のダメージ"}));
    DealDamage(a, damage.amount, true);
    return;
  }
  if (!stopped) {
    const int hit = HitRoll(game, ui, a, t, weapon);
    if (hit == kHit || hit == kSureHit) {
      if (Dice(game, 1, a.Agility, 0) > 13 && t.HasSkill(kSkillCatchBlow)) {
        ui.ShowMessage(Joined({name, verb, "\n", t.Name, "は攻撃を受け止めた！"}));
      } else {
        const HitsAndDamage d(damage.hits, damage.amount);
        ui.ShowMessage(
            Joined({name, verb, "\n", t.Name, "に　", d.hits, "あたり", d.amount, "のダメージ"}));
        DealDamage(t, damage.amount, true);
        // Any landed blow wakes the target and clears its confusion before the on-hit effects are
        // rolled, so those effects may put it back to sleep.
        t.Status &= ~(kSleep | kConfusion);
        // A condition guard on the target blocks both the HP drain and every on-hit effect.
        if ((t.Status & kConditionGuard) == 0) {
          if (Resists(game, t, kEffectDrain) == kNotResisted &&
              (Dice(game, 1, 100, 0) < w.DrainChance() || a.HasSkill(kSkillDrain))) {
            // The drain heals the attacker by a sixth of the damage, truncated: 50 damage heals 8.
            const int32_t drained = damage.amount / 6;
            HealHP(a, drained, true);
            ui.ShowMessage(a.Name + ResText(1024) + FullWidthNumber(drained) + "ＨＰを吸収した");
          }
          if (IsMonster(a)) {
            MonsterOnHit(game, ui, a, t, damage.hits);
          } else {
            MemberOnHit(game, ui, a, t, w);
          }
        }
      }
    } else if (hit == kMiss) {
      ui.ShowMessage(Joined({name, verb, "\n", t.Name, "に ダメージをあたえられない！"}));
    } else {
      ui.ShowMessage(Joined({name, verb, "\n", a.Name, "は　ころんだ・・・"}));
    }
  }

  // A surviving target brings the attacker out of hiding. When the target falls, a hidden attacker
  // leaves hiding only on an agility roll of 9 or less.
  if (t.HP > 0) {
    ComeOut(a);
    return;
  }
  // Take-experience moves the monster's experience to the attacker before Kill credits it. The
  // battle's Exp gets nothing from that monster, and LevelSum counts it as level 1.
  if (IsMonster(t) && !DeathCredited(t) && a.HasSkill(kSkillTakeExperience)) {
    a.Exp += t.Exp;
    t.Exp = 0;
    t.Level = 1;
  }
  // A monster attacker passes no killer, so only party members have their Marks raised.
  const std::string text = Kill(game, t, IsMonster(a) ? nullptr : &a, true);
  if (!text.empty()) ui.ShowMessage(text);
  if ((a.Status & kHidden) != 0 && Dice(game, 1, a.Agility, 0) <= 9) ComeOut(a);
}

void InflictStatus(Game& game, Ui& ui, const std::string& message, CharaRecord& target, int effect,
                   int chance, bool luckSave) {
  if (Strikes(game, target, chance)) InflictStruck(game, ui, message, target, effect, luckSave);
}

// An untargetable target returns -1 before any roll. A multiplier or resistance whose code is out
// of range counts as 1.0 or 0. A negative amount counts as 0.
int ElementalDamage(Game& game, Ui& ui, const std::string& message, int32_t amount,
                    CharaRecord& source, CharaRecord& target, int code, int secondCode,
                    int statusCode, bool noReflect) {
  if ((target.Status & kUntargetable) != 0) return -1;
  auto multiplier = [&](int c) {
    return c >= 0 && c < static_cast<int>(target.Multiplier.size())
               ? static_cast<double>(target.Multiplier[static_cast<size_t>(c)])
               : 1.0;
  };
  auto resistance = [&](int c) {
    return c >= 0 && c < static_cast<int>(target.Resist.size())
               ? target.Resist[static_cast<size_t>(c)]
               : int16_t{0};
  };
  // Amount 40 with a multiplier of 1.5 for code and 0.5 for secondCode becomes 60 and then 30,
  // each step clamped to 32 bits.
  int32_t d = ClampTo32(multiplier(code) * std::max(amount, 0));
  if (secondCode != 0) d = ClampTo32(multiplier(secondCode) * d);
  int r = ResistCheck(game, resistance(code), resistance(secondCode));
  constexpr int kSkillMagicMirror = 35;
  if (code == kEffectMagic && target.HasSkill(kSkillMagicMirror)) r = kReflected;
  // Magic reflection status works once: it is cleared as soon as it turns a spell back, even when
  // noReflect then turns the reflection into a resistance.
  if ((target.Status & kMagicReflection) != 0) {
    r = kReflected;
    target.Status &= ~kMagicReflection;
  }
  if (noReflect && r == kReflected) r = kResisted;

  switch (r) {
    case kNotResisted:
      ui.ShowMessage(DealDamageAfter(message, target, d));
      if (statusCode != 0) InflictStatus(game, ui, message, target, statusCode, 100, true);
      break;
    case kResisted:
    case kResistedSecond:
      ui.ShowMessage(Joined({message, "\n", target.Name, ResText(3005)}));
      break;
    case kReflected:
      ui.ShowMessage(Joined({message, "\n", target.Name, ResText(3010)}));
      DealDamage(source, d, true);
      if (statusCode != 0) InflictStatus(game, ui, message, source, statusCode, 100, true);
      break;
    // Any other ResistCheck result heals the target by the damage instead of harming it.
    default:
      ui.ShowMessage(Joined({message, "\n", target.Name, ResText(3011), "\n", HealHP(target, d)}));
      break;
  }
  // The death check runs after every case, with no message. A monster source passes no killer.
  if (target.HP < 1) Kill(game, target, IsMonster(source) ? nullptr : &source, false);
  return r;
}

// The worth is credited once, guarded by the Reserved1096 mark. Negative gold or experience counts
// as 0, and fractions are truncated. The kill tally rises only when MonsterKills has an entry for
// the monster's Id.
std::string MonsterKilled(Game& game, CharaRecord& monster, CharaRecord* killer, bool withText) {
  BattleState& b = game.Battle;
  if (!DeathCredited(monster)) {
    b.Gold += static_cast<long long>(std::max(0.0f, monster.Gold));
    b.Exp += static_cast<long long>(std::max(0.0f, monster.Exp));
    b.LevelSum += monster.Level;
    b.Kills += 1;
    if (int32_t* tally = game.MonsterKills.Find(monster.Id)) *tally = ClampTo32(*tally + 1LL);
    if (killer != nullptr) killer->Marks += 1;
    monster.Reserved1096 = kDeathCredited;
  }
  monster.HP = 0;
  // Status is set to exactly kDead, which drops every other condition the monster had.
  monster.Status = kDead;
  return withText ? monster.Name + ResText(1066) : std::string();
}

std::string Kill(Game& game, CharaRecord& target, CharaRecord* killer, bool withText) {
  if (IsMonster(target)) return MonsterKilled(game, target, killer, withText);
  return KillCombatant(target, withText);
}

}  // namespace qz::battle
