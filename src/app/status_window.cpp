/*
 * Shows one character's status from the town::StatusWindow logic in a frameless dialog, and is
 * that logic's camp host. The constructor lays out a caption, a sheet label and a spell-book label
 * that share one area, a command menu, an item list, and a move panel with three numeric fields
 * that covers the right column while it is open. A chosen command goes to logic_.Choose, then
 * AfterCommand either accepts the dialog when the logic is done or calls Refresh and opens the
 * move panel if the logic asks for it. Tab, Esc and Enter on the move fields are caught in
 * eventFilter; Enter sends the three texts to logic_.Teleport.
 */
#include "app/status_window.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTimer>

#include "app/dialog_placement.h"
#include "app/inp_box.h"
#include "app/menu_style.h"
#include "app/qt_ui.h"
#include "app/skill_window.h"
#include "app/spell_picker.h"
#include "app/town_panels.h"
#include "controls/list_ex.h"
#include "controls/panel.h"
#include "core/game.h"
#include "core/res_text.h"
#include "core/spell_fields.h"
#include "core/spell_names.h"

namespace qz {

namespace {

// Pixel sizes for the hand-placed layout below; the two double values are point sizes passed to
// scale.Gothic.
constexpr int kMargin = 14;
constexpr int kCaptionHeight = 30;
constexpr int kSheetWidth = 330;
constexpr int kCommandHeight = 230;
constexpr double kSheetPoints = 10;
constexpr double kListPoints = 9.5;
// Must match the three-element txtMove_ array and the three-entry Tab tables in eventFilter.
constexpr int kMoveFields = 3;
// Spell names go into the rich-text table of ShowSpellBook, so characters such as < or & are
// escaped to show as text rather than be read as markup.
QString HtmlEscaped(const std::string& text) {
  return QString::fromStdString(text).toHtmlEscaped();
}

}  // namespace

// logic_ is given this dialog as its host, so its host calls arrive at ShowAutoMap,
// RunSkillWindow, PickRosterCharacter and PickSpell. The widgets are built after that, and the
// Refresh at the end fills them from the logic.
StatusWindowDialog::StatusWindowDialog(Game& game, QtUi& ui, town::StatusMode mode, Actions actions,
                                       QWidget* parent)
    : QDialog(parent),
      game_(game),
      ui_(ui),
      actions_(std::move(actions)),
      logic_(game, ui, *this, mode) {
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  setObjectName(QStringLiteral("frmStatus"));
  setFixedSize(kWidth, kHeight);
  setMask(RoundedRegion(rect(), 40));
  QPalette shade = palette();
  shade.setColor(QPalette::Window, Qt::black);
  setPalette(shade);

  fraStatus_ = new Panel(this);
  fraStatus_->setObjectName(QStringLiteral("fraStatus"));
  fraStatus_->SetCaption(QString());
  ApplyDialogLook(*fraStatus_);
  fraStatus_->setGeometry(rect());

  const LayoutScale scale(size(), size());
  lblCaption_ = new QLabel(fraStatus_);
  lblCaption_->setObjectName(QStringLiteral("lblCaption"));
  lblCaption_->setTextFormat(Qt::PlainText);
  lblCaption_->setStyleSheet(DialogLabelStyle(kDialogCaptionColor));
  lblCaption_->setFont(scale.Gothic(12));
  // Width is 660 - 28 - 20 = 612, which lines up with the sheet area's left edge at 24.
  lblCaption_->setGeometry(kMargin + 10, kMargin, kWidth - 2 * kMargin - 20, kCaptionHeight);

  // The area is x 24, y 14 + 30 + 6 = 50, 330 wide and 460 - 28 - 30 - 16 = 386 high. lblBook_
  // takes the same rectangle, and ShowSpellBook shows only one of the two labels.
  const QRect sheetArea(kMargin + 10, kMargin + kCaptionHeight + 6, kSheetWidth,
                        kHeight - 2 * kMargin - kCaptionHeight - 16);
  lblSheet_ = new QLabel(fraStatus_);
  lblSheet_->setObjectName(QStringLiteral("lblSheet"));
  lblSheet_->setTextFormat(Qt::PlainText);
  lblSheet_->setStyleSheet(DialogLabelStyle(kDialogTextColor));
  lblSheet_->setFont(scale.Gothic(kSheetPoints));
  lblSheet_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lblSheet_->setGeometry(sheetArea);

  lblBook_ = new QLabel(fraStatus_);
  lblBook_->setObjectName(QStringLiteral("lblBook"));
  // Rich text because ShowSpellBook fills this label with an HTML table. The sheet label stays
  // plain text, so its lines show exactly as the logic writes them.
  lblBook_->setTextFormat(Qt::RichText);
  lblBook_->setStyleSheet(DialogLabelStyle(kDialogTextColor));
  lblBook_->setFont(scale.Gothic(7.5));
  lblBook_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lblBook_->setGeometry(sheetArea);
  lblBook_->hide();

  // The right column starts at 14 + 10 + 330 + 10 = 364 and is 660 - 364 - 14 = 282 wide.
  const int right = kMargin + 10 + kSheetWidth + 10;
  const int rightWidth = kWidth - right - kMargin;
  lstCommand_ = MakeMenu(fraStatus_, QString());
  lstCommand_->setObjectName(QStringLiteral("lstCommand"));
  lstCommand_->setFont(scale.Gothic(kListPoints));
  // The chosen line uses the list's own font, so the cursor does not change the line's size.
  lstCommand_->SetSelectionFont(lstCommand_->font());
  lstCommand_->setGeometry(right, kMargin + kCaptionHeight, rightWidth, kCommandHeight);

  lstItems_ = new ListEx(fraStatus_);
  lstItems_->setObjectName(QStringLiteral("lstItems"));
  StyleMenu(lstItems_);
  lstItems_->setFont(scale.Gothic(8.5));
  lstItems_->SetSelectionFont(lstItems_->font());
  // The item list never takes focus, so clicks and Tab leave the keyboard with the command list or
  // the move fields.
  lstItems_->setFocusPolicy(Qt::NoFocus);
  // itemsTop is 14 + 30 + 230 + 6 = 280, giving the list 460 - 280 - 14 - 4 = 162 pixels.
  const int itemsTop = kMargin + kCaptionHeight + kCommandHeight + 6;
  lstItems_->setGeometry(right, itemsTop, rightWidth, kHeight - itemsTop - kMargin - 4);

  // The move panel lies over the command and item lists while it is open.
  fraMove_ = new Panel(fraStatus_);
  fraMove_->setObjectName(QStringLiteral("fraMove"));
  fraMove_->SetCaption(QString());
  ApplyDialogLook(*fraMove_);
  // Starts at the command list's top and is 190 high. OpenMovePanel also hides both lists, so
  // nothing shows through around it.
  fraMove_->setGeometry(right, kMargin + kCaptionHeight, rightWidth, 190);
  // ResText ids: 60510-60513
  auto* title = new QLabel(QString::fromStdString(ResText(60510)), fraMove_);
  title->setStyleSheet(DialogLabelStyle(kDialogCaptionColor));
  title->setFont(scale.Gothic(10));
  title->setGeometry(14, 10, rightWidth - 28, 26);
  // Rows sit at y 48, 92 and 136, and the fields are named txtMove0 to txtMove2.
  for (int i = 0; i < kMoveFields; ++i) {
    auto* label = new QLabel(QString::fromStdString(ResText(60511 + i)), fraMove_);
    label->setStyleSheet(DialogLabelStyle(kDialogTextColor));
    label->setFont(scale.Gothic(10));
    label->setGeometry(20, 48 + 44 * i, 110, 30);
    auto* field = new QLineEdit(QStringLiteral("0"), fraMove_);
    field->setObjectName(QStringLiteral("txtMove%1").arg(i));
    field->setFont(scale.Gothic(10));
    // Allows only digits and minus signs, in any order and any number, and an empty field, so
    // Teleport can still receive text such as "-" or "".
    field->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9-]*")), field));
    field->setGeometry(130, 48 + 44 * i, rightWidth - 160, 30);
    // Routes the field's focus and key events to eventFilter, which does the select-all, Tab
    // cycling, Esc and Enter.
    field->installEventFilter(this);
    txtMove_[static_cast<size_t>(i)] = field;
  }
  fraMove_->hide();

  // A command runs through the logic first, then AfterCommand redraws or closes. The key lookup
  // lets WireMenu move the cursor to, and choose, the line that logic_.LineOfKey names.
  WireMenu(
      lstCommand_,
      [this](int line) {
        logic_.Choose(line);
        AfterCommand();
      },
      [this](int key) { return logic_.LineOfKey(key); });

  Refresh();
}

// Rebuilds every visible part from the logic's current state and is called again after each
// command.
void StatusWindowDialog::Refresh() {
  lblCaption_->setText(QString::fromStdString(logic_.Caption()));
  QStringList sheet;
  for (const std::string& line : logic_.Sheet()) sheet << QString::fromStdString(line);
  lblSheet_->setText(sheet.join('\n'));

  const int index = lstCommand_->ListIndex();
  FillMenu(lstCommand_, logic_.Commands());
  if (index >= 0 && index < lstCommand_->ListCount()) lstCommand_->SetListIndex(index);

  lstItems_->SetRedraw(false);
  lstItems_->Clear();
  for (const std::string& line : logic_.ItemLines())
    lstItems_->AddItem(QString::fromStdString(line));
  // After a refill no item line is selected.
  lstItems_->SetListIndex(-1);
  lstItems_->SetRedraw(true);
  ShowSpellBook(logic_.SpellBookShown());
}

// For each of the three schools it builds a caption row and then kSpellLevels rows of kSpellSlots
// cells. Unknown spells use the dim colour, and an empty name shows a full-width dash. When shown
// is false the old HTML is kept and only the visibility is switched.
void StatusWindowDialog::ShowSpellBook(bool shown) {
  if (shown) {
    QString html = QStringLiteral("<table cellspacing='0' cellpadding='0'>");
    for (int school : {kSchoolWizard, kSchoolCleric, kSchoolAlchemist}) {
      html += QStringLiteral(
                  "<tr><td colspan='3' style='color:#ffe496; padding-right:12px'>%1</td></tr>")
                  .arg(QString::fromStdString(SchoolName(school)));
      for (int level = 1; level <= kSpellLevels; ++level) {
        html += QStringLiteral("<tr>");
        for (int slot = 1; slot <= kSpellSlots; ++slot) {
          const auto entry = logic_.SpellBookEntry(school, level, slot);
          html += QStringLiteral("<td style='color:%1; padding-right:12px'>%2</td>")
                      .arg(entry.known ? QStringLiteral("#ffffff") : QStringLiteral("#50546e"),
                           HtmlEscaped(entry.name.empty() ? "－" : entry.name));
        }
        html += QStringLiteral("</tr>");
      }
    }
    html += QStringLiteral("</table>");
    lblBook_->setText(html);
  }
  lblBook_->setVisible(shown);
  lblSheet_->setVisible(!shown);
}

// The done check comes first, so a finished logic closes the dialog without another redraw. The
// move panel is opened only after Refresh has rebuilt the lists it hides.
void StatusWindowDialog::AfterCommand() {
  if (logic_.done()) {
    accept();
    return;
  }
  Refresh();
  if (logic_.MovePanelOpen()) OpenMovePanel();
}

// Every field is reset to "0" each time the panel opens, and the lists are hidden so that only the
// panel takes input.
void StatusWindowDialog::OpenMovePanel() {
  for (QLineEdit* field : txtMove_) field->setText(QStringLiteral("0"));
  lstCommand_->hide();
  lstItems_->hide();
  fraMove_->show();
  fraMove_->raise();
  // The level field first.
  txtMove_[2]->setFocus();
  txtMove_[2]->selectAll();
}

// This only restores the widgets; each caller calls logic_.CancelMovePanel before it.
void StatusWindowDialog::CloseMovePanel() {
  fraMove_->hide();
  lstCommand_->show();
  lstItems_->show();
  lstCommand_->setFocus();
}

// Only the move fields have this filter installed, so a non-QLineEdit object is passed straight
// on.
bool StatusWindowDialog::eventFilter(QObject* watched, QEvent* event) {
  auto* field = qobject_cast<QLineEdit*>(watched);
  if (field == nullptr) return QDialog::eventFilter(watched, event);
  if (event->type() == QEvent::FocusIn) {
    // The whole text, whatever brought the focus; again after a click has
    // placed the cursor.
    field->selectAll();
    // A mouse press places the cursor after FocusIn and clears the selection, so the zero-delay
    // timer selects the text again once the click has been handled.
    QTimer::singleShot(0, field, [field] { field->selectAll(); });
  } else if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
      // Level, east, south, and round again.
      static constexpr std::array<int, 3> kNext{1, 2, 0};
      static constexpr std::array<int, 3> kBack{2, 0, 1};
      size_t at = 0;
      while (at < txtMove_.size() && txtMove_[at] != field) ++at;
      const auto& order = key->key() == Qt::Key_Tab ? kNext : kBack;
      QLineEdit* next = txtMove_[static_cast<size_t>(order[at])];
      next->setFocus(Qt::TabFocusReason);
      next->selectAll();
      return true;
    }
    // Consuming Esc here keeps it from reaching the dialog, so only the panel closes and the
    // status window stays open.
    if (key->key() == Qt::Key_Escape) {
      logic_.CancelMovePanel();
      CloseMovePanel();
      return true;
    }
    // Fields are passed in index order 0, 1, 2. If the logic is not done, focus and a full
    // selection return to the field that was in use, ready for new numbers.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      logic_.Teleport(txtMove_[0]->text().toStdString(), txtMove_[1]->text().toStdString(),
                      txtMove_[2]->text().toStdString());
      if (logic_.done()) {
        accept();
      } else {
        field->setFocus();
        field->selectAll();
      }
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void StatusWindowDialog::ShowAutoMap() {
  // Does nothing when the caller gave no auto-map action.
  if (actions_.showAutoMap) actions_.showAutoMap();
}

void StatusWindowDialog::RunSkillWindow(town::SkillWindow& window) {
  SkillWindowDialog dialog(window, this);
  dialog.exec();
}

int16_t StatusWindowDialog::PickRosterCharacter() {
  // Returns 0 when the caller gave no roster-pick action.
  return actions_.pickRosterCharacter ? actions_.pickRosterCharacter() : int16_t{0};
}

// Returns an empty string when the slot holds no character; otherwise the picker is limited to
// spells usable in camp.
std::string StatusWindowDialog::PickSpell(int16_t rosterSlot) {
  const CharaRecord* caster = game_.Roster(rosterSlot);
  if (caster == nullptr) return {};
  return SpellPicker::Pick(game_, *caster, kSpellInCamp, this);
}

// While the move panel is open, closing only cancels the panel. Otherwise the logic is told to
// leave and the dialog is accepted, so it always ends with accept and the caller reads the result
// from the logic.
void StatusWindowDialog::reject() {
  if (fraMove_->isVisible()) {
    logic_.CancelMovePanel();
    CloseMovePanel();
    return;
  }
  logic_.Leave();
  accept();
}

void StatusWindowDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Placement runs after the base show handling, so it uses the dialog's final size, and the
  // command list then takes the keyboard.
  PlaceOverHost(*this);
  lstCommand_->setFocus();
}

}  // namespace qz
