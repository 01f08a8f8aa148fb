#pragma once
// The skill window: the learned skills with the equipped ones marked. Space
// marks or unmarks the highlighted skill, Enter closes when the marks fit the
// slots (town::SkillWindow decides and says why not).

#include <QDialog>

class QLabel;

namespace qz {

class ListEx;
class Panel;

namespace town {
class SkillWindow;
}

class SkillWindowDialog : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kWidth = 420;
  static constexpr int kHeight = 400;

  SkillWindowDialog(town::SkillWindow& skills, QWidget* parent = nullptr);
  ListEx* List() const { return lst_; }

 public slots:
  // Esc is Enter: the window closes only through the slot check.
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Fill();
  void Finish();

  town::SkillWindow& skills_;
  Panel* fra_;
  QLabel* lblCaption_;
  ListEx* lst_;
};

}  // namespace qz
