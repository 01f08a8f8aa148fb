#include "dungeon/events.h"

#include "core/game.h"
#include "core/res_text.h"
#include "core/ui.h"
#include "dungeon/event_squares.h"
#include "dungeon/maze.h"

namespace qz {

namespace {

// The gate of the first floor leads back to the castle. Only a party that
// walks into it northward, up the lane, is asked; one that arrives facing
// another way (round the level's edge from the east) passes it by.
int16_t OfferReturnToCastle(Game&, Ui& ui) {
  return ui.AskYesNo("城へ戻りますか？") ? kEventBackToTown : 0;
}

const EventSquare* EventHere(const Game& game, EventTrigger trigger) {
  return FindEventSquare(game.PartyLevel, game.PartyX, game.PartyY, game.PartyDir, trigger);
}

}  // namespace

int16_t CheckBeforeStep(Game&, Ui&, bool& blocked) {
  blocked = false;
  return 0;
}

int16_t CheckSquareEvent(Game& game, Ui& ui) {
  const EventSquare* square = EventHere(game, EventTrigger::kArrive);
  if (square == nullptr) return 0;
  switch (square->kind) {
    case EventKind::kAskReturn:
      return OfferReturnToCastle(game, ui);
    default:
      return 0;
  }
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
