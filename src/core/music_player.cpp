#include "core/music_player.h"

namespace qz {

void PlayScene(Music& music, std::string& currentBgm, const Config& config, long long scene) {
  const std::string& file = config.BgmFile.Get(scene);
  if (file != currentBgm) {
    music.Command("stop Media");
    music.Command("close Media");
  }
  currentBgm = file;
  // Stopping and closing again even for the same file is what makes the
  // track start over from its beginning.
  music.Command("stop Media");
  music.Command("close Media");
  if (!currentBgm.empty()) {
    music.Command("open \"" + currentBgm + "\" alias Media");
    music.Command("play Media");
  }
}

void PollMusic(Music& music) {
  if (music.Command("status Media mode").starts_with("stopped")) {
    music.Command("play Media from 0");
  }
}

}  // namespace qz
