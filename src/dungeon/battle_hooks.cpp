/*
 * Both hooks are empty: CheckEncounter always returns false, and StartBattle does nothing.
 */
#include "dungeon/battle_hooks.h"

namespace qz {

bool CheckEncounter(Game&, Ui&) { return false; }

void StartBattle(Game&, Ui&, int16_t) {}

}  // namespace qz
