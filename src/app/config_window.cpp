/*
 * Builds the settings dialog for music, maze drawing, play options and monster pictures, and edits
 * only working copies. The constructor copies each scene's music file and each offered monster's
 * picture path into working lists, and the controls change only those copies. Only Confirm builds
 * an updated Config from them, writes it to the ini file and hands it to the caller; Cancel simply
 * drops the copies. One file window chooses both the music and the picture files. It and a timer
 * that runs only while the dialog shows both call onPoll.
 */
#include "app/config_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/file_window.h"
#include "app/inp_box.h"
#include "core/game.h"
#include "core/music_player.h"

namespace qz {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The game's dark dialog colours for the stock controls of this window (and
// of the file window it opens). The window is built when the player opens
// it, so a style sheet costs the start-up nothing.
QString DarkStyle() {
  // The colours fill the sheet's placeholders: %1 background, %2 text, %3 caption (check marks,
  // radio dots, group titles, the default button's border), %4 border.
  const QString text = kDialogTextColor.name();
  const QString border = kDialogBorderColor.name();
  return QStringLiteral(
             "QDialog { background: %1; }"
             "QLabel, QCheckBox, QRadioButton { color: %2; background: transparent; }"
             "QLabel:disabled, QCheckBox:disabled, QRadioButton:disabled { color: #8088a8; }"
             // The stock indicators are drawn in the window's colour and
             // vanish on a dark one: a framed box with a gold square, a
             // framed circle with a gold dot.
             "QCheckBox::indicator, QRadioButton::indicator { width: 8px; height: 8px;"
             " padding: 2px; border: 1px solid %4; background: #05061a; }"
             "QRadioButton::indicator { border-radius: 6px; }"
             "QCheckBox::indicator:disabled, QRadioButton::indicator:disabled {"
             " border-color: #50587a; }"
             "QCheckBox::indicator:checked { background: %3; background-clip: content; }"
             "QRadioButton::indicator:checked { background: qradialgradient(cx:0.5, cy:0.5,"
             " radius:0.5, fx:0.5, fy:0.5, stop:0 %3, stop:0.45 %3, stop:0.55 #05061a,"
             " stop:1 #05061a); }"
             "QGroupBox { color: %3; border: 1px solid %4; border-radius: 6px;"
             " margin-top: 1.1em; padding: 6px 4px 4px 4px; }"
             "QGroupBox::title { subcontrol-origin: margin; left: 10px; padding: 0 4px; }"
             "QLineEdit, QComboBox, QListWidget { background: #05061a; color: %2;"
             " border: 1px solid %4; border-radius: 3px; padding: 2px 4px;"
             " selection-background-color: #2c3c8c; selection-color: #ffffff; }"
             "QLineEdit:disabled { color: #8088a8; border-color: #50587a; }"
             "QComboBox QAbstractItemView { background: #05061a; color: %2;"
             " selection-background-color: #2c3c8c; }"
             "QPushButton { background: #1c2460; color: %2; border: 1px solid %4;"
             " border-radius: 4px; padding: 4px 14px; }"
             "QPushButton:default { border: 2px solid %3; }"
             "QPushButton:hover { background: #2c3c8c; }"
             "QPushButton:pressed { background: #3a4a9a; }"
             "QPushButton:disabled { color: #8088a8; border-color: #50587a; }")
      .arg(kDialogBackColor.name(), text, kDialogCaptionColor.name(), border);
}

template <class W>
W* Named(W* widget, const char* name) {
  // The object name lets QObject::findChild reach the control by name.
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

}  // namespace

ConfigWindow::ConfigWindow(const Game& game, Config& config, std::filesystem::path iniPath,
                           QWidget* parent)
    : QDialog(parent), config_(config), iniPath_(std::move(iniPath)), dataDir_(game.DataDir) {
  setObjectName(QStringLiteral("frmConfig"));
  setWindowTitle(QStringLiteral("設定"));
  setStyleSheet(DarkStyle());
  fileWindow_ = new FileWindow(this);
  // The file window's polls are passed on to this window's onPoll, which is checked at each call
  // and so may be set after construction.
  fileWindow_->onPoll = [this] {
    if (onPoll) onPoll();
  };

  // Music.
  cboBGM_ = Named(new QComboBox(this), "cboBGM");
  txtFile_ = Named(new QLineEdit(this), "txtFile");
  txtFile_->setReadOnly(true);  // only the file window changes a scene's file
  cmdBGMFile_ = Named(new QPushButton(QStringLiteral("参照(&B)"), this), "cmdBGMFile");
  auto* music = new QGroupBox(QStringLiteral("BGM"), this);
  auto* musicGrid = new QGridLayout(music);
  musicGrid->addWidget(new QLabel(QStringLiteral("場面"), music), 0, 0);
  musicGrid->addWidget(cboBGM_, 0, 1, 1, 2);
  musicGrid->addWidget(new QLabel(QStringLiteral("ファイル"), music), 1, 0);
  musicGrid->addWidget(txtFile_, 1, 1);
  musicGrid->addWidget(cmdBGMFile_, 1, 2);
  musicGrid->setColumnStretch(1, 1);

  // The maze drawing.
  auto* drawing = new QGroupBox(QStringLiteral("迷宮の描画"), this);
  auto* drawRow = new QHBoxLayout(drawing);
  drawGroup_ = new QButtonGroup(this);
  const char* drawTexts[] = {"線画(&X)", "面画(&Y)", "テクスチャ(&Z)"};
  for (int i = 0; i < 3; ++i) {
    auto* option = new QRadioButton(QString::fromUtf8(drawTexts[i]), drawing);
    option->setObjectName(QStringLiteral("optDraw%1").arg(i));
    // Each option's id in the group is its drawing mode, 0 to 2, which Confirm reads back through
    // checkedId.
    drawGroup_->addButton(option, i);
    drawRow->addWidget(option);
    optDraw_[static_cast<size_t>(i)] = option;
  }
  drawRow->addStretch();

  // Play options.
  auto* options = new QGroupBox(QStringLiteral("オプション"), this);
  auto* optionColumn = new QVBoxLayout(options);
  chkFindMessage_ =
      Named(new QCheckBox(
                QStringLiteral("「何かを探す」コマンドで「なにもみつからなかった」を表示する(&S)"),
                options),
            "chkFindMessage");
  chkBattleHelp_ =
      Named(new QCheckBox(QStringLiteral("戦闘中のヘルプウィンドを表示する(&H)"), options),
            "chkBattleHelp");
  chkSpellSelect_ =
      Named(new QCheckBox(QStringLiteral("呪文を選択式にする(&E)"), options), "chkSpellSelect");
  chkTrapSelect_ = Named(new QCheckBox(QStringLiteral("宝箱のワナを選択式にする(&T)"), options),
                         "chkTrapSelect");
  for (QCheckBox* check : {chkFindMessage_, chkBattleHelp_, chkSpellSelect_, chkTrapSelect_}) {
    optionColumn->addWidget(check);
  }

  // Monster pictures.
  auto* pictures = new QGroupBox(QStringLiteral("モンスターの画像"), this);
  auto* pictureGrid = new QGridLayout(pictures);
  lst_ = Named(new QListWidget(pictures), "lst");
  // The monster list is at least eight text lines tall.
  lst_->setMinimumHeight(lst_->fontMetrics().height() * 8);
  txtName_ = Named(new QLineEdit(pictures), "txtName");
  cmdFile_ = Named(new QPushButton(QStringLiteral("参照(&R)"), pictures), "cmdFile");
  pictureGrid->addWidget(lst_, 0, 0, 1, 3);
  pictureGrid->addWidget(new QLabel(QStringLiteral("ファイル"), pictures), 1, 0);
  pictureGrid->addWidget(txtName_, 1, 1);
  pictureGrid->addWidget(cmdFile_, 1, 2);
  pictureGrid->setColumnStretch(1, 1);

  cmdOK_ = Named(new QPushButton(QStringLiteral("OK"), this), "cmdOK");
  cmdOK_->setDefault(true);
  cmdCancel_ = Named(new QPushButton(QStringLiteral("キャンセル"), this), "cmdCancel");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdOK_);
  buttons->addWidget(cmdCancel_);

  auto* column = new QVBoxLayout(this);
  column->addWidget(music);
  column->addWidget(drawing);
  column->addWidget(options);
  // Only the picture group takes any extra height.
  column->addWidget(pictures, 1);
  column->addLayout(buttons);

  // The working copies and the controls' first state.
  for (const SceneKey& scene : kSceneKeys) {
    // The working copy starts with each scene's stored music file.
    workingBgm_.Set(scene.scene, config_.BgmFile.Get(scene.scene));
    // Each line carries its scene number as item data, so the scene is read from the data rather
    // than from the line's position.
    cboBGM_->addItem(QString::fromUtf8(scene.listText), static_cast<int>(scene.scene));
  }
  // A mode outside the three leaves every option unchosen; OK then stores 0.
  if (config_.ViewMode >= 0 && config_.ViewMode < 3) {
    optDraw_[static_cast<size_t>(config_.ViewMode)]->setChecked(true);
  }
  chkFindMessage_->setChecked(config_.ShowFindNothing != 0);
  chkBattleHelp_->setChecked(config_.BattleHelp != 0);
  chkSpellSelect_->setChecked(config_.SpellSelect != 0);
  chkTrapSelect_->setChecked(config_.TrapSelect != 0);
  // monsterNames_ and workingPictures_ are filled side by side, so a list row indexes both.
  monsterNames_ = MonstersOfferedAPicture(game);
  for (const std::string& name : monsterNames_) {
    workingPictures_.push_back(MonsterPicture(config_, name));
    lst_->addItem(Q(name));
  }
  // The name box and its button stay off until a monster is chosen.
  txtName_->setEnabled(false);
  cmdFile_->setEnabled(false);

  connect(cboBGM_, &QComboBox::currentIndexChanged, this, &ConfigWindow::SceneChosen);
  connect(cmdBGMFile_, &QPushButton::clicked, this, &ConfigWindow::ChooseSceneFile);
  connect(lst_, &QListWidget::currentRowChanged, this, &ConfigWindow::MonsterChosen);
  // Each edit is stored at once, converted from its shown form against the data folder.
  connect(txtName_, &QLineEdit::textEdited, this, [this](const QString& text) {
    const int row = lst_->currentRow();
    if (row >= 0) {
      workingPictures_[static_cast<size_t>(row)] = PathFromDisplay(text.toStdString(), dataDir_);
    }
  });
  connect(cmdFile_, &QPushButton::clicked, this, &ConfigWindow::ChoosePicture);
  connect(cmdOK_, &QPushButton::clicked, this, &ConfigWindow::Confirm);
  connect(cmdCancel_, &QPushButton::clicked, this, &ConfigWindow::reject);

  // The poll timer is set up here but started only in showEvent.
  tmr_.setInterval(kMusicPollIntervalMs);
  connect(&tmr_, &QTimer::timeout, this, [this] {
    if (onPoll) onPoll();
  });

  // The first line became current when it was added, before the signal was connected. Setting
  // index 0 again therefore emits nothing, so SceneChosen is called directly to fill the file box.
  cboBGM_->setCurrentIndex(0);
  SceneChosen();
}

void ConfigWindow::SceneChosen() {
  const int scene = cboBGM_->currentData().toInt();
  txtFile_->setText(Shown(workingBgm_.Get(scene)));
}

void ConfigWindow::ChooseSceneFile() {
  const int scene = cboBGM_->currentData().toInt();
  const std::string path = fileWindow_->ChooseMidiFile();
  // A cancelled choice (an empty path) or a scene number below 1 changes nothing.
  if (path.empty() || scene < 1) return;
  workingBgm_.Set(scene, path);
  txtFile_->setText(Shown(path));
}

void ConfigWindow::MonsterChosen() {
  const int row = lst_->currentRow();
  // The row must index the working pictures; with no row chosen both controls are turned off and
  // the box is emptied.
  const bool chosen = row >= 0 && row < static_cast<int>(workingPictures_.size());
  txtName_->setEnabled(chosen);
  cmdFile_->setEnabled(chosen);
  txtName_->setText(chosen ? Shown(workingPictures_[static_cast<size_t>(row)]) : QString());
}

void ConfigWindow::ChoosePicture() {
  const int row = lst_->currentRow();
  if (row < 0) return;
  const std::string path = fileWindow_->ChoosePictureFile();
  if (path.empty()) return;
  workingPictures_[static_cast<size_t>(row)] = path;
  txtName_->setText(Shown(path));
}

void ConfigWindow::Confirm() {
  // Starting from a copy keeps the fields this window does not show at their stored values.
  Config updated = config_;
  for (const SceneKey& scene : kSceneKeys) {
    updated.BgmFile.Set(scene.scene, workingBgm_.Get(scene.scene));
  }
  // With no option checked, checkedId is -1, which is stored as 0.
  updated.ViewMode = static_cast<int16_t>(std::max(0, drawGroup_->checkedId()));
  updated.ShowFindNothing = chkFindMessage_->isChecked() ? 1 : 0;
  updated.BattleHelp = chkBattleHelp_->isChecked() ? 1 : 0;
  updated.SpellSelect = chkSpellSelect_->isChecked() ? 1 : 0;
  updated.TrapSelect = chkTrapSelect_->isChecked() ? 1 : 0;
  for (size_t i = 0; i < monsterNames_.size(); ++i) {
    SetMonsterPicture(updated, monsterNames_[i], workingPictures_[i]);
  }
  // The window stays open when the file cannot be written, so that the
  // player can change what could not be stored or cancel.
  Result<SavedConfig> saved = SaveConfig(iniPath_, updated);
  if (!saved) {
    QMessageBox::warning(this, windowTitle(), Q(saved.error()));
    return;
  }
  // What the file could not hold is named; the game goes on with what it holds.
  if (!saved->leftOut.empty()) {
    QString message = QStringLiteral("次の設定は設定ファイルに書けないため、保存しませんでした。");
    for (const std::string& note : saved->leftOut) message += '\n' + Q(note);
    QMessageBox::warning(this, windowTitle(), message);
  }
  // The caller's config is replaced only after a successful save, and with the config that
  // SaveConfig returned.
  config_ = std::move(saved->config);
  accept();
}

QString ConfigWindow::Shown(const std::string& path) const {
  return Q(PathForDisplay(path, dataDir_));
}

void ConfigWindow::showEvent(QShowEvent* event) {
  // The poll timer runs only while the window is shown; hideEvent stops it.
  tmr_.start();
  QDialog::showEvent(event);
}

void ConfigWindow::hideEvent(QHideEvent* event) {
  tmr_.stop();
  QDialog::hideEvent(event);
}

}  // namespace qz
