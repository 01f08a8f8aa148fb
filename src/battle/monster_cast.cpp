/*
 * Carries out a monster's spell turn. MonsterCasts maps the action code to a school and level,
 * lets the party's seal stop it, draws one monster-castable spell of that level and builds the
 * line naming caster and spell, and a silenced caster stops there. Effect then applies the spell
 * by its effect code, either to party members chosen by MonsterSpellTargets or to the caster's own
 * acting group. After a damage spell on one member or on a group, each member struck may answer
 * through Answer.
 */
#include "battle/monster_cast.h"

#include <algorithm>
#include <string>

#include "battle/attack.h"
#include "battle/combatants.h"
#include "battle/monster_action.h"
#include "battle/monster_special.h"
#include "battle/party_targets.h"
#include "battle/spells.h"
#include "core/chara_rules.h"
#include "core/dice.h"
#include "core/game.h"
#include "core/res_text.h"
#include "core/spell_effect_types.h"
#include "core/spell_fields.h"
#include "core/spell_names.h"
#include "core/status.h"
#include "core/ui.h"

namespace qz::battle {

namespace {

constexpr int kSkillReturnSpell = 18;
constexpr int kSkillCounter = 31;
// The answer rolls succeed when Dice(1, IQ) or Dice(1, Agility) reaches 11, so a member whose
// attribute is below 11 never answers.
constexpr int kAnswerRoll = 11;
// A group spell falls on the back row when Dice(1, monster IQ) reaches 7 and the party has at
// least four members.
constexpr int kBackRowIQ = 7;
constexpr int kBackRowFrom = 4;
constexpr int kFrontRows = 3;

bool OutOfAction(const CharaRecord& c) { return (c.Status & kOutOfAction) != 0; }

std::vector<CharaRecord*> OwnGroup(Game& game) {
  std::vector<CharaRecord*> out;
  ForEachLiving(game, game.Battle.ActingGroup, [&](CharaRecord& m) { out.push_back(&m); });
  return out;
}

// A member hit by a damage spell answers it: one with skill 18 throws the
// spell back at the caster's group; for a spell on one member, one with
// skill 31 strikes the caster.
void Answer(Game& game, Ui& ui, CharaRecord& monster, int16_t spellRow, int rosterSlot,
            bool single) {
  CharaRecord* c = game.Roster(rosterSlot);
  if (c == nullptr || (c->Status & (kHidden | kOutOfAction)) != 0) return;
  if (c->HasSkill(kSkillReturnSpell) && Dice(game, 1, c->IQ, 0) >= kAnswerRoll) {
    ui.ShowMessage(c->Name + ResText(3007));
    // The spell goes back as it came: no point is spent and nothing need
    // be learned; it aims at the caster's group.
    const int16_t keptSpell = c->SpellChosen;
    // The member's chosen spell and target and the game's current member are swapped in for
    // PartySpellEffect and restored afterwards, so the member's own pending choice for the round
    // survives the answer.
    const int16_t keptTarget = c->Target;
    const int16_t keptMember = game.CurrentMember;
    c->SpellChosen = spellRow;
    c->Target = game.Battle.ActingGroup;
    game.CurrentMember = static_cast<int16_t>(rosterSlot);
    PartySpellEffect(game, ui, *c, spellRow);
    c->SpellChosen = keptSpell;
    c->Target = keptTarget;
    game.CurrentMember = keptMember;
    return;
  }
  // A counterattack comes only for a single-target spell, and only while the caster can still act,
  // since an earlier answer may have put it out of action.
  if (single && c->HasSkill(kSkillCounter) && Dice(game, 1, c->Agility, 0) >= kAnswerRoll &&
      !OutOfAction(monster)) {
    ui.ShowMessage(c->Name + "は反撃にでた");
    PhysicalAttack(game, ui, *c, monster, MainHandItem(*c));
  }
}

void Effect(Game& game, Ui& ui, CharaRecord& monster, int16_t row, const std::string& line) {
  const SpellRecord& spell = game.Spell.Get(row);
  const int kind = spell.TargetKind();
  const auto [count, sides, bonus] = SpellDice(spell);
  BattleState& b = game.Battle;
  auto show = [&](const std::string& text) { ui.ShowMessage(line + "\n" + text); };
  switch (const int effect = spell.Effect()) {
    case kSpellDamage: {
      // The targets are drawn once and reused for the answers below, so each member answers only
      // for damage aimed at them.
      const std::vector<int> hit = MonsterSpellTargets(game, monster, kind);
      for (int slot : hit) {
        CharaRecord& t = *game.Roster(slot);
        ElementalDamage(game, ui, line, SpellDamage(game, monster, t, spell, b.PartyShields.Magic),
                        monster, t, kEffectMagic, SpellElement(spell),
                        SpellElementStatus(SpellElement(spell)), false);
      }
      // There are no answers when the caster is already out of action, or when the spell's kind is
      // neither one member nor one group.
      if (OutOfAction(monster) || (kind != kTargetMonster && kind != kTargetGroup)) break;
      for (int slot : hit) Answer(game, ui, monster, row, slot, kind == kTargetMonster);
      break;
    }
    case kSpellHealOne:
      // Heals only the first slot, across groups 1..4 and slots 1..9, with a positive Id and no
      // no-heal bit; the dead bit is not checked.
      for (int group = 1; group <= kBattleGroups; ++group) {
        for (int slot = kFirstFighter; slot <= kLastFighter; ++slot) {
          CharaRecord& m = *Monster(game, group, slot);
          if (m.Id <= 0 || (m.Status & kNoHeal) != 0) continue;
          show(HealHP(m, Dice(game, count, sides, bonus)));
          return;
        }
      }
      break;
    case kEffectSleep:
    case kEffectFear:
    case kEffectConfusion:
    case kEffectSilence:
    case kEffectLost:
      for (int slot : MonsterSpellTargets(game, monster, kind)) {
        InflictStatus(game, ui, line, *game.Roster(slot), effect, 100, false);
      }
      break;
    case kSpellMagicShield:
      if (b.MonsterShields.Magic >= kMaxShield) {
        show("しかし効果がなかった");
      } else {
        ++b.MonsterShields.Magic;
        show("モンスターに魔法のシールドが張られた");
      }
      break;
    case kSpellBreathShield:
      if (b.MonsterShields.Breath >= kMaxShield) {
        show("しかし効果がなかった");
      } else {
        ++b.MonsterShields.Breath;
        show("モンスターににブレスのシールドが張られた");
      }
      break;
    case kSpellBreakShields:
      b.PartyShields = {};
      show("パーティーの魔法のシールドを打ち消した");
      break;
    case kSpellFoesAC:
      for (int position = 1; position <= game.MemberCount(); ++position) {
        if (CharaRecord* c = game.Member(position)) ChangeAC(game, ui, line, monster, *c, count);
      }
      break;
    case kSpellOwnAC: {
      std::vector<CharaRecord*> own = OwnGroup(game);
      // For the one-member kind, only the first living member of the acting group is changed.
      if (kind == kTargetMember && own.size() > 1) own.erase(own.begin() + 1, own.end());
      for (CharaRecord* m : own) ChangeAC(game, ui, line, monster, *m, -count);
      break;
    }
    case kSpellHealParty:
      for (CharaRecord* m : OwnGroup(game)) show(HealHP(*m, Dice(game, count, sides, bonus)));
      break;
    case kSpellFullCure:
      for (CharaRecord* m : OwnGroup(game)) {
        m->HP = m->MaxHP;
        m->Status &= ~kCurable;
        show(m->Name + ResText(1024) + "回復した");
      }
      break;
    case kSpellLingering:
      // Replaces the party hazard of the spell's element with one built from the spell's dice; an
      // element without an entry changes and shows nothing.
      if (PartyHazard* h = b.PartyHazards.Find(SpellElement(spell))) {
        *h = PartyHazard{count, sides, bonus, count};
        ui.ShowMessage(line);
      }
      break;
    default:
      break;
  }
}

}  // namespace

SpellAction SpellOfAction(int16_t action) {
  if (action < kFirstSpellAction || action > kLastSpellAction) return {};
  // If kSpellLevels is nine, as the header's ranges imply, action 11 gives offset 9, school 1,
  // level 1, and action 28 gives offset 26, school 2, level 9.
  const int from = action - kFirstSpellAction;  // 0..26
  return {from / kSpellLevels, from % kSpellLevels + 1};
}

std::vector<int16_t> MonsterSpellChoices(const Game& game, int school, int level) {
  std::vector<int16_t> rows;
  for (int row = 1; row <= kLastMonsterSpell; ++row) {
    const SpellRecord& s = game.Spell.Get(row);
    if (s.School() == school && s.SpellLevel() == level && SpellUsableIn(s, kSpellByMonsters)) {
      rows.push_back(static_cast<int16_t>(row));
    }
  }
  return rows;
}

std::vector<int> MonsterSpellTargets(Game& game, const CharaRecord& monster, int kind) {
  std::vector<int> out;
  const int n = game.MemberCount();
  // take adds the member at a position, as a roster slot, only when Hittable accepts it.
  auto take = [&](int position) {
    if (Hittable(game.Member(position))) out.push_back(game.PartyMembers.Get(position));
  };
  switch (kind) {
    case kTargetMonster:
      // One position is drawn with no redraw, so an unhittable draw leaves the list empty.
      if (n > 0) take(Dice(game, 1, n, 0));
      break;
    case kTargetGroup:
      if (Dice(game, 1, monster.IQ, 0) >= kBackRowIQ && n >= kBackRowFrom) {
        for (int position = kBackRowFrom; position <= n; ++position) take(position);
      } else {
        for (int position = 1; position <= std::min(n, kFrontRows); ++position) take(position);
      }
      break;
    case kTargetMember:
      // RandomPartyMember already returns a roster slot and makes its own redraws.
      if (const int slot = RandomPartyMember(game); slot != 0) out.push_back(slot);
      break;
    default:
      for (int position = 1; position <= n; ++position) take(position);
      break;
  }
  return out;
}

void MonsterCasts(Game& game, Ui& ui, CharaRecord& monster, int16_t action) {
  const SpellAction named = SpellOfAction(action);
  if (named.school < 0) return;
  // The seal is tried before the draw and before the silence check, so a sealed spell shows no
  // spell name.
  if (SpellSealed(game, ui, monster)) return;
  const std::vector<int16_t> rows = MonsterSpellChoices(game, named.school, named.level);
  // A monster whose action names a level without a spell it may cast lets
  // its turn pass.
  if (rows.empty()) return;
  const int draw = Dice(game, 1, static_cast<int32_t>(rows.size()), 0);
  // The clamp keeps the index inside the list whatever Dice returns.
  const int16_t row =
      rows[static_cast<size_t>(std::clamp<int>(draw, 1, static_cast<int>(rows.size())) - 1)];
  const SpellRecord& spell = game.Spell.Get(row);
  const std::string line = monster.Name + ResText(1024) + ShownSpellName(spell) + ResText(1061);
  // Silence still costs the turn, and the line shown already names the spell.
  if ((monster.Status & kSilence) != 0) {
    ui.ShowMessage(line + "\nしかし呪文は音にならなかった");
    return;
  }
  Effect(game, ui, monster, row, line);
}

}  // namespace qz::battle
