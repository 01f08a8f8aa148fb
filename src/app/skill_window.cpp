/*
 * Shows the learned skills in a fixed-size frameless dialog and passes every change to
 * town::SkillWindow. Space toggles the highlighted line there, and Fill rebuilds the list from
 * Lines while keeping the highlight. Enter, Esc and reject all go to Finish, which closes only
 * when the logic's Finish agrees.
 */
#include "app/skill_window.h"

#include <QLabel>

#include "app/dialog_placement.h"
#include "app/inp_box.h"
#include "app/menu_style.h"
#include "controls/key_codes.h"
#include "controls/list_ex.h"
#include "controls/panel.h"
#include "town/skill_window.h"

namespace qz {

namespace {
constexpr int kMargin = 14;
constexpr int kCaptionHeight = 64;
}  // namespace

SkillWindowDialog::SkillWindowDialog(town::SkillWindow& skills, QWidget* parent)
    : QDialog(parent), skills_(skills) {
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  setObjectName(QStringLiteral("frmSkill"));
  setFixedSize(kWidth, kHeight);
  setMask(RoundedRegion(rect(), 40));

  fra_ = new Panel(this);
  fra_->SetCaption(QString());
  ApplyDialogLook(*fra_);
  fra_->setGeometry(rect());

  const LayoutScale scale(size(), size());
  lblCaption_ = new QLabel(
      QString::fromStdString(town::SkillWindow::Caption() + "\n" + town::SkillWindow::Help()),
      fra_);
  lblCaption_->setStyleSheet(DialogLabelStyle(kDialogCaptionColor));
  lblCaption_->setFont(scale.Gothic(10));
  lblCaption_->setGeometry(kMargin + 10, kMargin, kWidth - 2 * kMargin - 20, kCaptionHeight);

  lst_ = new ListEx(fra_);
  lst_->setObjectName(QStringLiteral("lstSkill"));
  StyleMenu(lst_);
  lst_->setFont(scale.Gothic(10));
  lst_->SetSelectionFont(lst_->font());
  lst_->setGeometry(kMargin, kMargin + kCaptionHeight, kWidth - 2 * kMargin,
                    kHeight - 2 * kMargin - kCaptionHeight);

  // Handled keys are zeroed so the list does nothing more with them.
  connect(lst_, &ListEx::KeyDown, this, [this](int& key, Qt::KeyboardModifiers) {
    if (key == kKeySpace) {
      key = 0;
      skills_.Toggle(lst_->ListIndex());
      Fill();
    } else if (key == kKeyReturn || key == kKeyEscape) {
      key = 0;
      Finish();
    }
  });
  Fill();
  // Highlights the first skill, or none when there are none.
  lst_->SetListIndex(lst_->ListCount() > 0 ? 0 : -1);
}

void SkillWindowDialog::Fill() {
  // The highlight is restored after the rebuild when its index is still in range, so a toggle
  // leaves the cursor in place.
  const int index = lst_->ListIndex();
  lst_->SetRedraw(false);
  lst_->Clear();
  for (const auto& line : skills_.Lines()) {
    // An unmarked line gets a full-width space and a space in place of the mark, so the names stay
    // in line.
    lst_->AddItem(QString::fromStdString((line.marked ? "● " : "　 ") + line.name));
  }
  if (index >= 0 && index < lst_->ListCount()) lst_->SetListIndex(index);
  lst_->SetRedraw(true);
}

void SkillWindowDialog::Finish() {
  // When the logic refuses, the window stays open.
  if (skills_.Finish()) accept();
}

void SkillWindowDialog::reject() { Finish(); }

void SkillWindowDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  PlaceOverHost(*this);
  lst_->setFocus();
}

}  // namespace qz
