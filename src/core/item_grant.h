#pragma once
// STAND-IN until the shared item routines land on main; removed then.
#include <cstdint>
namespace qz {
struct Game;
class Ui;
bool GiveItemToParty(Game& game, Ui& ui, int16_t item, bool unidentified);
}  // namespace qz
