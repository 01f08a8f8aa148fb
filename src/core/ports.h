#pragma once
// The other seams with the world: the time of day, the per-user settings
// store and the music player. The front end implements them over Qt and
// FluidSynth; tests use recorders.

#include <string>

namespace qz {

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since local midnight.
  virtual double SecondsSinceMidnight() = 0;
};

// The per-user store of small settings: application / section / key -> text.
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  virtual std::string Get(const std::string& application, const std::string& section,
                          const std::string& key, const std::string& fallback) = 0;
  virtual void Set(const std::string& application, const std::string& section,
                   const std::string& key, const std::string& value) = 0;
};

// A media player driven by command strings: "open FILE alias Media",
// "play Media", "play Media from 0", "stop Media", "close Media" and
// "status Media mode", which answers "playing" or "stopped".
class Music {
 public:
  virtual ~Music() = default;
  virtual std::string Command(const std::string& command) = 0;
};

}  // namespace qz
