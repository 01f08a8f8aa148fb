#pragma once
// Saves that the player hears about when they fail.

#include <string>

#include "core/game.h"
#include "core/result.h"
#include "core/ui.h"

namespace qz {

// SaveGame; a save that fails is told to the player, who can then act on it
// (the last good file stays in place). Nothing is saved once the game is
// being left: the orderly exit saved it as it stood, and the file is closed.
void SaveGameOrTell(Game& game, Ui& ui);

// What the player is told of a failed save: that it failed, and why.
std::string SaveFailedMessage(const Status& saved);

}  // namespace qz
