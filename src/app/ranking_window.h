#pragma once
// fdlgRank: the ranking house's window. One list of the ranking house under
// its header, in full-width characters so that the columns line up; Enter,
// Esc or Backspace close it.

#include <QDialog>

class QLabel;

namespace qz {

class ListEx;
class Panel;

namespace town {
struct TallyList;
}

class RankingWindow : public QDialog {
  Q_OBJECT
 public:
  // The size it wants; over a smaller main window it takes what there is.
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 480;

  explicit RankingWindow(const town::TallyList& list, QWidget* parent = nullptr);

  ListEx* List() const { return lstRanking_; }
  QLabel* Header() const { return lblHeader_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FitTo(QSize size);
  // The width of the longest line in font.
  int WidestLine(const QFont& font) const;

  Panel* fraRank_;
  QLabel* lblHeader_;
  ListEx* lstRanking_;
};

}  // namespace qz
