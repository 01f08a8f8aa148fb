/*
 * Passes a monster's special action code straight on to RunMonsterSpecial.
 */
#include "battle/monster_action.h"

#include "battle/monster_special.h"

namespace qz::battle {

void MonsterSpecial(Game& game, Ui& ui, CharaRecord& monster, int16_t action) {
  RunMonsterSpecial(game, ui, monster, action);
}

}  // namespace qz::battle
