#pragma once
// Reading a scenario for the commands that look at one: from a source folder
// (compiled in memory) or from a content file.

#include <ostream>
#include <string_view>

#include "core/game.h"

namespace qz::qzc {

// False when it cannot be read; the problems are printed to `err`, each
// prefixed with "qzc `command`:" where they are not source problems.
bool LoadScenario(std::string_view path, Game& game, std::ostream& err, std::string_view command);

}  // namespace qz::qzc
