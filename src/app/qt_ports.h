#pragma once
// The settings store, the clock and the one-instance lock over Qt.

#include <QLockFile>
#include <memory>

#include "core/ports.h"

namespace qz {

// Per-user settings in the user's configuration folder (QSettings).
class QtSettingsStore : public SettingsStore {
 public:
  std::string Get(const std::string& application, const std::string& section,
                  const std::string& key, const std::string& fallback) override;
  void Set(const std::string& application, const std::string& section, const std::string& key,
           const std::string& value) override;
};

class QtClock : public Clock {
 public:
  double SecondsSinceMidnight() override;
};

// Held while the program runs: a second instance finds it taken and ends.
// The lock file lives in the user's runtime folder; a lock left by a process
// that died is taken over.
class InstanceLock {
 public:
  bool TryLock();

 private:
  std::unique_ptr<QLockFile> lock_;
};

}  // namespace qz
