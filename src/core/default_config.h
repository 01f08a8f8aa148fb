#pragma once
// The settings a new player starts with: the game's own music for every scene,
// from the music folder beside the data, the game's own monster pictures, and
// the grey maze view.

#include <filesystem>

#include "core/config.h"
#include "core/result.h"

namespace qz {

inline constexpr const char* kMusicFolderName = "music";
inline constexpr const char* kMonsterPicturesFolderName = "monsters";

// The configuration of a first start, with the pieces found in musicFolder and
// the pictures found in picturesFolder ("<true name>.jpg" for each monster).
Config DefaultConfig(const std::filesystem::path& musicFolder,
                     const std::filesystem::path& picturesFolder);

// Writes QZ.ini with the defaults when the data folder has none yet; an
// existing file is never touched. Returns whether a file was written; an
// error names what could not be written (the rest is, when it can be).
Result<bool> WriteDefaultConfigIfMissing(const std::filesystem::path& dataDir);

}  // namespace qz
