/*
 * RosterListWindow is a frameless dialog that shows a town::RosterList, with its lines on the left
 * and the detail of the highlighted line on the right. Enter, a double click, or a left press and
 * release on a line all call Choose. When RosterList::Choose returns false the dialog is accepted;
 * otherwise the list and detail are refilled in place. Esc, Backspace and every other rejection go
 * through reject, which cancels the list first. The layout is designed at kWidth by kHeight and
 * scaled by FitTo; showEvent shrinks it to the room next to the dialog's host.
 */
#include "app/roster_list_window.h"

#include <QLabel>
#include <algorithm>

#include "app/dialog_placement.h"
#include "app/fonts.h"
#include "app/inp_box.h"
#include "controls/key_codes.h"
#include "controls/list_ex.h"
#include "controls/panel.h"
#include "town/roster_list.h"

namespace qz {

namespace {

// The layout at the window's full size; a smaller main window shrinks it.
constexpr int kMargin = 12;
constexpr int kCaptionHeight = 40;
// The list is wide enough for its widest line (a three-digit level and
// "Ａｓｈｅｓ．Ｏｕｔ"), the details for theirs (the longest race's name).
constexpr int kListWidth = 372;
constexpr int kGap = 8;
constexpr double kListPoints = 8.5;
constexpr double kDetailPoints = 9;

}  // namespace

RosterListWindow::RosterListWindow(town::RosterList& list, QWidget* parent)
    : QDialog(parent), list_(list) {
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  setObjectName(QStringLiteral("RosterList"));
  QPalette shade = palette();
  shade.setColor(QPalette::Window, Qt::black);
  setPalette(shade);

  fraRoster_ = new Panel(this);
  fraRoster_->setObjectName(QStringLiteral("fraRoster"));
  fraRoster_->SetCaption(QString());
  ApplyDialogLook(*fraRoster_);

  lblCaption_ = new QLabel(fraRoster_);
  lblCaption_->setObjectName(QStringLiteral("lblCaption"));
  lblCaption_->setTextFormat(Qt::PlainText);
  lblCaption_->setStyleSheet(DialogLabelStyle(kDialogCaptionColor));
  lblCaption_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

  lst_ = new ListEx(fraRoster_);
  lst_->setObjectName(QStringLiteral("lstRoster"));
  lst_->SetBackColor(kDialogBackColor);
  lst_->SetForeColor(kDialogTextColor);
  lst_->SetSelectStyle(ListEx::kSelectBox);
  lst_->SetSelectBackColor(QColor(44, 60, 140));
  lst_->SetSelectBorderColor(QColor(168, 184, 255));
  lst_->SetSelectForeColor(Qt::white);
  lst_->SetListHeight(5);
  lst_->SetIndent(8);

  fraDetail_ = new Panel(fraRoster_);
  fraDetail_->setObjectName(QStringLiteral("fraDetail"));
  fraDetail_->SetCaption(QString());
  ApplyDialogLook(*fraDetail_);
  fraDetail_->SetBorderWidth(1);

  lblDetail_ = new QLabel(fraDetail_);
  lblDetail_->setObjectName(QStringLiteral("lblDetail"));
  lblDetail_->setTextFormat(Qt::PlainText);
  lblDetail_->setStyleSheet(DialogLabelStyle(kDialogTextColor));
  lblDetail_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  // FitTo runs before Fill, so its own ElideLines call sees an empty detail_.
  FitTo(QSize(kWidth, kHeight));

  connect(lst_, &ListEx::Enter, this, &RosterListWindow::Choose);
  connect(lst_, &ListEx::DblClick, this, &RosterListWindow::Choose);
  // A click shows the detail of the line it highlighted.
  connect(lst_, &ListEx::Click, this, &RosterListWindow::ShowDetail);
  connect(lst_, &ListEx::KeyDown, this, [this](int& keyCode, Qt::KeyboardModifiers) {
    if (keyCode == kKeyEscape || keyCode == kKeyBack) {
      keyCode = 0;
      reject();
    }
  });
  connect(lst_, &ListEx::MouseDown, this,
          [this](Qt::MouseButtons button, Qt::KeyboardModifiers, int, int y) {
            // A press counts only with the left button, an existing highlight, and y above the
            // last row's bottom: with FirstRowTop 4, pitch 20 and 3 lines, y must be below 64.
            pressOnLine_ = button == Qt::LeftButton && lst_->ListIndex() >= 0 &&
                           y < lst_->FirstRowTop() + lst_->RowPitch() * lst_->ListCount();
            ShowDetail();
          });
  connect(lst_, &ListEx::MouseUp, this,
          [this](Qt::MouseButtons button, Qt::KeyboardModifiers, int x, int y) {
            const bool onLine = pressOnLine_;
            pressOnLine_ = false;
            // The line is chosen only if the press counted and the release is still inside the
            // list, so dragging off the list cancels the choice.
            if (onLine && button == Qt::LeftButton && lst_->rect().contains(x, y)) Choose();
          });

  Fill();
  lst_->SetListIndex(0);
  ShowDetail();
}

void RosterListWindow::Fill() {
  // The highlight is kept across the refill and clamped: index 4 in a list that shrinks to 3 lines
  // becomes 2.
  const int index = lst_->ListIndex();
  lst_->SetRedraw(false);
  lst_->Clear();
  for (const auto& line : list_.Lines()) {
    lst_->AddItem(QString::fromStdString(line.text));
    // Each row carries its line's id as item data.
    lst_->SetItemData(lst_->NewIndex(), line.id);
  }
  lst_->SetListIndex(std::clamp(index, 0, lst_->ListCount() - 1));
  lst_->SetRedraw(true);
  lblCaption_->setText(QString::fromStdString(list_.Caption()));
}

void RosterListWindow::ShowDetail() {
  detail_.clear();
  // The detail is asked for the current index, which can be -1.
  for (const std::string& line : list_.Detail(lst_->ListIndex())) {
    detail_ << QString::fromStdString(line);
  }
  lblDetail_->setText(ElideLines(detail_, lblDetail_->font(), lblDetail_->width()));
}

void RosterListWindow::FitTo(QSize size) {
  setFixedSize(size);
  // Clipped to the curve of the panel's corners, an eighth of the shorter side.
  setMask(RoundedRegion(rect(), std::min(width(), height()) / 4));
  const LayoutScale scale(QSize(kWidth, kHeight), size);
  fraRoster_->setGeometry(rect());
  lblCaption_->setFont(scale.Gothic(12));
  // The caption starts 14 units further right than the list and is 14 units narrower, so its right
  // edge lines up with the list.
  lblCaption_->setGeometry(scale.Rect(kMargin + 14, kMargin, kListWidth - 14, kCaptionHeight));
  lst_->setFont(scale.Gothic(kListPoints));
  lst_->SetSelectionFont(lst_->font());
  lst_->setGeometry(scale.Rect(kMargin, kMargin + kCaptionHeight, kListWidth,
                               kHeight - 2 * kMargin - kCaptionHeight - 10));
  // At full size the detail panel starts at 12 + 372 + 8 = 392.
  const int detailLeft = kMargin + kListWidth + kGap;
  fraDetail_->setGeometry(
      scale.Rect(detailLeft, kMargin, kWidth - detailLeft - kMargin, kHeight - 2 * kMargin));
  lblDetail_->setFont(scale.Gothic(kDetailPoints));
  // Inside the panel's border and clear of its rounded corners on every side.
  lblDetail_->setGeometry(12, 12, fraDetail_->width() - 24, fraDetail_->height() - 24);
  // The lines are shortened again because the label's width has just changed.
  lblDetail_->setText(ElideLines(detail_, lblDetail_->font(), lblDetail_->width()));
}

void RosterListWindow::Choose() {
  const int index = lst_->ListIndex();
  if (index < 0) return;
  // A false result ends the dialog as accepted; a true result refills the list and detail.
  if (!list_.Choose(index)) {
    done(QDialog::Accepted);
    return;
  }
  Fill();
  ShowDetail();
}

void RosterListWindow::reject() {
  // Every rejection passes through here, so the list is always cancelled before the dialog closes.
  list_.Cancel();
  done(QDialog::Rejected);
}

void RosterListWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The dialog is refitted only when the room around its host calls for a different size.
  const QSize fitted = FitSize(QSize(kWidth, kHeight), RoomFor(*this).size());
  if (fitted != size()) FitTo(fitted);
  PlaceOverHost(*this);
  lst_->setFocus();
}

}  // namespace qz
