#include "app/roster_list_window.h"

#include <QLabel>
#include <algorithm>

#include "app/fonts.h"
#include "app/inp_box.h"
#include "app/town_panels.h"
#include "controls/key_codes.h"
#include "controls/list_ex.h"
#include "controls/panel.h"
#include "town/roster_list.h"

namespace qz {

namespace {

constexpr int kMargin = 24;
constexpr int kCaptionHeight = 46;
constexpr int kListWidth = 480;

}  // namespace

RosterListWindow::RosterListWindow(town::RosterList& list, QWidget* parent)
    : QDialog(parent), list_(list) {
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  setObjectName(QStringLiteral("RosterList"));
  setFixedSize(kWidth, kHeight);
  // Clipped to the curve of the panel's corners, an eighth of the shorter side.
  setMask(RoundedRegion(rect(), std::min(width(), height()) / 4));
  QPalette shade = palette();
  shade.setColor(QPalette::Window, Qt::black);
  setPalette(shade);

  fraRoster_ = new Panel(this);
  fraRoster_->setObjectName(QStringLiteral("fraRoster"));
  fraRoster_->SetCaption(QString());
  ApplyDialogLook(*fraRoster_);
  fraRoster_->setGeometry(rect());

  lblCaption_ = new QLabel(fraRoster_);
  lblCaption_->setObjectName(QStringLiteral("lblCaption"));
  lblCaption_->setTextFormat(Qt::PlainText);
  lblCaption_->setFont(GothicFont(12));
  lblCaption_->setStyleSheet(DialogLabelStyle(kDialogCaptionColor));
  lblCaption_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  lblCaption_->setGeometry(kMargin + 14, kMargin, kListWidth - 14, kCaptionHeight);

  lst_ = new ListEx(fraRoster_);
  lst_->setObjectName(QStringLiteral("lstRoster"));
  lst_->setFont(GothicFont(11));
  lst_->SetSelectionFont(GothicFont(11));
  lst_->SetBackColor(kDialogBackColor);
  lst_->SetForeColor(kDialogTextColor);
  lst_->SetSelectStyle(ListEx::kSelectBox);
  lst_->SetSelectBackColor(QColor(44, 60, 140));
  lst_->SetSelectBorderColor(QColor(168, 184, 255));
  lst_->SetSelectForeColor(Qt::white);
  lst_->SetListHeight(5);
  lst_->SetIndent(8);
  lst_->setGeometry(kMargin, kMargin + kCaptionHeight, kListWidth,
                    kHeight - 2 * kMargin - kCaptionHeight - 10);

  fraDetail_ = new Panel(fraRoster_);
  fraDetail_->setObjectName(QStringLiteral("fraDetail"));
  fraDetail_->SetCaption(QString());
  ApplyDialogLook(*fraDetail_);
  fraDetail_->SetBorderWidth(1);
  const int detailLeft = kMargin + kListWidth + 10;
  fraDetail_->setGeometry(detailLeft, kMargin, kWidth - detailLeft - kMargin,
                          kHeight - 2 * kMargin);

  lblDetail_ = new QLabel(fraDetail_);
  lblDetail_->setObjectName(QStringLiteral("lblDetail"));
  lblDetail_->setTextFormat(Qt::PlainText);
  lblDetail_->setFont(GothicFont(10));
  lblDetail_->setStyleSheet(DialogLabelStyle(kDialogTextColor));
  lblDetail_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lblDetail_->setGeometry(16, 12, fraDetail_->width() - 24, fraDetail_->height() - 20);

  connect(lst_, &ListEx::Enter, this, &RosterListWindow::Choose);
  connect(lst_, &ListEx::DblClick, this, &RosterListWindow::Choose);
  connect(lst_, &ListEx::Click, this, &RosterListWindow::ShowDetail);
  connect(lst_, &ListEx::KeyDown, this, [this](int& keyCode, Qt::KeyboardModifiers) {
    if (keyCode == kKeyEscape || keyCode == kKeyBack) {
      keyCode = 0;
      reject();
    }
  });
  connect(lst_, &ListEx::MouseDown, this,
          [this](Qt::MouseButtons button, Qt::KeyboardModifiers, int, int y) {
            pressOnLine_ = button == Qt::LeftButton && lst_->ListIndex() >= 0 &&
                           y < lst_->FirstRowTop() + lst_->RowPitch() * lst_->ListCount();
            ShowDetail();
          });
  connect(lst_, &ListEx::MouseUp, this,
          [this](Qt::MouseButtons button, Qt::KeyboardModifiers, int x, int y) {
            const bool onLine = pressOnLine_;
            pressOnLine_ = false;
            if (onLine && button == Qt::LeftButton && lst_->rect().contains(x, y)) Choose();
          });

  Fill();
  lst_->SetListIndex(0);
  ShowDetail();
}

void RosterListWindow::Fill() {
  const int index = lst_->ListIndex();
  lst_->SetRedraw(false);
  lst_->Clear();
  for (const auto& line : list_.Lines()) {
    lst_->AddItem(QString::fromStdString(line.text));
    lst_->SetItemData(lst_->NewIndex(), line.id);
  }
  lst_->SetListIndex(std::clamp(index, 0, lst_->ListCount() - 1));
  lst_->SetRedraw(true);
  lblCaption_->setText(QString::fromStdString(list_.Caption()));
}

void RosterListWindow::ShowDetail() {
  QStringList lines;
  for (const std::string& line : list_.Detail(lst_->ListIndex())) {
    lines << QString::fromStdString(line);
  }
  lblDetail_->setText(lines.join('\n'));
}

void RosterListWindow::Choose() {
  const int index = lst_->ListIndex();
  if (index < 0) return;
  if (!list_.Choose(index)) {
    done(QDialog::Accepted);
    return;
  }
  Fill();
  ShowDetail();
}

void RosterListWindow::reject() {
  list_.Cancel();
  done(QDialog::Rejected);
}

void RosterListWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  KeepOnScreen(*this);
  lst_->setFocus();
}

}  // namespace qz
