/*
 * ResidentPanel fills the main window's resident place panel with three menus: a disabled title
 * line, the command list and a hidden goods list. Attach connects the menus to a play::PlaceFlow.
 * Each choice goes to the flow, then Sync reads the Resident's current state back into the menus
 * and shows either the goods or the commands. Until Attach has been called, Sync does nothing.
 * Showing the panel hides the main window's message label, and hiding it brings the label back
 * only if it was visible before.
 */
#include "app/resident_panel.h"

#include <QLabel>
#include <QVBoxLayout>

#include "app/main_window.h"
#include "app/town_panels.h"
#include "controls/list_ex.h"
#include "core/key_codes.h"
#include "play/place_flow.h"

namespace qz {

namespace {

std::vector<std::string> CommandLines() {
  // The command array is copied into the vector that FillMenu takes.
  return {kResidentCommands.begin(), kResidentCommands.end()};
}

}  // namespace

ResidentPanel::ResidentPanel(MainWindow* main)
    : QWidget(main->PlacePanel(Place::kResident)), main_(main) {
  setObjectName("residentPanel");
  QWidget* host = main->PlacePanel(Place::kResident);
  // A margin-less layout on the host makes the panel fill the resident place panel.
  auto* layout = new QVBoxLayout(host);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(this);
  // The maze view stays in sight around the lists.
  setAttribute(Qt::WA_TranslucentBackground);

  lstTitle_ = MakeMenu(this, QString());
  lstTitle_->setObjectName("lstResidentTitle");
  // The title can neither be used nor take the focus, so keys always go to the commands or the
  // goods.
  lstTitle_->setEnabled(false);
  lstTitle_->setFocusPolicy(Qt::NoFocus);
  lstCommand_ = MakeMenu(this, QString());
  lstCommand_->setObjectName("lstResident");
  lstGoods_ = MakeMenu(this, QString());
  lstGoods_->setObjectName("lstResidentGoods");
  lstGoods_->hide();
  FillMenu(lstCommand_, CommandLines());
  // Focus given to the host is passed on to the command list.
  host->setFocusProxy(lstCommand_);
}

void ResidentPanel::Attach(play::PlaceFlow& flow) {
  flow_ = &flow;
  WireMenu(
      lstCommand_,
      [this](int row) {
        flow_->ChooseInResident(row);
        AfterCommand();
      },
      [](int key) { return Resident::RowOfKey(key); });
  WireMenu(
      lstGoods_,
      [this](int row) {
        flow_->BuyFromResident(row);
        AfterCommand();
      },
      [this](int key) {
        // Esc or Backspace in the goods list closes the goods through the flow and syncs; the key
        // never selects a row, so it returns -1.
        if (key == kKeyEscape || key == kKeyBack) {
          flow_->CloseResidentGoods();
          Sync();
        }
        return -1;
      });
}

void ResidentPanel::AfterCommand() {
  // A command that takes the party out of the resident moves the flow to another place, so the
  // sync is skipped.
  if (flow_ != nullptr && flow_->place() == Place::kResident) Sync();
}

void ResidentPanel::Sync() {
  if (flow_ == nullptr) return;
  const Resident& resident = flow_->resident();
  FillMenu(lstTitle_, {resident.Title()});
  if (resident.ShowingGoods()) {
    std::vector<std::string> lines;
    for (const ResidentGood& good : resident.Goods()) lines.push_back(good.line);
    // After a purchase the goods row is kept; when the goods list was hidden it starts at 0, and
    // max turns a -1 into 0.
    const int row = lstGoods_->isVisible() ? lstGoods_->ListIndex() : 0;
    FillMenu(lstGoods_, lines);
    lstGoods_->SetListIndex(std::max(row, 0));
  }
  lstGoods_->setVisible(resident.ShowingGoods());
  lstCommand_->setVisible(!resident.ShowingGoods());
  ListEx* active = resident.ShowingGoods() ? lstGoods_ : lstCommand_;
  // The focus moves only while the panel is visible.
  if (isVisible()) active->setFocus();
  LayOut();
}

void ResidentPanel::showEvent(QShowEvent*) {
  // The title takes the message label's place until the party leaves.
  messageWasShown_ = main_->MessageLabel()->isVisible();
  main_->MessageLabel()->hide();
  lstCommand_->SetListIndex(0);
  Sync();
}

void ResidentPanel::hideEvent(QHideEvent*) {
  if (messageWasShown_) main_->MessageLabel()->show();
}

void ResidentPanel::resizeEvent(QResizeEvent*) { LayOut(); }

void ResidentPanel::LayOut() {
  // Fractions of the main window; this panel's corner is the window's.
  const QPoint origin = mapFrom(main_, QPoint(0, 0));
  const QRect title = main_->Fraction(0.05, 0.0, 0.9, 0.0);
  // The title's top is measured on the width, like its sides.
  const int titleTop = static_cast<int>(main_->width() * 0.02);
  lstTitle_->setGeometry(origin.x() + title.x(), origin.y() + titleTop, title.width(),
                         std::max(24, main_->height() / 14));
  const QRect commands = main_->Fraction(0.6, 0.25, 0.39, 0.22);
  // The fraction rectangles are in main window coordinates and are translated by origin into this
  // panel's coordinates.
  lstCommand_->setGeometry(commands.translated(origin));
  const QRect goods = main_->Fraction(0.1, 0.25, 0.6, 0.22);
  lstGoods_->setGeometry(goods.translated(origin));
  for (ListEx* list : {lstTitle_, lstCommand_, lstGoods_}) FitMenu(list);
}

}  // namespace qz
