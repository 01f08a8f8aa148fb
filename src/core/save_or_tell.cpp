/*
 * Saves unless the game is being left, and shows the player any failure with its reason.
 */
#include "core/save_or_tell.h"

#include "core/data_files.h"

namespace qz {

std::string SaveFailedMessage(const Status& saved) {
  return "セーブできませんでした\n" + saved.error();
}

void SaveGameOrTell(Game& game, Ui& ui) {
  if (ui.Leaving()) return;
  const Status saved = SaveGame(game);
  if (!saved) ui.ShowMessage(SaveFailedMessage(saved));
}

}  // namespace qz
