/*
 * Plays one battle round the way a sensible player would, for the simulator. PlaySensibleRound
 * runs away when fewer than half the party can act. Otherwise it asks a RoundPlanner for an order
 * for each member the battle prompts for. The planner first heals the worst wounded, then blasts a
 * large group or the whole field, then fights if the fight command is offered, then casts the
 * cheapest single-target damage spell, and otherwise defends. Each order is turned into key
 * presses and choices on the Battle, and anything the battle refuses falls back to defending. The
 * planner looks at the monsters once per round and remembers whom it is already healing, so two
 * members never heal the same person.
 */
#include "sim_orders.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "battle/combatants.h"
#include "battle/spells.h"
#include "core/item_fields.h"
#include "core/items.h"
#include "core/spell_effect_types.h"
#include "core/spell_fields.h"
#include "core/spell_names.h"
#include "core/status.h"

namespace qz::qzc {

namespace {

using battle::Battle;
using battle::Entry;

constexpr int kBigGroup = 3;      // a group spell is worth its points from here
constexpr int kManyMonsters = 4;  // and a spell on every monster from here

// A spell the member can cast now, or a usable item that casts one.
struct Ability {
  int16_t spellRow = 0;
  int16_t itemSlot = 0;  // 0: cast from memory
  int level = 0;
  double average = 0;  // the mean of its dice
};

const SpellRecord& SpellOf(const Game& game, const Ability& a) {
  return game.Spell.Get(a.spellRow);
}

// The mean of count dice with the given number of sides, plus the bonus. For example, 2 six-sided
// dice plus 1 gives 2*7/2+1 = 8.
double AverageOf(const SpellRecord& spell) {
  const auto [count, sides, bonus] = SpellDice(spell);
  return count * (sides + 1) / 2.0 + bonus;
}

// A silenced member loses spells cast from memory but keeps items. Spell levels with no points
// left are skipped. A row of 0 from SpellAt or ItemSpell means there is nothing to cast.
std::vector<Ability> AbilitiesOf(const Game& game, CharaRecord& c) {
  std::vector<Ability> found;
  if ((c.Status & kSilence) == 0) {
    for (int school : {kSchoolWizard, kSchoolCleric}) {
      for (int level = 1; level <= kSpellLevels; ++level) {
        const int16_t* left = SpellPointsLeft(c, school, level);
        if (left == nullptr || *left <= 0) continue;
        for (int slot = 1; slot <= kSpellSlots; ++slot) {
          if (!KnowsSpell(c, school, level, slot)) continue;
          const int16_t row = SpellAt(game, school, level, slot, kSpellInBattle);
          if (row == 0) continue;
          found.push_back({row, 0, level, AverageOf(game.Spell.Get(row))});
        }
      }
    }
  }
  for (int slot = kFirstItemSlot; slot <= kLastItemSlot; ++slot) {
    const int16_t item = c.Items[static_cast<size_t>(slot)];
    if (!IsItemNumber(item) || !ItemBattleUse(game.Item.Get(item))) continue;
    const int16_t row = battle::ItemSpell(game, item);
    if (row == 0) continue;
    const SpellRecord& spell = game.Spell.Get(row);
    // An item's level comes from the spell it casts, so Single compares items and memorised spells
    // on one scale.
    found.push_back({row, static_cast<int16_t>(slot), spell.SpellLevel(), AverageOf(spell)});
  }
  return found;
}

struct Field {
  // The index is the monster-list line that ChooseTarget takes.
  std::vector<int> living;  // by monster-list line
  int total = 0;
};

Field LookAtMonsters(Game& game) {
  // Counted once, when the planner is built, so monsters killed during the round are still
  // counted.
  Field field;
  for (int16_t group : game.Battle.MonsterLineGroups) {
    int n = 0;
    for (int slot = battle::kFirstFighter; slot <= battle::kLastFighter; ++slot) {
      if (battle::IsLiving(*battle::Monster(game, group, slot))) ++n;
    }
    field.living.push_back(n);
    field.total += n;
  }
  return field;
}

bool CanAct(const CharaRecord& c) { return (c.Status & kOutOfAction) == 0; }

// What one member is told to do.
struct Order {
  // A default-built Order defends, so Decide's {} means defend.
  enum class Kind { kFight, kDefend, kCast } kind = Kind::kDefend;
  Ability ability;
  int line = 0;    // the monster-list line aimed at
  int member = 0;  // the marching position aimed at
};

class RoundPlanner {
 public:
  RoundPlanner(Game& game, Battle& battle)
      : game_(game), battle_(battle), field_(LookAtMonsters(game)) {}

  Order Decide(CharaRecord& c) {
    const std::vector<Ability> abilities = AbilitiesOf(game_, c);
    if (std::optional<Order> heal = Heal(abilities)) return *heal;
    if (std::optional<Order> blast = Blast(abilities)) return *blast;
    if (Reaches()) return {Order::Kind::kFight, {}, 0, 0};
    if (std::optional<Order> single = Single(abilities)) return *single;
    return {};
  }

 private:
  // The living member worst off below a third of their hit points, not yet
  // being healed this round; 0 when nobody is.
  int WorstWounded() const {
    // A member is picked only if strictly below one third of their hit points. For example, with
    // MaxHP 30, HP 9 gives 0.3 and is picked, while HP 10 gives about 0.333 and is not. Ties go to
    // the earlier marching position.
    int worst = 0;
    double worstShare = 1.0 / 3.0;
    for (int position = 1; position <= game_.MemberCount(); ++position) {
      const CharaRecord* m = game_.Member(position);
      if (m == nullptr || m->MaxHP <= 0 || (m->Status & kNoHealOrDamage) != 0) continue;
      if (std::find(healing_.begin(), healing_.end(), position) != healing_.end()) continue;
      const double share = static_cast<double>(m->HP) / m->MaxHP;
      if (share < worstShare) {
        worstShare = share;
        worst = position;
      }
    }
    return worst;
  }

  std::optional<Order> Heal(const std::vector<Ability>& abilities) {
    const int patient = WorstWounded();
    if (patient == 0) return std::nullopt;
    const CharaRecord& p = *game_.Member(patient);
    const double wound = p.MaxHP - p.HP;
    const Ability* best = nullptr;
    for (const Ability& a : abilities) {
      const SpellRecord& s = SpellOf(game_, a);
      // A heal-one spell counts only when it targets a member; a heal-party spell always counts.
      const bool heals = (s.Effect() == kSpellHealOne && s.TargetKind() == battle::kTargetMember) ||
                         s.Effect() == kSpellHealParty;
      if (!heals) continue;
      // The smallest heal that covers the wound, else the biggest there is.
      const bool covers = a.average >= wound;
      const bool bestCovers = best != nullptr && best->average >= wound;
      // For example, with a wound of 20 and heals averaging 15, 25 and 40, 25 is chosen. With only
      // 15 and 10 on hand, 15 is chosen.
      if (best == nullptr || (covers && (!bestCovers || a.average < best->average)) ||
          (!covers && !bestCovers && a.average > best->average)) {
        best = &a;
      }
    }
    if (best == nullptr) return std::nullopt;
    // The patient is recorded even for a party heal, so later members look for someone else.
    healing_.push_back(patient);
    return Order{Order::Kind::kCast, *best, 0, patient};
  }

  int BiggestLine() const {
    const auto it = std::max_element(field_.living.begin(), field_.living.end());
    // The first line with the most living monsters wins; -1 is returned when there are no lines.
    return it == field_.living.end() ? -1 : static_cast<int>(it - field_.living.begin());
  }

  std::optional<Order> Blast(const std::vector<Ability>& abilities) {
    const int line = BiggestLine();
    if (line < 0) return std::nullopt;
    const int biggest = field_.living[static_cast<size_t>(line)];
    const Ability* best = nullptr;
    double bestWorth = 0;
    for (const Ability& a : abilities) {
      const SpellRecord& s = SpellOf(game_, a);
      if (s.Effect() != kSpellDamage) continue;
      int hit = 0;
      // A spell that misses its threshold gets a worth of 0 and is never chosen, because only a
      // worth above 0 counts. For example, a group of 4 with average 10 is worth 40 and beats an
      // all-monster spell on 5 monsters with average 7, worth 35.
      if (s.TargetKind() == battle::kTargetGroup && biggest >= kBigGroup) hit = biggest;
      if (s.TargetKind() == battle::kTargetAllMonsters && field_.total >= kManyMonsters) {
        hit = field_.total;
      }
      if (hit * a.average > bestWorth) {
        bestWorth = hit * a.average;
        best = &a;
      }
    }
    if (best == nullptr) return std::nullopt;
    // The biggest line is passed even for an all-monster spell. Aim uses it only if the battle
    // asks for a group.
    return Order{Order::Kind::kCast, *best, line, 0};
  }

  std::optional<Order> Single(const std::vector<Ability>& abilities) {
    const Ability* cheapest = nullptr;
    for (const Ability& a : abilities) {
      const SpellRecord& s = SpellOf(game_, a);
      if (s.Effect() != kSpellDamage || s.TargetKind() != battle::kTargetMonster) continue;
      // The lowest spell level wins, and on a tie the first one found is kept.
      if (cheapest == nullptr || a.level < cheapest->level) cheapest = &a;
    }
    if (cheapest == nullptr) return std::nullopt;
    return Order{Order::Kind::kCast, *cheapest, 0, 0};
  }

  bool Reaches() const {
    const auto& lines = battle_.CommandLines();
    return std::any_of(lines.begin(), lines.end(),
                       [](const std::string& l) { return l == battle::kLineFight; });
  }

  Game& game_;
  Battle& battle_;
  Field field_;
  std::vector<int> healing_;
};

// The monster-list line or marching position the battle now asks for.
void Aim(Battle& battle, const Order& order) {
  // Only the prompt that is open gets an answer; if the battle asks for neither, nothing is
  // chosen.
  if (battle.EntryMode() == Entry::kGroup) battle.ChooseTarget(order.line);
  if (battle.EntryMode() == Entry::kMember) battle.ChooseMember(order.member);
}

void Cast(Game& game, Battle& battle, CharaRecord& c, const Order& order) {
  if (order.ability.itemSlot == 0) {
    battle.Key('S');
    // If the spell-name prompt does not open, the caller's BackToOrders returns the member to the
    // order list.
    if (battle.EntryMode() != Entry::kSpellName) return;
    battle.EnterSpellName(game.Spell.Get(order.ability.spellRow).Name);
    Aim(battle, order);
    return;
  }
  const ItemRecord& item = game.Item.Get(c.Items[static_cast<size_t>(order.ability.itemSlot)]);
  battle.Key('U');
  if (battle.EntryMode() != Entry::kItem) return;
  const auto& lines = battle.ItemLines();
  for (size_t i = 0; i < lines.size(); ++i) {
    // The item is matched by its identified or unidentified name, and the first matching line is
    // chosen.
    if (lines[i] == item.Name || lines[i] == item.UnidentifiedName) {
      battle.ChooseItem(static_cast<int>(i));
      Aim(battle, order);
      return;
    }
  }
  battle.BackToOrders();
}

int AbleMembers(const Game& game) {
  int able = 0;
  for (int position = 1; position <= game.MemberCount(); ++position) {
    const CharaRecord* c = game.Member(position);
    if (c != nullptr && CanAct(*c)) ++able;
  }
  return able;
}

}  // namespace

PlaceRequest PlaySensibleRound(Game& game, Battle& battle) {
  // Fewer than half still standing: the party tries to get away.
  if (AbleMembers(game) * 2 < game.MemberCount() && !battle.Caption().empty()) {
    return battle.Key('R');
  }
  RoundPlanner planner(game, battle);
  while (!battle.Caption().empty()) {
    // The member the battle is asking for now; the planner keeps its state across members.
    const int16_t asked = game.Battle.AskedMember;
    CharaRecord& c = *game.Member(asked);
    const Order order = planner.Decide(c);
    switch (order.kind) {
      case Order::Kind::kFight:
        battle.Key('F');
        Aim(battle, order);
        break;
      case Order::Kind::kCast:
        Cast(game, battle, c, order);
        break;
      case Order::Kind::kDefend:
        break;
    }
    // Whatever the battle refused, the member defends instead.
    if (battle.EntryMode() != Entry::kCommands) battle.BackToOrders();
    // If the battle still asks the same member, pressing P moves the loop on instead of asking
    // that member again.
    if (game.Battle.AskedMember == asked && !battle.Caption().empty()) battle.Key('P');
  }
  // Sent once every member has an order; the battle's answer to this key is returned to the
  // caller.
  return battle.Key('G');
}

}  // namespace qz::qzc
