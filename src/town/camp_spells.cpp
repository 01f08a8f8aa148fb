/*
 * Casts spells outside battle. CastInCamp checks the spell index and whether it may be used in
 * camp, charges the caster through PayForSpell when a character casts it, and then CampEffect acts
 * on the spell's effect code. Effects listed in TargetsOneMember first ask for a character; the
 * rest act on the whole party, the party's effect bits or the position. The CampCast result tells
 * the caller what to show next (nothing more, appraisal, the move panel, or a return to the
 * castle). Each helper reports its outcome through ui.ShowMessage.
 */
#include "town/camp_spells.h"

#include <algorithm>
#include <cstddef>

#include "core/chara_rules.h"
#include "core/dice.h"
#include "core/game.h"
#include "core/party_effects.h"
#include "core/recipes.h"
#include "core/res_text.h"
#include "core/save_or_tell.h"
#include "core/spell_effect_types.h"
#include "core/spell_fields.h"
#include "core/spell_names.h"
#include "core/status.h"
#include "core/text_encoding.h"
#include "core/ui.h"
#include "town/status_window.h"
#include "town/wishes.h"

namespace qz::town {

namespace {

constexpr int kSkillMapKeepsPoint = 97;

const std::string kPickMember = "キャラクターを選んでください";

std::string Ratio(const CharaRecord& c) {
  return FullWidthNumber(c.HP) + "/" + FullWidthNumber(c.MaxHP);
}

// The effects listed here first ask the player for one character.
bool TargetsOneMember(int effect) {
  switch (effect) {
    case kSpellRevive:
    case kSpellResurrect:
    case kSpellHealOne:
    case kSpellFullCure:
    case kSpellCureParalysis:
    case kSpellCurePoison:
    case kSpellCureStone:
    case kSpellCureMind:
    case kSpellLevelCheck:
    case kSpellSureRevive:
    case kSpellRestorePoints:
      return true;
    default:
      return false;
  }
}

// The checks and the cost of casting from the book; false when refused
// (the refusal was told).
bool PayForSpell(Game& game, Ui& ui, CharaRecord& caster, const SpellRecord& spell) {
  // Checks run in this order: forbidden level, knowledge of the spell, then materials for an
  // alchemist or a point from the matching school and level for anyone else.
  if (spell.SpellLevel() >= kForbiddenSpellLevel) {
    ui.ShowMessage("禁呪は使うことが出来ない");
    return false;
  }
  if (!KnowsSpell(caster, spell.School(), spell.SpellLevel(), SpellSlot(spell))) {
    ui.ShowMessage(ResText(1002));
    return false;
  }
  if (spell.School() == kSchoolAlchemist) {
    // An alchemist pays in materials, all of them or none: nothing is used
    // unless the whole recipe is carried.
    const int recipe =
        caster.Level < 2 * spell.SpellLevel() - 1 ? 0 : SpellRecipe(game, SpellId(spell));
    if (recipe == 0 || !ConsumeRecipeMaterials(game, caster, recipe)) {
      ui.ShowMessage(caster.Name + "は\n" + spell.Name + "を発動できなかった");
      return false;
    }
    return true;
  }
  // A missing point pool or an empty one refuses the cast; otherwise exactly one point is spent.
  int16_t* left = SpellPointsLeft(caster, spell.School(), spell.SpellLevel());
  if (left == nullptr || *left < 1) {
    ui.ShowMessage(ResText(1003));
    return false;
  }
  --*left;
  return true;
}

void Revive(Game& game, Ui& ui, CharaRecord& t) {
  // Only a character who is dead, and neither ashes nor lost, can be revived this way.
  if ((t.Status & (kAshes | kLost)) != 0 || (t.Status & kDead) == 0) {
    ui.ShowMessage(ResText(1062));
    return;
  }
  if (Dice(game, 1, t.Vitality, 0) < 5) {
    // Assigning kAshes replaces every other status bit.
    t.Status = kAshes;
    ui.ShowMessage(t.Name + ResText(1021));
    return;
  }
  ui.ShowMessage(ResText(1020));
  // On success the HP is set to 1 and only the dead bit is cleared, so any other conditions
  // remain; Deaths goes up by one.
  t.HP = 1;
  t.Status &= ~kDead;
  ++t.Deaths;
}

// Keeps only the curse mark bit, so every condition, death and ashes included, is cleared.
void RestoreFully(CharaRecord& t) {
  ++t.Deaths;
  t.HP = t.MaxHP;
  t.Status &= kCurseMark;
}

void FullRevive(Game& game, Ui& ui, CharaRecord& t) {
  // Works on the dead or on ashes. A failure turns the dead to ashes, and turns ashes into an
  // empty record.
  if ((t.Status & kLost) != 0 || (t.Status & (kDead | kAshes)) == 0) {
    ui.ShowMessage(ResText(1062));
    return;
  }
  if (Dice(game, 1, t.Vitality, 0) < 4) {
    if ((t.Status & kAshes) != 0) {
      ui.ShowMessage(t.Name + ResText(1022));
      t = CharaRecord{};
    } else {
      t.Status = kAshes;
      ui.ShowMessage(t.Name + ResText(1021));
    }
    return;
  }
  ui.ShowMessage(ResText(1020));
  RestoreFully(t);
}

void FullCure(Game& game, Ui& ui, const CharaRecord& caster, CharaRecord& t) {
  (void)game;
  if ((t.Status & kNoHealOrDamage) != 0) {
    ui.ShowMessage(t.Name + ResText(1023));
    return;
  }
  // Every curable condition is cleared; disease is added to them only when the caster has the
  // disease skill.
  int32_t mask = kCurable;
  if (caster.HasSkill(kSkillCuresDisease)) mask |= kDisease;
  t.Status &= ~mask;
  // Healed in full even while a disease the spell could not cure remains.
  t.HP = t.MaxHP;
  ui.ShowMessage(t.Name + ResText(1026) + "\n" + Ratio(t));
}

void PartyHeal(Game& game, Ui& ui, const SpellRecord& spell) {
  const auto dice = SpellDice(spell);
  for (int position = 1; position <= game.MemberCount(); ++position) {
    CharaRecord* m = game.Member(position);
    if (m == nullptr) continue;
    // Members marked kNoHeal or who are angels are only told so; everyone else gets their own
    // roll. The ratio is appended only while the member is still below full HP.
    if ((m->Status & kNoHeal) != 0) {
      ui.ShowMessage(m->Name + ResText(1023));
    } else if (m->Race == kRaceAngel) {
      ui.ShowMessage(m->Name + ResText(3003));
    } else {
      const int32_t roll = Dice(game, dice[0], dice[1], dice[2]);
      std::string text = HealHP(*m, roll);
      if (m->HP < m->MaxHP) text += "\n" + Ratio(*m);
      ui.ShowMessage(text);
    }
  }
}

void PartyHealAndCure(Game& game, Ui& ui) {
  for (int position = 1; position <= game.MemberCount(); ++position) {
    CharaRecord* m = game.Member(position);
    if (m == nullptr) continue;
    // The angel check comes before the heal check here, the reverse of PartyHeal. A diseased
    // member gets neither healing nor cure.
    if (m->Race == kRaceAngel) {
      ui.ShowMessage(m->Name + ResText(3003));
    } else if ((m->Status & kNoHealOrDamage) != 0) {
      ui.ShowMessage(m->Name + ResText(1023));
    } else if ((m->Status & kDisease) != 0) {
      ui.ShowMessage(m->Name + "は\n病気なので回復できない");
    } else {
      m->Status &= ~kCurable;
      m->HP = m->MaxHP;
      ui.ShowMessage(m->Name + ResText(1026));
    }
  }
}

void PartyArmour(Game& game, Ui& ui, const SpellRecord& spell) {
  const int16_t n = SpellDice(spell)[0];
  // A first dice field of 5 selects the high protection bit and anything else the low one; a bit
  // that is already set leaves everything unchanged.
  const int32_t bit = n == 5 ? kEffectProtectionHigh : kEffectProtectionLow;
  if ((game.PartyEffects & bit) != 0) {
    ui.ShowMessage("すでに効いている");
    return;
  }
  game.PartyEffects |= bit;
  ui.ShowMessage(ResText(1018));
  for (int position = 1; position <= game.MemberCount(); ++position) {
    // AC is set from BaseAC rather than lowered from the current AC: BaseAC 10 with n 5 gives AC
    // 5.
    if (CharaRecord* m = game.Member(position)) m->AC = m->BaseAC - n;
  }
}

void Locate(Game& game, Ui& ui, CampHost& host, int16_t casterSlot) {
  const int16_t slot = host.PickRosterCharacter();
  const CharaRecord* found = game.Roster(slot);
  const CharaRecord* caster = game.Roster(casterSlot);
  // A cancelled pick (slot 0 or below), an empty slot or a missing caster is refused with message
  // 1015.
  if (slot <= 0 || found == nullptr || caster == nullptr) {
    ui.ShowMessage(ResText(1015));
    return;
  }
  std::string text;
  // A location level above 0 means the character is in the maze; the same party number as the
  // caster means they are with the caster.
  if (found->LocLevel > 0) {
    if (slot == casterSlot) {
      text = found->Name + "は\n自分だ！";
    } else if (found->PartyNo == caster->PartyNo) {
      text = found->Name + "は\n目の前にいる！";
    } else {
      text = found->Name + "は現在\n城から東に" + FullWidthNumber(found->LocX) + "南に" +
             FullWidthNumber(found->LocY) + "地下" + FullWidthNumber(found->LocLevel) +
             "階にいます";
    }
  } else {
    text = found->Name + "は現在\n城内にいます";
  }
  ui.ShowInpBox(ResText(1008), text, kInpModeMessage);
}

void LevelCheck(Ui& ui, const CharaRecord& t) {
  const double needed = ExpForLevel(t.Level, t.Class, t.Race);
  // The shortfall is shown while the needed experience is at least the current experience: needed
  // 1000 and Exp 940 show 60. Otherwise a level up is due.
  if (needed >= t.Exp) {
    const auto missing = static_cast<long long>(needed - static_cast<double>(t.Exp));
    ui.ShowMessage("つぎのＬＶまで" + FullWidthNumber(missing) + "です");
  } else {
    ui.ShowMessage(t.Name + "はＬＶが上がります");
  }
}

void StoneAhead(Game& game, Ui& ui) {
  // PartyDir & 3 picks the step: 0 is north (y minus 1), 1 east, 2 south and 3 west.
  static constexpr int kDx[4] = {0, 1, 0, -1};
  static constexpr int kDy[4] = {-1, 0, 1, 0};
  const int x = game.PartyX + kDx[game.PartyDir & 3];
  const int y = game.PartyY + kDy[game.PartyDir & 3];
  const int index = Game::CurIndex(x, y);
  // A square off the level (a negative index) counts as stone, as does a square with all four wall
  // bits and no door bits.
  const bool stone = index < 0 || (game.CurWall.Get(index) == 15 && game.CurDoor.Get(index) == 0);
  ui.ShowMessage(stone ? "壁の向こうは石です" : "壁の向こうは空間です");
}

void RestorePower(Ui& ui, CharaRecord& t) {
  bool rose = false;
  for (int level = 1; level <= 9; ++level) {
    const size_t i = SpellPointIndex(kSchoolCleric, level);
    // Each cleric level from 1 to 9 gains one point, up to its maximum; a maximum of 0 is treated
    // as 1, so every level can reach at least one point.
    const int16_t most = std::max<int16_t>(t.SpellMax[i], 1);
    if (t.SpellLeft[i] < most) {
      ++t.SpellLeft[i];
      rose = true;
    }
  }
  ui.ShowMessage(rose ? t.Name + "の魔力が復活した" : ResText(1002));
}

// Every member stands on level 1 at the castle's door.
void SendPartyHome(Game& game, bool dropGold) {
  for (int position = 1; position <= game.MemberCount(); ++position) {
    if (CharaRecord* m = game.Member(position)) {
      m->LocLevel = 1;
      m->LocX = 0;
      m->LocY = 0;
      if (dropGold) m->Gold = 0;
    }
  }
  // The previous position is reset along with the current one.
  game.PartyLevel = 1;
  game.PartyX = game.PrevX = 0;
  game.PartyY = game.PrevY = 0;
}

}  // namespace

std::string CheckSpellName(const std::string& typed) {
  // The length is checked before the encoding; an empty result means the name is acceptable.
  if (CharacterCount(typed) > kMaxNameLength) {
    return "呪文の名前が長すぎます。" + FullWidthNumber(kMaxNameLength) + "文字までにして下さい。";
  }
  if (!EncodeCp932(typed)) return "呪文の名前に使えない文字があります。";
  return "";
}

CampCast CastInCamp(Game& game, Ui& ui, CampHost& host, int spell, int16_t caster,
                    bool byCharacter) {
  CharaRecord* c = game.Roster(caster);
  if (c == nullptr || spell < 1 || spell >= kSpellRows) {
    ui.ShowMessage(ResText(1001));
    return CampCast::kDone;
  }
  const SpellRecord& s = game.Spell.Get(spell);
  if (!SpellUsableIn(s, kSpellInCamp)) {
    ui.ShowMessage(ResText(310));
    return CampCast::kDone;
  }
  // Without byCharacter no check or cost applies at all, not even the forbidden level.
  if (byCharacter && !PayForSpell(game, ui, *c, s)) return CampCast::kDone;
  const CampCast result = CampEffect(game, ui, host, spell, caster);
  // The pool is looked up after the effect. With the map skill a character gets back the point the
  // map spell cost; an alchemist's cast is excluded because it was paid in materials.
  int16_t* left = SpellPointsLeft(*c, s.School(), s.SpellLevel());
  if (byCharacter && s.Effect() == kSpellMap && c->HasSkill(kSkillMapKeepsPoint) &&
      s.School() != kSchoolAlchemist && left != nullptr) {
    ++*left;
  }
  return result;
}

CampCast CampEffect(Game& game, Ui& ui, CampHost& host, int spell, int16_t casterSlot) {
  const SpellRecord& s = game.Spell.Get(spell);
  // casterSlot must name an existing roster character, because it is dereferenced without a check.
  CharaRecord& caster = *game.Roster(casterSlot);
  const int effect = s.Effect();

  if (TargetsOneMember(effect)) {
    const int16_t slot = ui.SelectCharacter(0, kPickMember);
    CharaRecord* t = game.Roster(slot);
    // A cancelled pick or an empty record (Id 0) ends the cast without a message and without
    // refreshing the panel.
    if (t == nullptr || t->Id == 0) return CampCast::kDone;
    if (t->Race == kRaceAngel) {
      ui.ShowMessage(t->Name + ResText(3003));
      return CampCast::kDone;
    }
    switch (effect) {
      case kSpellRevive:
        Revive(game, ui, *t);
        break;
      case kSpellResurrect:
        FullRevive(game, ui, *t);
        break;
      case kSpellHealOne: {
        const auto dice = SpellDice(s);
        std::string text = HealHP(*t, Dice(game, dice[0], dice[1], dice[2]));
        // The ratio is added only when the target can be healed; the text from HealHP covers the
        // refusal otherwise.
        if ((t->Status & kNoHeal) == 0) text += "\n" + Ratio(*t);
        ui.ShowMessage(text);
        break;
      }
      case kSpellFullCure:
        FullCure(game, ui, caster, *t);
        break;
      case kSpellCureParalysis:
        ui.ShowMessage(ClearStatus(t->Status, kParalysis));
        break;
      case kSpellCurePoison:
        ui.ShowMessage(ClearStatus(t->Status, kPoison));
        break;
      case kSpellCureStone:
        ui.ShowMessage(ClearStatus(t->Status, kStone));
        break;
      case kSpellCureMind:
        ui.ShowMessage(t->Name + "は\n" + ClearStatus(t->Status, kMindConditions));
        break;
      case kSpellLevelCheck:
        LevelCheck(ui, *t);
        break;
      case kSpellSureRevive:
        // Unlike Resurrect this never fails, but the caster loses one level for it.
        if ((t->Status & kLost) != 0 || (t->Status & (kDead | kAshes)) == 0) {
          ui.ShowMessage(ResText(1062));
          break;
        }
        ui.ShowMessage(ResText(1020));
        RestoreFully(*t);
        DrainLevels(game, caster, 1);
        break;
      case kSpellRestorePoints:
        RestorePower(ui, *t);
        break;
      default:
        break;
    }
    // Every single-target effect that reaches a target ends here.
    ui.RefreshPartyPanel();
    return CampCast::kDone;
  }

  switch (effect) {
    case kSpellOwnAC:
      PartyArmour(game, ui, s);
      break;
    case kSpellLevitate:
      game.PartyEffects |= kEffectLevitation;
      ui.ShowMessage("浮かんだ");
      break;
    case kSpellLocate:
      Locate(game, ui, host, casterSlot);
      break;
    case kSpellMap:
      host.ShowAutoMap();
      break;
    case kSpellIdentify:
      game.PartyEffects |= kEffectIdentify;
      ui.ShowMessage(ResText(1018));
      break;
    case kSpellCompass:
      game.PartyEffects |= kEffectCompass;
      ui.ShowMessage(ResText(1018));
      break;
    case kSpellNoEffect:
      ui.ShowMessage("しかし呪文は効果を発しなかった");
      break;
    case kSpellAppraise:
      // Appraisal and teleport return before the panel refresh; the caller handles what follows.
      return CampCast::kAppraise;
    case kSpellWishList:
      // A granted wish sends the caller back as a return; a refused one ends the cast normally.
      return GrantWish(game, ui, casterSlot, spell) ? CampCast::kReturn : CampCast::kDone;
    case kSpellTeleport:
      return CampCast::kMovePanel;
    case kSpellHealParty:
      PartyHeal(game, ui, s);
      break;
    case kSpellRestoreParty:
      PartyHealAndCure(game, ui);
      break;
    case kSpellReturn:
      ui.ShowMessage(ResText(1018));
      // The Return spell drops every member's gold and saves before it asks the caller to return.
      SendPartyHome(game, true);
      SaveGameOrTell(game, ui);
      return CampCast::kReturn;
    case kSpellStoneAhead:
      StoneAhead(game, ui);
      break;
    default:
      ui.ShowMessage(ResText(1062));
      break;
  }
  ui.RefreshPartyPanel();
  return CampCast::kDone;
}

// Leaves gold as it is, unlike the Return spell.
void SendPartyToCastleDoor(Game& game) { SendPartyHome(game, false); }

}  // namespace qz::town
