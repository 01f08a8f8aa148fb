#pragma once
// The program's icon, shown by every window of the game.

#include <QIcon>

namespace qz {

QIcon GameIcon();

}  // namespace qz
