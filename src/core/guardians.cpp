/*
 * Records guardian victories and gives the final treasure after a battle, and checks whether all
 * four guardians are beaten. Both functions locate the party through Standing, which matches the
 * party's level and square against a post. All their state lives in GameState flags and the
 * party's inventory.
 */
#include "core/guardians.h"

#include "core/game.h"
#include "core/item_grant.h"
#include "core/items.h"
#include "core/special_items.h"

namespace qz {

namespace {

bool Standing(const Game& game, const GuardianPost& post) {
  return game.PartyLevel == kGuardianLevel && game.PartyX == post.x && game.PartyY == post.y;
}

}  // namespace

bool AllGuardiansBeaten(const Game& game) {
  long long raised = 0;
  // Each flag reads 1 once raised, so four raised flags sum to 4 and match the size of
  // kGuardianPosts.
  for (const GuardianPost& post : kGuardianPosts) raised += game.GameState.Get(post.flag);
  return raised == static_cast<long long>(kGuardianPosts.size());
}

void MarkGuardianDefeated(Game& game, Ui& ui) {
  for (const GuardianPost& post : kGuardianPosts) {
    if (Standing(game, post)) game.GameState.Set(post.flag, 1);
  }
  // The last foe's post is checked separately because its flag is 0 and it is not among
  // kGuardianPosts.
  if (Standing(game, kLastFoePost) && ItemNotCarried(game, kItemFinalTreasure, true)) {
    GiveItemToParty(game, ui, kItemFinalTreasure, false);
  }
}

}  // namespace qz
