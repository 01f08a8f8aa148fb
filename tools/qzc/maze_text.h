#pragma once
// A maze level as a text grid that an author reads and edits in any editor.
// Every square is a cell of three characters between shared edges:
//
//       +---+-D-+       corners "+", horizontal edges three characters,
//     0 |   D d |       vertical edges one character, square interiors
//       +-^-+---+       three characters ("d" dark, "t" refuses teleports,
//                       "#" marks solid rock)
//
// The twenty columns and rows wrap: the right border repeats the left one and
// the bottom border the top one. What the grid cannot draw (an edge whose two
// sides differ other than as a one-way wall, mask bits above 15, feature bits
// other than 1 and 2) follows the grid as "sides" and "feature" lines.
// content/README.md documents the format.

#include <string>
#include <string_view>

#include "core/game.h"
#include "source_diagnostics.h"

namespace qz::qzc {

// Fills level `level` of the three maze tables from its text; problems are
// reported with `file` and the line.
void ReadLevelText(std::string_view text, const std::string& file, int level, Game& game,
                   Diagnostics& diagnostics);

// The text of a level, with the legend and the coordinates as comments.
std::string WriteLevelText(const Game& game, int level);

// Whether all three tables hold 0 everywhere on the level.
bool LevelIsEmpty(const Game& game, int level);

}  // namespace qz::qzc
