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
#include "core/game.h"
#include "core/music_player.h"

namespace qz {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

template <class W>
W* Named(W* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

}  // namespace

ConfigWindow::ConfigWindow(const Game& game, Config& config, std::filesystem::path iniPath,
                           QWidget* parent)
    : QDialog(parent), config_(config), iniPath_(std::move(iniPath)) {
  setObjectName(QStringLiteral("frmConfig"));
  setWindowTitle(QStringLiteral("設定"));
  fileWindow_ = new FileWindow(this);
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
  column->addWidget(pictures, 1);
  column->addLayout(buttons);

  // The working copies and the controls' first state.
  for (const SceneKey& scene : kSceneKeys) {
    workingBgm_.Set(scene.scene, config_.BgmFile.Get(scene.scene));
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
  // Only monsters the party has defeated can be given a picture.
  for (int i = 1; i < kMonsterRows; ++i) {
    if (game.MonsterKills.Get(i) < 1) continue;
    const std::string& name = game.Monster.Get(i).Name;
    if (name.empty()) continue;  // a nameless row can hold no picture key
    monsterNames_.push_back(name);
    workingPictures_.push_back(MonsterPicture(config_, name));
    lst_->addItem(Q(name));
  }
  txtName_->setEnabled(false);
  cmdFile_->setEnabled(false);

  connect(cboBGM_, &QComboBox::currentIndexChanged, this, &ConfigWindow::SceneChosen);
  connect(cmdBGMFile_, &QPushButton::clicked, this, &ConfigWindow::ChooseSceneFile);
  connect(lst_, &QListWidget::currentRowChanged, this, &ConfigWindow::MonsterChosen);
  connect(txtName_, &QLineEdit::textEdited, this, [this](const QString& text) {
    const int row = lst_->currentRow();
    if (row >= 0) workingPictures_[static_cast<size_t>(row)] = text.toStdString();
  });
  connect(cmdFile_, &QPushButton::clicked, this, &ConfigWindow::ChoosePicture);
  connect(cmdOK_, &QPushButton::clicked, this, &ConfigWindow::Confirm);
  connect(cmdCancel_, &QPushButton::clicked, this, &ConfigWindow::reject);

  tmr_.setInterval(kMusicPollIntervalMs);
  connect(&tmr_, &QTimer::timeout, this, [this] {
    if (onPoll) onPoll();
  });

  cboBGM_->setCurrentIndex(0);
  SceneChosen();
}

void ConfigWindow::SceneChosen() {
  const int scene = cboBGM_->currentData().toInt();
  txtFile_->setText(Q(workingBgm_.Get(scene)));
}

void ConfigWindow::ChooseSceneFile() {
  const int scene = cboBGM_->currentData().toInt();
  const std::string path = fileWindow_->ChooseMidiFile();
  if (path.empty() || scene < 1) return;
  workingBgm_.Set(scene, path);
  txtFile_->setText(Q(path));
}

void ConfigWindow::MonsterChosen() {
  const int row = lst_->currentRow();
  const bool chosen = row >= 0 && row < static_cast<int>(workingPictures_.size());
  txtName_->setEnabled(chosen);
  cmdFile_->setEnabled(chosen);
  txtName_->setText(chosen ? Q(workingPictures_[static_cast<size_t>(row)]) : QString());
}

void ConfigWindow::ChoosePicture() {
  const int row = lst_->currentRow();
  if (row < 0) return;
  const std::string path = fileWindow_->ChoosePictureFile();
  if (path.empty()) return;
  workingPictures_[static_cast<size_t>(row)] = path;
  txtName_->setText(Q(path));
}

void ConfigWindow::Confirm() {
  Config updated = config_;
  for (const SceneKey& scene : kSceneKeys) {
    updated.BgmFile.Set(scene.scene, workingBgm_.Get(scene.scene));
  }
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
  if (Status saved = SaveConfig(iniPath_, updated); !saved) {
    QMessageBox::warning(this, windowTitle(), Q(saved.error()));
    return;
  }
  config_ = std::move(updated);
  accept();
}

void ConfigWindow::showEvent(QShowEvent* event) {
  tmr_.start();
  QDialog::showEvent(event);
}

void ConfigWindow::hideEvent(QHideEvent* event) {
  tmr_.stop();
  QDialog::hideEvent(event);
}

}  // namespace qz
