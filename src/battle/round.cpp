#include "battle/round.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "battle/attack.h"
#include "battle/battle_host.h"
#include "battle/combatants.h"
#include "battle/encounter.h"
#include "battle/monster_action.h"
#include "battle/party_commands.h"
#include "battle/spells.h"
#include "battle/targets.h"
#include "battle/victory.h"
#include "core/annihilation.h"
#include "core/chara_rules.h"
#include "core/data_files.h"
#include "core/derived_stats.h"
#include "core/dice.h"
#include "core/game.h"
#include "core/res_text.h"
#include "core/status.h"
#include "core/ui.h"

namespace qz::battle {

namespace {

constexpr int kSkillQuickest = 86;
constexpr int kSkillFlurry = 55;
constexpr int kSkillCover = 34;
constexpr int kSkillValhalla = 94;
constexpr int kSkillAvenge = 40;
constexpr int kSkillCounter = 30;
constexpr int kSkillDoubleRegeneration = 66;
constexpr int kSkillWakeful = 64;
constexpr int kSkillRousing = 61;
constexpr int kSkillSureEscape = 8;
constexpr int kEscapeBarrierLevel = 36;
constexpr int kMaxFlurry = 8;
constexpr int kSkillStealAndStrike = 6;

// Conditions the end of a round always lifts from the party.
constexpr int32_t kRoundOnly = kFear | kFrozen | kShocked | kDamageReduction | kMagicReflection |
                               kPhysicalReflection | kConditionGuard;
// A protection of the battle whose spell comes later; it ends with the rest.
constexpr int32_t kBattleProtection = 131072;
// Conditions and protections that last no longer than the battle.
constexpr int32_t kBattleOnly = kSleep | kSilence | kFear | kConfusion | kHidden | kFrozen |
                                kShocked | kBattleProtection | kNoDecapitation | kNoLevelDrain |
                                kDamageReduction | kMagicReflection | kPhysicalReflection |
                                kConditionGuard;

int RollInitiative(Game& game, const CharaRecord& c) {
  return std::min(Dice(game, 1, c.Agility, 0), kTopInitiative);
}

bool OutOfAction(const CharaRecord& c) { return (c.Status & kOutOfAction) != 0; }

// ---- The party's actions ----

// The target of a member's blow: a random member for one not in its right
// mind, else the first living monster of the chosen group.
CharaRecord* FightTarget(Game& game, const CharaRecord& c) {
  if ((c.Status & (kConfusion | kCharmed)) != 0) return game.Roster(RandomPartyMember(game));
  const int slot = FirstLivingMember(game, c.Target);
  return slot == 0 ? nullptr : Monster(game, c.Target, slot);
}

void AttackOnce(Game& game, Ui& ui, CharaRecord& c, int16_t weapon) {
  CharaRecord* target = FightTarget(game, c);
  if (target != nullptr) PhysicalAttack(game, ui, c, *target, weapon);
}

void Fight(Game& game, Ui& ui, CharaRecord& c) {
  const int16_t main = MainHandItem(c);
  AttackOnce(game, ui, c, main);
  if (c.HasSkill(kSkillFlurry)) {
    const int most = std::min(c.Level / 7, kMaxFlurry);
    for (int k = 2; k <= most; ++k) {
      if (!OutOfAction(c) && Dice(game, 1, c.Agility, 0) > 10) AttackOnce(game, ui, c, main);
    }
    if (OutOfAction(c)) return;
    AttackOnce(game, ui, c, OffhandWeapon(game, c));
    return;
  }
  if (OutOfAction(c)) return;
  const int16_t offhand = OffhandWeapon(game, c);
  if (offhand != 0) AttackOnce(game, ui, c, offhand);
}

bool BattleGoesOn(const Game& game) { return game.Battle.Phase != BattlePhase::kNone; }

void DoubleCast(Game& game, Ui& ui, CharaRecord& c) {
  CastSpell(game, ui);
  if (!BattleGoesOn(game) || !SpellStillHasTarget(game, c)) return;
  ui.ShowMessage(c.Name + "は連続詠唱した");
  CastSpell(game, ui);
}

void MemberActs(Game& game, Ui& ui, int position) {
  CharaRecord& c = *game.Member(position);
  game.CurrentMember = game.PartyMembers.Get(position);
  if ((c.Status & (kConfusion | kCharmed)) != 0) c.Command = kCommandFight;
  switch (c.Command) {
    case kCommandFight:
      Fight(game, ui, c);
      break;
    case kCommandSpell:
    case kCommandItem:
      CastSpell(game, ui);
      break;
    case kCommandDoubleCast:
      DoubleCast(game, ui, c);
      break;
    case kCommandDispel:
      Dispel(game, ui, c.Target);
      break;
    case kCommandHide:
      Hide(game, ui);
      break;
    case kCommandBreath:
      PartyBreath(game, ui);
      break;
    case kCommandSteal:
      Steal(game, ui);
      if (c.HasSkill(kSkillStealAndStrike) && c.Target != 0)
        AttackOnce(game, ui, c, MainHandItem(c));
      break;
    case kCommandSearch:
      SearchPockets(game, ui);
      break;
    case kCommandSeeThrough:
      SeeThrough(game, ui);
      break;
    case kCommandThrowMoney:
      ThrowMoney(game, ui);
      break;
    default:
      // Defending does nothing in the round.
      break;
  }
}

// ---- The monsters' actions ----

// A member with skill 34 takes the blow for a member near death.
CharaRecord* Coverer(Game& game, Ui& ui, CharaRecord& target) {
  if (!(target.HP < target.MaxHP / 8)) return &target;
  for (int position = 1; position <= game.MemberCount(); ++position) {
    CharaRecord* c = game.Member(position);
    if (c == nullptr || c == &target || !c->HasSkill(kSkillCover)) continue;
    if (Dice(game, 1, c->Agility, 0) > 12) {
      ui.ShowMessage(c->Name + ResText(1024) + target.Name + "をかばった");
      return c;
    }
    break;
  }
  return &target;
}

void AfterTheBlow(Game& game, Ui& ui, CharaRecord& monster, CharaRecord& target) {
  if ((target.Status & kDead) != 0) {
    if (target.HasSkill(kSkillValhalla) && target.Sex == kFemale &&
        Dice(game, 1, target.Vitality, 0) < Dice(game, 1, 10, 0)) {
      target.Status = 0;
      target.HP = 1;
      ui.ShowMessage(target.Name + "は\nヴァルハラから帰還した！");
      return;
    }
    for (int position = 1; position <= game.MemberCount(); ++position) {
      CharaRecord* c = game.Member(position);
      if (c == nullptr || !c->HasSkill(kSkillAvenge) || OutOfAction(*c)) continue;
      ui.ShowMessage(c->Name + "はあだ討ちにでた");
      PhysicalAttack(game, ui, *c, monster, MainHandItem(*c));
      break;
    }
    return;
  }
  if (target.HasSkill(kSkillCounter) && !OutOfAction(target) &&
      (monster.Status & (kHidden | kOutOfAction)) == 0 && Dice(game, 1, target.Agility, 0) > 10) {
    ui.ShowMessage(target.Name + "は反撃にでた");
    PhysicalAttack(game, ui, target, monster, MainHandItem(target));
  }
}

void MonsterAttacks(Game& game, Ui& ui, CharaRecord& monster) {
  if ((monster.Status & (kConfusion | kCharmed)) != 0) {
    const auto& groups = game.Battle.MonsterLineGroups;
    if (groups.empty()) return;
    const int line = Dice(game, 1, static_cast<int32_t>(groups.size()), 0);
    const int group =
        groups[static_cast<size_t>(std::clamp<int>(line, 1, static_cast<int>(groups.size())) - 1)];
    const int slot = FirstLivingMember(game, group);
    if (slot != 0) PhysicalAttack(game, ui, monster, *Monster(game, group, slot), 0);
    return;
  }
  CharaRecord* chosen = game.Roster(PickMonsterTarget(game, monster));
  if (chosen == nullptr) return;
  CharaRecord& target = *Coverer(game, ui, *chosen);
  PhysicalAttack(game, ui, monster, target, 0);
  AfterTheBlow(game, ui, monster, target);
}

void MonsterActs(Game& game, Ui& ui, int group, int slot) {
  game.Battle.ActingGroup = static_cast<int16_t>(group);
  game.Battle.ActingSlot = static_cast<int16_t>(slot);
  CharaRecord& m = *Monster(game, group, slot);
  if (!OutOfAction(m)) {
    const int entry = Dice(game, 1, 20, 0);
    const int16_t action =
        entry >= 1 && entry <= 20 ? m.Action[static_cast<size_t>(entry)] : int16_t{0};
    if (action == kActionAttack) {
      MonsterAttacks(game, ui, m);
    } else if (action >= kFirstSpellAction && action <= kLastSpellAction) {
      MonsterCasts(game, ui, m, action);
    } else if (action > kLastSpellAction) {
      MonsterSpecial(game, ui, m, action);
    }
  }
  if ((m.Status & kDead) == 0 && m.HP <= m.MaxHP)
    m.HP = ClampTo32(static_cast<long long>(m.HP) + m.Regen);
  if ((m.Status & kHidden) != 0 && Dice(game, 1, 4, 0) == 1) {
    m.Status &= ~kHidden;
    ui.ShowMessage(m.Name + ResText(1024) + "\nあらわれた");
  }
  m.Initiative = 0;
}

// ---- The turn order ----

struct Slot {
  int group = 0;
  int slot = 0;
};

// Who acts next at initiative v: the first able member in marching order
// and the first able monster in group and slot order holding v; and, for
// when nobody holds it, the highest initiative below v that anyone holds, so
// that the scan goes straight there past the levels that hold nobody.
struct TurnScan {
  int position = 0;
  Slot monster;
  int next = 0;
};

// The scan over every record, as they stand.
TurnScan ScanAll(Game& game, int v) {
  TurnScan scan;
  // The initiative is looked at first: most records are ruled out by it
  // alone, without reading the rest of them.
  auto mayHold = [&](const CharaRecord& c) {
    return c.Initiative <= v && c.Initiative > scan.next;
  };
  // An able combatant that may hold v: true when it holds v, else its
  // initiative is the highest below v so far.
  auto holdsV = [&](const CharaRecord& c) {
    if (OutOfAction(c)) return false;
    if (c.Initiative == v) return true;
    scan.next = c.Initiative;
    return false;
  };
  for (int position = 1; position <= game.MemberCount(); ++position) {
    const CharaRecord* c = game.Member(position);
    if (c != nullptr && mayHold(*c) && c->Id != 0 && holdsV(*c) && scan.position == 0) {
      scan.position = position;
    }
  }
  const std::vector<CharaRecord>& records = game.Battle.Groups.Elements();
  for (int group = 1; group <= kBattleGroups; ++group) {
    for (int slot = kFirstFighter; slot <= kLastFighter; ++slot) {
      const CharaRecord& m = records[static_cast<size_t>(BattleState::GroupIndex(group, slot))];
      if (mayHold(m) && m.Id > 0 && holdsV(m) && scan.monster.group == 0) {
        scan.monster = {group, slot};
      }
    }
  }
  return scan;
}

// The same scan over the combatants sorted once a round by the initiative
// they rolled (highest first, in the scan's order among equals). In a round,
// an initiative only drops to 0 when its holder acts; nothing raises one but
// a record written anew (a slot filled, the party changed), after which the
// order is taken again. So the combatants above v are done with, those
// holding v come next, and the first able one below v holds the next level.
// Everything but the sorting key is read from the records as they stand; an
// initiative found at any other value falls back to the scan of every record.
class TurnOrder {
 public:
  explicit TurnOrder(Game& game) : game_(game) { Take(); }

  TurnScan Scan(int v) {
    if (Stale()) Take();
    // Those above v are done with, and so are those at the front that
    // acted already (their initiative is 0 now): no scan needs them again.
    while (first_ < count_ &&
           (list_[first_].initiative > v || list_[first_].record->Initiative <= 0)) {
      ++first_;
    }
    TurnScan scan;
    size_t i = first_;
    for (; i < count_ && list_[i].initiative == v; ++i) {
      const Combatant& each = list_[i];
      if (!AsTaken(each)) return Fallback(v);
      if (!Able(each)) continue;
      if (each.position != 0) {
        if (scan.position == 0) scan.position = each.position;
      } else if (scan.monster.group == 0) {
        scan.monster = each.monster;
      }
    }
    if (scan.position != 0 || scan.monster.group != 0) return scan;
    for (; i < count_; ++i) {
      const Combatant& each = list_[i];
      if (!AsTaken(each)) return Fallback(v);
      if (Able(each)) {
        scan.next = each.initiative;
        break;
      }
    }
    return scan;
  }

 private:
  struct Combatant {
    CharaRecord* record = nullptr;
    int initiative = 0;  // when the order was taken
    int order = 0;       // in the scan's order
    int position = 0;    // a member's marching position; 0 for a monster
    Slot monster;
  };
  static constexpr size_t kMost = kMaxParty + kBattleGroups * (kLastFighter - kFirstFighter + 1);

  // Still at the initiative it was taken at, or done with the round.
  static bool AsTaken(const Combatant& each) {
    const int now = each.record->Initiative;
    return now == each.initiative || now <= 0;
  }

  static bool Able(const Combatant& each) {
    const CharaRecord& c = *each.record;
    if (c.Initiative != each.initiative) return false;
    if (each.position != 0 ? c.Id == 0 : c.Id <= 0) return false;
    return !OutOfAction(c);
  }

  void Take() {
    count_ = 0;
    first_ = 0;
    retake_ = false;
    party_ = Party();
    slotsFilled_ = SlotsFilled();
    // Gathered in the scan's order, then sorted into list_.
    std::array<Combatant, kMost> taken;
    bool rolled = true;  // every initiative one a roll gives
    auto take = [&](CharaRecord& c, int position, Slot monster) {
      taken[count_] = {&c, c.Initiative, static_cast<int>(count_), position, monster};
      ++count_;
      rolled = rolled && c.Initiative <= kTopInitiative;
    };
    for (int position = 1; position <= game_.MemberCount(); ++position) {
      CharaRecord* c = game_.Member(position);
      if (c != nullptr && c->Initiative > 0) take(*c, position, {});
    }
    std::vector<CharaRecord>& records = game_.Battle.Groups.Elements();
    for (int group = 1; group <= kBattleGroups; ++group) {
      for (int slot = kFirstFighter; slot <= kLastFighter; ++slot) {
        CharaRecord& m = records[static_cast<size_t>(BattleState::GroupIndex(group, slot))];
        if (m.Initiative > 0) take(m, 0, {group, slot});
      }
    }
    // Highest first, equals in the scan's order.
    const auto end = taken.begin() + static_cast<std::ptrdiff_t>(count_);
    if (!rolled) {
      std::copy(taken.begin(), end, list_.begin());
      std::sort(list_.begin(), list_.begin() + static_cast<std::ptrdiff_t>(count_),
                [](const Combatant& a, const Combatant& b) {
                  return a.initiative != b.initiative ? a.initiative > b.initiative
                                                      : a.order < b.order;
                });
      return;
    }
    // Rolled initiatives are few values: each combatant goes straight to
    // its place, after all those of higher initiative (a round sorts some
    // forty of them, and this is most of a round's bookkeeping).
    // How many hold each initiative, then the place of the first of them.
    std::array<size_t, kTopInitiative + 2> at{};
    for (auto each = taken.begin(); each != end; ++each)
      ++at[static_cast<size_t>(each->initiative)];
    size_t above = 0;
    for (size_t v = at.size() - 1; v > 0; --v) {
      const size_t holding = at[v];
      at[v] = above;
      above += holding;
    }
    for (auto each = taken.begin(); each != end; ++each) {
      list_[at[static_cast<size_t>(each->initiative)]++] = *each;
    }
  }

  TurnScan Fallback(int v) {
    retake_ = true;
    return ScanAll(game_, v);
  }

  // The marching order: its count and the roster slot at each position.
  using Marching = std::array<int16_t, kMaxParty + 1>;
  Marching Party() const {
    Marching party{};
    const std::vector<int16_t>& slots = game_.PartyMembers.Elements();
    std::copy_n(slots.begin(), std::min(slots.size(), party.size()), party.begin());
    party[0] = game_.PartyCount;
    return party;
  }

  bool Stale() const { return retake_ || SlotsFilled() != slotsFilled_ || PartyChanged(); }
  // Party() != party_, read in place: asked at every turn.
  bool PartyChanged() const {
    if (game_.PartyCount != party_[0]) return true;
    const std::vector<int16_t>& slots = game_.PartyMembers.Elements();
    const size_t n = std::min(slots.size(), party_.size());
    for (size_t i = 1; i < n; ++i) {
      if (slots[i] != party_[i]) return true;
    }
    return false;
  }

  Game& game_;
  std::array<Combatant, kMost> list_{};
  size_t count_ = 0;
  size_t first_ = 0;
  bool retake_ = false;
  Marching party_{};
  uint64_t slotsFilled_ = 0;
};

// ---- The upkeep ----

void PartyHazards(Game& game, Ui& ui) {
  for (int code = kFirstHazardCode; code <= kLastHazardCode; ++code) {
    PartyHazard& h = *game.Battle.PartyHazards.Find(code);
    if (h.Strength <= 0) continue;
    for (int position = 1; position <= game.MemberCount(); ++position) {
      CharaRecord* c = game.Member(position);
      if (c == nullptr || (c->Status & kNoHealOrDamage) != 0) continue;
      if (Resists(game, *c, code) != kNotResisted) continue;
      const long long amount =
          static_cast<long long>(Dice(game, ClampTo16(h.DiceCount), h.DiceSides, h.DiceBonus)) *
          h.Strength;
      ui.ShowMessage(DealDamageAfter(ResText(4200 + code), *c, ClampTo32(amount)));
    }
    h.Strength = ClampTo16(h.Strength - 1LL);
    h.DiceCount = ClampTo32(h.DiceCount - 1LL);
  }
}

void GroupHazards(Game& game, Ui& ui) {
  for (int code = kFirstHazardCode; code <= kLastHazardCode; ++code) {
    for (int group = 1; group <= kBattleGroups; ++group) {
      GroupHazard& h = *game.Battle.GroupHazards.Find(BattleState::HazardIndex(code, group));
      if (h.RoundsLeft < 1) continue;
      for (int slot = kFirstFighter; slot <= kLastFighter; ++slot) {
        CharaRecord& m = *Monster(game, group, slot);
        if (!IsLiving(m) || Resists(game, m, code) != kNotResisted) continue;
        const int32_t amount = Dice(game, ClampTo16(h.DiceCount), h.DiceSides, h.DiceBonus);
        // Such a death is no kill: the monster's worth is not counted.
        ui.ShowMessage(DealDamageAfter(ResText(4200 + code), m, amount));
      }
      h.RoundsLeft = ClampTo16(h.RoundsLeft - 1LL);
      h.DiceCount = ClampTo32(h.DiceCount - 1LL);
    }
  }
}

void Identify(Game& game) {
  for (int group = 1; group <= kBattleGroups; ++group) {
    bool& known = game.Battle.Identified[static_cast<size_t>(group)];
    if (!known && static_cast<int>(game.Random.Unit() + 0.5) != 0) known = true;
  }
}

// The party's own recovery; the number of members down.
int PartyUpkeep(Game& game, Ui& ui) {
  int down = 0;
  const bool rousing = PartyHasSkill(game, kSkillRousing) != 0;
  for (int position = 1; position <= game.MemberCount(); ++position) {
    CharaRecord* c = game.Member(position);
    if (c == nullptr) continue;
    if (c->Regen > 0 && (c->Status & kNoHealOrDamage) == 0) {
      HealHP(*c, c->HasSkill(kSkillDoubleRegeneration) ? c->Regen * 2 : c->Regen, true);
    }
    if ((c->Status & kPoison) != 0 && (c->Status & kNoHealOrDamage) == 0) {
      DealDamage(*c, 1, true);
      if (c->HP < 1) ui.ShowMessage(c->Name + ResText(1066));
    }
    if ((c->Status & kIncapacitated) != 0) {
      ++down;
      continue;
    }
    if (c->HasSkill(kSkillWakeful) || Dice(game, 1, 2, 0) == 1 || rousing) c->Status &= ~kSleep;
    if (Dice(game, 1, 2, 0) == 1) c->Status &= ~kConfusion;
    if (Dice(game, 1, 4, 0) == 1) c->Status &= ~kCharmed;
    c->Status &= ~kRoundOnly;
  }
  return down;
}

RoundEnd Upkeep(Game& game, Ui& ui, BattleHost& host) {
  PartyHazards(game, ui);
  GroupHazards(game, ui);
  Identify(game);
  RebuildMonsterList(game);
  const int down = PartyUpkeep(game, ui);
  if (down >= game.MemberCount()) {
    host.HideMonster();
    PartyAnnihilated(game, ui);
    return RoundEnd::kDestroyed;
  }
  if (game.Battle.MonsterLines.empty()) {
    Victory(game, ui, host);
    return RoundEnd::kWon;
  }
  return RoundEnd::kGoesOn;
}

}  // namespace

void RollPartyInitiative(Game& game) {
  for (int position = 1; position <= game.MemberCount(); ++position) {
    CharaRecord* c = game.Member(position);
    if (c == nullptr || OutOfAction(*c)) continue;
    if (c->Command <= 0) {
      c->Initiative = 0;
    } else if (c->HasSkill(kSkillQuickest)) {
      c->Initiative = kTopInitiative;
    } else {
      c->Initiative = ClampTo16(RollInitiative(game, *c));
    }
  }
}

void RollMonsterInitiative(Game& game) {
  if (game.Battle.PartyAmbush) return;
  for (int group = 1; group <= kBattleGroups; ++group) {
    for (int slot = kFirstFighter; slot <= kLastFighter; ++slot) {
      CharaRecord& m = *Monster(game, group, slot);
      m.Initiative = OutOfAction(m) ? int16_t{0} : ClampTo16(RollInitiative(game, m));
    }
  }
}

RoundEnd ResolveRound(Game& game, Ui& ui, BattleHost& host) {
  game.Battle.Phase = BattlePhase::kRound;
  game.Battle.Round = ClampTo16(game.Battle.Round + 1LL);
  TurnOrder order(game);
  for (int v = kTopInitiative; v > 0;) {
    if (ui.Leaving()) return RoundEnd::kGoesOn;
    const TurnScan scan = order.Scan(v);
    const int position = scan.position;
    const Slot monster = scan.monster;
    if (position == 0 && monster.group == 0) {
      v = scan.next;
      continue;
    }
    CharaRecord* member = game.Member(position);
    const bool monsterFirst =
        monster.group != 0 &&
        (member == nullptr || member->Luck < Monster(game, monster.group, monster.slot)->Luck);
    if (monsterFirst) {
      MonsterActs(game, ui, monster.group, monster.slot);
    } else {
      MemberActs(game, ui, position);
      // The member's record may have been erased by its own death; its
      // slot still holds it.
      member->Initiative = 0;
      member->Command = 0;
    }
    // A spell took the party out of the battle.
    if (game.Battle.Phase == BattlePhase::kNone) return RoundEnd::kLeft;
  }
  if (ui.Leaving()) return RoundEnd::kGoesOn;
  return Upkeep(game, ui, host);
}

void EndBattle(Game& game, Ui& ui) {
  BattleState& b = game.Battle;
  b.Phase = BattlePhase::kNone;
  for (int position = 1; position <= game.MemberCount(); ++position) {
    CharaRecord* c = game.Member(position);
    if (c == nullptr) continue;
    c->Status &= ~kBattleOnly;
    if ((c->Status & kLost) != 0) {
      *c = game.Chara.Get(0);
      continue;
    }
    c->AC = RestingArmourClass(game, *c);
    c->Command = 0;
    c->SpellChosen = 0;
    c->Reserved1088 = {};
    c->Initiative = 0;
  }
  b.PartyHazards.Clear();
  b.GroupHazards.Clear();
  b.PartyShields = {};
  b.MonsterShields = {};
  b.PartyAmbush = false;
  const Status saved = SaveGame(game);
  if (!saved) ui.ShowMessage("セーブできませんでした\n" + saved.error());
}

bool EscapeRoll(Game& game, Ui& ui, int position) {
  const CharaRecord* c = game.Member(position);
  if (c == nullptr) return false;
  int e = Dice(game, 1, c->Agility, 1);
  if (c->HasSkill(kSkillSureEscape)) {
    e = 10;
  } else if (c->Class == kClassNinja) {
    e += 1;
  } else if (c->Class == kClassThief) {
    e += 2;
  }
  for (int group = 1; group <= kBattleGroups; ++group) {
    const CharaRecord& tmpl = *Monster(game, group, 0);
    if (tmpl.Id > 0 && tmpl.Level > kEscapeBarrierLevel) {
      ui.ShowMessage("逃げれない！！");
      e = 1;
      break;
    }
  }
  if (e <= 4) return false;
  game.PartyX = game.PrevX;
  game.PartyY = game.PrevY;
  ui.PlayScene(game.MazeMusic);
  EndBattle(game, ui);
  return true;
}

}  // namespace qz::battle
