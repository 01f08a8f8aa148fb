/*
 * Keeps the automap memory in step with the maze and reads it back for drawing. MarkAutoMap copies
 * the party's square from MazeWall and MazeDoor, addressed by MazeWallIndex, into SeenWall and
 * SeenDoor, addressed by MazeFeatureIndex. ForgetAutoMap blanks that memory. AutoMapSquare and
 * AutoMapHeader only read it, with the maze's darkness flags, to decide how each square looks.
 */
#include "dungeon/automap.h"

#include <algorithm>

#include "core/game.h"
#include "core/res_text.h"
#include "core/text_encoding.h"
#include "dungeon/maze.h"

namespace qz {

void MarkAutoMap(Game& game) {
  const int from = MazeWallIndex(game.PartyLevel, game.PartyX, game.PartyY);
  const int to = MazeFeatureIndex(game.PartyLevel, game.PartyX, game.PartyY);
  // Either index negative means the position is off the maze, so the memory is left as it was.
  if (from < 0 || to < 0) return;
  game.SeenWall.Set(to, game.MazeWall.Get(from));
  game.SeenDoor.Set(to, game.MazeDoor.Get(from));
}

void ForgetAutoMap(Game& game) {
  std::ranges::fill(game.SeenWall, kUnexploredWall);
  std::ranges::fill(game.SeenDoor, kUnexploredDoor);
}

MapSquare AutoMapSquare(const Game& game, int x, int y) {
  const int at = MazeFeatureIndex(game.PartyLevel, x, y);
  MapSquare square;
  if (at < 0) return square;
  const int16_t wall = game.SeenWall.Get(at);
  const int16_t door = game.SeenDoor.Get(at);
  // Only the pair (-1, not 0) marks a square never visited: a memory of all
  // zeroes (a save file created empty) shows open floor.
  if (door == kUnexploredDoor && wall != 0) return square;
  // Darkness is checked after the unvisited test but before the walls, so a visited dark square
  // still shows black.
  if ((game.MazeFeature.Get(at) & kFeatureDarkness) != 0) {
    square.look = MapSquareLook::kDark;
    return square;
  }
  square.look = MapSquareLook::kOpen;
  square.lines = static_cast<int16_t>((wall | door) & kAllSidesMask);
  square.doorMarks = static_cast<int16_t>(wall & door & kAllSidesMask);
  return square;
}

std::string AutoMapHeader(const Game& game) {
  std::string text = "現在地　" + std::to_string(game.PartyLevel) + "階（" +
                     std::to_string(game.PartyX) + "," + std::to_string(game.PartyY) + "）";
  // PartyDir & 3 keeps the id within 1004..1007 for any stored facing, negative ones included.
  text += ResText(1004 + (game.PartyDir & 3));  // ResText ids: 1004-1007
  // ToFullWidth turns the ASCII digits, comma and parentheses into full-width forms.
  return ToFullWidth(text);
}

}  // namespace qz
