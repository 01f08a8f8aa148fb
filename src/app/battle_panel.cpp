#include "app/battle_panel.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "app/fonts.h"
#include "app/main_window.h"
#include "app/menu_style.h"
#include "app/monster_picture.h"
#include "app/town_panels.h"
#include "controls/key_codes.h"
#include "controls/list_ex.h"
#include "core/game.h"
#include "play/place_flow.h"

namespace qz {

namespace {

int KeyLineOf(const std::vector<std::string>& lines, int key) {
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!lines[i].empty() && static_cast<unsigned char>(lines[i][0]) == key) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

// The monster's picture in the room the orders leave free: right of the
// state labels, under the monster list (and the help panel when it shows)
// and above the party list, shrunk to fit it (never enlarged) and centred
// there. Centred in the whole window the picture would run under the
// command panel, the state labels and the party list at any size.
void FitPictureBesideOrders(MainWindow* main, int top) {
  QLabel* picture = main->MonsterPicture();
  const QSize natural = picture->pixmap().size();
  if (picture->isHidden() || natural.isEmpty()) return;
  const int w = main->width();
  const int h = main->height();
  const QRect room(w * 58 / 100, top, w * 40 / 100, main->PartyPanel()->y() - top - h / 100);
  if (room.width() < 1 || room.height() < 1) return;
  const QSize shown = natural.boundedTo(room.size()) == natural
                          ? natural
                          : natural.scaled(room.size(), Qt::KeepAspectRatio);
  picture->setScaledContents(true);
  picture->setGeometry(
      QRect(QPoint(room.center().x() - shown.width() / 2, room.center().y() - shown.height() / 2),
            shown));
}

}  // namespace

BattlePanel::BattlePanel(MainWindow* main, Game& game)
    : QWidget(main->PlacePanel(Place::kBattle)), main_(main), game_(game) {
  setObjectName("battlePanel");
  QWidget* host = main->PlacePanel(Place::kBattle);
  auto* layout = new QVBoxLayout(host);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(this);

  lstMonster_ = MakeMenu(this, QString());
  lstMonster_->setObjectName("lstMonster");
  lstMonster_->installEventFilter(this);

  QWidget* command = main->BattleCommandPanel();
  command_ = command;
  auto* commandLayout = new QVBoxLayout(command);
  commandLayout->setContentsMargins(0, 0, 0, 0);
  lstBattleCommand_ = MakeMenu(command, QString());
  lstBattleCommand_->setObjectName("lstBattleCommand");
  lstBattleCommand_->installEventFilter(this);
  commandLayout->addWidget(lstBattleCommand_);
  command->setFocusProxy(lstBattleCommand_);
  host->setFocusProxy(lstBattleCommand_);

  lblHelp_ = new QLabel(main);
  lblHelp_->setObjectName("fraHelp");
  lblHelp_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lblHelp_->setAutoFillBackground(true);
  lblHelp_->setMargin(6);
  SetTextColor(lblHelp_, Qt::white);
  QPalette dark = lblHelp_->palette();
  dark.setColor(QPalette::Window, QColor("#202040"));
  lblHelp_->setPalette(dark);
  lblHelp_->hide();
  for (size_t i = 0; i < lblState_.size(); ++i) {
    lblState_[i] = new QLabel(main);
    lblState_[i]->setObjectName(QString("lblState%1").arg(i + 1));
    SetTextColor(lblState_[i], QColor("#ffff80"));
    lblState_[i]->hide();
  }
  main->installEventFilter(this);
}

QLabel* BattlePanel::stateLabel(int position) const {
  return position >= 1 && position <= 6 ? lblState_[static_cast<size_t>(position - 1)].data()
                                        : nullptr;
}

void BattlePanel::Attach(play::PlaceFlow& flow) {
  flow_ = &flow;
  WireMenu(
      lstBattleCommand_, [this](int line) { Choose(line); },
      [this](int key) { return KeyLineOf(flow_->battle().CommandLines(), key); });
  connect(lstMonster_, &ListEx::Enter, this, [this] { ChooseTarget(); });
  connect(lstMonster_, &ListEx::KeyDown, this, [this](int& key, Qt::KeyboardModifiers) {
    if (key == kKeyEscape || key == kKeyBack) {
      key = 0;
      flow_->battle().CancelTarget();
    }
  });
}

void BattlePanel::Choose(int line) {
  if (flow_ == nullptr) return;
  flow_->Carry(flow_->battle().Choose(line));
  if (isVisible()) Sync();
}

void BattlePanel::ChooseTarget() {
  if (flow_ == nullptr || !flow_->battle().ChoosingTarget()) return;
  flow_->battle().ChooseTarget(lstMonster_->ListIndex());
}

void BattlePanel::ShowMonster(const std::string& trueName) {
  QLabel* picture = main_->MonsterPicture();
  ShowMonsterPicture(picture, trueName, game_.Settings);
  LayOut();
  // The lists and panels stay readable over the picture.
  picture->lower();
  main_->PlacePanel(Place::kBattle)->raise();
  main_->BattleCommandPanel()->raise();
}

void BattlePanel::HideMonster() {
  main_->MonsterPicture()->hide();
  main_->MonsterPicture()->clear();
}

void BattlePanel::Redraw() {
  if (isVisible()) Sync();
}

void BattlePanel::OpenReorder() {
  if (!onReorder) return;
  onReorder([this] {
    if (flow_ != nullptr) flow_->battle().Reordered();
  });
}

void BattlePanel::OpenStatus(int16_t slot) {
  if (onStatus) onStatus(slot);
}

void BattlePanel::Sync() {
  if (flow_ == nullptr) return;
  battle::Battle& battle = flow_->battle();
  const bool entering = game_.Battle.Phase == BattlePhase::kCommandEntry;

  const int monsterIndex = lstMonster_->ListIndex();
  FillMenu(lstMonster_, battle.MonsterLines());
  if (battle.ChoosingTarget()) {
    lstMonster_->SetListIndex(0);
  } else if (monsterIndex >= 0 && monsterIndex < lstMonster_->ListCount()) {
    lstMonster_->SetListIndex(monsterIndex);
  }

  lstBattleCommand_->SetCaption(QString::fromStdString(battle.Caption()));
  FillMenu(lstBattleCommand_, battle.CommandLines());
  QWidget* command = main_->BattleCommandPanel();
  command->setVisible(entering && !battle.CommandLines().empty());
  command->setEnabled(!battle.ChoosingTarget());
  lstMonster_->setEnabled(battle.ChoosingTarget());

  const std::vector<std::string> help = battle.HelpLines();
  lblHelp_->setText(QString::fromStdString([&help] {
    std::string text;
    for (const std::string& line : help) text += line + "\n";
    return text;
  }()));
  lblHelp_->setVisible(entering && !help.empty());
  for (int position = 1; position <= 6; ++position) {
    QLabel* label = stateLabel(position);
    const std::string text = battle.StateLabel(position);
    label->setText(QString::fromStdString(text));
    label->setVisible(entering && position <= game_.MemberCount() && !text.empty());
    label->raise();
  }
  lblHelp_->raise();
  command->raise();
  LayOut();
  FocusList();
  // A dialog that just closed gives the focus back to whatever had it when
  // it opened, once its window is active again: the list takes it after that.
  QTimer::singleShot(0, this, &BattlePanel::FocusList);
}

void BattlePanel::FocusList() {
  if (flow_ == nullptr || !isVisible()) return;
  if (flow_->battle().ChoosingTarget()) {
    lstMonster_->setFocus();
  } else if (main_->BattleCommandPanel()->isVisible()) {
    lstBattleCommand_->setFocus();
  }
}

void BattlePanel::LayOut() {
  const int w = main_->width();
  const int h = main_->height();
  // The monster list under the message label, the state labels beside the
  // command panel, the help panel at the right.
  lstMonster_->setGeometry(w * 2 / 100, h * 11 / 100, w * 96 / 100, h * 17 / 100);
  FitMenu(lstMonster_);
  FitMenu(lstBattleCommand_);
  // The help panel no taller than its lines, so the picture fits under it.
  lblHelp_->setFont(GothicFont(std::max(9, h / 55)));
  const int helpHeight = std::min(h * 30 / 100, lblHelp_->sizeHint().height());
  lblHelp_->setGeometry(w * 58 / 100, h * 30 / 100, w * 40 / 100, helpHeight);
  for (int position = 1; position <= 6; ++position) {
    QLabel* label = stateLabel(position);
    label->setFont(GothicFont(std::max(9, h / 55)));
    label->setGeometry(w * 44 / 100, h * 30 / 100 + (position - 1) * h * 5 / 100, w * 13 / 100,
                       h * 5 / 100);
  }
  FitPictureBesideOrders(
      main_, lblHelp_->isHidden() ? h * 30 / 100 : lblHelp_->geometry().bottom() + h / 100);
}

void BattlePanel::resizeEvent(QResizeEvent*) { LayOut(); }

void BattlePanel::showEvent(QShowEvent*) { Sync(); }

void BattlePanel::hideEvent(QHideEvent*) {
  if (command_) command_->hide();
  if (lblHelp_) lblHelp_->hide();
  for (const QPointer<QLabel>& label : lblState_) {
    if (label) label->hide();
  }
}

bool BattlePanel::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize) {
    if (auto* list = qobject_cast<ListEx*>(watched)) FitMenu(list);
    // The main window places its own panels after its filters have run.
    if (watched == main_ && isVisible()) QTimer::singleShot(0, this, &BattlePanel::LayOut);
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace qz
