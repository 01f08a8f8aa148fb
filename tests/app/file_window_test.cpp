/*
 * Tests the file chooser that the settings dialog uses for tunes and pictures. SetFolder picks the
 * folder to list; ChooseMidiFile or ChoosePictureFile then runs the window modally. Each returns
 * the folder joined to the name on OK and an empty string on Cancel. Each test queues a zero-delay
 * step that inspects and closes the window from inside its modal loop.
 */
#include "app/file_window.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "support/temp_folder.h"

namespace qz {
namespace {

using testing::TempFolder;

QString Q(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }

QStringList Texts(const QListWidget* list) {
  QStringList texts;
  // Trimmed, because entries such as the folder list's may carry surrounding spaces.
  for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text().trimmed();
  return texts;
}

// Runs the step once the window's modal loop is running.
void WhenShown(const std::function<void()>& step) { QTimer::singleShot(0, step); }

// A folder of music and pictures in mixed letter case, with a hidden file,
// files of other kinds and two folders.
class FileWindowTest : public ::testing::Test {
 protected:
  // Mixed case, a decoy ending in .bak, a hidden .mid, a .txt and a .png test what each pattern
  // keeps out.
  void SetUp() override {
    for (const char* name : {"town.mid", "BATTLE.MID", "Camp.Mid", "notes.txt", "town.mid.bak",
                             ".hidden.mid", "orc.jpg", "SLIME.BMP", "ghost.gif", "dragon.png"}) {
      folder.Write(name, "x");
    }
    std::filesystem::create_directories(folder / "songs" / "old");
    folder.Write("songs/inn.mid", "x");
    std::filesystem::create_directories(folder / ".secret");
  }

  TempFolder folder;
  FileWindow window;
};

TEST_F(FileWindowTest, ListsTheFilesOfThePatternWhateverTheirCase) {
  struct Case {
    std::function<std::string(FileWindow&)> choose;
    QStringList files;
  };
  // The extension matches in any letter case, and the names are sorted without regard to case;
  // .bak, .txt, .png and hidden files are left out.
  const Case cases[] = {
      {&FileWindow::ChooseMidiFile, {"BATTLE.MID", "Camp.Mid", "town.mid"}},
      {&FileWindow::ChoosePictureFile, {"ghost.gif", "orc.jpg", "SLIME.BMP"}},
  };
  for (const Case& c : cases) {
    // The folder is set again before each choice so both patterns list the same folder.
    window.SetFolder(Q(folder.path()));
    QStringList listed;
    WhenShown([&] {
      listed = Texts(window.FileList());
      window.CancelButton()->click();
    });
    EXPECT_EQ(c.choose(window), "");
    EXPECT_EQ(listed, c.files);
  }
}

TEST_F(FileWindowTest, OkGivesTheFolderAndNameAndALaterCancelGivesNothing) {
  window.SetFolder(Q(folder.path()));
  WhenShown([&] {
    QListWidget* files = window.FileList();
    const QListWidgetItem* item = files->findItems("Camp.Mid", Qt::MatchExactly).value(0);
    if (!item) {
      ADD_FAILURE() << "Camp.Mid is not listed";
      window.CancelButton()->click();
      return;
    }
    // A click on the row copies its name into the name box.
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualItemRect(item).center());
    EXPECT_EQ(window.FileNameBox()->text(), "Camp.Mid");
    QTest::mouseClick(window.OkButton(), Qt::LeftButton);
  });
  // The result joins the folder and the name.
  EXPECT_EQ(window.ChooseMidiFile(), (folder / "Camp.Mid").string());

  // The same window again: the name box starts empty, and cancelling
  // forgets the earlier choice.
  WhenShown([&] {
    // Reopening clears the name box; a name typed and then cancelled returns nothing.
    EXPECT_EQ(window.FileNameBox()->text(), "");
    window.FileNameBox()->setText("town.mid");
    window.CancelButton()->click();
  });
  EXPECT_EQ(window.ChooseMidiFile(), "");
  EXPECT_EQ(window.result(), QDialog::Rejected);
}

TEST_F(FileWindowTest, OkWithoutANameKeepsTheWindowOpen) {
  window.SetFolder(Q(folder.path()));
  bool stillOpen = false;
  WhenShown([&] {
    // With an empty name, OK leaves the window open; a typed name need not exist, and its spaces
    // are kept.
    window.OkButton()->click();
    stillOpen = window.isVisible();
    window.FileNameBox()->setText("typed by hand.mid");
    window.OkButton()->click();
  });
  EXPECT_EQ(window.ChooseMidiFile(), (folder / "typed by hand.mid").string());
  EXPECT_TRUE(stillOpen);
}

TEST_F(FileWindowTest, TheFolderListWalksDownAndUp) {
  window.SetFolder(Q(folder.path()));
  QListWidget* folders = window.FolderList();
  // The way down from the drive ends at the folder, followed by its own
  // folders; hidden ones are left out.
  const QStringList listed = Texts(folders);
  ASSERT_GE(listed.size(), 2);
  // The folder's own subfolders follow the way down, so the last entry is its only visible
  // subfolder.
  EXPECT_EQ(listed.back(), "songs");
  EXPECT_FALSE(listed.contains(".secret"));
  EXPECT_EQ(folders->currentItem()->text().trimmed(), Q(folder.path().filename()));

  // Opening "songs" lists its files and its folder "old".
  emit folders->itemActivated(folders->item(folders->count() - 1));
  EXPECT_EQ(window.folder(), Q(folder / "songs"));
  EXPECT_EQ(Texts(folders).back(), "old");

  // Back up by the way-down entry of the parent.
  const QListWidgetItem* parent =
      folders->findItems(Q(folder.path().filename()), Qt::MatchEndsWith).value(0);
  ASSERT_NE(parent, nullptr);
  emit folders->itemActivated(const_cast<QListWidgetItem*>(parent));
  EXPECT_EQ(window.folder(), Q(folder.path()));
}

TEST_F(FileWindowTest, TheDrivesAreTheRootAndTheHomeFolder) {
  QComboBox* drives = window.DriveList();
  // The home entry is dropped when home is the root itself.
  ASSERT_EQ(drives->count(), QDir::homePath() == "/" ? 1 : 2);
  EXPECT_EQ(drives->itemText(0), "/");
  if (drives->count() == 2) {
    EXPECT_EQ(drives->itemText(1), QDir::cleanPath(QDir::homePath()));
  }

  window.SetFolder(Q(folder.path()));  // under /tmp: the root drive
  EXPECT_EQ(drives->currentIndex(), 0);
  QListWidget* folders = window.FolderList();
  EXPECT_EQ(folders->item(0)->text(), "/");

  // A combo box emits activated only for a user's choice, so the test sets the index and emits the
  // signal itself.
  drives->setCurrentIndex(drives->count() - 1);
  emit drives->activated(drives->count() - 1);
  EXPECT_EQ(window.folder(), QDir::cleanPath(QDir::homePath()));
  EXPECT_EQ(folders->item(0)->text(), QDir::cleanPath(QDir::homePath()));
}

TEST_F(FileWindowTest, TheMusicTimerRunsOnlyWhileTheWindowShows) {
  int polls = 0;
  window.onPoll = [&] { ++polls; };
  WhenShown([&] {
    // Waits 1.2 seconds with the window up, which must give at least two polls.
    QTest::qWait(1200);
    window.CancelButton()->click();
  });
  window.ChooseMidiFile();
  EXPECT_GE(polls, 2);
  const int afterClose = polls;
  // A further 0.7 seconds after closing must give no more polls.
  QTest::qWait(700);
  EXPECT_EQ(polls, afterClose);
}

}  // namespace
}  // namespace qz
