/*
 * Turns a target kind into a list of roster slots. The draw kinds repeat a random pick and keep
 * any repeats. The whole-set kinds walk the marching positions from 1, with the front kinds
 * stopping at the third, and skip empty records; the hittable kinds also skip those that Hittable
 * rejects.
 */
#include "battle/party_targets.h"

#include <algorithm>

#include "battle/combatants.h"
#include "core/game.h"
#include "core/status.h"

namespace qz::battle {

namespace {

constexpr int kFrontRow = 3;

// A draw that returns slot 0 found nobody and adds nothing, so the list can be shorter than count;
// a count of zero or less adds nothing at all.
void AddDraws(std::vector<int>& slots, int count, int (*draw)(Game&), Game& game) {
  for (int k = 0; k < count; ++k) {
    const int slot = draw(game);
    if (slot != 0) slots.push_back(slot);
  }
}

}  // namespace

bool Hittable(const CharaRecord* c) {
  return c != nullptr && c->Id != 0 && (c->Status & kUntargetable) == 0;
}

std::vector<int> PickTargets(Game& game, int kind, int count) {
  std::vector<int> slots;
  const int members = game.MemberCount();
  // With a party of two, front is 2, so the front kinds never read a position past the party.
  const int front = std::min(kFrontRow, members);
  switch (kind) {
    case kTargetsOneRandom:
      AddDraws(slots, 1, RandomPartyMember, game);
      break;
    case kTargetsRandomDraws:
      AddDraws(slots, count, RandomPartyMember, game);
      break;
    case kTargetsOneFront:
      AddDraws(slots, 1, RandomFrontMember, game);
      break;
    case kTargetsFrontDraws:
      AddDraws(slots, count, RandomFrontMember, game);
      break;
    case kTargetsEverySlot:
    case kTargetsFrontSlots:
    case kTargetsEveryHittable:
    case kTargetsFrontHittable: {
      const bool onlyFront = kind == kTargetsFrontSlots || kind == kTargetsFrontHittable;
      const bool onlyHittable = kind == kTargetsEveryHittable || kind == kTargetsFrontHittable;
      for (int position = 1; position <= (onlyFront ? front : members); ++position) {
        const CharaRecord* c = game.Member(position);
        if (c == nullptr || c->Id == 0) continue;
        if (onlyHittable && !Hittable(c)) continue;
        slots.push_back(game.PartyMembers.Get(position));
      }
      break;
    }
    default:
      break;
  }
  return slots;
}

}  // namespace qz::battle
