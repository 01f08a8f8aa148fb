#pragma once
// frmSelectBox: the window in which the player picks one line of a list: a
// party member (with the highlighted member's belongings beside the list when
// asked for), one of a character's items, or one choice of a menu the logic
// builds on the spot.
//
// Enter, a click or a double click on a line picks that line's item data;
// Esc or Backspace backs out with -1.

#include <QDialog>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class QLabel;

namespace qz {

class ListEx;
class Panel;
struct Game;
struct ItemRecord;

// A line of the belongings list: the line number in hexadecimal, ":", the
// item's marker and its shown name (ItemMarker, ShownItemName).
QString CarriedItemLine(int lineNumber, const ItemRecord& item, int16_t flags);

class SelectBox : public QDialog {
  Q_OBJECT

 public:
  // The usual widths; a caption that needs more widens the list's side.
  static constexpr int kNarrowWidth = 261;  // 3915 twips
  static constexpr int kWideWidth = 545;    // 8175 twips, with the belongings
  static constexpr int kHeight = 328;
  // The belongings' side of the wide window.
  static constexpr int kItemPanelWidth = kWideWidth - kNarrowWidth;

  explicit SelectBox(const Game& game, QWidget* parent = nullptr);

  // Fills the window for one question without showing it.
  // The party in marching order, each line's item data its roster slot. Mode 1
  // shows the highlighted member's belongings.
  void PrepareCharacters(int16_t mode, const std::string& caption);
  // Lines of text with their item data.
  void PrepareLines(const std::string& caption,
                    const std::vector<std::pair<std::string, int32_t>>& lines);
  // The character's items, each line's item data its item slot. False (and
  // nothing to show) when the character carries nothing.
  bool PrepareItems(int16_t rosterSlot);

  // Shows the window modally: the picked line's item data, or -1.
  int32_t Run();

  ListEx* List() const { return lst_; }
  ListEx* ItemList() const { return lstItem_; }
  QLabel* CaptionLabel() const { return lblCaption_; }
  QLabel* ItemCaption() const { return lblmsgItem_; }
  bool ItemPanelShown() const { return wide_; }

 public slots:
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Begin(const std::string& caption, bool wide);
  void SelectFirst();
  void SetWide(bool wide);
  // The width the caption needs on one line, at least the window's usual one.
  int WantedWidth() const;
  void LayOut(int width);
  void RefillItems();
  void Choose();

  const Game& game_;
  bool wide_ = false;
  bool pressOnLine_ = false;
  int32_t result_ = -1;
  QString caption_;
  Panel* fraSelect_;
  QLabel* lblCaption_;
  ListEx* lst_;
  Panel* fraItem_;
  QLabel* lblmsgItem_;
  ListEx* lstItem_;
};

}  // namespace qz
