/*
 * Builds the chest place and keeps its list in step with the chest logic reached through the place
 * flow. Attach must come first, since every handler returns early while flow_ is null. A chosen
 * line goes to the flow, which may leave the chest place. When the chest then waits for a member,
 * the pick happens on the party list and its answer returns to the flow. The trap label starts a
 * single-shot timer whose timeout tells the flow and then resyncs the list.
 */
#include "app/chest_panel.h"

#include <QVBoxLayout>

#include "app/fonts.h"
#include "app/main_window.h"
#include "app/menu_style.h"
#include "app/party_list_panel.h"
#include "app/town_panels.h"
#include "controls/list_ex.h"
#include "core/game.h"
#include "play/place_flow.h"

namespace qz {

ChestPanel::ChestPanel(MainWindow* main, Game& game)
    : QWidget(main->PlacePanel(Place::kChest)), main_(main), game_(game) {
  setObjectName("chestPanel");
  QWidget* host = main->PlacePanel(Place::kChest);
  auto* layout = new QVBoxLayout(host);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(this);
  auto* inner = new QVBoxLayout(this);
  inner->setContentsMargins(0, 0, 0, 0);
  lstTreasure_ = MakeMenu(this, QStringLiteral("宝箱"));
  lstTreasure_->setObjectName("lstTreasure");
  inner->addWidget(lstTreasure_);
  host->setFocusProxy(lstTreasure_);

  lblTrap_ = new QLabel(this);
  lblTrap_->setObjectName("lblTrap");
  lblTrap_->setAlignment(Qt::AlignCenter);
  lblTrap_->setAutoFillBackground(true);
  SetTextColor(lblTrap_, QColor("#ffff80"));
  QPalette dark = lblTrap_->palette();
  dark.setColor(QPalette::Window, QColor("#402020"));
  lblTrap_->setPalette(dark);
  lblTrap_->hide();

  tmrChest_.setSingleShot(true);
  connect(&tmrChest_, &QTimer::timeout, this, [this] {
    if (flow_ != nullptr) flow_->ChestLabelTimer();
    Sync();
  });
}

void ChestPanel::Attach(play::PlaceFlow& flow, PartyListPanel& party) {
  flow_ = &flow;
  party_ = &party;
  WireMenu(
      lstTreasure_, [this](int line) { Choose(line); },
      [this](int key) { return flow_ == nullptr ? -1 : flow_->chest().LineOfKey(key); });
}

void ChestPanel::Choose(int line) {
  if (flow_ == nullptr) return;
  flow_->ChooseInChest(line);
  // Once the flow has left the chest place, nothing here needs showing.
  if (flow_->place() != Place::kChest) return;
  if (flow_->chest().PickingMember()) {
    // The member who acts is picked on the party list; Esc there goes back.
    party_->BeginPick([this](int16_t slot) {
      if (slot > 0) {
        flow_->PickForChest(slot);
      } else {
        flow_->CancelChestPick();
      }
      if (flow_->place() == Place::kChest) Sync();
    });
  }
  Sync();
}

void ChestPanel::ShowLabel(const std::string& text) {
  lblTrap_->setText(QString::fromStdString(text));
  lblTrap_->setVisible(!text.empty());
  if (text.empty()) {
    tmrChest_.stop();
    return;
  }
  lblTrap_->raise();
  // Each new text restarts the timer, so the label stays kLabelMs (2000 ms) after the latest text.
  tmrChest_.start(kLabelMs);
  Sync();
}

void ChestPanel::Sync() {
  if (flow_ == nullptr) return;
  const battle::Chest& chest = flow_->chest();
  FillMenu(lstTreasure_, chest.Lines());
  lstTreasure_->SetListIndex(chest.Selected());
  lstTreasure_->setEnabled(chest.ListEnabled());
  // The list takes the focus only while it takes input and the panel is shown.
  if (chest.ListEnabled() && isVisible()) lstTreasure_->setFocus();
  LayOut();
}

void ChestPanel::showEvent(QShowEvent*) { Sync(); }

void ChestPanel::resizeEvent(QResizeEvent*) { LayOut(); }

void ChestPanel::LayOut() {
  FitMenu(lstTreasure_);
  lblTrap_->setFont(GothicFont(std::max(10, main_->height() / 40)));
  // The trap label covers the bottom quarter of the panel. Its font is at least 10 points and
  // grows with a fortieth of the main window's height.
  lblTrap_->setGeometry(0, height() - height() / 4, width(), height() / 4);
}

}  // namespace qz
