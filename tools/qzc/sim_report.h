#pragma once
// The simulator's figures as a designer reads them: a table on the
// terminal, a CSV (fixed columns and decimals, so the same run gives the
// same bytes) and a heat map of the win rate by floor and party level.

#include <ostream>
#include <string>
#include <vector>

#include "png_writer.h"
#include "sim_runner.h"

namespace qz::qzc {

void PrintFigures(std::ostream& out, const std::vector<SimFigures>& figures);

// The CSV columns, in their order:
//   kind (random|fixed), floor, level, encounter, battles, win_rate,
//   escape_rate, destroyed_rate, deaths_per_battle, rounds_per_battle,
//   exp_per_battle, gold_per_battle (both per member), battles_to_next_level,
//   battles_to_next_floor (empty when never or not applicable).
std::string FiguresCsv(const std::vector<SimFigures>& figures);

// Floors across, one row per entry of `levels` (the party level each gives
// on that floor), a row of each floor's weakest fixed battle below; each
// square coloured from red (0 %) through yellow to green (100 %) and
// labelled with the win percentage and the party level.
PaletteImage RenderWinRateMap(const std::vector<SimFigures>& figures, const SimLevels& levels,
                              int firstFloor, int lastFloor);

}  // namespace qz::qzc
