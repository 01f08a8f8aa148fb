/*
 * Builds the party panel from a heading label, a list holding the members' names and a six-by-four
 * grid of labels laid over the list for the other columns. Refresh takes the rows from the game
 * logic and keeps the full names, which FitNames cuts to the width LayOut measured; LayOut runs
 * again on every resize and sizes the font, the row spacing and the columns from the panel's width
 * and height. BeginPick hands the list the focus and a callback, and Pick, reached from Enter,
 * Esc, Backspace or a click on a row, clears the pick, gives the focus back and only then calls
 * the callback.
 */
#include "app/party_list_panel.h"

#include <QFontMetrics>
#include <QVBoxLayout>
#include <algorithm>

#include "app/fonts.h"
#include "app/menu_style.h"
#include "controls/key_codes.h"
#include "controls/list_ex.h"
#include "core/game.h"
#include "core/party_panel.h"

namespace qz {

namespace {

// These match the six-by-four cells_ array the header declares.
constexpr int kRows = 6;
constexpr int kColumns = 4;
// The heading's titles, whose left edges the columns follow.
constexpr std::array<const char*, kColumns> kTitles{"Ｃｌａｓｓ", "Ａ．Ｃ", "Ｈ．Ｐ", "Ｓｔａｔｅ"};
// The heading is about this many full-width characters across, the state
// column's text included; the font is sized so that it fits.
constexpr int kHeadingWidthInCharacters = 38;
// The bounds LayOut clamps the font's pixel size to, however narrow or wide the panel.
constexpr int kLargestPixels = 18;
constexpr int kSmallestPixels = 9;

QFont PanelFont(int pixels) {
  QFont font = GothicFont(12);
  // The pixel size set here overrides the point size the font was made with.
  font.setPixelSize(pixels);
  return font;
}

}  // namespace

PartyListPanel::PartyListPanel(QWidget* host, const Game& game) : QWidget(host), game_(game) {
  setObjectName(QStringLiteral("partyListPanel"));
  lblHeading_ = new QLabel(QString::fromUtf8(kPartyPanelHeading), this);
  lblHeading_->setObjectName(QStringLiteral("lblPartyHeading"));
  SetTextColor(lblHeading_, QColor("#f0dca0"));
  lstParty_ = new ListEx(this);
  lstParty_->setObjectName(QStringLiteral("lstParty"));
  StyleMenu(lstParty_);
  // The panel takes StyleMenu's look and then drops the border and highlights with a box; index -1
  // leaves no row highlighted until a pick begins.
  lstParty_->SetBorderStyle(0);
  lstParty_->SetSelectStyle(ListEx::kSelectBox);
  lstParty_->SetListIndex(-1);
  // Outside a pick a click on the panel leaves the focus with the place's menu.
  lstParty_->setFocusPolicy(Qt::NoFocus);
  for (auto& row : cells_) {
    for (QLabel*& cell : row) {
      cell = new QLabel(this);
      SetTextColor(cell, QColor("#e6e6e6"));
      // The cells lie over the list, so letting mouse events pass through them lets a click on a
      // member's columns reach the list's row beneath.
      cell->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
  }

  connect(lstParty_, &ListEx::Enter, this, [this] {
    if (picking() && lstParty_->ListIndex() >= 0) {
      Pick(static_cast<int16_t>(lstParty_->ItemData(lstParty_->ListIndex())));
    }
  });
  connect(lstParty_, &ListEx::KeyDown, this, [this](int& key, Qt::KeyboardModifiers) {
    if (picking() && (key == kKeyEscape || key == kKeyBack)) {
      // The key arrives by reference; zeroing it marks it as taken before the pick ends with -1.
      key = 0;
      Pick(-1);
    }
  });
  connect(lstParty_, &ListEx::MouseDown, this,
          [this](Qt::MouseButtons button, Qt::KeyboardModifiers, int, int y) {
            // A press counts only with the left button, a row selected and y inside the filled
            // rows: with a pitch of 20 and three members, only y below 60 counts, so a press on
            // the empty space below the rows starts nothing.
            pressOnRow_ = button == Qt::LeftButton && lstParty_->ListIndex() >= 0 &&
                          y < lstParty_->RowPitch() * lstParty_->ListCount();
          });
  connect(
      lstParty_, &ListEx::MouseUp, this,
      [this](Qt::MouseButtons button, Qt::KeyboardModifiers, int x, int y) {
        const bool onRow = pressOnRow_;
        // The flag is cleared before the test, so one press can never count for a later release.
        pressOnRow_ = false;
        // The release must also land inside the list, so dragging off it before letting go picks
        // no one.
        if (picking() && onRow && button == Qt::LeftButton && lstParty_->rect().contains(x, y)) {
          Pick(static_cast<int16_t>(lstParty_->ItemData(lstParty_->ListIndex())));
        }
      });
  // The layout goes on the host, so the panel fills it edge to edge.
  auto* layout = new QVBoxLayout(host);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(this);
  // LayOut comes first because it sets nameWidth_, which the names Refresh adds are cut to; with
  // it still 0 every name would be cut down to nothing.
  LayOut();
  Refresh();
}

QLabel* PartyListPanel::Cell(int row, int column) const {
  // Out-of-range indexes give nullptr rather than reading past the array.
  if (row < 0 || row >= kRows || column < 0 || column >= kColumns) return nullptr;
  return cells_[static_cast<size_t>(row)][static_cast<size_t>(column)];
}

void PartyListPanel::Refresh() {
  const std::vector<PartyPanelRow> rows = PartyPanelRows(game_);
  // The highlighted row is read before Clear wipes it, so it can be put back once the rows are
  // refilled.
  const int index = lstParty_->ListIndex();
  // Redraw stays off while the list is emptied and refilled and is turned back on at the end, so
  // the half-filled list is never painted.
  lstParty_->SetRedraw(false);
  lstParty_->Clear();
  names_.clear();
  for (const PartyPanelRow& row : rows) {
    // names_ keeps each name uncut, so a later resize can cut it again to a new width.
    names_ << QString::fromStdString(row.name);
    lstParty_->AddItem(names_.back());
    // Each row's item data holds its roster slot, which is the value a pick hands to its callback.
    lstParty_->SetItemData(lstParty_->NewIndex(), row.rosterSlot);
  }
  FitNames();
  for (int r = 0; r < kRows; ++r) {
    const bool shown = r < static_cast<int>(rows.size());
    // Rows beyond the party take an empty row, so their labels are cleared rather than showing a
    // member who left.
    const PartyPanelRow empty;
    const PartyPanelRow& row = shown ? rows[static_cast<size_t>(r)] : empty;
    const std::array<std::string, kColumns> texts{row.classText, row.acText, row.hpText,
                                                  row.stateText};
    for (int c = 0; c < kColumns; ++c) {
      cells_[static_cast<size_t>(r)][static_cast<size_t>(c)]->setText(
          QString::fromStdString(texts[static_cast<size_t>(c)]));
    }
  }
  // The highlight stays on its row while there is one; outside a pick no
  // row need be highlighted.
  lstParty_->SetListIndex(index < lstParty_->ListCount() ? index : lstParty_->ListCount() - 1);
  lstParty_->SetRedraw(true);
}

void PartyListPanel::BeginPick(std::function<void(int16_t)> picked) {
  picked_ = std::move(picked);
  // The focus is remembered so that Pick can return it when the pick ends.
  focusBefore_ = window()->focusWidget();
  lstParty_->setFocusPolicy(Qt::StrongFocus);
  // An empty party leaves no row to highlight, so the index is -1.
  lstParty_->SetListIndex(lstParty_->ListCount() > 0 ? 0 : -1);
  lstParty_->setFocus();
}

void PartyListPanel::CancelPick() {
  picked_ = nullptr;
  focusBefore_ = nullptr;
  lstParty_->setFocusPolicy(Qt::NoFocus);
  lstParty_->SetListIndex(-1);
}

void PartyListPanel::Pick(int16_t slot) {
  // The callback is moved out and cleared before the focus is returned and the callback runs, so
  // picking() is already false inside it and a BeginPick it calls is not undone.
  auto picked = std::move(picked_);
  picked_ = nullptr;
  lstParty_->setFocusPolicy(Qt::NoFocus);
  lstParty_->SetListIndex(-1);
  // The focus goes back only to a widget that is still visible.
  if (focusBefore_ != nullptr && focusBefore_->isVisible()) focusBefore_->setFocus();
  focusBefore_ = nullptr;
  if (picked) picked(slot);
}

void PartyListPanel::FitNames() {
  const QFontMetrics metrics(lstParty_->font());
  // Both counts bound the loop, so it works whether the names or the list's items run out first.
  for (int i = 0; i < names_.size() && i < lstParty_->ListCount(); ++i) {
    lstParty_->SetList(i, metrics.elidedText(names_[i], Qt::ElideRight, nameWidth_));
  }
}

void PartyListPanel::resizeEvent(QResizeEvent*) { LayOut(); }

void PartyListPanel::LayOut() {
  // The font is the width over 38 characters, clamped: 532 pixels give 14, 200 give 5 and so 9,
  // and 900 give 23 and so 18.
  const int pixels =
      std::clamp(width() / kHeadingWidthInCharacters, kSmallestPixels, kLargestPixels);
  const QFont font = PanelFont(pixels);
  lblHeading_->setFont(font);
  lstParty_->setFont(font);
  lstParty_->SetSelectionFont(font);
  for (auto& row : cells_) {
    for (QLabel* cell : row) cell->setFont(font);
  }

  // The list's indent, border and one pixel more put the heading's text at the same left edge as
  // the names.
  const int indent = lstParty_->Indent() + lstParty_->BorderWidth() + 1;
  const int headingHeight = QFontMetrics(font).height() + 4;
  lblHeading_->setGeometry(indent, 0, width() - indent, headingHeight);
  // Six rows share what is left below the heading.
  const int left = height() - headingHeight;
  // Dividing by six and a half rows leaves half a row spare below the last one; with 130 pixels
  // left and a font 14 high the spacing is 130 / 6.5 − 14 = 6, and it never drops below 2.
  const double spacing = std::max(2.0, left / (kRows + 0.5) - lstParty_->FontHeight());
  lstParty_->SetListHeight(spacing);
  lstParty_->setGeometry(0, headingHeight, width(), left);

  // Each cell's text stands on the same line as its row's name: the list
  // puts half the spacing above the text.
  const QFontMetrics metrics(font);
  const QString heading = lblHeading_->text();
  std::array<int, kColumns + 1> edges{};
  for (int c = 0; c < kColumns; ++c) {
    // Each column's left edge is the indent plus the width of the heading text before that
    // column's title.
    const auto at = heading.indexOf(QString::fromUtf8(kTitles[static_cast<size_t>(c)]));
    edges[static_cast<size_t>(c)] = indent + metrics.horizontalAdvance(heading.left(at));
  }
  // The last column runs on to the panel's right edge.
  edges[kColumns] = width();
  // A name stops short of the class column, by half a character.
  nameWidth_ = edges[0] - indent - metrics.averageCharWidth() / 2;
  FitNames();
  const double pitch = lstParty_->RowPitch();
  for (int r = 0; r < kRows; ++r) {
    // A cell's top adds the heading, the list's first-row offset, r pitches and half the spacing;
    // with a heading 18 high, a first-row offset of 2, a pitch of 20 and a spacing of 6, row 1
    // starts at 18 + 2 + 23 = 43.
    const int top = headingHeight + lstParty_->FirstRowTop() +
                    static_cast<int>(r * pitch + lstParty_->ListHeight() / 2);
    for (int c = 0; c < kColumns; ++c) {
      QLabel* cell = cells_[static_cast<size_t>(r)][static_cast<size_t>(c)];
      cell->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      cell->setGeometry(edges[static_cast<size_t>(c)], top,
                        edges[static_cast<size_t>(c) + 1] - edges[static_cast<size_t>(c)],
                        metrics.height());
    }
  }
}

}  // namespace qz
