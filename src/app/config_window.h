#pragma once
// frmConfig, "設定": the player's configuration, opened modally from the
// castle town. Music files per scene, the maze drawing, four play options
// and a picture for every monster the party has defeated. Everything is
// edited in working copies; OK writes QZ.ini and takes the values over,
// キャンセル leaves both untouched.

#include <QDialog>
#include <QTimer>
#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/config.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace qz {

struct Game;
class FileWindow;

class ConfigWindow : public QDialog {
  Q_OBJECT

 public:
  // config is changed only by OK, after iniPath has been written.
  ConfigWindow(const Game& game, Config& config, std::filesystem::path iniPath,
               QWidget* parent = nullptr);

  // Called on every tick of the music timer; also handed to the file window.
  std::function<void()> onPoll;

  QComboBox* SceneList() const { return cboBGM_; }
  QLineEdit* SceneFile() const { return txtFile_; }
  QPushButton* SceneFileButton() const { return cmdBGMFile_; }
  QRadioButton* DrawOption(int index) const { return optDraw_[static_cast<size_t>(index)]; }
  QCheckBox* FindMessageCheck() const { return chkFindMessage_; }
  QCheckBox* BattleHelpCheck() const { return chkBattleHelp_; }
  QCheckBox* SpellSelectCheck() const { return chkSpellSelect_; }
  QCheckBox* TrapSelectCheck() const { return chkTrapSelect_; }
  QListWidget* MonsterList() const { return lst_; }
  QLineEdit* PictureFile() const { return txtName_; }
  QPushButton* PictureFileButton() const { return cmdFile_; }
  QPushButton* OkButton() const { return cmdOK_; }
  QPushButton* CancelButton() const { return cmdCancel_; }
  FileWindow* fileWindow() const { return fileWindow_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void SceneChosen();
  void ChooseSceneFile();
  void MonsterChosen();
  void ChoosePicture();
  void Confirm();
  // A path as the window shows it: relative to the data folder inside it.
  QString Shown(const std::string& path) const;

  Config& config_;
  std::filesystem::path iniPath_;
  std::filesystem::path dataDir_;
  // Working copies: the scene files 0..50 and one picture path per line of lst.
  Table<std::string> workingBgm_{kBgmSlots};
  std::vector<std::string> monsterNames_;
  std::vector<std::string> workingPictures_;

  QComboBox* cboBGM_;
  QLineEdit* txtFile_;
  QPushButton* cmdBGMFile_;
  std::array<QRadioButton*, 3> optDraw_{};
  QButtonGroup* drawGroup_;
  QCheckBox* chkFindMessage_;
  QCheckBox* chkBattleHelp_;
  QCheckBox* chkSpellSelect_;
  QCheckBox* chkTrapSelect_;
  QListWidget* lst_;
  QLineEdit* txtName_;
  QPushButton* cmdFile_;
  QPushButton* cmdOK_;
  QPushButton* cmdCancel_;
  QTimer tmr_;
  FileWindow* fileWindow_;
};

}  // namespace qz
