#pragma once
// The settings store, the clock and the one-instance lock over Qt.

#include <QLockFile>
#include <QSettings>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/ports.h"

namespace qz {

// Per-user settings in the user's configuration folder (QSettings). One
// QSettings per application is kept open, so that the values set together
// (the window's four edges at exit) are written to the file once, when
// the event loop next runs or when the store goes, not once per value.
class QtSettingsStore : public SettingsStore {
 public:
  std::string Get(const std::string& application, const std::string& section,
                  const std::string& key, const std::string& fallback) override;
  void Set(const std::string& application, const std::string& section, const std::string& key,
           const std::string& value) override;

 private:
  QSettings& For(const std::string& application);

  std::map<std::string, std::unique_ptr<QSettings>> open_;
};

// The time of day of the system, or of a scripted play: there the clock stands
// still at a time given and moves only when it is advanced, so the play's
// outcome does not hang on the hour or the speed at which it runs.
class QtClock : public Clock {
 public:
  double SecondsSinceMidnight() override;

  void StandAt(double secondsSinceMidnight) { standing_ = secondsSinceMidnight; }
  // Moves the clock on; like the system's, it turns over at midnight.
  void Advance(double seconds) { ahead_ += seconds; }

 private:
  std::optional<double> standing_;
  double ahead_ = 0;
};

// Held while the program runs: a second instance finds it taken and ends.
// The lock file lives in the user's runtime folder; a lock left by a process
// that died is taken over.
class InstanceLock {
 public:
  // folder: where the lock file goes; empty for the user's runtime folder.
  explicit InstanceLock(QString folder = {}) : folder_(std::move(folder)) {}

  // False only when another instance holds the lock. A lock that cannot be
  // made at all (a folder that cannot be written) is no sign of another
  // instance: the game runs, unguarded, and says why in the log.
  bool TryLock();

 private:
  QString folder_;
  std::unique_ptr<QLockFile> lock_;
};

}  // namespace qz
