#pragma once
// frmFileOpen, "ファイル読み込み": the game's own small file chooser for
// music and picture files. A "drive" list (the file-system root and the
// user's home folder), the folder list of the chosen drive, the files of the
// chosen folder that match the pattern, and a file name box.
//
// The same window is used again and again; each choice starts with an empty
// name and an empty result, so cancelling never returns an earlier choice.

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <string>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace qz {

class FileWindow : public QDialog {
  Q_OBJECT

 public:
  // Its size over a main window large enough; a smaller one gets it smaller.
  static constexpr QSize kWantedSize{560, 360};

  explicit FileWindow(QWidget* parent = nullptr);

  // Called on every tick of the music timer while the window shows.
  std::function<void()> onPoll;

  // Shows the window modally with the pattern "*.mid" or
  // "*.bmp;*.jpg;*.gif"; the chosen file's full path, or "" when the choice
  // was cancelled.
  std::string ChooseMidiFile();
  std::string ChoosePictureFile();
  // The same for any pattern (patterns separated by ';', letter case ignored).
  std::string Choose(const QString& pattern);

  // The folder whose files are listed; changing it refills both lists.
  QString folder() const { return folder_; }
  void SetFolder(const QString& path);

  QComboBox* DriveList() const { return dvl_; }
  QListWidget* FolderList() const { return drl_; }
  QListWidget* FileList() const { return fll_; }
  QLineEdit* FileNameBox() const { return txtFile_; }
  QPushButton* OkButton() const { return cmdOK_; }
  QPushButton* CancelButton() const { return cmdCancel_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void DriveChanged(int index);
  void FillFolders();
  void FillFiles();
  void Confirm();

  QComboBox* dvl_;
  QListWidget* drl_;
  QListWidget* fll_;
  QLineEdit* txtFile_;
  QPushButton* cmdOK_;
  QPushButton* cmdCancel_;
  QTimer tmr_;
  QString drive_;
  QString folder_;
  QStringList patterns_;
  std::string result_;
};

}  // namespace qz
