#include "dungeon/events.h"

#include "core/game.h"
#include "core/res_text.h"
#include "core/ui.h"
#include "dungeon/maze.h"

namespace qz {

namespace {

constexpr int16_t kAnyFacing = -1;
constexpr int16_t kNorth = 0;

// An event met on arriving at a square: the level, the square and the facing
// with which the party stands there.
struct SquareRule {
  int16_t level;
  int16_t x;
  int16_t y;
  int16_t facing;
  int16_t (*act)(Game&, Ui&);
};

// The gate of the first floor leads back to the castle. Only a party that
// walks into it northward, up the lane, is asked; one that arrives facing
// another way (round the level's edge from the east) passes it by.
int16_t OfferReturnToCastle(Game&, Ui& ui) {
  return ui.AskYesNo("城へ戻りますか？") ? kEventBackToTown : 0;
}

constexpr SquareRule kSquareRules[] = {
    {1, 0, 0, kNorth, OfferReturnToCastle},
};

bool Matches(const SquareRule& rule, const Game& game) {
  return rule.level == game.PartyLevel && rule.x == game.PartyX && rule.y == game.PartyY &&
         (rule.facing == kAnyFacing || rule.facing == (game.PartyDir & 3));
}

}  // namespace

int16_t CheckBeforeStep(Game&, Ui&, bool& blocked) {
  blocked = false;
  return 0;
}

int16_t CheckSquareEvent(Game& game, Ui& ui) {
  for (const SquareRule& rule : kSquareRules) {
    if (Matches(rule, game)) return rule.act(game, ui);
  }
  return 0;
}

int16_t SearchHere(Game& game, Ui& ui) {
  if (game.Settings.ShowFindNothing != 0) ui.ShowMessage(ResText(302));
  return 0;
}

int16_t UseItemEvent(Game&, Ui&, int16_t) { return 0; }

void ShowResTexts(Ui& ui, std::initializer_list<int> ids) {
  for (int id : ids) ui.ShowMessage(ResText(id));
}

}  // namespace qz
