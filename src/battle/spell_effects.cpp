// What a party member's spell does once it is cast, by the spell's effect
// type, on the targets its target kind names.
#include <algorithm>
#include <array>
#include <string_view>

#include "battle/attack.h"
#include "battle/combatants.h"
#include "battle/round.h"
#include "battle/spells.h"
#include "core/chara_rules.h"
#include "core/dice.h"
#include "core/game.h"
#include "core/message_text.h"
#include "core/party_effects.h"
#include "core/res_text.h"
#include "core/spell_effect_types.h"
#include "core/spell_fields.h"
#include "core/spell_names.h"
#include "core/status.h"
#include "core/text_encoding.h"
#include "core/ui.h"

namespace qz::battle {

namespace {

constexpr int16_t kRaceNoSpells = kRaceAngel;  // spells aimed at the party pass it by
constexpr int32_t kUndead = 2;
constexpr int32_t kDemon = 1024;
constexpr int kConditionChance = 70;
constexpr int kReviveVitality = 6;
constexpr int kResurrectVitality = 4;
constexpr int kWishLevelCap = 34;
constexpr int32_t kWishSpared = 4096 | 8192;
constexpr size_t kMagic = 2;

constexpr const char* kNothing = "しかし何もおこらなかった";

// Everything one cast needs, bundled so the effect helpers take a single argument. It holds only
// references, so it must not outlive the PartySpellEffect call that builds it; `line` refers to
// the text kept by CastLine.
struct Cast {
  Game& game;
  Ui& ui;
  CharaRecord& caster;
  const SpellRecord& spell;
  const std::string& line;  // the cast line every message begins with

  void Show(std::string_view text) const { ui.ShowMessage(Joined({line, "\n", text})); }
  int Kind() const { return spell.TargetKind(); }
  // Rolls the spell's own dice with no skill or shield factor; healing and Drain use it, while
  // damage spells go through SpellDamage instead.
  int32_t Roll() const {
    const auto [count, sides, bonus] = SpellDice(spell);
    return Dice(game, count, sides, bonus);
  }
};

// True for any result other than kNotResisted, so a reflection also counts as resisting here. The
// element is clamped to 0..33 so any value indexes Resist, and the magic entry is always weighed
// along with the element's.
bool ResistsSpell(Game& game, const CharaRecord& m, int element) {
  const auto e = static_cast<size_t>(std::clamp(element, 0, 33));
  return ResistCheck(game, m.Resist[kMagic], m.Resist[e]) != kNotResisted;
}

// The creatures a spell aims at, in a list of fixed room (every monster of
// the battle at most, more than a party holds): a spell picks its targets at
// every cast.
class Targets {
 public:
  // Once the fixed room is full, further creatures are dropped without notice.
  void Add(CharaRecord* c) {
    if (count_ < list_.size()) list_[count_++] = c;
  }
  // Leaves at most one entry, so an empty list stays empty.
  void KeepFirst() { count_ = std::min<size_t>(count_, 1); }
  bool empty() const { return count_ == 0; }
  CharaRecord& front() const { return *list_[0]; }
  CharaRecord* const* begin() const { return list_.data(); }
  CharaRecord* const* end() const { return list_.data() + count_; }

 private:
  // Room for every fighter slot of every group, the most any one cast can collect.
  std::array<CharaRecord*, kBattleGroups * kLastFighter> list_{};
  size_t count_ = 0;
};

void AddLivingOf(Game& game, int group, Targets& out) {
  ForEachLiving(game, group, [&](CharaRecord& m) { out.Add(&m); });
}

Targets LivingOf(Game& game, int group) {
  Targets out;
  AddLivingOf(game, group, out);
  return out;
}

// The monsters a spell of this kind aims at: the first living member of the
// chosen group, each living member of it, or of every group.
Targets MonsterTargets(Game& game, int kind, int group) {
  // Every group in turn, 1 through kBattleGroups, so the list runs group by group in slot order.
  if (kind == kTargetAllMonsters) {
    Targets all;
    for (int g = 1; g <= kBattleGroups; ++g) AddLivingOf(game, g, all);
    return all;
  }
  Targets members = LivingOf(game, group);
  // kTargetGroup keeps the whole group; only a single-monster spell is cut to the first living
  // member.
  if (kind == kTargetMonster) members.KeepFirst();
  return members;
}

// The members a spell aims at: the chosen one (its marching position is the
// command target) for kind 4, else every member.
Targets MemberTargets(Game& game, const CharaRecord& caster, int kind) {
  Targets out;
  if (kind == kTargetMember) {
    // A position with no member gives an empty list, and the spell then does nothing.
    if (CharaRecord* c = game.Member(caster.Target)) out.Add(c);
    return out;
  }
  for (int position = 1; position <= game.MemberCount(); ++position) {
    if (CharaRecord* c = game.Member(position)) out.Add(c);
  }
  return out;
}

// Any other kind aims at the party.
bool AimsAtMonsters(int kind) {
  return kind == kTargetMonster || kind == kTargetGroup || kind == kTargetAllMonsters;
}

// A member of race 256 lets spells aimed at the party pass; false when so.
bool Receives(const Cast& cast, const CharaRecord& c) {
  if (c.Race != kRaceNoSpells) return true;
  cast.Show(c.Name + ResText(3003));
  return false;
}

// Damage is worked out by SpellDamage against the given shield count, then applied by
// ElementalDamage with the status SpellElementStatus pairs with the element (none for most
// elements).
void SpellHit(const Cast& cast, CharaRecord& target, int shield) {
  const int element = SpellElement(cast.spell);
  ElementalDamage(cast.game, cast.ui, cast.line,
                  SpellDamage(cast.game, cast.caster, target, cast.spell, shield), cast.caster,
                  target, kEffectMagic, element, SpellElementStatus(element), false);
}

// Returns a dead member to 1 HP, or may turn the body to ashes instead.
void Revive(const Cast& cast, CharaRecord& t) {
  // Only the dead rise; the living, the ashes and the lost are left as they are.
  if ((t.Status & (kAshes | kLost)) != 0 || (t.Status & kDead) == 0) {
    cast.Show(kNothing);
    return;
  }
  // A roll below kReviveVitality fails: with Vitality 10, a roll of 5 leaves ashes and a roll of 6
  // revives.
  if (Dice(cast.game, 1, t.Vitality, 0) < kReviveVitality) {
    t.Status |= kAshes;
    cast.Show(t.Name + ResText(1021));
    return;
  }
  t.Status &= ~kDead;
  // A revival counts as one more death.
  t.Deaths += 1;
  t.HP = 1;
  cast.Show(t.Name + ResText(1024) + "生き返った");
}

// Works on the dead and on ashes, never on the lost; on success the member comes back at full HP.
void Resurrect(const Cast& cast, CharaRecord& t) {
  if ((t.Status & kLost) != 0 || (t.Status & (kDead | kAshes)) == 0) {
    cast.Show(ResText(1062));
    return;
  }
  // Success needs a roll above kResurrectVitality: with Vitality 10, a 5 succeeds and a 4 fails.
  if (Dice(cast.game, 1, t.Vitality, 0) > kResurrectVitality) {
    t.Deaths += 1;
    // Only the curse mark bit is kept; the death, the ashes and every other condition are cleared.
    t.Status &= kCurseMark;
    t.HP = t.MaxHP;
    cast.Show(t.Name + ResText(1024) + "生き返った");
  } else if ((t.Status & kAshes) != 0) {
    t.Status |= kDead | kLost;
    cast.Show(t.Name + ResText(1024) + ResText(1022));
  } else {
    t.Status |= kDead | kAshes;
    cast.Show(t.Name + ResText(1021));
  }
}

// Full HP and the curable conditions cleared; a member with kNoHeal is left untouched.
void FullRestore(const Cast& cast, CharaRecord& t) {
  if ((t.Status & kNoHeal) != 0) {
    cast.Show(t.Name + ResText(1023));
    return;
  }
  t.HP = t.MaxHP;
  t.Status &= ~kCurable;
  // Disease is cleared only for a member that has the curing skill.
  if (t.HasSkill(kSkillCuresDisease)) t.Status &= ~kDisease;
  cast.Show(t.Name + ResText(1024) + "回復した");
}

// Takes HP from the first living monster of the target group and gives the same amount to the
// caster.
void Drain(const Cast& cast) {
  const Targets targets = MonsterTargets(cast.game, kTargetMonster, cast.caster.Target);
  if (targets.empty()) return;
  CharaRecord& m = targets.front();
  if (ResistsSpell(cast.game, m, SpellElement(cast.spell))) {
    cast.Show(m.Name + ResText(3005));
    return;
  }
  // The plain roll is cut by the monsters' magic shields: with 2 shields the factor is 0.6, so a
  // roll of 20 drains 12.
  const auto amount = ClampTo32(ShieldFactor(cast.game.Battle.MonsterShields.Magic) * cast.Roll());
  std::string text = DealDamage(m, amount) + "\n";
  // A caster of the no-spells race loses nothing but gains nothing either.
  text += cast.caster.Race == kRaceNoSpells ? cast.caster.Name + ResText(1024) + "吸収できなかった"
                                            : HealHP(cast.caster, amount);
  cast.Show(text);
  // The kill is handled only after the message, so the drain text comes first.
  if ((m.Status & kDead) != 0) MonsterKilled(cast.game, m, &cast.caster, false);
}

// Each living monster of the target group is banished only if it does not resist, has the undead
// or demon class bit, and rolls 1..Level lower than the caster's 1..Level.
void Banish(const Cast& cast) {
  for (CharaRecord* m : LivingOf(cast.game, cast.caster.Target)) {
    const bool resists = ResistsSpell(cast.game, *m, SpellElement(cast.spell));
    const bool kind = (m->Class & (kUndead | kDemon)) != 0;
    const int casterRoll = Dice(cast.game, 1, cast.caster.Level, 0);
    const int monsterRoll = Dice(cast.game, 1, m->Level, 0);
    // A tied roll fails.
    if (!resists && kind && monsterRoll < casterRoll) {
      MonsterKilled(cast.game, *m, &cast.caster, false);
      cast.Show(m->Name + "を\n退魔した");
    } else {
      cast.Show(m->Name + "を\n退魔できなかった");
    }
  }
}

void Unpredictable(const Cast& cast) {
  for (CharaRecord* m : LivingOf(cast.game, cast.caster.Target)) {
    // The loop stops once the caster is dead, leaving the remaining monsters untouched.
    if ((cast.caster.Status & kDead) != 0) break;
    const std::string lead = cast.line + "\n" + m->Name;
    if (ResistsSpell(cast.game, *m, SpellElement(cast.spell))) {
      cast.ui.ShowMessage(lead + ResText(3004));
      continue;
    }
    // One d10 per monster picks its fate; a 10 falls to the default and shows nothing at all.
    switch (Dice(cast.game, 1, 10, 0)) {
      case 1:
        cast.ui.ShowMessage(lead + SetStatus(m->Status, kSleep));
        break;
      case 2:
        cast.ui.ShowMessage(lead + SetStatus(m->Status, kConfusion));
        break;
      case 3:
        cast.ui.ShowMessage(lead + SetStatus(m->Status, kBlind));
        break;
      case 4:
        cast.ui.ShowMessage(lead + SetStatus(m->Status, kSilence));
        break;
      case 5:
        m->Status = kDead;
        cast.ui.ShowMessage(lead + "は逃げた・・・");
        break;
      case 6:
        // A 6 restores the monster to full HP.
        cast.ui.ShowMessage(HealHPAfter(cast.line, *m, m->MaxHP));
        break;
      case 7:
      case 8:
        cast.ui.ShowMessage(lead + ResText(1024) + "何の変化も無い");
        break;
      case 9: {
        // A 9 deals Str dice of Str sides from the caster, e.g. Str 12 rolls 12d12.
        const int32_t amount = Dice(cast.game, cast.caster.Str, cast.caster.Str, 0);
        cast.ui.ShowMessage(DealDamageAfter(cast.line, *m, amount));
        if ((m->Status & kDead) != 0) MonsterKilled(cast.game, *m, &cast.caster, false);
        break;
      }
      default:
        break;
    }
  }
}

// The caster always loses one level first, whatever the roll; rolls of 7 to 10 then do nothing and
// show no message.
void Wish(const Cast& cast) {
  Game& game = cast.game;
  DrainLevels(game, cast.caster, 1);
  auto members = [&] { return MemberTargets(game, cast.caster, kTargetParty); };
  auto everyMonster = [&](auto&& f) {
    for (int group = 1; group <= kBattleGroups; ++group) {
      // Every slot of every group, living or not.
      for (int slot = kFirstFighter; slot <= kLastFighter; ++slot) f(*Monster(game, group, slot));
    }
  };
  switch (Dice(game, 1, 10, 0)) {
    case 1:
      for (CharaRecord* c : members()) {
        if ((c->Status & kNoHeal) == 0) c->HP = c->MaxHP;
      }
      cast.Show("パーティーは全快した");
      break;
    case 2:
      for (CharaRecord* c : members()) {
        // Both the wizard and the cleric points of every spell level are refilled to their
        // maximum.
        for (int level = 1; level <= kSpellLevels; ++level) {
          for (int school : {kSchoolWizard, kSchoolCleric}) {
            const size_t at = SpellPointIndex(school, level);
            c->SpellLeft[at] = c->SpellMax[at];
          }
        }
      }
      cast.Show("パーティーの魔力が復活した");
      break;
    case 3:
      for (CharaRecord* c : members()) c->Status &= ~kCurable;
      cast.Show("パーティーは治癒した");
      break;
    case 4:
      everyMonster([](CharaRecord& m) { m.Status |= kSilence; });
      cast.Show("モンスターは沈黙した");
      break;
    case 5:
      everyMonster([](CharaRecord& m) { m.Status |= kConfusion; });
      cast.Show("モンスターは混乱した");
      break;
    case 6:
      for (int group = 1; group <= kBattleGroups; ++group) {
        for (CharaRecord* m : LivingOf(game, group)) {
          // Monsters with either spared class bit, or of level kWishLevelCap and up, survive; each
          // kill shows its own message.
          if ((m->Class & kWishSpared) != 0 || m->Level >= kWishLevelCap) continue;
          cast.Show(MonsterKilled(game, *m, &cast.caster, true));
        }
      }
      break;
    default:
      break;
  }
}

// Leaves the first living monster of the target group at 1 HP.
void NearDeath(const Cast& cast) {
  const Targets targets = MonsterTargets(cast.game, kTargetMonster, cast.caster.Target);
  if (targets.empty()) return;
  CharaRecord& m = targets.front();
  // Only the magic resistance is weighed; the element entry is given as 0.
  switch (ResistCheck(cast.game, m.Resist[kMagic], 0)) {
    case kNotResisted:
      m.HP = 1;
      cast.Show(m.Name + ResText(1024) + "瀕死状態におちいった");
      break;
    case kReflected:
      cast.Show(m.Name + ResText(1024) + "呪文を反射した");
      break;
    default:
      cast.Show(m.Name + ResText(3004));
      break;
  }
}

// One more shield up to kMaxShield; at the cap the cast is spent with no effect.
void AddShield(const Cast& cast, int16_t& count, const char* text) {
  if (count >= kMaxShield) {
    cast.Show("しかし効果がなかった");
    return;
  }
  ++count;
  cast.Show(text);
}

// Puts the party back on the square it came from, restores the maze music and ends the battle
// without reward.
void SureEscape(const Cast& cast) {
  cast.ui.ShowMessage(cast.line);
  cast.game.PartyX = cast.game.PrevX;
  cast.game.PartyY = cast.game.PrevY;
  cast.ui.PlayScene(cast.game.MazeMusic);
  EndBattle(cast.game, cast.ui);
}

void GuardEveryMember(const Cast& cast, int32_t bit, const char* said = "") {
  // The optional word goes on its own line after the cast line; members whose condition text comes
  // back empty add nothing.
  std::string text = *said != '\0' ? std::string("\n") + said : std::string();
  for (CharaRecord* c : MemberTargets(cast.game, cast.caster, kTargetParty)) {
    const std::string condition = SetStatus(c->Status, bit);
    if (!condition.empty()) text += "\n" + c->Name + condition;
  }
  cast.ui.ShowMessage(cast.line + text);
}

// Each member chosen by the spell's target kind, skipping anyone Receives turns away, gets the
// effect.
void OnMembers(const Cast& cast, int effect) {
  for (CharaRecord* c : MemberTargets(cast.game, cast.caster, cast.Kind())) {
    if (!Receives(cast, *c)) continue;
    CharaRecord& t = *c;
    switch (effect) {
      case kSpellRevive:
        Revive(cast, t);
        break;
      case kSpellOwnAC:
        // The negated dice count lowers the member's AC by that many points.
        ChangeAC(cast.game, cast.ui, cast.line, cast.caster, t, -SpellDice(cast.spell)[0]);
        break;
      case kSpellHealOne:
        cast.ui.ShowMessage(HealHPAfter(cast.line, t, cast.Roll()));
        break;
      case kSpellResurrect:
        Resurrect(cast, t);
        break;
      case kSpellCureParalysis:
        cast.Show(t.Name + ResText(1024) + ClearStatus(t.Status, kParalysis));
        break;
      case kSpellCurePoison:
        cast.Show(t.Name + ResText(1024) + ClearStatus(t.Status, kPoison));
        break;
      case kSpellCureMind:
        cast.Show(t.Name + ResText(1024) + ClearStatus(t.Status, kMindConditions));
        break;
      case kSpellCureStone:
        cast.Show(t.Name + ResText(1024) + ClearStatus(t.Status, kStone));
        break;
      case kSpellFullCure:
        FullRestore(cast, t);
        break;
      case kSpellRestorePoints:
        t.SpellLeft = t.SpellMax;
        cast.Show(t.Name + "の魔力が復活した");
        break;
      case kSpellDamage:
        // A damage spell aimed at the party is weighed against the party's own magic shields.
        SpellHit(cast, t, cast.game.Battle.PartyShields.Magic);
        break;
      default:
        break;
    }
  }
}

}  // namespace

// Does nothing for a row outside 1..kSpellRows-1; otherwise the spell's effect type picks the
// handler, and any type not listed falls to OnMembers.
void PartySpellEffect(Game& game, Ui& ui, CharaRecord& caster, int16_t spellRow) {
  if (spellRow < 1 || spellRow >= kSpellRows) return;
  const SpellRecord& spell = game.Spell.Get(spellRow);
  const Cast cast{game, ui, caster, spell, CastLine(caster, spell)};
  const int effect = spell.Effect();
  BattleState& b = game.Battle;
  switch (effect) {
    case kSpellDamage:
      // Damage spells whose kind aims at the party are handled as member effects.
      if (!AimsAtMonsters(cast.Kind())) {
        OnMembers(cast, effect);
        break;
      }
      for (CharaRecord* m : MonsterTargets(game, cast.Kind(), caster.Target)) {
        SpellHit(cast, *m, b.MonsterShields.Magic);
      }
      break;
    case kSpellFoesAC:
      // Raises the AC of each living monster of the target group by the dice count, whatever the
      // target kind.
      for (CharaRecord* m : LivingOf(game, caster.Target)) {
        ChangeAC(game, ui, cast.line, caster, *m, SpellDice(spell)[0]);
      }
      break;
    case kEffectSleep:
    case kEffectFear:
    case kEffectConfusion:
    case kEffectCharmed:
    case kEffectSilence:
    case kEffectBlind:
    case kEffectLost:
      // Each targeted monster gets the condition through InflictStatus at kConditionChance.
      for (CharaRecord* m : MonsterTargets(game, cast.Kind(), caster.Target)) {
        InflictStatus(game, ui, cast.line, *m, effect, kConditionChance, false);
      }
      break;
    case kSpellIdentify:
      game.PartyEffects |= kEffectIdentify;
      ui.ShowMessage(cast.line);
      break;
    case kSpellMagicShield:
      AddShield(cast, b.PartyShields.Magic, "パーティーに魔法のシールドが張られた");
      break;
    case kSpellBreathShield:
      AddShield(cast, b.PartyShields.Breath, "パーティーにブレスのシールドが張られた");
      break;
    case kSpellBreakShields:
      // Every monster shield count drops to zero at once.
      b.MonsterShields = {};
      cast.Show("モンスターのシールドを打ち消した");
      break;
    case kSpellDrain:
      Drain(cast);
      break;
    case kSpellBanish:
      Banish(cast);
      break;
    case kSpellHealParty:
      for (CharaRecord* c : MemberTargets(game, caster, kTargetParty)) {
        if (Receives(cast, *c)) ui.ShowMessage(HealHPAfter(cast.line, *c, cast.Roll()));
      }
      break;
    case kSpellUnpredictable:
      Unpredictable(cast);
      break;
    case kSpellChanceWish:
      Wish(cast);
      break;
    case kSpellSureEscape:
      SureEscape(cast);
      break;
    case kSpellGuardNeck:
      GuardEveryMember(cast, kNoDecapitation, "守られた");
      break;
    case kSpellGuardLevels:
      GuardEveryMember(cast, kNoLevelDrain, "守られた");
      break;
    case kSpellNearDeath:
      NearDeath(cast);
      break;
    case kSpellLingering: {
      // The hazard slot is keyed by the spell's element and the target group; when no slot
      // matches, nothing is set, but the cast line still shows.
      const int index = BattleState::HazardIndex(SpellElement(spell), caster.Target);
      if (GroupHazard* h = b.GroupHazards.Find(index)) {
        const auto [count, sides, bonus] = SpellDice(spell);
        *h = GroupHazard{count, sides, bonus, count};
      }
      ui.ShowMessage(cast.line);
      break;
    }
    case kSpellHalveDamage:
      GuardEveryMember(cast, kDamageReduction);
      break;
    case kSpellReflectSpells:
      GuardEveryMember(cast, kMagicReflection);
      break;
    case kSpellReflectBlows:
      GuardEveryMember(cast, kPhysicalReflection);
      break;
    case kSpellGuardConditions:
      GuardEveryMember(cast, kConditionGuard);
      break;
    case kSpellRestoreParty:
      for (CharaRecord* c : MemberTargets(game, caster, kTargetParty)) {
        // Members with kNoHealOrDamage are skipped silently, while diseased ones are named and
        // skipped.
        if ((c->Status & kNoHealOrDamage) != 0) continue;
        if ((c->Status & kDisease) != 0) {
          cast.Show(c->Name + ResText(1024) + "病気なので回復できない");
          continue;
        }
        FullRestore(cast, *c);
      }
      break;
    default:
      OnMembers(cast, effect);
      break;
  }
}

}  // namespace qz::battle
