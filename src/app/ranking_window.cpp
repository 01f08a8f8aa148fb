#include "app/ranking_window.h"

#include <QLabel>
#include <algorithm>

#include "app/fonts.h"
#include "app/inp_box.h"
#include "app/town_panels.h"
#include "controls/key_codes.h"
#include "controls/list_ex.h"
#include "controls/panel.h"
#include "town/tally.h"

namespace qz {

namespace {

constexpr int kMargin = 28;
constexpr int kHeaderHeight = 36;

}  // namespace

RankingWindow::RankingWindow(const town::TallyList& list, QWidget* parent) : QDialog(parent) {
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  setObjectName(QStringLiteral("fdlgRank"));
  setFixedSize(kWidth, kHeight);
  // Clipped to the curve of the panel's corners, an eighth of the shorter side.
  setMask(RoundedRegion(rect(), std::min(width(), height()) / 4));
  QPalette shade = palette();
  shade.setColor(QPalette::Window, Qt::black);
  setPalette(shade);

  fraRank_ = new Panel(this);
  fraRank_->setObjectName(QStringLiteral("fraRank"));
  fraRank_->SetCaption(QString());
  ApplyDialogLook(*fraRank_);
  fraRank_->setGeometry(rect());

  lblHeader_ = new QLabel(QString::fromStdString(list.header), fraRank_);
  lblHeader_->setObjectName(QStringLiteral("lblHeader"));
  lblHeader_->setTextFormat(Qt::PlainText);
  lblHeader_->setFont(GothicFont(12));
  lblHeader_->setStyleSheet(DialogLabelStyle(kDialogCaptionColor));
  lblHeader_->setGeometry(kMargin + 16, kMargin, kWidth - 2 * kMargin - 16, kHeaderHeight);

  lstRanking_ = new ListEx(fraRank_);
  lstRanking_->setObjectName(QStringLiteral("lstRanking"));
  lstRanking_->setFont(GothicFont(10));
  lstRanking_->SetSelectionFont(GothicFont(10));
  lstRanking_->SetBackColor(kDialogBackColor);
  lstRanking_->SetForeColor(kDialogTextColor);
  lstRanking_->SetSelectStyle(ListEx::kSelectBox);
  lstRanking_->SetSelectBackColor(QColor(44, 60, 140));
  lstRanking_->SetSelectBorderColor(QColor(168, 184, 255));
  lstRanking_->SetSelectForeColor(Qt::white);
  lstRanking_->SetListHeight(4);
  lstRanking_->SetIndent(8);
  // The lines are read, not chosen: no key but the closing ones acts on them.
  lstRanking_->SetAccessKeyOn(false);
  lstRanking_->setGeometry(kMargin, kMargin + kHeaderHeight, kWidth - 2 * kMargin,
                           kHeight - 2 * kMargin - kHeaderHeight - 8);

  // The list is filled with its painting held back, then shown at its top.
  lstRanking_->SetRedraw(false);
  for (const std::string& line : list.lines) lstRanking_->AddItem(QString::fromStdString(line));
  lstRanking_->SetListIndex(list.lines.empty() ? -1 : 0);
  lstRanking_->SetRedraw(true);

  connect(lstRanking_, &ListEx::Enter, this, [this] { done(QDialog::Accepted); });
  connect(lstRanking_, &ListEx::KeyDown, this, [this](int& keyCode, Qt::KeyboardModifiers) {
    if (keyCode == kKeyEscape || keyCode == kKeyBack) {
      keyCode = 0;
      done(QDialog::Rejected);
    }
  });
}

void RankingWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  KeepOnScreen(*this);
  lstRanking_->setFocus();
}

}  // namespace qz
