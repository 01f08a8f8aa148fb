#pragma once
// The scenario sources of a folder (content/): one YAML file per table and one
// text grid per maze level. Reading fills a Game's content tables; writing
// renders a Game's content tables back into such a folder so that reading it
// gives the same tables, byte for byte.

#include <filesystem>
#include <string>
#include <vector>

#include "core/game.h"
#include "core/result.h"
#include "source_diagnostics.h"

namespace qz::qzc {

// Names of the source files, in the order the dump writes them.
std::vector<std::string> SourceFileNames();
// Path of a level's grid inside the folder: "maze/level07.txt".
std::string LevelFileName(int level);

// Reads the whole folder into the game's content tables. Every problem is
// added to `diagnostics`; the tables are complete only when it stays empty.
void ReadContentSources(const std::filesystem::path& folder, Game& game, Diagnostics& diagnostics);

// Writes the content tables of a game as sources into the folder (created if
// needed). The strings of monster and item records are written as their
// stored string fields (empty in a normal file), beside the scrambled names.
Status WriteContentSources(const Game& game, const std::filesystem::path& folder);

// A row that breaks a rule: which source file and row, and why.
struct RowProblem {
  std::string table;  // source file name, e.g. "encounters.yaml"
  int row = 0;
  std::string reason;
};
// References to items, spells and monsters that do not exist: an item exists
// when its row's ItemNo is its row number, a monster when its Id is, a spell
// identifier when some spell row carries it. 0 always means "none".
std::vector<RowProblem> FindDanglingReferences(const Game& game);

}  // namespace qz::qzc
