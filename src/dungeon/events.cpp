#include "dungeon/events.h"

#include "core/game.h"
#include "core/res_text.h"
#include "core/ui.h"

namespace qz {

int16_t CheckBeforeStep(Game&, Ui&, bool& blocked) {
  blocked = false;
  return 0;
}

int16_t CheckSquareEvent(Game&, Ui&) { return 0; }

int16_t SearchHere(Game& game, Ui& ui) {
  if (game.Settings.ShowFindNothing != 0) ui.ShowMessage(ResText(302));
  return 0;
}

int16_t UseItemEvent(Game&, Ui&, int16_t) { return 0; }

void ShowResTexts(Ui& ui, std::initializer_list<int> ids) {
  for (int id : ids) ui.ShowMessage(ResText(id));
}

}  // namespace qz
