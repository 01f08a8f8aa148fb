/*
 * Implements the settings store over QSettings kept open per application, a time-of-day clock that
 * can be frozen and pushed ahead, and a lock file that tells a second running copy of the game to
 * stop.
 */
#include "app/qt_ports.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QTime>
#include <cmath>

namespace qz {

static QString Q(const std::string& s) { return QString::fromStdString(s); }

QSettings& QtSettingsStore::For(const std::string& application) {
  // The map's operator[] makes an empty slot on the first use of an application, and the next line
  // fills it, so each application's QSettings is made only once.
  std::unique_ptr<QSettings>& settings = open_[application];
  // The application's name serves as both the organization and the application name of its
  // QSettings.
  if (!settings) settings = std::make_unique<QSettings>(Q(application), Q(application));
  return *settings;
}

std::string QtSettingsStore::Get(const std::string& application, const std::string& section,
                                 const std::string& key, const std::string& fallback) {
  // The value is stored under "section/key"; only a key that was never set gives the fallback,
  // while a stored empty string is returned as it is.
  QVariant value = For(application).value(Q(section) + "/" + Q(key));
  return value.isValid() ? value.toString().toStdString() : fallback;
}

void QtSettingsStore::Set(const std::string& application, const std::string& section,
                          const std::string& key, const std::string& value) {
  For(application).setValue(Q(section) + "/" + Q(key), Q(value));
}

double QtClock::SecondsSinceMidnight() {
  constexpr double kSecondsPerDay = 24 * 60 * 60;
  const double now = standing_ ? *standing_ : QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
  // fmod wraps the sum at midnight: standing at 86000 and 800 ahead gives 86800 mod 86400 = 400.
  return std::fmod(now + ahead_, kSecondsPerDay);
}

bool InstanceLock::TryLock() {
  QString folder = folder_;
  // When no folder is given, the runtime folder is used, and the temporary folder if there is no
  // runtime folder either.
  if (folder.isEmpty()) folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder.isEmpty()) folder = QDir::tempPath();
  QDir().mkpath(folder);
  lock_ = std::make_unique<QLockFile>(folder + "/qz.lock");
  lock_->setStaleLockTime(0);  // only a dead owner's lock is stale
  // A timeout of 0 means the attempt does not wait for the lock to be freed.
  if (lock_->tryLock(0)) return true;
  // Only LockFailedError means another process holds the lock; any other error lands on the
  // warning and lets the game run.
  if (lock_->error() == QLockFile::LockFailedError) return false;
  qWarning("qz: cannot make the lock file in %s; a second copy of the game would not be noticed",
           qPrintable(folder));
  return true;
}

}  // namespace qz
