/*
 * Builds the configuration a first start uses and writes it to the data folder when no config file
 * is there yet. DefaultConfig sets the maze view, points each scene at its MIDI piece in the music
 * folder, and registers every .jpg in the pictures folder as a monster picture.
 * WriteDefaultConfigIfMissing passes it the folders beside the data and hands the result to
 * SaveConfig.
 */
#include "core/default_config.h"

#include <algorithm>
#include <system_error>
#include <vector>

namespace qz {

namespace fs = std::filesystem;

// Which of the game's pieces plays in each scene.
struct SceneMusic {
  int16_t scene;
  const char* piece;
};
inline constexpr SceneMusic kSceneMusic[] = {
    {kSceneTitle, "title"},      {kSceneCastle, "castle"},   {kSceneEdgeOfTown, "castle"},
    {kSceneShop, "calm"},        {kSceneTavern, "calm"},     {kSceneTemple, "calm"},
    {kSceneInn, "calm"},         {kSceneRanking, "calm"},    {kSceneTraining, "calm"},
    {kSceneMaze1, "maze"},       {kSceneMaze2, "maze"},      {kSceneBattle1, "battle"},
    {kSceneBattle2, "battle"},   {kSceneBoss1, "battle"},    {kSceneBoss2, "battle"},
    {kSceneVictory, "victory"},  {kSceneWipedOut, "title"},  {kSceneCamp, "camp"},
    {kSceneEncounter, "battle"},
};

Config DefaultConfig(const fs::path& musicFolder, const fs::path& picturesFolder) {
  Config config;
  config.ViewMode = kViewSurfaces;
  std::error_code ec;
  for (const SceneMusic& m : kSceneMusic) {
    fs::path file = fs::absolute(musicFolder / (std::string(m.piece) + ".mid"), ec);
    // A path that cannot be made absolute, or a piece that is not there, leaves that scene without
    // music instead of throwing.
    if (!ec && fs::exists(file, ec)) config.BgmFile.Set(m.scene, file.string());
  }
  // Each picture is named by the monster's true name, the key the game looks it up by.
  std::vector<fs::path> pictures;
  // With an error code, a missing or unreadable folder yields no entries, so the configuration
  // simply has no pictures.
  for (const fs::directory_entry& e : fs::directory_iterator(picturesFolder, ec)) {
    if (e.is_regular_file(ec) && e.path().extension() == ".jpg") pictures.push_back(e.path());
  }
  // Sorting fixes the order pictures are registered in, whatever order the directory lists them.
  std::sort(pictures.begin(), pictures.end());
  for (const fs::path& file : pictures) {
    SetMonsterPicture(config, file.stem().string(), fs::absolute(file, ec).string());
  }
  return config;
}

Result<bool> WriteDefaultConfigIfMissing(const fs::path& dataDir) {
  std::error_code ec;
  fs::path ini = dataDir / kConfigFileName;
  // An existing file returns false untouched; an existence check that fails reads as absent, so a
  // write is attempted.
  if (fs::exists(ini, ec)) return false;
  Result<SavedConfig> saved =
      SaveConfig(ini, DefaultConfig(dataDir / kMusicFolderName, dataDir / kMonsterPicturesFolderName));
  if (!saved) return Error{saved.error()};
  // The file was written but some defaults were left out: each note goes on its own line of the
  // error message.
  if (!saved->leftOut.empty()) {
    std::string message = ini.string() + " に書けなかった既定の値があります:";
    for (const std::string& note : saved->leftOut) message += "\n" + note;
    return Error{message};
  }
  return true;
}

}  // namespace qz
