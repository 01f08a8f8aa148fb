/*
 * Builds the battle place's widgets and keeps them in step with the battle logic reached through
 * the place flow. The constructor puts the monster list inside the battle place and the command
 * list inside the main window's command panel. It also creates the help, state, spell and item
 * widgets directly on the main window and starts them hidden. Attach must come before any input
 * has an effect, since every handler returns early while flow_ is null. Each answer goes to the
 * flow's battle; Sync then reads back its lines, entry mode and labels to decide what shows, what
 * takes input and where the focus goes, and LayOut sizes everything from the main window's width
 * and height.
 */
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
#include "app/spell_picker.h"
#include "app/town_panels.h"
#include "controls/key_codes.h"
#include "controls/list_ex.h"
#include "core/game.h"
#include "core/key_lines.h"
#include "core/res_text.h"
#include "core/spell_fields.h"
#include "play/place_flow.h"

namespace qz {

namespace {

// The monster's picture in the room the orders leave free: right of the
// state labels, under the monster list (and the help panel when it shows)
// and above the party list, shrunk to fit it (never enlarged) and centred
// there. Centred in the whole window the picture would run under the
// command panel, the state labels and the party list at any size.
void FitPictureBesideOrders(MainWindow* main, int top) {
  QLabel* picture = main->MonsterPicture();
  const QSize natural = picture->pixmap().size();
  // Nothing is placed while the picture is hidden or holds no pixmap.
  if (picture->isHidden() || natural.isEmpty()) return;
  const int w = main->width();
  const int h = main->height();
  // The room starts at 58% of the width and is 40% of it wide, and runs from top to just above the
  // party list, less a hundredth of the height. For example, a 1000 x 800 window with the party
  // list at y 600 and top at 240 gives a box at x 580 that is 400 wide and 352 tall.
  const QRect room(w * 58 / 100, top, w * 40 / 100, main->PartyPanel()->y() - top - h / 100);
  // A window too small to leave any room keeps the picture where it was.
  if (room.width() < 1 || room.height() < 1) return;
  // A picture that already fits keeps its own size; a larger one is scaled down to the room with
  // its aspect ratio kept, so 800 x 400 in a 400 x 352 room becomes 400 x 200.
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
  // The panel fills the battle place through a layout with no margins.
  QWidget* host = main->PlacePanel(Place::kBattle);
  auto* layout = new QVBoxLayout(host);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(this);

  lstMonster_ = MakeMenu(this, QString());
  lstMonster_->setObjectName("lstMonster");
  // The filter lets eventFilter refit the monster list whenever its size changes.
  lstMonster_->installEventFilter(this);

  QWidget* command = main->BattleCommandPanel();
  command_ = command;
  auto* commandLayout = new QVBoxLayout(command);
  commandLayout->setContentsMargins(0, 0, 0, 0);
  lstBattleCommand_ = MakeMenu(command, QString());
  lstBattleCommand_->setObjectName("lstBattleCommand");
  lstBattleCommand_->installEventFilter(this);
  commandLayout->addWidget(lstBattleCommand_);
  // Focus given to the command panel, or to the battle place itself, is passed on to the command
  // list.
  command->setFocusProxy(lstBattleCommand_);
  host->setFocusProxy(lstBattleCommand_);

  // These widgets are children of the main window rather than of this panel, so they can lie over
  // and beside the command panel; for the same reason hideEvent has to hide them itself.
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
  // The spell text box and its prompt, and the item panel, over the
  // command panel while they are asked for.
  lblSpellPrompt_ = new QLabel(QString::fromStdString(ResText(1041)), main);
  lblSpellPrompt_->setObjectName("lblSpellPrompt");
  SetTextColor(lblSpellPrompt_, Qt::white);
  lblSpellPrompt_->setAutoFillBackground(true);
  lblSpellPrompt_->setPalette(dark);
  lblSpellPrompt_->setMargin(4);
  lblSpellPrompt_->hide();
  txtSpell_ = new QLineEdit(main);
  txtSpell_->setObjectName("txtSpell");
  txtSpell_->installEventFilter(this);
  txtSpell_->hide();
  lstUseItem_ = MakeMenu(main, QString());
  lstUseItem_->setObjectName("lstUseItem");
  lstUseItem_->installEventFilter(this);
  lstUseItem_->hide();
  // Watching the main window lets eventFilter lay the panel out again after the main window is
  // resized.
  main->installEventFilter(this);
}

QLabel* BattlePanel::stateLabel(int position) const {
  // Positions run from 1 to 6; any other position gives null.
  return position >= 1 && position <= 6 ? lblState_[static_cast<size_t>(position - 1)].data()
                                        : nullptr;
}

void BattlePanel::Attach(play::PlaceFlow& flow) {
  flow_ = &flow;
  // A chosen line goes to Choose, and a key is matched to a line through the battle's current
  // command lines.
  WireMenu(
      lstBattleCommand_, [this](int line) { Choose(line); },
      [this](int key) { return LineOfKey(flow_->battle().CommandLines(), key); });
  connect(lstMonster_, &ListEx::Enter, this, [this] { ChooseTarget(); });
  connect(txtSpell_, &QLineEdit::returnPressed, this, [this] { EnterSpell(); });
  connect(lstUseItem_, &ListEx::Enter, this, [this] { ChooseItem(); });
  // In the item list, Esc or Backspace zeroes the key and sends the battle back to the orders; the
  // monster list below does the same.
  connect(lstUseItem_, &ListEx::KeyDown, this, [this](int& key, Qt::KeyboardModifiers) {
    if (key == kKeyEscape || key == kKeyBack) {
      key = 0;
      flow_->battle().BackToOrders();
    }
  });
  connect(lstMonster_, &ListEx::KeyDown, this, [this](int& key, Qt::KeyboardModifiers) {
    if (key == kKeyEscape || key == kKeyBack) {
      key = 0;
      flow_->battle().BackToOrders();
    }
  });
}

void BattlePanel::EnterSpell() {
  // The typed name counts only while the battle is asking for a spell name. The box is cleared
  // before the name is passed on.
  if (flow_ == nullptr || flow_->battle().EntryMode() != battle::Entry::kSpellName) return;
  const std::string typed = txtSpell_->text().toStdString();
  txtSpell_->clear();
  flow_->battle().EnterSpellName(typed);
}

void BattlePanel::ChooseItem() {
  // Nothing is sent while no line of the item list is chosen, that is while the index is below 0.
  if (flow_ == nullptr || lstUseItem_->ListIndex() < 0) return;
  flow_->battle().ChooseItem(lstUseItem_->ListIndex());
}

void BattlePanel::AskMember() {
  // askingMember_ stops a later Sync from starting a second pick while one is open. Without an
  // onPickMember handler, no pick starts at all.
  if (askingMember_ || !onPickMember) return;
  askingMember_ = true;
  onPickMember([this](int16_t rosterSlot) {
    askingMember_ = false;
    // The answer is dropped if the battle stopped asking for a member while the pick was open.
    if (flow_ == nullptr || flow_->battle().EntryMode() != battle::Entry::kMember) return;
    int position = 0;
    // Finds the member's party position, from 1 to MemberCount, by matching the roster slot. If
    // the slot appears more than once, the last match wins.
    for (int p = 1; p <= game_.MemberCount(); ++p) {
      if (game_.PartyMembers.Get(p) == rosterSlot) position = p;
    }
    // A slot of 0 or less (the player backed out) or a slot not in the party sends the battle back
    // to the orders instead.
    if (rosterSlot > 0 && position > 0) {
      flow_->battle().ChooseMember(position);
    } else {
      flow_->battle().BackToOrders();
    }
  });
}

std::string BattlePanel::PickSpell(int16_t rosterSlot) {
  const CharaRecord* caster = game_.Roster(rosterSlot);
  // An unknown roster slot gives an empty spell name.
  if (caster == nullptr) return {};
  return SpellPicker::Pick(game_, *caster, kSpellInBattle, main_);
}

void BattlePanel::Choose(int line) {
  if (flow_ == nullptr) return;
  // The battle's answer goes to the flow, which may leave the battle place; the panel resyncs only
  // if it is still shown.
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
  // The battle hears of the new marching order only once the panel has closed, and only while the
  // battle panel is attached.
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
  // Apart from the monster list, every widget shown here needs the command entry phase: the
  // command panel, spell box, item list, help and state labels.
  const bool entering = game_.Battle.Phase == BattlePhase::kCommandEntry;

  // The chosen monster line survives the refill. While a target is being chosen the list starts at
  // the first group instead, and an index past the new end is not restored.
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
  // The spell box and the item panel take the command panel's place.
  const bool overCommands =
      battle.EntryMode() == battle::Entry::kSpellName || battle.EntryMode() == battle::Entry::kItem;
  // The command panel shows only while orders are being entered, the battle offers command lines
  // and neither the spell box nor the item list stands in its place. It takes input only in the
  // commands entry mode.
  command->setVisible(entering && !battle.CommandLines().empty() && !overCommands);
  const battle::Entry entry = battle.EntryMode();
  command->setEnabled(entry == battle::Entry::kCommands);
  lstMonster_->setEnabled(battle.ChoosingTarget());
  const bool typing = entering && entry == battle::Entry::kSpellName;
  txtSpell_->setVisible(typing);
  lblSpellPrompt_->setVisible(typing);
  if (entering && entry == battle::Entry::kItem) {
    // The item list is filled only as it appears, so a resync while it is showing keeps the
    // player's place in it.
    if (!lstUseItem_->isVisible()) FillMenu(lstUseItem_, battle.ItemLines());
    lstUseItem_->show();
  } else {
    lstUseItem_->hide();
  }
  // In member mode each Sync calls AskMember, and askingMember_ keeps more than one pick from
  // opening.
  if (entering && entry == battle::Entry::kMember) AskMember();

  const std::vector<std::string> help = battle.HelpLines();
  // The help lines are joined with a newline after each one, the last included.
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
    // A state label shows only for a position the party fills and only when the battle gives it
    // text.
    label->setVisible(entering && position <= game_.MemberCount() && !text.empty());
    label->raise();
  }
  // Raising in this order stacks the help panel, command panel, item list, prompt and spell box
  // over the state labels, with the spell box on top.
  lblHelp_->raise();
  command->raise();
  lstUseItem_->raise();
  lblSpellPrompt_->raise();
  txtSpell_->raise();
  LayOut();
  FocusList();
  // A dialog that just closed gives the focus back to whatever had it when
  // it opened, once its window is active again: the list takes it after that.
  QTimer::singleShot(0, this, &BattlePanel::FocusList);
}

void BattlePanel::FocusList() {
  if (flow_ == nullptr || !isVisible()) return;
  const battle::Entry entry = flow_->battle().EntryMode();
  if (entry == battle::Entry::kMember) return;  // the party list has it
  if (entry == battle::Entry::kGroup) {
    lstMonster_->setFocus();
  } else if (entry == battle::Entry::kSpellName) {
    txtSpell_->setFocus();
  } else if (entry == battle::Entry::kItem) {
    lstUseItem_->setFocus();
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
  // The help panel is as tall as its text asks for, up to 30% of the height.
  const int helpHeight = std::min(h * 30 / 100, lblHelp_->sizeHint().height());
  lblHelp_->setGeometry(w * 58 / 100, h * 30 / 100, w * 40 / 100, helpHeight);
  for (int position = 1; position <= 6; ++position) {
    QLabel* label = stateLabel(position);
    label->setFont(GothicFont(std::max(9, h / 55)));
    // The six state labels are stacked from 30% of the height, each a twentieth of the height
    // tall. At 800 high, label 3 starts at 240 + 2 * 40 = 320.
    label->setGeometry(w * 44 / 100, h * 30 / 100 + (position - 1) * h * 5 / 100, w * 13 / 100,
                       h * 5 / 100);
  }
  const QRect command = main_->BattleCommandPanel()->geometry();
  // The item list covers the command panel exactly, and the prompt and spell box take the panel's
  // first two rows.
  lstUseItem_->setGeometry(command);
  FitMenu(lstUseItem_);
  const int row = h * 5 / 100;
  lblSpellPrompt_->setFont(GothicFont(std::max(9, h / 55)));
  lblSpellPrompt_->setGeometry(command.x(), command.y(), command.width(), row);
  txtSpell_->setFont(GothicFont(std::max(9, h / 50)));
  txtSpell_->setGeometry(command.x(), command.y() + row, command.width(), row);
  // The picture's room begins a hundredth of the height below the help panel when the help shows.
  // Otherwise it begins at 30% of the height, where the help would begin.
  FitPictureBesideOrders(
      main_, lblHelp_->isHidden() ? h * 30 / 100 : lblHelp_->geometry().bottom() + h / 100);
}

void BattlePanel::resizeEvent(QResizeEvent*) { LayOut(); }

// Every showing rebuilds the panel from the battle's current state.
void BattlePanel::showEvent(QShowEvent*) { Sync(); }

// The main window owns these widgets, so they would stay shown after the battle ends unless hidden
// here. Each is checked first because the main window may already have destroyed it.
void BattlePanel::hideEvent(QHideEvent*) {
  if (command_) command_->hide();
  if (txtSpell_) txtSpell_->hide();
  if (lblSpellPrompt_) lblSpellPrompt_->hide();
  if (lstUseItem_) lstUseItem_->hide();
  if (lblHelp_) lblHelp_->hide();
  for (const QPointer<QLabel>& label : lblState_) {
    if (label) label->hide();
  }
}

bool BattlePanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == txtSpell_ && event->type() == QEvent::KeyPress) {
    // Esc in the spell box clears it and returns to the orders, and the key goes no further.
    if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && flow_ != nullptr) {
      txtSpell_->clear();
      flow_->battle().BackToOrders();
      return true;
    }
  }
  if (event->type() == QEvent::Resize) {
    // Any watched list whose size changes is refitted to its new size.
    if (auto* list = qobject_cast<ListEx*>(watched)) FitMenu(list);
    // The main window places its own panels after its filters have run.
    if (watched == main_ && isVisible()) QTimer::singleShot(0, this, &BattlePanel::LayOut);
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace qz
