/*
 * Carries out the party's own battle commands: hiding, searching and robbing a monster, seeing
 * through it, throwing money, dispelling and breath. Each command takes the acting member from
 * game.CurrentMember and, except Hide and Dispel, works on the group that member targets
 * (CharaRecord::Target), usually on its first living monster. Steal and ThrowMoney end the
 * member's hiding. PartyBreath weakens with each use because it counts uses in BreathUses.
 */
#include "battle/party_commands.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "battle/attack.h"
#include "battle/combatants.h"
#include "battle/spells.h"
#include "core/chara_rules.h"
#include "core/content_fields.h"
#include "core/dice.h"
#include "core/effect_codes.h"
#include "core/game.h"
#include "core/items.h"
#include "core/res_text.h"
#include "core/status.h"
#include "core/text_encoding.h"
#include "core/ui.h"

namespace qz::battle {

namespace {

// A ninja adds 15 to the hiding roll; every other class adds 5.
constexpr int kHideBonusNinja = 15;
constexpr int kHideBonus = 5;
constexpr int kSearchRoll = 12;
constexpr int kStealRoll = 10;
constexpr int kStealRollSkilled = 5;
constexpr int kSkillNimbleFingers = 10;
constexpr int kRareDraw = 2;  // Dice(1, 30) that takes the rare item
// The seeing-through roll of 1 to IQ must exceed this, so a member with IQ 7 or less never
// succeeds.
constexpr int kSeeThroughRoll = 7;
constexpr int kDispelRoll = 7;
constexpr int kSkillExorcist = 28;  // dispels the undead (type exactly 2)
constexpr int kSkillHoly = 26;      // dispels demons (type exactly 1024)
constexpr int32_t kUndeadType = 2;
constexpr int32_t kDemonType = 1024;
constexpr int kSkillGreatBreath = 85;
constexpr int kFullBreathLevel = 10;
constexpr int kBreathLuckRoll = 10;

// Null when the roster has no such member; every command checks for this first.
CharaRecord* Actor(Game& game) { return game.Roster(game.CurrentMember); }

// The first living member of the actor's chosen group; null when none.
CharaRecord* FirstStanding(Game& game, int group) {
  for (int slot = kFirstFighter; slot <= kLastFighter; ++slot) {
    CharaRecord* m = Monster(game, group, slot);
    if (m != nullptr && IsLiving(*m)) return m;
  }
  return nullptr;
}

// Gives an empty name for a code that is not an item number, such as an empty slot of 0.
std::string ItemName(const Game& game, int16_t item) {
  return IsItemNumber(item) ? game.Item.Get(item).Name : std::string();
}

// A slot holding 0 is empty.
bool HasEmptySlot(const CharaRecord& c) {
  for (int slot = kFirstItemSlot; slot <= kLastItemSlot; ++slot) {
    if (c.Items[static_cast<size_t>(slot)] == 0) return true;
  }
  return false;
}

// For {2, 6, 3} this gives "２Ｄ６＋３". A zero third value is left out, and a negative one gets no
// "＋".
std::string DiceText(const std::array<int32_t, 3>& dice) {
  std::string text = FullWidthNumber(dice[0]) + "Ｄ" + FullWidthNumber(dice[1]);
  if (dice[2] != 0) text += (dice[2] > 0 ? "＋" : "") + FullWidthNumber(dice[2]);
  return text;
}

}  // namespace

void Hide(Game& game, Ui& ui) {
  CharaRecord* c = Actor(game);
  if (c == nullptr) return;
  // The hiding chance is a roll of 1 to 100 that must fall below a roll over Level + Agility +
  // Luck with the bonus added. For example, a ninja with level 10, agility 15 and luck 10 rolls
  // over 35 and adds 15.
  const int bonus = c->Class == kClassNinja ? kHideBonusNinja : kHideBonus;
  const int roll = Dice(game, 1, 100, 0);
  // The sum is taken in long long and clamped, so large stats cannot overflow the count of sides.
  const long long sides = static_cast<long long>(c->Level) + c->Agility + c->Luck;
  if (roll < Dice(game, 1, ClampTo32(sides), bonus)) {
    c->Status |= kHidden;
    ui.ShowMessage(c->Name + "は影に隠れた");
  } else {
    ui.ShowMessage(c->Name + "は隠れることが出来なかった");
  }
}

void SearchPockets(Game& game, Ui& ui) {
  CharaRecord* c = Actor(game);
  CharaRecord* m = c == nullptr ? nullptr : FirstStanding(game, c->Target);
  if (m == nullptr) return;
  const std::string lead = c->Name + ResText(1024) + "ふところを探った\n";
  // With Agility 12 or less this roll never exceeds 12, so the search always fails.
  if (Dice(game, 1, c->Agility, 0) > kSearchRoll) {
    ui.ShowMessage(lead + ItemName(game, MonsterCommonItem(*m)) + "か\n" +
                   ItemName(game, MonsterRareItem(*m)) + "を持っている可能性がある");
  } else {
    ui.ShowMessage(lead + "しかし何も探ることが出来なかった");
  }
}

void Steal(Game& game, Ui& ui) {
  CharaRecord* c = Actor(game);
  CharaRecord* m = c == nullptr ? nullptr : FirstStanding(game, c->Target);
  if (m == nullptr) return;
  const std::string lead = c->Name + ResText(1024) + "ふところを探った\n";
  const bool carries = MonsterCommonItem(*m) > 0 || MonsterRareItem(*m) > 0;
  bool stolen = false;
  // A member with no empty item slot can never steal, even when the monster carries something.
  if (carries && HasEmptySlot(*c)) {
    const int needed = c->HasSkill(kSkillNimbleFingers) ? kStealRollSkilled : kStealRoll;
    if (Dice(game, 1, c->Agility, 0) > needed) {
      // Only a draw of exactly 2 in 30 takes the rare item. When the drawn slot holds 0, nothing
      // is stolen even if the other slot has an item.
      int16_t item =
          Dice(game, 1, 30, 0) == kRareDraw ? MonsterRareItem(*m) : MonsterCommonItem(*m);
      // A result of 0 from AddItemToCharacter counts as a failed theft, and the found count is
      // left alone.
      if (item > 0 && AddItemToCharacter(game, *c, item, true, 1) != 0) {
        if (int32_t* found = game.ItemFound.Find(item)) *found = ClampTo32(*found + 1LL);
        stolen = true;
      }
    }
  }
  ui.ShowMessage(lead + (stolen ? "そしてアイテムを盗んだ！" : "しかし何も持っていなかった"));
  // A robbed group keeps nothing more to steal.
  for (int slot = kFirstFighter; slot <= kLastFighter; ++slot) {
    CharaRecord& each = *Monster(game, c->Target, slot);
    each.Items[kMonsterCommonItemSlot] = 0;
    each.Items[kMonsterRareItemSlot] = 0;
  }
  c->Status &= ~kHidden;
}

void SeeThrough(Game& game, Ui& ui) {
  CharaRecord* c = Actor(game);
  CharaRecord* m = c == nullptr ? nullptr : FirstStanding(game, c->Target);
  if (m == nullptr) return;
  if (!(Dice(game, 1, c->IQ, 0) > kSeeThroughRoll)) {
    ui.ShowMessage(c->Name + "はみぬくことが出来なかった");
    return;
  }
  ui.ShowMessage(c->Name + "はみぬいた\n" + "名前：" + m->Name + "\n攻撃：" +
                 DiceText(m->DamageDice) + "\nＨＰ：" + FullWidthNumber(m->HP) + "\nＥＸＰ：" +
                 FullWidthNumber(static_cast<long long>(m->Exp)) + "\n力：" +
                 FullWidthNumber(m->Str) + "\n知恵：" + FullWidthNumber(m->IQ) + "\n素早さ：" +
                 FullWidthNumber(m->Agility) + "\n運：" + FullWidthNumber(m->Luck));
}

void ThrowMoney(Game& game, Ui& ui) {
  CharaRecord* c = Actor(game);
  if (c == nullptr) return;
  for (int slot = kFirstFighter; slot <= kLastFighter; ++slot) {
    CharaRecord& m = *Monster(game, c->Target, slot);
    if (!IsLiving(m)) continue;
    // Each living monster costs its own throw of 4 dice of Level sides.
    int32_t amount = Dice(game, 4, c->Level, 0);
    // Gold must be strictly greater than the throw. Otherwise nothing is paid and the message
    // reports 0 damage.
    if (c->Gold > static_cast<float>(amount)) {
      c->Gold -= static_cast<float>(amount);
      m.HP = ClampTo32(static_cast<long long>(m.HP) - amount);
    } else {
      amount = 0;
    }
    ui.ShowMessage(c->Name + "はぜにを投げた！\n" + m.Name + ResText(1024) +
                   FullWidthNumber(amount) + ResText(1093));
    if (m.HP < 1) MonsterKilled(game, m, c, false);
  }
  c->Status &= ~kHidden;
}

void Dispel(Game& game, Ui& ui, int group) {
  CharaRecord* c = Actor(game);
  // Slot 0 stands for the whole group's kind. Its Class, Level and Dispellable flag decide whether
  // any dispel is tried.
  const CharaRecord* kind = Monster(game, group, 0);
  if (c == nullptr || kind == nullptr) return;
  const bool undead = c->HasSkill(kSkillExorcist) && kind->Class == kUndeadType;
  const bool demon = c->HasSkill(kSkillHoly) && kind->Class == kDemonType;
  // The actor must be at least the kind's level, and the kind must be dispellable. The actor's
  // skill must also match the exact type: an exorcist for type 2 or a holy member for type 1024.
  if (c->Level < kind->Level || kind->Dispellable == 0 || !(undead || demon)) {
    ui.ShowMessage(c->Name + "は呪いを解けなかった");
    return;
  }
  int dispelled = 0;
  for (int slot = kFirstFighter; slot <= kLastFighter; ++slot) {
    CharaRecord& m = *Monster(game, group, slot);
    if (!IsLiving(m)) continue;
    // Each living monster is rolled for separately against 1 to Piety plus 1.
    if (Dice(game, 1, c->Piety, 1) >= kDispelRoll) {
      // Gone without a kill: a dispelled monster is worth nothing.
      m.Status = kDead;
      ++dispelled;
    }
  }
  ui.ShowMessage(c->Name + ResText(1024) + FullWidthNumber(dispelled) +
                 "体のモンスターをディスペルした");
}

void PartyBreath(Game& game, Ui& ui) {
  CharaRecord* c = Actor(game);
  if (c == nullptr || FirstStanding(game, c->Target) == nullptr) return;
  // Strength is computed before the use is counted. Once BreathUses reaches Level, or 10 at most,
  // every later breath deals 0.
  const int strength = std::min<int>(c->Level, kFullBreathLevel) - c->BreathUses;
  c->BreathUses = ClampTo16(c->BreathUses + 1LL);
  const std::string message = c->Name + ResText(1024) + "炎のブレスを吐いた";
  const int cap = c->HasSkill(kSkillGreatBreath) ? 2 * kPartyBreathCap : kPartyBreathCap;
  const double shield = ShieldFactor(game.Battle.MonsterShields.Breath);
  for (int slot = kFirstFighter; slot <= kLastFighter; ++slot) {
    CharaRecord& m = *Monster(game, c->Target, slot);
    if (!IsLiving(m)) continue;
    long long d = 0;
    if (strength > 0) {
      // For example, HP 40 and Vitality 5 roll over 20 with 5 added. A roll of 15 on the first
      // breath, when BreathUses has become 1, is divided by 2.
      const double rolled = Dice(game, 1, c->HP / 2, c->Vitality);
      // Halves go to the even neighbour.
      d = std::llrint(rolled / (c->BreathUses + 1) * shield);
    }
    // A monster whose Luck roll beats 10 takes half damage, and this is applied before the cap.
    if (Dice(game, 1, m.Luck, 0) > kBreathLuckRoll) d /= 2;
    d = std::min<long long>(d, cap);
    ElementalDamage(game, ui, message, ClampTo32(d), *c, m, kEffectBreath, kEffectFire, 0, false);
    // Below level 10 the breath stops after the first living monster. From level 10 it hits the
    // whole group.
    if (c->Level < kFullBreathLevel) break;
  }
}

}  // namespace qz::battle
