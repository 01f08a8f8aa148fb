/*
 * ReorderPanel is a hidden child of the main window that lets the player reorder the party through
 * a town::Reorder. Open creates a new Reorder from the game, lays the panel out, fills the list
 * and gives the list the focus. Up and Down ask the Reorder to move the highlighted line and
 * refill the list at the index it returns. Close either commits the order and refreshes the party
 * panel or drops the Reorder, then hides the panel and calls the callback stored by Open. An event
 * filter on the main window lays the panel out again whenever the window is resized.
 */
#include "app/reorder_panel.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <algorithm>

#include "app/fonts.h"
#include "app/inp_box.h"
#include "app/main_window.h"
#include "app/menu_style.h"
#include "controls/key_codes.h"
#include "controls/list_ex.h"
#include "controls/panel.h"
#include "core/game.h"
#include "core/party_panel.h"
#include "town/reorder.h"

namespace qz {

namespace {

// The panel sits at a fifth of the window across and down, three fifths
// wide; never so narrow that the names and the buttons do not fit.
constexpr double kLeftTopFraction = 0.2;
constexpr double kWidthFraction = 0.6;
constexpr int kMinWidth = 360;
constexpr int kHeight = 260;
constexpr int kButtonWidth = 110;
constexpr int kButtonHeight = 34;
constexpr int kMargin = 16;

QPushButton* MakeButton(const QString& text, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setFont(GothicFont(11));
  // The keys are the panel's: a button never takes the focus from the list.
  button->setFocusPolicy(Qt::NoFocus);
  button->setStyleSheet(
      QStringLiteral("QPushButton { color: #f0f0ec; background: #1c2460; border: 1px solid #c8d0f0;"
                     " border-radius: 4px; padding: 4px; }"
                     "QPushButton:pressed { background: #3c468c; }"));
  return button;
}

}  // namespace

ReorderPanel::ReorderPanel(MainWindow* main, Game& game, Ui& ui)
    : QWidget(main), main_(main), game_(game), ui_(ui) {
  setObjectName(QStringLiteral("fraReorder"));
  // The panel stays hidden until Open shows it.
  hide();
  fraReorder_ = new Panel(this);
  fraReorder_->SetCaption(QStringLiteral("並び替え"));
  ApplyDialogLook(*fraReorder_);

  lstReorder_ = new ListEx(fraReorder_);
  lstReorder_->setObjectName(QStringLiteral("lstReorder"));
  StyleMenu(lstReorder_);
  lstReorder_->SetCursorLoop(false);
  lstReorder_->SetAccessKeyOn(false);
  // eventFilter acts only on the main window's resize, so the list's own events pass through
  // unchanged.
  lstReorder_->installEventFilter(this);

  cmdUp_ = MakeButton(QStringLiteral("↑&F)前へ"), fraReorder_);
  cmdDown_ = MakeButton(QStringLiteral("↓&B)後ろへ"), fraReorder_);
  cmdOk_ = MakeButton(QStringLiteral(" &O)K"), fraReorder_);
  connect(cmdUp_, &QPushButton::clicked, this, &ReorderPanel::Up);
  connect(cmdDown_, &QPushButton::clicked, this, &ReorderPanel::Down);
  connect(cmdOk_, &QPushButton::clicked, this, [this] { Close(true); });
  connect(lstReorder_, &ListEx::Enter, this, [this] { Close(true); });
  // Handled keys are set to 0 in the reference that the signal passes in.
  connect(lstReorder_, &ListEx::KeyDown, this, [this](int& key, Qt::KeyboardModifiers) {
    switch (key) {
      case 'F':
        key = 0;
        Up();
        break;
      case 'B':
        key = 0;
        Down();
        break;
      case 'O':
        key = 0;
        Close(true);
        break;
      case kKeyEscape:
      case kKeyBack:
        key = 0;
        Close(false);
        break;
      default:
        break;
    }
  });
  // A resize of the main window reaches eventFilter, which calls LayOut.
  main->installEventFilter(this);
}

ReorderPanel::~ReorderPanel() = default;

bool ReorderPanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == main_ && event->type() == QEvent::Resize) LayOut();
  return QWidget::eventFilter(watched, event);
}

void ReorderPanel::LayOut() {
  // A main window 800 wide gives a panel 480 wide at x = 160; a window 500 wide would give 300, so
  // the 360 minimum is used.
  const int width = std::max(kMinWidth, static_cast<int>(main_->width() * kWidthFraction));
  setGeometry(static_cast<int>(main_->width() * kLeftTopFraction),
              static_cast<int>(main_->height() * kLeftTopFraction), width, kHeight);
  fraReorder_->setGeometry(rect());
  // At 480 wide the list is 480 - 48 - 110 = 322 wide and the buttons start at x = 32 + 322 = 354.
  const int listWidth = width - 3 * kMargin - kButtonWidth;
  lstReorder_->setGeometry(kMargin, kMargin + 18, listWidth, kHeight - 2 * kMargin - 18);
  const int x = kMargin * 2 + listWidth;
  cmdUp_->setGeometry(x, kMargin + 30, kButtonWidth, kButtonHeight);
  cmdDown_->setGeometry(x, kMargin + 30 + kButtonHeight + 12, kButtonWidth, kButtonHeight);
  // OK is pinned to the bottom: 260 - 16 - 34 - 8 = 202.
  cmdOk_->setGeometry(x, kHeight - kMargin - kButtonHeight - 8, kButtonWidth, kButtonHeight);
}

void ReorderPanel::Open(std::function<void(bool)> closed) {
  closed_ = std::move(closed);
  // A new Reorder on each Open starts from the game's current order, not from one left over from
  // an earlier opening.
  reorder_ = std::make_unique<town::Reorder>(game_);
  LayOut();
  Fill(0);
  show();
  raise();
  lstReorder_->setFocus();
}

void ReorderPanel::Fill(int line) {
  lstReorder_->SetRedraw(false);
  lstReorder_->Clear();
  for (const std::string& name : reorder_->Lines()) {
    lstReorder_->AddItem(QString::fromStdString(name));
  }
  // An empty party leaves the list with no highlight (-1).
  lstReorder_->SetListIndex(lstReorder_->ListCount() > 0 ? line : -1);
  lstReorder_->SetRedraw(true);
}

void ReorderPanel::Up() {
  // After Close, reorder_ is null, so Up and Down do nothing; MoveUp returns the line to highlight
  // after the move.
  if (reorder_) Fill(reorder_->MoveUp(lstReorder_->ListIndex()));
}

void ReorderPanel::Down() {
  if (reorder_) Fill(reorder_->MoveDown(lstReorder_->ListIndex()));
}

void ReorderPanel::Close(bool commit) {
  // A second Close, or a key press after closing, is ignored.
  if (!reorder_) return;
  if (commit) {
    reorder_->Commit(game_);
    RefreshPartyPanel(game_, ui_);
  }
  reorder_.reset();
  hide();
  // The callback is moved out and cleared before it runs, so a callback that calls Open again
  // keeps the new callback that Open stores.
  auto closed = std::move(closed_);
  closed_ = nullptr;
  if (closed) closed(commit);
}

}  // namespace qz
