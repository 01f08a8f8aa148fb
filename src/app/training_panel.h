#pragma once
// The training grounds on the main window: the menu, and the creation
// wizard's panels shown in turn in its place: the creation list (race,
// alignment, sex, confirmation), then the bonus panel with the attribute list
// beside the class list. The logic (town::TrainingGrounds) decides what shows;
// this panel shows it and passes on the keys.

#include <QWidget>

class QLabel;

namespace qz {

class ListEx;
class Panel;

namespace town {
class Town;
}

class TrainingPanel : public QWidget {
  Q_OBJECT
 public:
  // Fills the host (the main window's training-grounds place).
  TrainingPanel(QWidget* host, town::Town& town);

  // Shows the logic's present step.
  void Sync();

  ListEx* menu() const { return lstTraining_; }
  ListEx* creationList() const { return lstCreation_; }
  ListEx* attributeList() const { return lstAttributes_; }
  ListEx* classList() const { return lstClass_; }
  QLabel* bonusLabel() const { return lblBonus_; }
  // The classes a character changing class may take.
  ListEx* changeList() const { return lstChange_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void LayOut();
  void FillCreation();
  void FillAllocation();

  town::Town& town_;
  ListEx* lstTraining_;
  ListEx* lstCreation_;
  Panel* fraBonus_;
  QLabel* lblBonusTitle_;
  QLabel* lblBonus_;
  ListEx* lstAttributes_;
  ListEx* lstClass_;
  ListEx* lstChange_;
  bool syncing_ = false;
  int shownStep_ = -1;
};

}  // namespace qz
