/*
 * A modal file chooser with a drive box, an indented folder list and a file list filtered by name
 * patterns. Choose sets the patterns, clears the name and result, refills the files, fits the
 * window to the room and runs it; Confirm joins the current folder and the typed name into
 * result_. SetFolder keeps drive_ matching folder_ and refills both lists. A timer passes its
 * ticks to onPoll only while the window shows.
 */
#include "app/file_window.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>

#include "app/dialog_placement.h"
#include "core/music_player.h"

namespace qz {

namespace {

// Each folder item keeps its full path under this role, since its text carries the indentation.
constexpr int kPathRole = Qt::UserRole;

// Whether path is folder itself or lies inside it.
bool IsWithin(const QString& path, const QString& folder) {
  // Every absolute path lies within the root; folder + '/' would be "//" there.
  if (folder == QStringLiteral("/")) return path.startsWith('/');
  // The slash keeps a folder "/a/b" from claiming "/a/bc".
  return path == folder || path.startsWith(folder + '/');
}

QString Joined(const QString& folder, const QString& name) {
  // The root already ends in a slash; this avoids "//name".
  return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

}  // namespace

FileWindow::FileWindow(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmFileOpen"));
  setWindowTitle(QStringLiteral("ファイル読み込み"));

  dvl_ = new QComboBox(this);
  dvl_->setObjectName(QStringLiteral("dvl"));
  drl_ = new QListWidget(this);
  drl_->setObjectName(QStringLiteral("drl"));
  drl_->setIconSize(QSize(16, 16));
  fll_ = new QListWidget(this);
  fll_->setObjectName(QStringLiteral("fll"));
  txtFile_ = new QLineEdit(this);
  txtFile_->setObjectName(QStringLiteral("txtFile"));
  cmdOK_ = new QPushButton(QStringLiteral("OK"), this);
  cmdOK_->setObjectName(QStringLiteral("cmdOK"));
  cmdOK_->setDefault(true);
  cmdCancel_ = new QPushButton(QStringLiteral("キャンセル"), this);
  cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));

  // The places a player keeps files: the whole file system and the home folder.
  const QString home = QDir::cleanPath(QDir::homePath());
  dvl_->addItem(QStringLiteral("/"), QStringLiteral("/"));
  // The list holds one or two drives; each item keeps its path as data.
  if (home != QStringLiteral("/")) dvl_->addItem(home, home);

  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel(QStringLiteral("ファイル名"), this), 0, 0);
  grid->addWidget(new QLabel(QStringLiteral("フォルダ"), this), 0, 1);
  grid->addWidget(txtFile_, 1, 0);
  grid->addWidget(dvl_, 1, 1);
  grid->addWidget(fll_, 2, 0);
  grid->addWidget(drl_, 2, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdOK_);
  buttons->addWidget(cmdCancel_);
  grid->addLayout(buttons, 3, 0, 1, 2);
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(1, 1);
  resize(kWantedSize);

  connect(dvl_, &QComboBox::activated, this, &FileWindow::DriveChanged);
  connect(drl_, &QListWidget::itemActivated, this,
          [this](QListWidgetItem* item) { SetFolder(item->data(kPathRole).toString()); });
  // The current item is null while a list is cleared, hence the check.
  connect(fll_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
    if (item) txtFile_->setText(item->text());
  });
  // Clicking the item that is already current changes nothing current, so the click is handled
  // too.
  connect(fll_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { txtFile_->setText(item->text()); });
  // The click that comes before the double click has already put the name in the box.
  connect(fll_, &QListWidget::itemDoubleClicked, this, [this] { Confirm(); });
  connect(cmdOK_, &QPushButton::clicked, this, &FileWindow::Confirm);
  connect(cmdCancel_, &QPushButton::clicked, this, &FileWindow::reject);

  tmr_.setInterval(kMusicPollIntervalMs);
  connect(&tmr_, &QTimer::timeout, this, [this] {
    if (onPoll) onPoll();
  });

  // Starts on the last drive, the home folder when there are two, and lists the home folder.
  drive_ = dvl_->itemData(dvl_->count() - 1).toString();
  dvl_->setCurrentIndex(dvl_->count() - 1);
  SetFolder(home);
}

std::string FileWindow::ChooseMidiFile() { return Choose(QStringLiteral("*.mid")); }

std::string FileWindow::ChoosePictureFile() { return Choose(QStringLiteral("*.bmp;*.jpg;*.gif")); }

std::string FileWindow::Choose(const QString& pattern) {
  // Empty parts are dropped, so "*.mid;" is one pattern.
  patterns_ = pattern.split(';', Qt::SkipEmptyParts);
  txtFile_->clear();
  result_.clear();
  FillFiles();
  // Fitted again on each choice, as the room may have changed since the last one.
  resize(FitSize(kWantedSize, RoomFor(*this).size()));
  exec();
  // Only Confirm sets result_, so a cancelled choice returns the "" set above.
  return result_;
}

void FileWindow::DriveChanged(int index) {
  drive_ = dvl_->itemData(index).toString();
  SetFolder(drive_);
}

void FileWindow::SetFolder(const QString& path) {
  // A relative path resolves against the working directory; a folder that does not exist leaves
  // the window as it was.
  const QString clean = QDir::cleanPath(QDir(path).absolutePath());
  if (!QDir(clean).exists()) return;
  folder_ = clean;
  // A folder outside the chosen drive belongs to the other one.
  if (!IsWithin(folder_, drive_)) {
    // Searching from the last drive lets the home folder win over the root for paths under home;
    // the root matches any absolute path.
    for (int i = dvl_->count() - 1; i >= 0; --i) {
      const QString drive = dvl_->itemData(i).toString();
      if (IsWithin(folder_, drive)) {
        drive_ = drive;
        // The box is moved to match without sending its signals.
        const QSignalBlocker quiet(dvl_);
        dvl_->setCurrentIndex(i);
        break;
      }
    }
  }
  FillFolders();
  FillFiles();
}

void FileWindow::FillFolders() {
  drl_->clear();
  const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
  const QIcon closed = style()->standardIcon(QStyle::SP_DirIcon);

  // The way from the drive down to the folder, then the folder's own folders,
  // each indented one step deeper.
  QStringList way{drive_};
  if (folder_ != drive_) {
    // Drive "/h/u" and folder "/h/u/a/b" leave "a/b", giving the way "/h/u", "/h/u/a", "/h/u/a/b";
    // the root drops only its one slash.
    const QString rest = folder_.mid(drive_ == QStringLiteral("/") ? 1 : drive_.size() + 1);
    for (const QString& part : rest.split('/', Qt::SkipEmptyParts)) {
      way.append(Joined(way.back(), part));
    }
  }
  const QString indent = QStringLiteral("  ");
  for (int depth = 0; depth < way.size(); ++depth) {
    const QString& path = way[depth];
    // The drive row shows its full path, the others their last part.
    const QString name = depth == 0 ? path : path.section('/', -1);
    auto* item = new QListWidgetItem(open, indent.repeated(depth) + name, drl_);
    item->setData(kPathRole, path);
  }
  // The last row of the way, the folder itself, is the current one.
  drl_->setCurrentRow(static_cast<int>(way.size()) - 1);

  const QStringList children = QDir(folder_).entryList(
      QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase | QDir::LocaleAware);
  for (const QString& child : children) {
    // The folder's own folders sit one step deeper than the folder.
    auto* item = new QListWidgetItem(closed, indent.repeated(way.size()) + child, drl_);
    item->setData(kPathRole, Joined(folder_, child));
  }
}

void FileWindow::FillFiles() {
  fll_->clear();
  // Before the first Choose there are no patterns, so the file list stays empty.
  if (patterns_.isEmpty()) return;
  // Name filters ignore letter case unless told otherwise, so "*.mid" also
  // finds "TOWN.MID".
  fll_->addItems(QDir(folder_).entryList(patterns_, QDir::Files,
                                         QDir::Name | QDir::IgnoreCase | QDir::LocaleAware));
}

void FileWindow::Confirm() {
  // A folder alone is no file; the window stays until a name is given.
  const QString name = txtFile_->text();
  if (name.trimmed().isEmpty()) return;
  result_ = Joined(folder_, name).toStdString();
  accept();
}

void FileWindow::showEvent(QShowEvent* event) {
  tmr_.start();
  QDialog::showEvent(event);
  // Placed once shown, when the size of its frame is known.
  PlaceOverHost(*this);
}

void FileWindow::hideEvent(QHideEvent* event) {
  // With the timer stopped, a hidden window never calls onPoll.
  tmr_.stop();
  QDialog::hideEvent(event);
}

}  // namespace qz
