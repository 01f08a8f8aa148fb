#pragma once
// Reading a save file the way the game does, with every problem reported as a
// message that names the file.

#include <filesystem>
#include <string>

#include "core/game.h"
#include "core/result.h"

namespace qz::qzc {

// The file's bytes, or an error when it cannot be read or does not have the
// save file's fixed size.
Result<std::string> ReadSaveFileBytes(const std::filesystem::path& path);

// Reads the save file into the game's save tables and rebuilds the names,
// as the game's own load does; the content file is not needed.
Status LoadSaveFile(const std::filesystem::path& path, Game& game);

}  // namespace qz::qzc
