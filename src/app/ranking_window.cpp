#include "app/ranking_window.h"

#include <QFontMetrics>
#include <QLabel>
#include <algorithm>

#include "app/dialog_placement.h"
#include "app/inp_box.h"
#include "controls/key_codes.h"
#include "controls/list_ex.h"
#include "controls/panel.h"
#include "town/tally.h"

namespace qz {

namespace {

// The layout at the window's full size; a smaller main window shrinks it.
constexpr int kMargin = 18;
constexpr int kHeaderHeight = 34;
// The lines are set in the largest of these sizes at which the widest fits.
constexpr double kLargestListPoints = 10;
constexpr double kSmallestListPoints = 6;
constexpr double kListPointsStep = 0.5;

}  // namespace

RankingWindow::RankingWindow(const town::TallyList& list, QWidget* parent) : QDialog(parent) {
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  setObjectName(QStringLiteral("fdlgRank"));
  QPalette shade = palette();
  shade.setColor(QPalette::Window, Qt::black);
  setPalette(shade);

  fraRank_ = new Panel(this);
  fraRank_->setObjectName(QStringLiteral("fraRank"));
  fraRank_->SetCaption(QString());
  ApplyDialogLook(*fraRank_);

  lblHeader_ = new QLabel(QString::fromStdString(list.header), fraRank_);
  lblHeader_->setObjectName(QStringLiteral("lblHeader"));
  lblHeader_->setTextFormat(Qt::PlainText);
  lblHeader_->setStyleSheet(DialogLabelStyle(kDialogCaptionColor));

  lstRanking_ = new ListEx(fraRank_);
  lstRanking_->setObjectName(QStringLiteral("lstRanking"));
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

  // The list is filled with its painting held back, then shown at its top.
  lstRanking_->SetRedraw(false);
  for (const std::string& line : list.lines) lstRanking_->AddItem(QString::fromStdString(line));
  lstRanking_->SetListIndex(list.lines.empty() ? -1 : 0);
  lstRanking_->SetRedraw(true);
  FitTo(QSize(kWidth, kHeight));

  connect(lstRanking_, &ListEx::Enter, this, [this] { done(QDialog::Accepted); });
  connect(lstRanking_, &ListEx::KeyDown, this, [this](int& keyCode, Qt::KeyboardModifiers) {
    if (keyCode == kKeyEscape || keyCode == kKeyBack) {
      keyCode = 0;
      done(QDialog::Rejected);
    }
  });
}

void RankingWindow::FitTo(QSize size) {
  setFixedSize(size);
  // Clipped to the curve of the panel's corners, an eighth of the shorter side.
  setMask(RoundedRegion(rect(), std::min(width(), height()) / 4));
  const LayoutScale scale(QSize(kWidth, kHeight), size);
  fraRank_->setGeometry(rect());
  lblHeader_->setFont(scale.Gothic(12));
  lblHeader_->setGeometry(
      scale.Rect(kMargin + 16, kMargin, kWidth - 2 * kMargin - 16, kHeaderHeight));
  lstRanking_->setGeometry(scale.Rect(kMargin, kMargin + kHeaderHeight, kWidth - 2 * kMargin,
                                      kHeight - 2 * kMargin - kHeaderHeight - 8));
  // The columns line up only when no line is cut: the type gets smaller first.
  const int room = lstRanking_->width() - 2 * lstRanking_->Indent();
  QFont font = scale.Gothic(kSmallestListPoints);
  for (double points = kLargestListPoints; points >= kSmallestListPoints;
       points -= kListPointsStep) {
    font.setPointSizeF(points);
    if (WidestLine(font) <= room) break;
  }
  lstRanking_->setFont(font);
  lstRanking_->SetSelectionFont(font);
}

int RankingWindow::WidestLine(const QFont& font) const {
  const QFontMetrics metrics(font);
  int widest = 0;
  for (int i = 0; i < lstRanking_->ListCount(); ++i) {
    widest = std::max(widest, metrics.horizontalAdvance(lstRanking_->List(i)));
  }
  return widest;
}

void RankingWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  const QSize fitted = FitSize(QSize(kWidth, kHeight), RoomFor(*this).size());
  if (fitted != size()) FitTo(fitted);
  PlaceOverHost(*this);
  lstRanking_->setFocus();
}

}  // namespace qz
