#pragma once
// The Music port over FluidSynth: a General MIDI soundfont from the places
// Debian installs one, a MIDI file player per opened track, and the sound
// card through PulseAudio or ALSA.
//
// FluidSynth itself is loaded, and one synthesizer (with its soundfont)
// made, at the first "open"; both live as long as this object. Each "open"
// makes a player and then an audio driver for it, and "close" removes the
// driver before the player: the
// player is never deleted while the audio thread may be driving it, and the
// driver is made after the player, the order FluidSynth asks for. When no
// soundfont or no sound device can be found the music is silent, the port
// still answers every command, and one line says why; it never blocks.

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/ports.h"

typedef struct _fluid_hashtable_t fluid_settings_t;
typedef struct _fluid_synth_t fluid_synth_t;
typedef struct _fluid_player_t fluid_player_t;
typedef struct _fluid_audio_driver_t fluid_audio_driver_t;

namespace qz {

struct FluidLibrary;

class FluidMusic : public Music {
 public:
  struct Options {
    // False: no sound card is used; the music moves only as Render() pulls
    // it, which makes playing deterministic for tests.
    bool audio = true;
    // Soundfont files, or folders whose *.sf2 files are tried in name order.
    std::vector<std::filesystem::path> soundfontPlaces = DebianSoundfontPlaces();
  };

  // Where Debian's General MIDI soundfont packages put their files.
  static std::vector<std::filesystem::path> DebianSoundfontPlaces();

  FluidMusic();
  explicit FluidMusic(Options options);
  ~FluidMusic() override;
  FluidMusic(const FluidMusic&) = delete;
  FluidMusic& operator=(const FluidMusic&) = delete;

  // "open \"FILE\" alias Media", "play Media", "play Media from 0",
  // "stop Media", "close Media": reply "". "status Media mode": "playing"
  // while the open track plays, "stopped" once it has been stopped or has
  // reached its end, "" when nothing (or a file that cannot be played) is
  // open. Anything else is ignored with reply "".
  std::string Command(const std::string& command) override;

  // Without audio: synthesizes the given time of music and returns the
  // loudest sample, so that a test can hear whether anything sounded.
  // With audio the sound card does this and the call returns 0.
  float Render(double seconds);

  // The soundfont in use, empty when none was found (or none was needed yet).
  const std::filesystem::path& soundfont() const { return soundfont_; }
  // Whether a track plays through a sound device (with audio on).
  bool soundDeviceOpen() const { return driver_ != nullptr; }

 private:
  // The open track: its player and what the player does not report itself.
  struct Track {
    std::string path;
    const FluidLibrary* fluid = nullptr;
    fluid_player_t* player = nullptr;
    // Set by the player's thread once it has played a tick before the end
    // since the last start; until then a position at the end is the old one
    // from before a restart.
    std::atomic<bool> moved{false};
    bool stoppedByCommand = false;
    bool unplayable = false;
  };

  static int OnTick(void* track, int tick);
  bool EnsureSynth();
  void Open(const std::string& path);
  // The sound server, else the card; one line when neither opens.
  void OpenSoundDevice();
  void Close();
  void Start(bool fromBeginning);
  std::string Status();

  Options options_;
  std::unique_ptr<FluidLibrary> fluid_;  // loaded at the first track
  fluid_settings_t* settings_ = nullptr;
  fluid_synth_t* synth_ = nullptr;
  fluid_audio_driver_t* driver_ = nullptr;
  std::unique_ptr<Track> track_;
  std::filesystem::path soundfont_;
  bool synthTried_ = false;
  bool audioFailed_ = false;  // no sound device: not tried again this run
};

}  // namespace qz
