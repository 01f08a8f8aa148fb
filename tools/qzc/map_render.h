#pragma once
// A picture of one maze level for designers and players' guides: walls,
// doors, hidden doors, one-way walls, dark and teleport-refusing squares,
// rock, and the squares of the fixed events with their kind and facing.

#include "core/game.h"
#include "png_writer.h"

namespace qz::qzc {

PaletteImage RenderLevelMap(const Game& game, int level);

}  // namespace qz::qzc
