/*
 * A widget laid over the training-grounds place panel that holds the training menu, the
 * character-creation list, the bonus panel with its attribute list, the class list and the
 * class-change list. Sync reads the TrainingGrounds step, shows only the widgets for that step,
 * refills them when needed and moves focus. Choices, arrow keys and Esc go to the training logic,
 * which changes the step, and a later Sync shows the result. A filter on the host keeps the panel
 * sized to it, and a FocusIn filter sends clicks on the allocation lists through the logic.
 */
#include "app/training_panel.h"

#include <QEvent>
#include <QLabel>
#include <QTimer>

#include "app/fonts.h"
#include "app/inp_box.h"
#include "app/town_panels.h"
#include "controls/key_codes.h"
#include "controls/list_ex.h"
#include "controls/panel.h"
#include "core/text_encoding.h"
#include "town/town.h"

namespace qz {

namespace {

using Step = town::TrainingGrounds::Step;

constexpr int kGap = 8;
constexpr int kBonusTitleHeight = 30;

// The training grounds' lists read a little smaller than the town's menus:
// the class list must hold up to ten lines in the same height.
void StyleWizardList(ListEx* list) {
  list->setFont(GothicFont(12));
  list->SetSelectionFont(GothicFont(12));
}

}  // namespace

TrainingPanel::TrainingPanel(QWidget* host, town::Town& town) : QWidget(host), town_(town) {
  setObjectName(QStringLiteral("trainingPanel"));
  // Sized to the host now; the filter installed on the host keeps it sized after resizes.
  setGeometry(host->rect());
  host->installEventFilter(this);

  lstTraining_ = MakeMenu(this, QString::fromStdString(town.MenuCaption(Place::kTraining)));
  lstTraining_->setObjectName(QStringLiteral("lstTraining"));
  FillMenu(lstTraining_, town::TrainingGrounds::MenuLines());
  WireMenu(
      lstTraining_, [this](int line) { town_.Choose(Place::kTraining, line); },
      [this](int key) {
        // Access keys work only on the menu step; at other steps -1 means no key chooses a line.
        return town_.Training().step() == Step::kMenu ? town_.KeyLine(Place::kTraining, key) : -1;
      });
  host->setFocusProxy(lstTraining_);

  lstCreation_ = MakeMenu(this, QString());
  lstCreation_->setObjectName(QStringLiteral("lstCreation"));
  StyleWizardList(lstCreation_);
  WireMenu(
      lstCreation_, [this](int line) { town_.Training().ChooseCreation(line); },
      [](int) { return -1; });

  fraBonus_ = new Panel(this);
  fraBonus_->setObjectName(QStringLiteral("fraBonus"));
  fraBonus_->SetCaption(QString());
  ApplyDialogLook(*fraBonus_);
  // Square like the class list beside it.
  fraBonus_->SetShape(Panel::kShapeRectangle);
  fraBonus_->SetBorderWidth(2);
  lblBonusTitle_ = new QLabel(QStringLiteral("ボーナス"), fraBonus_);
  lblBonusTitle_->setFont(GothicFont(12));
  lblBonusTitle_->setStyleSheet(DialogLabelStyle(kDialogCaptionColor));
  lblBonus_ = new QLabel(fraBonus_);
  lblBonus_->setObjectName(QStringLiteral("lblBonus"));
  lblBonus_->setFont(GothicFont(14));
  lblBonus_->setStyleSheet(DialogLabelStyle(kDialogAnswerColor));
  lblBonus_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  lstAttributes_ = MakeMenu(fraBonus_, QString());
  lstAttributes_->setObjectName(QStringLiteral("lstAttributes"));
  StyleWizardList(lstAttributes_);
  // No border, no wrap-around at the ends, and no access letters, so letter keys do not jump
  // between attributes.
  lstAttributes_->SetBorderStyle(0);
  lstAttributes_->SetCursorLoop(false);
  lstAttributes_->SetAccessKeyOn(false);
  lstAttributes_->installEventFilter(this);
  connect(lstAttributes_, &ListEx::KeyDown, this, [this](int& key, Qt::KeyboardModifiers) {
    // Left and Right change the attribute under the cursor in the logic. Zeroing the key stops the
    // list from handling it.
    if (key == kKeyLeft || key == kKeyRight) {
      town_.Training().AttributeKey(lstAttributes_->ListIndex(), key);
      key = 0;
    }
  });
  connect(lstAttributes_, &ListEx::Enter, this,
          [this] { town_.Training().AttributeKey(lstAttributes_->ListIndex(), kKeyReturn); });

  lstClass_ = MakeMenu(this, QStringLiteral("職業"));
  lstClass_->setObjectName(QStringLiteral("lstClass"));
  StyleWizardList(lstClass_);
  lstClass_->SetAccessKeyOn(false);
  lstClass_->installEventFilter(this);
  // Esc and Back only ask the logic to return to the attributes; -1 means no key chooses a class.
  WireMenu(
      lstClass_, [this](int line) { town_.Training().ChooseClass(line); },
      [this](int key) {
        // Back to the attributes, to spend the points otherwise.
        if (key == kKeyEscape || key == kKeyBack) town_.Training().FocusAttributes();
        return -1;
      });

  lstChange_ = MakeMenu(this, QStringLiteral("どの職業に就きますか？"));
  lstChange_->setObjectName(QStringLiteral("lstChange"));
  StyleWizardList(lstChange_);
  lstChange_->SetAccessKeyOn(false);
  WireMenu(
      lstChange_, [this](int line) { town_.Training().ChooseClassChange(line); },
      [this](int key) {
        if (key == kKeyEscape || key == kKeyBack) town_.Training().LeaveClassChange();
        return -1;
      });

  LayOut();
  Sync();
}

bool TrainingPanel::eventFilter(QObject* watched, QEvent* event) {
  // A host resize resizes the panel, and resizeEvent then lays it out again.
  if (event->type() == QEvent::Resize && watched == parent()) {
    setGeometry(parentWidget()->rect());
  }
  // FocusIn caused by Sync's own setFocus calls is ignored. The work is deferred with a zero-delay
  // timer so the logic changes after the focus event has finished, and the following Sync puts
  // focus where the resulting step wants it.
  if (event->type() == QEvent::FocusIn && !syncing_) {
    // The focus follows the logic: a click on the class list asks for it,
    // and is sent back while points remain or no class qualifies.
    town::TrainingGrounds& training = town_.Training();
    if (watched == lstClass_ && training.step() == Step::kAllocation) {
      QTimer::singleShot(0, this, [this] {
        town_.Training().FocusClasses();
        Sync();
      });
    } else if (watched == lstAttributes_ && training.step() == Step::kClass) {
      QTimer::singleShot(0, this, [this] { town_.Training().FocusAttributes(); });
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TrainingPanel::resizeEvent(QResizeEvent*) { LayOut(); }

void TrainingPanel::LayOut() {
  const QRect all = rect();
  lstTraining_->setGeometry(all);
  lstCreation_->setGeometry(all);
  lstChange_->setGeometry(all);
  // Example: width 600 gives half = 296; the bonus panel covers 0-296 and the class list starts at
  // 304 with width 296. The full-size lists overlap, but Sync shows only one at a time.
  const int half = (all.width() - kGap) / 2;
  fraBonus_->setGeometry(0, 0, half, all.height());
  lstClass_->setGeometry(half + kGap, 0, all.width() - half - kGap, all.height());
  lblBonusTitle_->setGeometry(18, 12, half / 2, kBonusTitleHeight);
  lblBonus_->setGeometry(half / 2, 12, half / 2 - 22, kBonusTitleHeight);
  lstAttributes_->setGeometry(8, 12 + kBonusTitleHeight + 6, half - 16,
                              all.height() - kBonusTitleHeight - 30);
  for (ListEx* list : {lstTraining_, lstCreation_, lstAttributes_, lstClass_, lstChange_}) {
    // Rows are refitted after every size change, including for hidden lists.
    FitMenu(list);
  }
}

void TrainingPanel::FillCreation() {
  town::TrainingGrounds& training = town_.Training();
  lstCreation_->SetCaption(QString::fromStdString(training.CreationPrompt()));
  lstCreation_->SetRedraw(false);
  lstCreation_->Clear();
  for (const auto& [text, value] : training.CreationLines()) {
    lstCreation_->AddItem(QString::fromStdString(text));
    lstCreation_->SetItemData(lstCreation_->NewIndex(), value);
  }
  lstCreation_->SetListIndex(0);
  FitMenu(lstCreation_);
  lstCreation_->SetRedraw(true);
}

void TrainingPanel::FillAllocation() {
  town::TrainingGrounds& training = town_.Training();
  lblBonus_->setText(QString::fromStdString(FullWidthNumber(training.Bonus())));
  const int attribute = std::max(lstAttributes_->ListIndex(), 0);
  lstAttributes_->SetRedraw(false);
  lstAttributes_->Clear();
  for (const std::string& line : training.AttributeLines()) {
    lstAttributes_->AddItem(QString::fromStdString(line));
  }
  lstAttributes_->SetListIndex(attribute);
  lstAttributes_->SetRedraw(true);

  const int cls = std::max(lstClass_->ListIndex(), 0);
  lstClass_->SetRedraw(false);
  lstClass_->Clear();
  const auto codes = training.Classes();
  const auto names = training.ClassLines();
  for (size_t i = 0; i < names.size(); ++i) {
    lstClass_->AddItem(QString::fromStdString(names[i]));
    lstClass_->SetItemData(lstClass_->NewIndex(), codes[i]);
  }
  // Clamped to the new count. An empty class list gives min(cls, -1) = -1, so no class is
  // selected.
  lstClass_->SetListIndex(std::min(cls, lstClass_->ListCount() - 1));
  lstClass_->SetRedraw(true);
}

// Sync is called both after logic changes and from the town's Redraw. syncing_ stops eventFilter
// from treating its own focus moves as clicks.
void TrainingPanel::Sync() {
  syncing_ = true;
  const Step step = town_.Training().step();
  const bool creation = step == Step::kRace || step == Step::kAlignment || step == Step::kSex ||
                        step == Step::kConfirm;
  const bool allocation = step == Step::kAllocation || step == Step::kClass;
  const bool stepChanged = static_cast<int>(step) != shownStep_;
  lstTraining_->setVisible(step == Step::kMenu);
  lstCreation_->setVisible(creation);
  fraBonus_->setVisible(allocation);
  lstClass_->setVisible(allocation);
  lstChange_->setVisible(step == Step::kClassChange);
  if (step == Step::kClassChange && stepChanged) {
    FillMenu(lstChange_, town_.Training().ClassChangeLines());
  }
  if (creation && stepChanged) FillCreation();
  // Cursors are reset only when arriving from outside the allocation and class steps, so moving
  // between attributes and classes keeps them. FillAllocation runs on every sync so the bonus and
  // attribute values stay current.
  if (allocation) {
    if (stepChanged && shownStep_ != static_cast<int>(Step::kAllocation) &&
        shownStep_ != static_cast<int>(Step::kClass)) {
      lstAttributes_->SetListIndex(0);
      lstClass_->SetListIndex(0);
    }
    FillAllocation();
  }
  if (step == Step::kMenu && stepChanged) lstTraining_->SetListIndex(0);
  shownStep_ = static_cast<int>(step);
  // Focus is moved only while the panel is visible, so a hidden training place does not take focus
  // away from the shown place.
  if (isVisible()) {
    if (step == Step::kMenu) lstTraining_->setFocus();
    if (creation) lstCreation_->setFocus();
    if (step == Step::kAllocation) lstAttributes_->setFocus();
    if (step == Step::kClass) lstClass_->setFocus();
    if (step == Step::kClassChange) lstChange_->setFocus();
  }
  syncing_ = false;
}

}  // namespace qz
