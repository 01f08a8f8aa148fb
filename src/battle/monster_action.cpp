#include "battle/monster_action.h"

namespace qz::battle {

void MonsterSpecial(Game&, Ui&, CharaRecord&, int16_t) {}

}  // namespace qz::battle
