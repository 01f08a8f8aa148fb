#include "app/qt_ports.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QTime>

namespace qz {

static QString Q(const std::string& s) { return QString::fromStdString(s); }

std::string QtSettingsStore::Get(const std::string& application, const std::string& section,
                                 const std::string& key, const std::string& fallback) {
  QSettings settings(Q(application), Q(application));
  QVariant value = settings.value(Q(section) + "/" + Q(key));
  return value.isValid() ? value.toString().toStdString() : fallback;
}

void QtSettingsStore::Set(const std::string& application, const std::string& section,
                          const std::string& key, const std::string& value) {
  QSettings settings(Q(application), Q(application));
  settings.setValue(Q(section) + "/" + Q(key), Q(value));
}

double QtClock::SecondsSinceMidnight() { return QTime::currentTime().msecsSinceStartOfDay() / 1000.0; }

bool InstanceLock::TryLock() {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder.isEmpty()) folder = QDir::tempPath();
  QDir().mkpath(folder);
  lock_ = std::make_unique<QLockFile>(folder + "/qz.lock");
  lock_->setStaleLockTime(0);  // only a dead owner's lock is stale
  return lock_->tryLock(0);
}

}  // namespace qz
