/*
 * Turns table coordinates into flat indices, returning -1 for any coordinate outside its table.
 */
#include "core/game.h"

#include <algorithm>

namespace qz {

static bool OnMap(int level, int x, int y) {
  return level >= 0 && level < kMazeLevels && x >= 0 && x < kMazeSize && y >= 0 && y < kMazeSize;
}

int MazeWallIndex(int level, int x, int y) {
  // Walls vary x slowest and features vary y slowest. Level 1, x 2, y 3 is 1+66+880=947 here, but
  // 1+44+1320=1365 as a feature.
  return OnMap(level, x, y) ? level + kMazeLevels * y + kMazeLevels * kMazeSize * x : -1;
}

int MazeFeatureIndex(int level, int x, int y) {
  return OnMap(level, x, y) ? level + kMazeLevels * x + kMazeLevels * kMazeSize * y : -1;
}

int EncounterIndex(int row, int column) {
  bool inside = row >= 0 && row < kEncounterRows && column >= 0 && column < kEncounterColumns;
  // Row varies fastest: row 5, column 2 gives 5 + 1063·2 = 2131.
  return inside ? row + kEncounterRows * column : -1;
}

int FusionIndex(int row, int column) {
  bool inside = row >= 0 && row < kFusionRows && column >= 0 && column < kFusionColumns;
  return inside ? row + kFusionRows * column : -1;
}

}  // namespace qz
