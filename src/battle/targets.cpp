/*
 * Picks the party member a monster's blow lands on. WeighTargets walks the marching positions the
 * monster can reach, all of them when ReachAll is set and otherwise the first three. It skips
 * empty slots, members whose IgnoreTypes share a bit with the monster's Class, and untargetable
 * members, and scores each remaining member with Weight. MonsterTargetWeights returns that list.
 * PickMonsterTarget draws one roster slot with a chance in proportion to its weight. Both fill a
 * fixed array of kMaxParty entries instead of allocating at every blow.
 */
#include "battle/targets.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "battle/attack.h"
#include "battle/combatants.h"
#include "core/dice.h"
#include "core/game.h"
#include "core/status.h"

namespace qz::battle {

namespace {

constexpr int kSkillDecoy = 99;
constexpr int kSkillCounter = 30;
// A status bit that draws clever monsters; what sets it is still open.
constexpr int32_t kMarkedForMonsters = 67108864;
constexpr int kFrontRows = 3;
constexpr int kCommandSpell = 2;
constexpr int kCommandDoubleSpell = 1024;

struct WeakSpot {
  int effect;
  int weight;
};
// Resistances below 30 that a very clever monster looks for.
constexpr std::array<WeakSpot, 13> kWeakSpots{{{kEffectSleep, 2},
                                               {kEffectParalysis, 1},
                                               {kEffectConfusion, 2},
                                               {kEffectFrozen, 2},
                                               {kEffectShocked, 1},
                                               {kEffectCharmed, 1},
                                               {kEffectPoison, 1},
                                               {kEffectSilence, 1},
                                               {kEffectBlind, 3},
                                               {kEffectDrain, 4},
                                               {kEffectDeath, 5},
                                               {kEffectLevelDrain, 5},
                                               {kEffectPetrify, 1}}};
constexpr int kWeakBelow = 30;

// The score starts at 6 minus the marching position, so position 1 starts at 5 and position 3 at
// 3, and each IQ threshold adds what the monster notices. Example: a monster with IQ 6 and dice 2,
// 6, 0 with 1 attack, against a sleeping member with 4 HP at position 1, scores 5 + 10 (asleep, IQ
// above 3) + 5 (half of 12 is 6, above 4) = 20.
int Weight(const Game& game, const CharaRecord& m, const CharaRecord& c, int position) {
  const int iq = m.IQ;
  long long w = 6 - position;
  if (c.HasSkill(kSkillDecoy)) w += 20;
  if (iq > 3 && (c.Status & kSleep) != 0) w += 10;
  // The most the monster can deal in a round is dice count times sides plus the bonus, times its
  // attacks. It is computed in 64 bits so that large dice cannot overflow.
  const long long largest =
      (static_cast<long long>(m.DamageDice[0]) * m.DamageDice[1] + m.DamageDice[2]) * m.Attacks;
  if (iq >= 6) {
    if (largest / 2 > c.HP) w += 5;
    if ((c.Status & kMarkedForMonsters) != 0) w += 20;
  }
  if (iq >= 8 && largest / 10 > c.HP) w += 10;
  if (iq >= 9) {
    if (c.Initiative != 0) w += 3;
    if (c.Command == kCommandSpell || c.Command == kCommandDoubleSpell) {
      w += game.Spell.Get(c.SpellChosen).SpellLevel();
    }
  }
  // A magic resistance of 45 adds lround(4.5) = 5, since lround rounds halves away from zero.
  if (iq > 10) w += std::lround(c.Resist[kEffectMagic] / 10.0);
  if (iq >= 13) {
    for (const WeakSpot& spot : kWeakSpots) {
      if (c.Resist[static_cast<size_t>(spot.effect)] < kWeakBelow) w += spot.weight;
    }
  }
  const float physical = c.Multiplier[kEffectPhysical];
  if (iq > 15 && physical > 1) w += std::lround(physical / 10.0);
  // The halving comes after every addition above, so it takes half of all the weight gathered so
  // far; the zero rule below still overrides it.
  if (iq > 16 && c.HasSkill(kSkillCounter)) w = std::lround(static_cast<double>(w) / 2.0);
  const int16_t physicalResist = c.Resist[kEffectPhysical];
  // At IQ above 15, a physical resistance above 100 or below 0 sets the weight to 0, and
  // PickMonsterTarget never draws a member of weight 0.
  if (iq > 15 && (physicalResist > 100 || physicalResist < 0)) w = 0;
  // The max keeps the result at 0 or more before it is narrowed to 32 bits.
  return ClampTo32(std::max(w, 0LL));
}

// The candidates in marching order with their weights, into `out`; how many.
// A fixed array: a monster picks its target at every blow.
using Candidates = std::array<TargetWeight, kMaxParty>;
size_t WeighTargets(const Game& game, const CharaRecord& monster, Candidates& out) {
  // Without ReachAll only the first kFrontRows positions can be struck, and fewer when the party
  // is smaller.
  const int reach =
      monster.ReachAll != 0 ? game.MemberCount() : std::min(game.MemberCount(), kFrontRows);
  size_t count = 0;
  for (int position = 1; position <= reach; ++position) {
    const CharaRecord* c = game.Member(position);
    if (c == nullptr || c->Id == 0) continue;
    if ((c->IgnoreTypes & monster.Class) != 0 || (c->Status & kUntargetable) != 0) continue;
    out[count++] = {game.PartyMembers.Get(position), Weight(game, monster, *c, position)};
  }
  return count;
}

}  // namespace

std::vector<TargetWeight> MonsterTargetWeights(const Game& game, const CharaRecord& monster) {
  Candidates candidates;
  const size_t count = WeighTargets(game, monster, candidates);
  // Copies only the filled part of the fixed array.
  return {candidates.begin(), candidates.begin() + static_cast<std::ptrdiff_t>(count)};
}

int PickMonsterTarget(Game& game, const CharaRecord& monster) {
  Candidates candidates;
  const std::span<const TargetWeight> weights(candidates.data(),
                                              WeighTargets(game, monster, candidates));
  long long total = 0;
  for (const TargetWeight& t : weights) total += t.weight;
  // No candidate, or candidates whose weights are all zero, gives 0, the no-target answer.
  if (total <= 0) return 0;
  // Draws one die with total sides and walks the running sum. Example: weights 5, 3 and 2 make a
  // total of 10. A roll of 6 passes the first candidate (up to 5) and stops at the second (up to
  // 8).
  const int r = Dice(game, 1, ClampTo32(total), 0);
  long long upTo = 0;
  for (const TargetWeight& t : weights) {
    upTo += t.weight;
    if (r <= upTo) return t.rosterSlot;
  }
  // Reached only if the roll lies above the sum of the weights.
  return 0;
}

}  // namespace qz::battle
