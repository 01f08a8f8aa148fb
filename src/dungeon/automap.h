#pragma once
// The automap: the walls and doors of every square the party has stood on,
// remembered per level in SeenWall and SeenDoor (saved with the game), and
// what the map window draws of the current level. The window only paints
// what these say.

#include <cstdint>
#include <string>

namespace qz {

struct Game;

// A remembered square holding these values has never been visited.
inline constexpr int16_t kUnexploredWall = -1;
inline constexpr int16_t kUnexploredDoor = -1;

// Copies the walls and doors of the party's square into the memory. Nothing
// happens for a position off the maze.
void MarkAutoMap(Game& game);

// Forgets every square of every level: the memory of a new game.
void ForgetAutoMap(Game& game);

enum class MapSquareLook {
  kUnexplored,  // black
  kDark,        // black: the maze's darkness, whatever the memory says
  kOpen,        // white, with its walls and doors
};

struct MapSquare {
  MapSquareLook look = MapSquareLook::kUnexplored;
  // Sides drawn as a line: walls and, looking the same, hidden doors.
  int16_t lines = 0;
  // Sides with a door mark: a door is a wall bit and a door bit together.
  int16_t doorMarks = 0;
};

// How square (x, y) of the current level is drawn, from the memory and the
// maze's darkness.
MapSquare AutoMapSquare(const Game& game, int x, int y);

// "現在地　" and the position with the facing, all full width:
// "現在地　１階（３，４）北".
std::string AutoMapHeader(const Game& game);

}  // namespace qz
