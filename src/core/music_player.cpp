#include "core/music_player.h"

namespace qz {

void MusicPlayer::PlayScene(const Config& config, long long scene) {
  const std::string& file = config.BgmFile.Get(scene);
  if (file != currentBgm_) {
    music_.Command("stop Media");
    music_.Command("close Media");
  }
  currentBgm_ = file;
  // Stopping and closing again even for the same file is what makes the
  // track start over from its beginning.
  music_.Command("stop Media");
  music_.Command("close Media");
  if (!currentBgm_.empty()) {
    music_.Command("open \"" + currentBgm_ + "\" alias Media");
    music_.Command("play Media");
  }
}

void MusicPlayer::PollMusic() {
  if (music_.Command("status Media mode").starts_with("stopped")) {
    music_.Command("play Media from 0");
  }
}

}  // namespace qz
