#include "app/fluid_music.h"

#include <QtGlobal>
#include <algorithm>
#include <array>
#include <cmath>
#include <system_error>

#include "app/fluid_library.h"
#include "core/data_files.h"

namespace qz {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kOpenPrefix = "open \"";
constexpr std::string_view kOpenSuffix = "\" alias Media";
// Larger than any song file; a bigger file is not music and is not read.
constexpr uintmax_t kMaxMidiFileSize = 16 * 1024 * 1024;
constexpr double kSampleRate = 44100.0;

void LogToQt(int, const char* message, void*) { qWarning("fluidsynth: %s", message); }

// Errors go to the program's log; warnings (one per note when no soundfont
// is loaded, for example) and chatter are left out.
void RouteFluidLog(const FluidLibrary& fluid) {
  fluid.fluid_set_log_function(FLUID_PANIC, LogToQt, nullptr);
  fluid.fluid_set_log_function(FLUID_ERR, LogToQt, nullptr);
  fluid.fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
  fluid.fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
  fluid.fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
}

// While the sound devices are tried, what FluidSynth and ALSA say goes to
// a list instead of the terminal: a device that fails before another works
// is no news, and when none works one line says so.
class QuietDeviceLogs {
 public:
  QuietDeviceLogs(const FluidLibrary& fluid, std::vector<std::string>& complaints) : fluid_(fluid) {
    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN}) {
      fluid_.fluid_set_log_function(level, Collect, &complaints);
    }
    if (fluid_.snd_lib_error_set_handler) fluid_.snd_lib_error_set_handler(IgnoreAlsa);
  }
  ~QuietDeviceLogs() {
    if (fluid_.snd_lib_error_set_handler) fluid_.snd_lib_error_set_handler(nullptr);
    RouteFluidLog(fluid_);
  }
  QuietDeviceLogs(const QuietDeviceLogs&) = delete;
  QuietDeviceLogs& operator=(const QuietDeviceLogs&) = delete;

 private:
  static void Collect(int, const char* message, void* data) {
    static_cast<std::vector<std::string>*>(data)->push_back(message);
  }
  static void IgnoreAlsa(const char*, int, const char*, int, const char*, ...) {}

  const FluidLibrary& fluid_;
};

// A Standard MIDI File starts with its 6-byte "MThd" header chunk.
bool LooksLikeMidi(std::string_view bytes) {
  return bytes.size() >= 14 && bytes.starts_with("MThd") &&
         bytes.substr(4, 4) == std::string_view("\0\0\0\6", 4);
}

std::vector<fs::path> SoundfontCandidates(const std::vector<fs::path>& places) {
  std::vector<fs::path> candidates;
  for (const fs::path& place : places) {
    std::error_code ec;
    if (fs::is_directory(place, ec)) {
      std::vector<fs::path> inFolder;
      for (const auto& entry : fs::directory_iterator(place, ec)) {
        if (entry.path().extension() == ".sf2") inFolder.push_back(entry.path());
      }
      std::sort(inFolder.begin(), inFolder.end());
      candidates.insert(candidates.end(), inFolder.begin(), inFolder.end());
    } else if (fs::is_regular_file(place, ec)) {
      candidates.push_back(place);
    }
  }
  return candidates;
}

}  // namespace

std::vector<fs::path> FluidMusic::DebianSoundfontPlaces() {
  return {"/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/sounds/sf2", "/usr/share/soundfonts"};
}

FluidMusic::FluidMusic() : FluidMusic(Options{}) {}

FluidMusic::FluidMusic(Options options) : options_(std::move(options)) {}

FluidMusic::~FluidMusic() {
  Close();
  if (synth_) fluid_->delete_fluid_synth(synth_);
  if (settings_) fluid_->delete_fluid_settings(settings_);
}

bool FluidMusic::EnsureSynth() {
  if (synthTried_) return synth_ != nullptr;
  synthTried_ = true;
  std::string problem;
  fluid_ = FluidLibrary::Open(problem);
  if (!fluid_) {
    qWarning("music: %s; the game is silent", problem.c_str());
    return false;
  }
  RouteFluidLog(*fluid_);
  settings_ = fluid_->new_fluid_settings();
  if (!settings_) return false;
  fluid_->fluid_settings_setnum(settings_, "synth.sample-rate", kSampleRate);
  fluid_->fluid_settings_setnum(settings_, "synth.gain", 0.5);
  synth_ = fluid_->new_fluid_synth(settings_);
  if (!synth_) {
    qWarning("music: FluidSynth could not start; the game is silent");
    return false;
  }
  for (const fs::path& candidate : SoundfontCandidates(options_.soundfontPlaces)) {
    if (fluid_->fluid_synth_sfload(synth_, candidate.c_str(), 1) != FLUID_FAILED) {
      soundfont_ = candidate;
      break;
    }
  }
  if (soundfont_.empty()) {
    qWarning(
        "music: no General MIDI soundfont found (install timgm6mb-soundfont or "
        "fluid-soundfont-gm); the game is silent");
  }
  return true;
}

int FluidMusic::OnTick(void* data, int tick) {
  auto* track = static_cast<Track*>(data);
  if (tick < track->fluid->fluid_player_get_total_ticks(track->player)) track->moved = true;
  return FLUID_OK;
}

void FluidMusic::Open(const std::string& path) {
  Close();
  std::error_code ec;
  const uintmax_t size = fs::file_size(path, ec);
  if (ec || size > kMaxMidiFileSize) {
    qWarning("music: cannot open %s", path.c_str());
    return;
  }
  Result<std::string> bytes = ReadWholeFile(path);
  if (!bytes || !LooksLikeMidi(*bytes)) {
    qWarning("music: %s is not a MIDI file", path.c_str());
    return;
  }
  if (!EnsureSynth()) return;

  auto track = std::make_unique<Track>();
  track->path = path;
  track->fluid = fluid_.get();
  track->player = fluid_->new_fluid_player(synth_);
  if (!track->player) {
    qWarning("music: cannot play %s", path.c_str());
    return;
  }
  track_ = std::move(track);
  fluid_->fluid_player_set_tick_callback(track_->player, &FluidMusic::OnTick, track_.get());
  if (fluid_->fluid_player_add_mem(track_->player, bytes->data(), bytes->size()) != FLUID_OK) {
    qWarning("music: cannot play %s", path.c_str());
    Close();
    return;
  }
  if (!options_.audio || audioFailed_) return;
  OpenSoundDevice();
}

void FluidMusic::OpenSoundDevice() {
  std::vector<std::string> complaints;
  {
    const QuietDeviceLogs quiet(*fluid_, complaints);
    // The desktop's sound server first, then the card itself.
    for (const char* name : {"pulseaudio", "alsa"}) {
      fluid_->fluid_settings_setstr(settings_, "audio.driver", name);
      driver_ = fluid_->new_fluid_audio_driver(settings_, synth_);
      if (driver_) return;
    }
  }
  audioFailed_ = true;
  // The last complaint names the device that was tried last, the card's.
  const std::string why = complaints.empty() ? "" : " (" + complaints.back() + ")";
  qWarning("music: no sound device could be opened%s; the game is silent", why.c_str());
}

void FluidMusic::Close() {
  // The audio thread stops before the player it drives goes.
  if (driver_) fluid_->delete_fluid_audio_driver(driver_);
  driver_ = nullptr;
  if (track_) {
    fluid_->fluid_player_stop(track_->player);
    fluid_->delete_fluid_player(track_->player);
    // Notes still sounding must not ring into the next track.
    fluid_->fluid_synth_system_reset(synth_);
  }
  track_.reset();
}

void FluidMusic::Start(bool fromBeginning) {
  if (fromBeginning) {
    fluid_->fluid_player_seek(track_->player, 0);
  } else if (fluid_->fluid_player_get_status(track_->player) == FLUID_PLAYER_PLAYING) {
    return;
  }
  track_->moved = false;
  track_->stoppedByCommand = false;
  fluid_->fluid_player_play(track_->player);
}

std::string FluidMusic::Status() {
  if (!track_ || track_->unplayable) return "";
  fluid_player_t* player = track_->player;
  const int status = fluid_->fluid_player_get_status(player);
  const int tick = fluid_->fluid_player_get_current_tick(player);
  const int total = fluid_->fluid_player_get_total_ticks(player);
  // The player reads the file on its first step, so the length is 0 until
  // then; and it reports DONE only seconds after the last note, so the end
  // is told by the position reaching the length.
  if (status == FLUID_PLAYER_READY) return "stopped";
  if (status == FLUID_PLAYER_PLAYING) {
    return total > 0 && tick >= total && track_->moved ? "stopped" : "playing";
  }
  if (total == 0 && !track_->stoppedByCommand) {
    // Done without ever having a length: the file could not be read.
    qWarning("music: cannot play %s", track_->path.c_str());
    track_->unplayable = true;
    return "";
  }
  return "stopped";
}

std::string FluidMusic::Command(const std::string& command) {
  if (command.starts_with(kOpenPrefix) && command.ends_with(kOpenSuffix) &&
      command.size() >= kOpenPrefix.size() + kOpenSuffix.size()) {
    Open(command.substr(kOpenPrefix.size(),
                        command.size() - kOpenPrefix.size() - kOpenSuffix.size()));
  } else if (command == "status Media mode") {
    return Status();
  } else if (!track_) {
    // Nothing open under the alias: every other command is an error, ignored.
  } else if (command == "play Media") {
    Start(false);
  } else if (command == "play Media from 0") {
    Start(true);
  } else if (command == "stop Media") {
    fluid_->fluid_player_stop(track_->player);
    track_->stoppedByCommand = true;
  } else if (command == "close Media") {
    Close();
  }
  return "";
}

float FluidMusic::Render(double seconds) {
  if (options_.audio || !synth_) return 0;
  constexpr int kBlock = 512;
  std::array<float, kBlock> left{};
  std::array<float, kBlock> right{};
  float loudest = 0;
  long frames = std::lround(seconds * kSampleRate);
  while (frames > 0) {
    const int n = static_cast<int>(std::min<long>(frames, kBlock));
    fluid_->fluid_synth_write_float(synth_, n, left.data(), 0, 1, right.data(), 0, 1);
    for (int i = 0; i < n; ++i) {
      loudest = std::max({loudest, std::fabs(left[static_cast<size_t>(i)]),
                          std::fabs(right[static_cast<size_t>(i)])});
    }
    frames -= n;
  }
  return loudest;
}

}  // namespace qz
