#pragma once
// Recorders for the ports: settings in a map, a fixed clock, and a music
// player that remembers every command.

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "core/ports.h"

namespace qz::testing {

class FakeSettings : public SettingsStore {
 public:
  std::string Get(const std::string& application, const std::string& section,
                  const std::string& key, const std::string& fallback) override {
    auto it = values.find({application, section, key});
    return it == values.end() ? fallback : it->second;
  }
  void Set(const std::string& application, const std::string& section, const std::string& key,
           const std::string& value) override {
    values[{application, section, key}] = value;
    ++writes;
  }
  std::map<std::tuple<std::string, std::string, std::string>, std::string> values;
  int writes = 0;
};

class FixedClock : public Clock {
 public:
  explicit FixedClock(double at = 3600) : seconds(at) {}
  double SecondsSinceMidnight() override { return seconds; }
  double seconds;
};

}  // namespace qz::testing
