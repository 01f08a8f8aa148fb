/*
 * Builds the frameless pick-one-line dialog. Each Prepare method resets it through Begin, fills
 * the main list with text and item data, and highlights the first line. Run then shows it modally
 * and returns the item data Choose stored, or -1. In wide mode a second panel shows the belongings
 * of the roster slot held by the highlighted line, and is refilled on clicks, cursor moves and
 * presses. The width is worked out from the caption and the lines: once when the question is set
 * up, and again in showEvent, capped by the room there.
 */
#include "app/select_box.h"

#include <QFontMetrics>
#include <QLabel>
#include <algorithm>

#include "app/dialog_placement.h"
#include "app/fonts.h"
#include "app/inp_box.h"
#include "controls/key_codes.h"
#include "controls/list_ex.h"
#include "controls/panel.h"
#include "core/game.h"
#include "core/items.h"

namespace qz {
namespace {

// The panel's rounded corners are an eighth of its shorter side across; the
// window is clipped to the same curve.
int CornerDiameter(const QSize& size) { return std::min(size.width(), size.height()) / 4; }

// The caption sits above the list from 14 down to 64 (its height is kListTop - 18), leaving a
// 4-pixel gap.
constexpr int kListTop = 68;
// Used on both sides: WantedWidth adds it twice, so a caption 300 wide asks for a list side of
// 340.
constexpr int kCaptionInset = 20;
constexpr int kListRows = 11;
// Row spacing handed to SetListHeight; the main list's rows sit further apart than the belongings
// list's.
constexpr double kListSpacing = 6;
constexpr double kItemSpacing = 4;

// Upper-case digits, so that the letter keys reach lines A to C through the
// list's access keys.
QString HexNumber(int number) { return QString::number(number, 16).toUpper(); }

// Both lists share this look; the indent of 8 also enters WantedWidth's margin, 24 + 2 * (8 + 1) =
// 42.
void ApplyListLook(ListEx& list, int points, double spacing) {
  list.setFont(GothicFont(points));
  list.SetBackColor(kDialogBackColor);
  list.SetForeColor(kDialogTextColor);
  // The box runs from the left edge, so the text keeps its indent inside it.
  list.SetSelectStyle(ListEx::kSelectBox);
  list.SetSelectBackColor(QColor(44, 60, 140));
  list.SetSelectBorderColor(QColor(168, 184, 255));
  list.SetSelectForeColor(Qt::white);
  list.SetListHeight(spacing);
  list.SetIndent(8);
}

}  // namespace

QString CarriedItemLine(int lineNumber, const ItemRecord& item, int16_t flags) {
  return HexNumber(lineNumber) + QChar(':') +
         QString::fromStdString(ItemMarker(flags) + ShownItemName(item, flags));
}

SelectBox::SelectBox(const Game& game, QWidget* parent) : QDialog(parent), game_(game) {
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  setObjectName(QStringLiteral("frmSelectBox"));
  QPalette shade = palette();
  shade.setColor(QPalette::Window, Qt::black);
  setPalette(shade);

  fraSelect_ = new Panel(this);
  fraSelect_->setObjectName(QStringLiteral("fraSelect"));
  fraSelect_->SetCaption(QString());
  ApplyDialogLook(*fraSelect_);

  lblCaption_ = new QLabel(fraSelect_);
  lblCaption_->setObjectName(QStringLiteral("lblCaption"));
  lblCaption_->setTextFormat(Qt::PlainText);
  lblCaption_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  lblCaption_->setFont(GothicFont(12));
  lblCaption_->setStyleSheet(DialogLabelStyle(kDialogCaptionColor));

  lst_ = new ListEx(fraSelect_);
  lst_->setObjectName(QStringLiteral("lst"));
  ApplyListLook(*lst_, 12, kListSpacing);

  fraItem_ = new Panel(fraSelect_);
  fraItem_->setObjectName(QStringLiteral("fraItem"));
  fraItem_->SetCaption(QString());
  ApplyDialogLook(*fraItem_);
  fraItem_->SetBorderWidth(1);

  lblmsgItem_ = new QLabel(fraItem_);
  lblmsgItem_->setObjectName(QStringLiteral("lblmsgItem"));
  lblmsgItem_->setTextFormat(Qt::PlainText);
  lblmsgItem_->setFont(GothicFont(11));
  lblmsgItem_->setStyleSheet(DialogLabelStyle(kDialogCaptionColor));
  lblmsgItem_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  lstItem_ = new ListEx(fraItem_);
  lstItem_->setObjectName(QStringLiteral("lstItem"));
  ApplyListLook(*lstItem_, 11, kItemSpacing);
  // Without focus and taking no mouse events, every key and click goes to lst_, so its highlight
  // alone decides what the belongings list shows.
  lstItem_->setFocusPolicy(Qt::NoFocus);
  lstItem_->setAttribute(Qt::WA_TransparentForMouseEvents);

  connect(lst_, &ListEx::Enter, this, &SelectBox::Choose);
  connect(lst_, &ListEx::DblClick, this, &SelectBox::Choose);
  connect(lst_, &ListEx::KeyDown, this, [this](int& keyCode, Qt::KeyboardModifiers) {
    // The key is zeroed after closing so the list does nothing more with it.
    if (keyCode == kKeyEscape || keyCode == kKeyBack) {
      result_ = -1;
      keyCode = 0;
      done(QDialog::Rejected);
    }
  });
  // The list raises Click for the cursor keys as well, so Click only follows
  // the highlighted line; picking with the mouse is a release on a line.
  connect(lst_, &ListEx::Click, this, &SelectBox::RefillItems);
  connect(lst_, &ListEx::MouseDown, this,
          [this](Qt::MouseButtons button, Qt::KeyboardModifiers, int, int y) {
            const int captionRows = lst_->Caption().isEmpty() ? 0 : 1;
            // Only a left press with a line highlighted and y inside the rows counts, the
            // caption's row included: with a pitch of 20, five lines and a caption, y must be
            // below 120. The refill follows because the press may have moved the highlight.
            pressOnLine_ = button == Qt::LeftButton && y >= 0 && lst_->ListIndex() >= 0 &&
                           y < lst_->RowPitch() * (lst_->ListCount() + captionRows);
            RefillItems();
          });
  connect(lst_, &ListEx::MouseUp, this,
          [this](Qt::MouseButtons button, Qt::KeyboardModifiers, int x, int y) {
            // The flag is read and cleared first, so a press off the lines never picks on a later
            // release; the release must also land inside the list.
            const bool onLine = pressOnLine_;
            pressOnLine_ = false;
            if (onLine && button == Qt::LeftButton && lst_->rect().contains(x, y)) Choose();
          });

  SetWide(false);
}

// Every Prepare method starts here, so nothing of the previous question survives; the layout
// SetWide makes fits the caption alone, as the lines come later.
void SelectBox::Begin(const std::string& caption, bool wide) {
  result_ = -1;
  pressOnLine_ = false;
  lst_->Clear();
  lstItem_->Clear();
  lblmsgItem_->clear();
  caption_ = QString::fromStdString(caption);
  SetWide(wide);
}

void SelectBox::SelectFirst() {
  if (lst_->ListCount() > 0) lst_->SetListIndex(0);
  RefillItems();
}

// Only mode 1 opens the belongings panel. Each line's item data is the roster slot at that party
// position, which RefillItems and Run's caller read back.
void SelectBox::PrepareCharacters(int16_t mode, const std::string& caption) {
  Begin(caption, mode == 1);
  for (int position = 1; position <= game_.MemberCount(); ++position) {
    const CharaRecord* member = game_.Member(position);
    if (!member) continue;  // a party slot naming no roster slot has no one to show
    lst_->AddItem(QString::fromStdString(member->Name));
    lst_->SetItemData(lst_->NewIndex(), game_.PartyMembers.Get(position));
  }
  SelectFirst();
}

void SelectBox::PrepareLines(const std::string& caption,
                             const std::vector<std::pair<std::string, int32_t>>& lines) {
  Begin(caption, false);
  for (const auto& [text, value] : lines) {
    lst_->AddItem(QString::fromStdString(text));
    lst_->SetItemData(lst_->NewIndex(), value);
  }
  SelectFirst();
}

// Begin runs before the checks, so a false return still leaves the window emptied. Empty slots are
// skipped: lines are numbered 1, 2, 3 in a row while their item data keeps the real slot, gaps
// included.
bool SelectBox::PrepareItems(int16_t rosterSlot) {
  Begin("アイテムを選んでください", false);
  const CharaRecord* chara = game_.Roster(rosterSlot);
  if (!chara) return false;
  int line = 0;
  for (int slot = kFirstItemSlot; slot <= kLastItemSlot; ++slot) {
    const int16_t item = chara->Items[static_cast<size_t>(slot)];
    if (item <= 0) continue;
    const int16_t flags = chara->ItemFlags[static_cast<size_t>(slot)];
    ++line;
    lst_->AddItem(HexNumber(line) + QChar(':') +
                  QString::fromStdString(ShownItemName(game_.Item.Get(item), flags)));
    lst_->SetItemData(lst_->NewIndex(), slot);
  }
  if (line == 0) return false;
  SelectFirst();
  return true;
}

// exec blocks until Choose, the KeyDown handler or reject closes the window, each setting result_
// first; the reset keeps an earlier run's value from coming back.
int32_t SelectBox::Run() {
  result_ = -1;
  exec();
  return result_;
}

// Begin calls this before the lines exist, so showEvent lays out again.
void SelectBox::SetWide(bool wide) {
  wide_ = wide;
  fraItem_->setVisible(wide);
  LayOut(WantedWidth());
}

int SelectBox::WantedWidth() const {
  // Neither the caption nor a line is cut while the screen has room: the
  // list's side grows until they fit.
  const QFontMetrics metrics(lblCaption_->font());
  int caption = 0;
  for (const QString& line : caption_.split('\n')) {
    caption = std::max(caption, metrics.horizontalAdvance(line));
  }
  const QFontMetrics plain(lst_->font());
  // The highlighted line may be drawn in a wider font, so each line is measured in both.
  const QFontMetrics selected(lst_->SelectionFont());
  int lines = 0;
  for (int i = 0; i < lst_->ListCount(); ++i) {
    const QString line = lst_->List(i);
    lines = std::max({lines, plain.horizontalAdvance(line), selected.horizontalAdvance(line)});
  }
  const int listMargins = 24 + 2 * (lst_->Indent() + 1);
  // A 300-pixel caption needs 340, more than 261; the wide window adds 284 for the belongings, 624
  // in all.
  const int listSide = std::max({kNarrowWidth, caption + 2 * kCaptionInset, lines + listMargins});
  return wide_ ? listSide + kItemPanelWidth : listSide;
}

void SelectBox::LayOut(int width) {
  const QSize size(width, kHeight);
  setFixedSize(size);
  fraSelect_->setGeometry(QRect(QPoint(0, 0), size));
  setMask(RoundedRegion(QRect(QPoint(0, 0), size), CornerDiameter(size)));
  // Narrowed below its usual width, the window takes from both sides alike.
  const int itemSide = wide_ ? std::min(kItemPanelWidth, width * kItemPanelWidth / kWideWidth) : 0;
  // At 545 the belongings take 284 and the list 261; squeezed to 400 they take 400 * 284 / 545 =
  // 208 and the list 192; at 700 they keep 284 and the list gets 416.
  const int listSide = width - itemSide;
  lblCaption_->setGeometry(kCaptionInset, 14, listSide - 2 * kCaptionInset, kListTop - 18);
  // caption_ keeps the whole text, so a later, wider layout can show more of it.
  lblCaption_->setText(ElideLines(caption_.split('\n'), lblCaption_->font(), lblCaption_->width()));
  // The height covers kListRows rows plus the first row's offset and one pixel, whatever the
  // number of lines.
  const int listHeight = static_cast<int>(kListRows * lst_->RowPitch()) + lst_->FirstRowTop() + 1;
  lst_->setGeometry(12, kListTop, listSide - 24, listHeight);
  // The belongings panel starts where the list's side ends; when narrow its width is clamped to 0.
  fraItem_->setGeometry(listSide, 14, std::max(itemSide - 14, 0), kHeight - 28);
  lblmsgItem_->setGeometry(16, 10, fraItem_->width() - 32, 44);
  lstItem_->setGeometry(8, 58, fraItem_->width() - 16, fraItem_->height() - 66);
}

// The highlighted line's item data is read as a roster slot, as PrepareCharacters stores it; no
// highlight or no character leaves the panel empty.
void SelectBox::RefillItems() {
  if (!wide_) return;
  // Clear leaves no current line: the belongings are shown, not chosen.
  lstItem_->Clear();
  lblmsgItem_->clear();
  const int index = lst_->ListIndex();
  if (index < 0) return;
  const CharaRecord* chara = game_.Roster(lst_->ItemData(index));
  if (!chara) return;
  lblmsgItem_->setText(QString::fromStdString(chara->Name) + QStringLiteral("の\n持ち物"));
  lstItem_->SetRedraw(false);
  int line = 0;
  for (int slot = kFirstItemSlot; slot <= kLastItemSlot; ++slot) {
    const int16_t item = chara->Items[static_cast<size_t>(slot)];
    if (item <= 0) continue;
    lstItem_->AddItem(
        CarriedItemLine(++line, game_.Item.Get(item), chara->ItemFlags[static_cast<size_t>(slot)]));
  }
  lstItem_->SetRedraw(true);
}

void SelectBox::Choose() {
  const int index = lst_->ListIndex();
  // An empty list has no line to pick: the same as backing out.
  result_ = index >= 0 && index < lst_->ListCount() ? lst_->ItemData(index) : -1;
  // Accepted even when the result is -1, so the caller goes by the result alone.
  done(QDialog::Accepted);
}

// Any other way of closing also yields -1.
void SelectBox::reject() {
  result_ = -1;
  done(QDialog::Rejected);
}

// Wanting 700 with 600 of room gives 600; with only 200 of room the width is still 261.
void SelectBox::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The lines are in by now: the width they want, as far as the room allows.
  LayOut(std::max(std::min(WantedWidth(), RoomFor(*this).width()), kNarrowWidth));
  PlaceOverHost(*this);
  lst_->setFocus();
}

}  // namespace qz
