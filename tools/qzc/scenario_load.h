#pragma once
// Reading a scenario for the commands that look at one: from a source folder
// (compiled in memory) or from a content file.

#include <filesystem>
#include <ostream>
#include <string_view>

#include "core/game.h"
#include "core/result.h"

namespace qz::qzc {

// False when it cannot be read; the problems are printed to `err`, each
// prefixed with "qzc `command`:" where they are not source problems.
// A content file's new-game file is read too (its shop stock), when there is one.
bool LoadScenario(std::string_view path, Game& game, std::ostream& err, std::string_view command);

// The new-game file that belongs to a content file: QZ1NEW.DAT beside it.
std::filesystem::path NewGameFileBeside(const std::filesystem::path& contentFile);
// Writes the new-game file beside a content file: a save of nothing but the
// game's shop stock.
Status WriteNewGameFile(const std::filesystem::path& contentFile, const Game& game);
// Reads the shop stock of the new-game file beside a content file into the
// game; a content file without one leaves the stock as it is.
Status ReadNewGameFile(const std::filesystem::path& contentFile, Game& game);

}  // namespace qz::qzc
