#pragma once
// RosterList: the modal window in which the player picks a roster character
// outside battle. The list of characters with "Ｒ）戻る" last, the mode's
// caption above it, and beside it the highlighted character's details. What
// a pick does is the logic's (town::RosterList); the window shows the lines
// anew after every pick and closes when the logic is done.

#include <QDialog>
#include <QStringList>

class QLabel;

namespace qz {

class ListEx;
class Panel;

namespace town {
class RosterList;
}

class RosterListWindow : public QDialog {
  Q_OBJECT
 public:
  // The size it wants; over a smaller main window it takes what there is.
  static constexpr int kWidth = 650;
  static constexpr int kHeight = 440;

  RosterListWindow(town::RosterList& list, QWidget* parent = nullptr);

  ListEx* List() const { return lst_; }
  QLabel* CaptionLabel() const { return lblCaption_; }
  QLabel* DetailLabel() const { return lblDetail_; }

 public slots:
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Fill();
  void ShowDetail();
  void Choose();
  void FitTo(QSize size);

  town::RosterList& list_;
  Panel* fraRoster_;
  QLabel* lblCaption_;
  ListEx* lst_;
  Panel* fraDetail_;
  QLabel* lblDetail_;
  // The highlighted character's lines, whole; the label shows them cut to its width.
  QStringList detail_;
  bool pressOnLine_ = false;
};

}  // namespace qz
