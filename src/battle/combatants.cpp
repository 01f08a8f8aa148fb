/*
 * Answers the battle's lookups on combatants: monsters by group and slot through the battle's
 * group table, party members by marching position through the game's party list, whether a record
 * or a group still fights, and which hand items a member wears. It also rounds and clamps wide
 * amounts into 32 bits. Both random party picks share one bounded redraw loop.
 */
#include "battle/combatants.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/chara_rules.h"
#include "core/dice.h"
#include "core/game.h"
#include "core/items.h"
#include "core/status.h"

namespace qz::battle {

namespace {
// A cap on redraws, so a party where nobody can be targeted ends the loop with 0 instead of
// spinning forever.
constexpr int kPartyDraws = 51;
constexpr int kFrontRows = 3;

int RandomMemberAmong(Game& game, int positions) {
  if (positions < 1) return 0;
  for (int draw = 0; draw < kPartyDraws; ++draw) {
    const int position = Dice(game, 1, positions, 0);
    const CharaRecord* c = game.Member(position);
    // A drawn position is skipped when it is empty, holds Id 0 or carries any untargetable bit;
    // the value returned is the roster slot, not the position.
    if (c != nullptr && c->Id != 0 && (c->Status & kUntargetable) == 0) {
      return game.PartyMembers.Get(position);
    }
  }
  return 0;
}
}  // namespace

bool IsMonster(const CharaRecord& c) { return c.Sex == kMonsterSex; }

CharaRecord* Monster(Game& game, int group, int slot) {
  const int index = BattleState::GroupIndex(group, slot);
  return index < 0 ? nullptr : game.Battle.Groups.Find(index);
}

bool IsLiving(const CharaRecord& c) { return c.Id > 0 && (c.Status & kDead) == 0; }

bool GroupAlive(Game& game, int group) {
  for (int slot = kFirstFighter; slot <= kLastFighter; ++slot) {
    const CharaRecord* m = Monster(game, group, slot);
    if (m != nullptr && IsLiving(*m)) return true;
  }
  return false;
}

int PartyHasSkill(const Game& game, int skill) {
  for (int position = 1; position <= game.MemberCount(); ++position) {
    const CharaRecord* c = game.Member(position);
    if (c != nullptr && c->HasSkill(skill)) return game.PartyMembers.Get(position);
  }
  return 0;
}

int FirstLivingMember(Game& game, int group) {
  for (int slot = kFirstFighter; slot <= kLastFighter; ++slot) {
    const CharaRecord* m = Monster(game, group, slot);
    // Only the dead bit is tested here, unlike IsLiving, so a slot with Id 0 and no dead bit
    // counts.
    if (m != nullptr && (m->Status & kDead) == 0) return slot;
  }
  return 0;
}

int RandomPartyMember(Game& game) { return RandomMemberAmong(game, game.MemberCount()); }

int RandomFrontMember(Game& game) {
  return RandomMemberAmong(game, std::min(game.MemberCount(), kFrontRows));
}

int16_t OffhandWeapon(const Game& game, const CharaRecord& c) {
  for (int slot = kFirstItemSlot; slot <= kLastItemSlot; ++slot) {
    const auto i = static_cast<size_t>(slot);
    if ((c.ItemFlags[i] & kEquipSlotMask) != kEquipOffHand) continue;
    const int16_t item = c.Items[i];
    if (IsItemNumber(item) && game.Item.Get(item).Kind() == kKindWeapon) return item;
    // Only the first off-hand slot decides: if it holds no weapon, the search stops with 0.
    return 0;
  }
  return 0;
}

int16_t MainHandItem(const CharaRecord& c) {
  for (int slot = kFirstItemSlot; slot <= kLastItemSlot; ++slot) {
    const auto i = static_cast<size_t>(slot);
    if ((c.ItemFlags[i] & kMainHandMask) == kEquipMainHand) return c.Items[i];
  }
  return 0;
}

int32_t ClampTo32(double v) {
  // Inside the range, std::round done by hand (halves away from zero): the
  // fraction left by the truncation is exact, and no library call is made
  // for the many amounts a battle scales.
  constexpr double kBelow = std::numeric_limits<int32_t>::min();
  constexpr double kAbove = std::numeric_limits<int32_t>::max();
  // The strict bounds keep the cast to long long in range; NaN fails both tests and falls through.
  if (v > kBelow && v < kAbove) {
    auto whole = static_cast<long long>(v);
    const double fraction = v - static_cast<double>(whole);
    // Example: 2.5 leaves fraction 0.5 and becomes 3, -2.5 leaves -0.5 and becomes -3, and 2.4
    // stays 2.
    if (fraction >= 0.5) ++whole;
    if (fraction <= -0.5) --whole;
    return ClampTo32(whole);
  }
  if (std::isnan(v)) return 0;
  // Outside the range, values are rounded and then clamped to the int32 limits.
  const double clamped =
      std::clamp(std::round(v), static_cast<double>(std::numeric_limits<int32_t>::min()),
                 static_cast<double>(std::numeric_limits<int32_t>::max()));
  return static_cast<int32_t>(clamped);
}

}  // namespace qz::battle
