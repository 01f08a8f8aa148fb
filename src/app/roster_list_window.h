#pragma once
// RosterList: the modal window in which the player picks a roster character
// outside battle. The list of characters with "Ｒ）戻る" last, the mode's
// caption above it, and beside it the highlighted character's details. What
// a pick does is the logic's (town::RosterList); the window shows the lines
// anew after every pick and closes when the logic is done.

#include <QDialog>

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
  static constexpr int kWidth = 860;
  static constexpr int kHeight = 500;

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

  town::RosterList& list_;
  Panel* fraRoster_;
  QLabel* lblCaption_;
  ListEx* lst_;
  Panel* fraDetail_;
  QLabel* lblDetail_;
  bool pressOnLine_ = false;
};

}  // namespace qz
