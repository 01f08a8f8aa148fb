#pragma once
// Scene music over the Music port. The player under the alias "Media" does
// not loop by itself, so timers poll it and restart a track that has ended.

#include <string>

#include "core/config.h"
#include "core/ports.h"

namespace qz {

// How often the windows' timers poll the music.
inline constexpr int kMusicPollIntervalMs = 500;

class MusicPlayer {
 public:
  explicit MusicPlayer(Music& music) : music_(music) {}

  // Switches the music to the scene's file, restarting it from the beginning
  // even when it is the file already playing, or stops it when the scene has
  // none (scene 0, a scene outside 0..50, or an empty key). The player's
  // replies are ignored: a file that cannot be played is silence.
  void PlayScene(const Config& config, long long scene);

  // Restarts the open track when the player reports that it has stopped.
  void PollMusic();

  // The file open under the alias, "" when none.
  const std::string& CurrentBgm() const { return currentBgm_; }

 private:
  Music& music_;
  std::string currentBgm_;
};

}  // namespace qz
