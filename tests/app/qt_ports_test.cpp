#include "app/qt_ports.h"

#include <gtest/gtest.h>

#include <QStandardPaths>

#include "support/temp_folder.h"

namespace qz {
namespace {

// Values set in one run are there in the next: the store that set them
// writes them out when it goes, all four edges of the window together.
TEST(QtSettingsStoreTest, ValuesSetAreReadBackByTheNextRun) {
  QStandardPaths::setTestModeEnabled(true);  // a folder of its own, not the user's
  const std::string app = "QZ-settings-test";
  {
    QtSettingsStore first;
    first.Set(app, "vuzi", "Left", "1500");
    first.Set(app, "vuzi", "Top", "3000");
    first.Set(app, "Version", "Major", "1");
    EXPECT_EQ(first.Get(app, "vuzi", "Left", ""), "1500");  // seen before it is written
  }
  QtSettingsStore next;
  EXPECT_EQ(next.Get(app, "vuzi", "Left", ""), "1500");
  EXPECT_EQ(next.Get(app, "vuzi", "Top", ""), "3000");
  EXPECT_EQ(next.Get(app, "Version", "Major", ""), "1");
  EXPECT_EQ(next.Get(app, "vuzi", "Width", "none"), "none");
  QSettings(QString::fromStdString(app), QString::fromStdString(app)).clear();
  QStandardPaths::setTestModeEnabled(false);
}

TEST(InstanceLockTest, OnlyAnotherHolderKeepsTheGameFromStarting) {
  testing::TempFolder folder;
  const QString path = QString::fromStdString(folder.path().string());
  InstanceLock first(path);
  ASSERT_TRUE(first.TryLock());
  InstanceLock second(path);
  EXPECT_FALSE(second.TryLock());

  // A folder where no file can be made (under a plain file) is not another
  // instance: the game starts.
  folder.Write("plain", "x");
  InstanceLock unguarded(path + "/plain/run");
  EXPECT_TRUE(unguarded.TryLock());
}

}  // namespace
}  // namespace qz
