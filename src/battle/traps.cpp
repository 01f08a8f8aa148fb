/*
 * Carries out a chest trap. SpringTrap finds the effect number in kTrapRows and shows the row's
 * one or two opening messages. It then runs the row's per-member function on each target chosen
 * through Targets by the row's Whom, or else its party function. All effects of one trap share a
 * Spring that holds the game, the UI, the ChestPorts and the outcome. Only the teleporter (a party
 * destroyed where it landed) and the program-error joke (the program ends) change the outcome from
 * kGoesOn. Small templates build most rows from a luck bound and one or two resistances.
 */
#include "battle/traps.h"

#include <algorithm>
#include <string>
#include <vector>

#include "battle/attack.h"
#include "battle/combatants.h"
#include "battle/riddle.h"
#include "core/chara_record.h"
#include "core/chara_rules.h"
#include "core/derived_stats.h"
#include "core/dice.h"
#include "core/effect_codes.h"
#include "core/game.h"
#include "core/items.h"
#include "core/party_panel.h"
#include "core/res_text.h"
#include "core/save_or_tell.h"
#include "core/spell_fields.h"
#include "core/status.h"
#include "core/ui.h"

namespace qz::battle {

namespace {

// A bit of the maze feature word at the drawn square; when it is set, the teleporter leaves the
// party where it stands.
constexpr int32_t kNoTeleportFeature = 2;
// ForgetSpells gives up on one spell after this many random draws, so a member who knows few
// spells may forget fewer than asked.
constexpr int kSpellTries = 100;
// Thieves makes this many attempts. An attempt that hits an empty slot or an equipped item takes
// nothing, so at most five items go.
constexpr int kThefts = 5;
// Conditions that last no longer than a battle; a member swept away loses them.
constexpr int32_t kBattleConditions = kSleep | kSilence | kFear | kConfusion | kHidden | kFrozen |
                                      kShocked | 131072 | kNoDecapitation | kNoLevelDrain |
                                      kDamageReduction | kMagicReflection | kPhysicalReflection |
                                      kConditionGuard;

// The state that every effect of one trap shares; end starts at kGoesOn and only an effect that
// stops the chest overwrites it.
struct Spring {
  Game& game;
  Ui& ui;
  ChestPorts& ports;
  TrapEnd end = TrapEnd::kGoesOn;
};

// Whom a trap falls on.
enum class Whom {
  kNobody,        // the party as a whole
  kOpener,        // CurrentMember
  kRandomLiving,  // RandomPartyMember
  kRandom,        // any party slot, drawn uniformly
  kEach,          // every member
  kEachStanding,  // every member not dead, ashes or lost
  kEachHealthy,   // the same, and not diseased
};

using OnMember = void (*)(Spring&, CharaRecord&);
using OnParty = void (*)(Spring&);

// One trap: its effect number, up to two opening messages, and either a function run on every
// target that whom picks (each) or one run once for the party (party). Every row in the table sets
// exactly one of the two.
struct TrapRow {
  int16_t effect;
  const char* first;   // "" for none
  const char* second;  // "" for none
  Whom whom;
  OnMember each;
  OnParty party;
};

// One die with as many sides as the member's Luck, so a luckier member more often rolls above a
// row's bound.
int LuckRoll(Spring& s, const CharaRecord& c) { return Dice(s.game, 1, c.Luck, 0); }
// True for any answer from battle::Resists other than kNotResisted.
bool Resists(Spring& s, const CharaRecord& c, int effect) {
  return battle::Resists(s.game, c, effect) != kNotResisted;
}
// Down here means any kNoHealOrDamage bit is set.
bool Down(const CharaRecord& c) { return (c.Status & kNoHealOrDamage) != 0; }
void Avoids(Spring& s, const CharaRecord& c) { s.ui.ShowMessage(c.Name + ResText(1074)); }
void Nothing(Spring& s) { s.ui.ShowMessage(ResText(1062)); }
void Says(Spring& s, const CharaRecord& c, const std::string& text) {
  s.ui.ShowMessage(c.Name + text);
}

// Only a non-empty text returned by SetStatus is shown.
void Condition(Spring& s, CharaRecord& c, int32_t bit) {
  const std::string text = SetStatus(c.Status, bit);
  if (!text.empty()) Says(s, c, text);
}

void Hurt(Spring& s, CharaRecord& c, int32_t amount) { s.ui.ShowMessage(DealDamage(c, amount)); }

// Avoided by a luck roll above `luck` (0: no roll) or by any of the
// resistances; else the harm.
template <int kLuck, int kResist, int kResist2 = 0>
bool Dodges(Spring& s, CharaRecord& c) {
  // The luck roll comes first, and resistances are asked only when it fails. A bound of 0 skips
  // the roll, and a second resistance of 0 skips the second test. Example: Dodges<10,
  // kEffectDeath> dodges on any luck roll above 10, and otherwise on a death resistance.
  const bool dodged = (kLuck > 0 && LuckRoll(s, c) > kLuck) || Resists(s, c, kResist) ||
                      (kResist2 != 0 && Resists(s, c, kResist2));
  if (dodged) Avoids(s, c);
  return dodged;
}

template <int kLuck, int kResist, int32_t kBit>
void Afflict(Spring& s, CharaRecord& c) {
  if (!Dodges<kLuck, kResist>(s, c)) Condition(s, c, kBit);
}

template <int kLuck, int kResist>
void Slay(Spring& s, CharaRecord& c) {
  if (!Dodges<kLuck, kResist>(s, c)) s.ui.ShowMessage(KillCombatant(c, true));
}

// Damage of the member's level in dice of `sides`.
template <int kResist, int kResist2, int kSides>
void LevelDice(Spring& s, CharaRecord& c) {
  // The member's level in dice of kSides sides, the level clamped to 16 bits: a level 8 member
  // struck by row 43 takes 8 dice of 7.
  if (!Dodges<0, kResist, kResist2>(s, c)) Hurt(s, c, Dice(s.game, ClampTo16(c.Level), kSides, 0));
}

template <int kLuck, int kResist, int kResist2>
void Blast(Spring& s, CharaRecord& c) {
  // Twenty dice of twenty sides plus one, whatever the member's level.
  if (!Dodges<kLuck, kResist, kResist2>(s, c)) Hurt(s, c, Dice(s.game, 20, 20, 1));
}

// A judgement on one alignment: those of it are brought to one hit point.
template <int16_t kAlignment>
void Judgement(Spring& s, CharaRecord& c) {
  // A member is judged only on a luck roll under 10 and a matching alignment. Judgement sets HP to
  // 1 directly, bypassing DealDamage. Every target gets a message either way, worded by the row's
  // alignment.
  const bool judged = LuckRoll(s, c) < 10 && c.Alignment == kAlignment;
  if (judged) c.HP = 1;
  switch (kAlignment) {
    case kChaotic:
      Says(s, c, ResText(1024) + (judged ? "審判を受けた" : "審判を受けなかった"));
      break;
    case kLawful:
      Says(s, c, ResText(1024) + (judged ? "天罰を受けた" : "天罰を受けなかった"));
      break;
    default:
      Says(s, c, ResText(1024) + (judged ? "ダメージを受けた" : "ダメージを受けなかった"));
      break;
  }
}

// The first worn item of that hand is destroyed.
template <int16_t kHand>
void BreakHeld(Spring& s, CharaRecord& c) {
  // Scans the item slots in order and stops at the first occupied slot whose hand bits equal
  // kHand. The name is read before removal, which empties the slot. The whole stack goes, and at
  // least one item. Stats are recomputed only when the removal reports success.
  for (int slot = kFirstItemSlot; slot <= kLastItemSlot; ++slot) {
    const auto i = static_cast<size_t>(slot);
    if (c.Items[i] == 0 || (c.ItemFlags[i] & kMainHandMask) != kHand) continue;
    const std::string name = s.game.Item.Get(c.Items[i]).Name;
    if (RemoveItemFromCharacter(s.game, c, slot, std::max<int>(c.ItemCount[i], 1)))
      RecomputeCharacter(s.game, c);
    Says(s, c, ResText(1024) + name + "の" + "壊れた・・・");
    return;
  }
  Avoids(s, c);
}

template <int16_t CharaRecord::*kField, int kBelow>
void LowerAttribute(Spring& s, CharaRecord& c, const char* text) {
  // An attribute below kBelow (4 in rows 32 and 42) is left alone with the nothing message.
  // Otherwise it drops by one, so this path never takes it below 3.
  if (c.*kField < kBelow) {
    Nothing(s);
    return;
  }
  c.*kField = static_cast<int16_t>(c.*kField - 1);
  Says(s, c, text);
}

void Age(Spring& s, CharaRecord& c, const char* text) {
  // Adds one die of five to Age, clamped to 16 bits.
  c.Age = ClampTo16(c.Age + static_cast<long long>(Dice(s.game, 1, 5, 0)));
  Says(s, c, text);
}

void BackToLevelStart(CharaRecord& c) {
  // Sets Exp to what ExpForLevel gives for one level below the current one, for the member's class
  // and race as they are now.
  c.Exp = static_cast<float>(ExpForLevel(c.Level - 1, c.Class, c.Race));
}

// ---- Effects that take more than a line ----

void Fist(Spring& s, CharaRecord& c) {
  Says(s, c, ResText(1024) + "ダメージを受けた");
  // Unless the member is down, HP becomes half plus one: 30 HP leaves 16, and 1 HP stays at 1, so
  // the fist never kills. The message is shown even to a down member.
  if (!Down(c)) c.HP = c.HP / 2 + 1;
}

void Heavy(Spring& s, CharaRecord& c) {
  if (LuckRoll(s, c) > 9) {
    Avoids(s, c);
    return;
  }
  // Half the current HP through DealDamage: a member at 1 HP takes 0.
  Hurt(s, c, c.HP / 2);
}

void BadLuck(Spring& s, CharaRecord& c) {
  // The guard can save only a member whose Luck is already 1 or less, and only when a die of
  // fifteen does not come up 1. Every other member loses a point.
  if (Dice(s.game, 1, 15, 0) != 1 && c.Luck <= 1) {
    Says(s, c, ResText(1024) + "しかし " + "悪運が強かった");
    return;
  }
  c.Luck = ClampTo16(c.Luck - 1LL);
  Says(s, c, "の運が下がった");
}

void Tragedy(Spring& s, CharaRecord& c) {
  if (LuckRoll(s, c) > 9) {
    Says(s, c, ResText(1024) + "悲劇を免れた");
    return;
  }
  Says(s, c, ResText(1024) + "ＭＰが無くなった");
  // Zeroes every entry of SpellLeft.
  c.SpellLeft.fill(0);
}

void Teleporter(Spring& s) {
  Game& g = s.game;
  // Nothing happens in a fixed battle. Each coordinate is one die of 19, and a square carrying
  // kNoTeleportFeature cancels the whole move.
  if (g.Battle.FixedBattle != 0) return;
  const auto x = static_cast<int16_t>(Dice(g, 1, 19, 0));
  const auto y = static_cast<int16_t>(Dice(g, 1, 19, 0));
  if ((g.MazeFeature.Get(MazeFeatureIndex(g.PartyLevel, x, y)) & kNoTeleportFeature) != 0) return;
  // The previous position takes the new square too, and each member's LocX and LocY follow, so the
  // records agree with the party.
  g.PartyX = g.PrevX = x;
  g.PartyY = g.PrevY = y;
  // One die of four, less one.
  g.PartyDir = static_cast<int16_t>(Dice(g, 1, 4, -1));
  for (int position = 1; position <= g.MemberCount(); ++position) {
    if (CharaRecord* c = g.Member(position)) {
      c->LocX = x;
      c->LocY = y;
    }
  }
  // The maze judges the square only after the move; a true answer ends the trap with
  // kPartyDestroyed.
  if (s.ports.PartyLostAtDestination()) s.end = TrapEnd::kPartyDestroyed;
}

void LevelDrainGaze(Spring& s, CharaRecord& c) {
  // Either resistance, or a level below 2, avoids the gaze, so it never drains a member below
  // level 1.
  if (Resists(s, c, kEffectLevelDrain) || Resists(s, c, kEffectDarkness) || c.Level < 2) {
    Avoids(s, c);
    return;
  }
  DrainLevels(s.game, c, 1);
  Says(s, c, ResText(1024) + "ＬＶが１つ落ちた");
}

void Beheading(Spring& s, CharaRecord& c) {
  if (Dodges<10, kEffectDeath>(s, c)) return;
  // Unlike Slay, this does not show the text that KillCombatant returns; the trap's own line is
  // shown.
  KillCombatant(c, false);
  Says(s, c, ResText(1024) + "首をはねられた！");
}

void IronLantern(Spring& s, CharaRecord& c) {
  if (Dodges<10, kEffectLost>(s, c)) return;
  // Sets lost, ashes and dead together and HP to 0 directly, without KillCombatant.
  c.Status |= kLost | kAshes | kDead;
  c.HP = 0;
  Says(s, c, "の運命は途切れた・・・");
}

void HealingLight(Spring& s, CharaRecord& c) {
  // Angels and diseased members get nothing. Any other target goes to MaxHP and loses every
  // kCurable bit, with no message of its own.
  if (c.Race == kRaceAngel || (c.Status & kDisease) != 0) {
    Nothing(s);
    return;
  }
  c.HP = c.MaxHP;
  c.Status &= ~kCurable;
}

void Forget(Spring& s, CharaRecord& c) {
  // Forgetting 0 spells (none known, or 100 misses) shows the nothing message.
  if (ForgetSpells(s.game, c.Id, 1) == 0) {
    Nothing(s);
    return;
  }
  Says(s, c, ResText(1024) + "\n" + "呪文を忘れた");
}

void Prayer(Spring& s, CharaRecord& c) {
  // Piety rises by one only when it is below one die of twenty, so a high piety seldom rises.
  if (c.Piety < Dice(s.game, 1, 20, 0)) {
    c.Piety = ClampTo16(c.Piety + 1LL);
    Says(s, c, "の信仰心があがった");
  } else {
    Nothing(s);
  }
}

void Angel(Spring& s, CharaRecord& c) {
  // The race is set first, so that BackToLevelStart and RecomputeCharacter use the angel race.
  c.Race = kRaceAngel;
  BackToLevelStart(c);
  RecomputeCharacter(s.game, c);
  Says(s, c, "は天使になった");
}

void Footsteps(Spring& s, CharaRecord& c) {
  // Earth resistance or a luck roll above 10 avoids this. Otherwise the damage is one die with
  // Walk/32 sides: a Walk of 640 gives one die of 20.
  if (!Dodges<10, kEffectEarth>(s, c))
    Hurt(s, c, Dice(s.game, 1, ClampTo32(static_cast<long long>(c.Walk) / 32), 0));
}

void Sin(Spring& s, CharaRecord& c) {
  // Only a member with piety of 16 or more is hurt, by Marks/10: 250 marks deal 25.
  if (c.Piety < 16) {
    Avoids(s, c);
    return;
  }
  Hurt(s, c, ClampTo32(static_cast<long long>(c.Marks) / 10));
}

void SweptAway(Spring& s) {
  Game& g = s.game;
  // A lone member is never swept away. The drawn member leaves the party (PartyNo 0) at a random
  // level and square, with AC back to BaseAC and the battle conditions cleared.
  if (g.MemberCount() < 2) {
    Nothing(s);
    return;
  }
  const int position = Dice(g, 1, g.MemberCount(), 0);
  CharaRecord& c = *g.Member(position);
  // The name is kept here because the record may be overwritten below.
  const std::string name = c.Name;
  c.PartyNo = 0;
  c.LocLevel = static_cast<int16_t>(Dice(g, 1, 4, 1));
  c.LocX = static_cast<int16_t>(Dice(g, 1, 19, 0));
  c.LocY = static_cast<int16_t>(Dice(g, 1, 10, 0));
  c.AC = c.BaseAC;
  c.Status &= ~kBattleConditions;
  // A member already lost gets roster entry 0's record assigned over it.
  if ((c.Status & kLost) != 0) c = g.Chara.Get(0);
  // Members behind the swept one take a PartyPos one lower, and then the party is rebuilt.
  for (int later = position + 1; later <= g.MemberCount(); ++later) {
    if (CharaRecord* m = g.Member(later)) m->PartyPos = static_cast<int16_t>(later - 1);
  }
  RebuildParty(g);
  s.ui.ShowMessage(name + "は\n光りの中に消え去った");
}

void Nurse(Spring& s) {
  for (int position = 1; position <= s.game.MemberCount(); ++position) {
    // Clears disease from every member, down or not.
    if (CharaRecord* c = s.game.Member(position)) c->Status &= ~kDisease;
  }
  s.ui.ShowMessage("パーティーは治療された");
}

void Thieves(Spring& s) {
  Game& g = s.game;
  for (int theft = 0; theft < kThefts; ++theft) {
    // Each attempt draws a member and a slot. An empty slot, or an item whose equip bits are other
    // than kEquipNone, makes the attempt miss.
    CharaRecord* c = g.Member(Dice(g, 1, g.MemberCount(), 0));
    const int slot = Dice(g, 1, kLastItemSlot, 0);
    if (c == nullptr) continue;
    const auto i = static_cast<size_t>(slot);
    if (c->Items[i] == 0 || (c->ItemFlags[i] & kEquipSlotMask) != kEquipNone) continue;
    RemoveItemFromCharacter(g, *c, slot, std::max<int>(c->ItemCount[i], 1));
    Says(s, *c, ResText(1024) + "アイテムを盗まれた");
  }
}

void Temptress(Spring& s, CharaRecord& c) {
  // Only male members who are not down are targets. Charm resistance avoids it; otherwise one die
  // of current HP in damage, then charm.
  if (Down(c) || c.Sex != kMale) {
    Nothing(s);
    return;
  }
  if (Resists(s, c, kEffectCharmed)) {
    Avoids(s, c);
    return;
  }
  Hurt(s, c, Dice(s.game, 1, c.HP, 0));
  Condition(s, c, kCharmed);
}

void LostExperience(Spring& s) {
  for (int position = 1; position <= s.game.MemberCount(); ++position) {
    // Every member, down or not, is set back.
    if (CharaRecord* c = s.game.Member(position)) BackToLevelStart(*c);
  }
  s.ui.ShowMessage("パーティーの経験値が失われた");
}

void ProgramError(Spring& s) {
  for (const char* line :
       {"このパーティが、不具合を起こしました", "ごふびんをおかけして、申し訳ありませんが",
        "プログラムを強制終了します", "　　　　　　（ -.-）", "【まぁ、ゆるしてやろう】",
        "【あやまればいいってもんじゃないだろ】"}) {
    s.ui.ShowMessage(line);
  }
  // Unlike a crash, the joke leaves nothing unsaved.
  SaveGameOrTell(s.game, s.ui);
  s.ports.EndProgram();
  // Saves, then asks the ports to end the program, and reports kProgramEnds so that the caller
  // knows the exit has begun.
  s.end = TrapEnd::kProgramEnds;
}

void Heartrip(Spring& s, CharaRecord& c) {
  // Vitality becomes the death count, held within 1..20: 0 deaths give 1, and 35 give 20.
  c.Vitality = static_cast<int16_t>(std::clamp<int32_t>(c.Deaths, 1, 20));
  s.ui.ShowMessage("生命力が変化した");
}

void Deathrip(Spring& s, CharaRecord& c) {
  // MaxHP falls by Deaths but stays at least 1, and HP is cut down to the new maximum.
  c.MaxHP = std::max(c.MaxHP - c.Deaths, 1);
  c.HP = std::min(c.HP, c.MaxHP);
  s.ui.ShowMessage("最大ＨＰが下がった");
}

void LifeWater(Spring& s, CharaRecord& c) {
  // Heals by the opener's MaxHP, or by 0 when CurrentMember names no record. Row 45 sends only
  // standing, undiseased members here.
  const CharaRecord* opener = s.game.Roster(s.game.CurrentMember);
  s.ui.ShowMessage(HealHP(c, opener != nullptr ? opener->MaxHP : 0));
}

void Stones(Spring& s, CharaRecord& c) {
  // Half the level in dice of three: level 9 gives 4 dice of 3.
  if (!Dodges<0, kEffectEarth>(s, c)) Hurt(s, c, Dice(s.game, ClampTo16(c.Level / 2), 3, 0));
}

void ShatteredMind(Spring& s, CharaRecord& c) {
  // Asks for one die of five plus two forgets; the message is shown even if fewer were forgotten.
  ForgetSpells(s.game, c.Id, Dice(s.game, 1, 5, 2));
  Says(s, c, "は呪文を忘れた");
}

void Riddle(Spring& s) { AskRiddle(s.game, s.ui); }

// Searched in order by effect number. There is no row 39, so 39, like any other number not listed,
// shows the under-development message and the chest goes on. Row 50 has no opening message.
const TrapRow kTrapRows[] = {
    {1, "ゲンコツが飛んできた！", "", Whom::kOpener, Fist, nullptr},
    {2, "げっ！ 毒針が飛んできた", "", Whom::kOpener, Afflict<10, kEffectPoison, kPoison>, nullptr},
    {3, "暗闇が襲ってきたっ", "", Whom::kOpener, Afflict<10, kEffectParalysis, kParalysis>,
     nullptr},
    {4, "うぐぅ、体が重い・・・", "", Whom::kEach, Heavy, nullptr},
    {5, "運が悪いねぇ～", "", Whom::kRandomLiving, BadLuck, nullptr},
    {6, "悲劇が襲ってきたっ", "", Whom::kRandomLiving, Tragedy, nullptr},
    {7, "意味不明！！", "", Whom::kRandomLiving,
     [](Spring& s, CharaRecord& c) { Age(s, c, "は\n年老いた"); }, nullptr},
    {8, "おおっと　テレポーター", "", Whom::kNobody, nullptr, Teleporter},
    {9, "バイオハザードだ！", "", Whom::kEach, Afflict<7, kEffectPoison, kPoison>, nullptr},
    {10, "ダルニフォルトが炸裂した！", "", Whom::kEachStanding, Blast<0, kEffectWind, kEffectMagic>,
     nullptr},
    {11, "鎮魂歌が聞こえてきた・・・", "", Whom::kOpener, Slay<0, kEffectDarkness>, nullptr},
    {12, "混沌たる者共に審判を！", "", Whom::kEachStanding, Judgement<kChaotic>, nullptr},
    {13, "秩序たる者共に天罰を！", "", Whom::kEachStanding, Judgement<kLawful>, nullptr},
    {14, "ブレイクウェポン！！", "", Whom::kRandomLiving, BreakHeld<kEquipMainHand>, nullptr},
    {15, "心無き者共に怒りを！", "", Whom::kEachStanding, Judgement<kNeutral>, nullptr},
    {16, "バンパイアの瞳がこちらを睨んだ！", "", Whom::kRandom, LevelDrainGaze, nullptr},
    {17, "目の前が灰色で閉ざされた", "", Whom::kRandomLiving,
     [](Spring& s, CharaRecord& c) {
       // Either petrify or earth resistance dodges this, with no luck roll.
       if (!Dodges<0, kEffectPetrify, kEffectEarth>(s, c)) Condition(s, c, kStone);
     },
     nullptr},
    {18, "ウサギが飛び出した！！", "", Whom::kRandomLiving, Beheading, nullptr},
    {19, "汝に －Ｉｒｏｎ　Ｌａｎｔｅｒｎ－　を！！", "", Whom::kRandom, IronLantern, nullptr},
    {20, "楽園の光がさしこむ・・・", "", Whom::kEach, Slay<8, kEffectDarkness>, nullptr},
    {21, "癒しの光に包まれた", "", Whom::kRandomLiving, HealingLight, nullptr},
    {22, "記憶の壊れる音がした・・・", "", Whom::kRandom, Forget, nullptr},
    {23, "箱から奇妙なモンスターが飛び出した", "", Whom::kRandom, BreakHeld<kEquipOffHand>,
     nullptr},
    {24, "あなたは神を信じますか？", "", Whom::kRandom, Prayer, nullptr},
    {25, "汝に神の祝福あれ！！", "", Whom::kRandom, Angel, nullptr},
    {26, "で・び・る・びぃぃぃいぃいぃぃぃむ！！", "", Whom::kEachStanding,
     Blast<10, kEffectFire, 0>, nullptr},
    {27, "不幸の足音が聞こえてきた・・・", "", Whom::kRandomLiving, Footsteps, nullptr},
    {28, "箱の中から罪があふれだした・・・", "", Whom::kEach, Sin, nullptr},
    {29, "光りの渦に引き込まれた！", "", Whom::kNobody, nullptr, SweptAway},
    {30, "白衣の天使が飛び出した！", "", Whom::kNobody, nullptr, Nurse},
    {31, "野郎ども！！仕事だぜぇ！", "どこからともなく\nなぞの盗賊軍団が現れた！", Whom::kNobody,
     nullptr, Thieves},
    {32, "あっとと、のろいのカメ！", "", Whom::kRandom,
     [](Spring& s, CharaRecord& c) {
       LowerAttribute<&CharaRecord::Agility, 4>(s, c, "のすばやさが下がった");
     },
     nullptr},
    {33,
     "ふぁ・い・な・る"
     "ぬぅぅぅぅっぅぅうううううぅぅううど！！",
     "", Whom::kEach, Temptress, nullptr},
    {34,
     "無駄無駄無駄無駄無駄"
     "無駄無駄無駄無駄無駄無駄無駄無駄ァァ！",
     "", Whom::kNobody, nullptr, LostExperience},
    {35, "ぷろぐらむの　えらー", "", Whom::kNobody, nullptr, ProgramError},
    {36, "黒装束の男が箱から飛び出した！", "", Whom::kRandom,
     [](Spring& s, CharaRecord& c) {
       // All gold goes, with no dodge.
       c.Gold = 0;
       Says(s, c, ResText(1024) + "お金を盗まれた");
     },
     nullptr},
    {37, "おっと、ハートリップ", "", Whom::kRandom, Heartrip, nullptr},
    {38, "おっと、デスリップ", "", Whom::kRandom, Deathrip, nullptr},
    {40, "死神がこちらをにらんだ・・・", "", Whom::kRandomLiving, Slay<10, kEffectDarkness>,
     nullptr},
    {41, "緑色の液体が襲ってきた", "", Whom::kOpener, Afflict<10, kEffectDisease, kDisease>,
     nullptr},
    {42, "脳に痛みが響いた！", "", Whom::kRandom,
     [](Spring& s, CharaRecord& c) {
       LowerAttribute<&CharaRecord::IQ, 4>(s, c, "の知恵が下がった");
     },
     nullptr},
    {43, "中に潜んでいた黄色いねずみが、電撃を放った！", "ぴかーっ", Whom::kEachStanding,
     LevelDice<kEffectMagic, kEffectLightning, 7>, nullptr},
    {44, "色黒の男が君をジッとみつめて問い掛けた", "", Whom::kNobody, nullptr, Riddle},
    {45, "輝く光がキミたちを包みこんだ", "", Whom::kEachHealthy, LifeWater, nullptr},
    {46, "中から飛び出したさいころが、勢いよく転がった",
     "おっけぇーっい、かもんっ！れっつ、だいす！", Whom::kEachStanding,
     LevelDice<kEffectPhysical, kEffectEarth, 6>, nullptr},
    {47, "頭が割れる音が響く・・・", "", Whom::kRandomLiving, ShatteredMind, nullptr},
    {48, "甘い匂いの液体が襲いかかってきた", "", Whom::kEachStanding,
     Afflict<0, kEffectPoison, kPoison>, nullptr},
    {49, "無数の石のかけらが飛び跳ねてきた", "", Whom::kEachStanding, Stones, nullptr},
    {50, "", "", Whom::kEachStanding, Afflict<0, kEffectPoison, kPoison>, nullptr},
    {51, "黄金の光の柱がパーティを包み込んだ", "", Whom::kNobody, nullptr,
     [](Spring& s) {
       // Zeroing PartyEffects clears every party spell effect at once.
       s.game.PartyEffects = 0;
       s.ui.ShowMessage("パーティーの呪文の効果はかき消された");
     }},
    {52, "中に潜んでいたドラゴンが、炎のブレスを吐いた！", "", Whom::kEachStanding,
     LevelDice<kEffectBreath, kEffectFire, 6>, nullptr},
    {53, "不気味な悪魔の幻影がこちらをにらんだ", "", Whom::kRandom,
     [](Spring& s, CharaRecord& c) { Age(s, c, "は年老いた"); }, nullptr},
    {54, "運が吸い取られた", "", Whom::kRandomLiving,
     [](Spring& s, CharaRecord& c) {
       // Unlike row 5, there is no luck guard here, so Luck always falls by one.
       c.Luck = ClampTo16(c.Luck - 1LL);
       Says(s, c, "の運が下がった");
     },
     nullptr},
    {55, "転がる石のように・・・・・・・", "", Whom::kNobody, nullptr, Teleporter},
    {56, "黒色のウィルスがキミたちを蝕んでいった", "", Whom::kEach,
     Afflict<7, kEffectDisease, kDisease>, nullptr},
};

// The first row with that effect, or nullptr when there is none.
const TrapRow* FindTrap(int16_t effect) {
  for (const TrapRow& row : kTrapRows) {
    if (row.effect == effect) return &row;
  }
  return nullptr;
}

// Roster lookups that return null are dropped, so the list may be empty. kRandom draws any
// position, down members included; kRandomLiving takes RandomPartyMember's choice. kEachStanding
// skips members with any kNoHealOrDamage bit, and kEachHealthy also skips diseased ones.
std::vector<CharaRecord*> Targets(Game& game, Whom whom) {
  std::vector<CharaRecord*> targets;
  auto add = [&](long long rosterSlot) {
    if (CharaRecord* c = game.Roster(rosterSlot)) targets.push_back(c);
  };
  switch (whom) {
    case Whom::kNobody:
      break;
    case Whom::kOpener:
      add(game.CurrentMember);
      break;
    case Whom::kRandomLiving:
      add(RandomPartyMember(game));
      break;
    case Whom::kRandom:
      // With no members the die is not rolled and no target is added.
      if (game.MemberCount() > 0) add(game.PartyMembers.Get(Dice(game, 1, game.MemberCount(), 0)));
      break;
    case Whom::kEach:
    case Whom::kEachStanding:
    case Whom::kEachHealthy:
      for (int position = 1; position <= game.MemberCount(); ++position) {
        CharaRecord* c = game.Member(position);
        if (c == nullptr || c->Id == 0) continue;
        if (whom != Whom::kEach && Down(*c)) continue;
        if (whom == Whom::kEachHealthy && (c->Status & kDisease) != 0) continue;
        targets.push_back(c);
      }
      break;
  }
  return targets;
}

}  // namespace

// A missing record forgets nothing. Each forget draws a school, a level and a slot at random and
// clears the first known spell hit within kSpellTries draws. An index outside SpellKnown, or an
// unknown spell, counts as a miss.
int ForgetSpells(Game& game, int rosterSlot, int count) {
  CharaRecord* c = game.Roster(rosterSlot);
  if (c == nullptr) return 0;
  int forgotten = 0;
  for (int k = 0; k < count; ++k) {
    for (int draw = 0; draw < kSpellTries; ++draw) {
      const int school = Dice(game, 1, 2, -1);
      const int level = Dice(game, 1, 9, 0);
      const int slot = Dice(game, 1, 4, 0);
      const size_t index = SpellKnownIndex(school, level, slot);
      if (index >= c->SpellKnown.size() || c->SpellKnown[index] == 0) continue;
      c->SpellKnown[index] = 0;
      ++forgotten;
      break;
    }
  }
  return forgotten;
}

TrapEnd SpringTrap(Game& game, Ui& ui, ChestPorts& ports, int16_t effect) {
  const TrapRow* row = FindTrap(effect);
  if (row == nullptr) {
    ui.ShowMessage("かいはつちゅー");
    return TrapEnd::kGoesOn;
  }
  // An empty string in a row means no message.
  if (*row->first != '\0') ui.ShowMessage(row->first);
  if (*row->second != '\0') ui.ShowMessage(row->second);
  Spring spring{game, ui, ports};
  if (row->each != nullptr) {
    for (CharaRecord* c : Targets(game, row->whom)) row->each(spring, *c);
  }
  if (row->party != nullptr) row->party(spring);
  return spring.end;
}

}  // namespace qz::battle
