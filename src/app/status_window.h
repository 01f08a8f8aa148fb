#pragma once
// The status window (frmStatus): one character's sheet on the left, the
// command list and the carried items on the right, the spell book in the
// sheet's place when it is read, and the move panel of the coordinate
// teleport. The rules are the logic's (town::StatusWindow); this window shows
// its state anew after every command and closes when the logic is done.

#include <QDialog>
#include <QStringList>
#include <array>
#include <functional>

#include "town/status_window.h"

class QLabel;
class QLineEdit;

namespace qz {

class ListEx;
class Panel;
class QtUi;
struct Game;

class StatusWindowDialog : public QDialog, public town::CampHost {
  Q_OBJECT
 public:
  static constexpr int kWidth = 660;
  static constexpr int kHeight = 460;

  struct Actions {
    std::function<void()> showAutoMap;
    std::function<int16_t()> pickRosterCharacter;
  };
  StatusWindowDialog(Game& game, QtUi& ui, town::StatusMode mode, Actions actions,
                     QWidget* parent = nullptr);

  town::StatusWindow& logic() { return logic_; }
  ListEx* Commands() const { return lstCommand_; }
  ListEx* Items() const { return lstItems_; }
  QLabel* SheetLabel() const { return lblSheet_; }
  Panel* MovePanel() const { return fraMove_; }
  QLineEdit* MoveField(int index) const { return txtMove_[static_cast<size_t>(index)]; }

  // town::CampHost
  void ShowAutoMap() override;
  void RunSkillWindow(town::SkillWindow& window) override;
  int16_t PickRosterCharacter() override;
  std::string PickSpell(int16_t rosterSlot) override;

 public slots:
  // Esc, Backspace and the window manager's close are "L)戻る".
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Refresh();
  void AfterCommand();
  void ShowSpellBook(bool shown);
  void OpenMovePanel();
  void CloseMovePanel();

  Game& game_;
  QtUi& ui_;
  Actions actions_;
  town::StatusWindow logic_;
  Panel* fraStatus_;
  QLabel* lblCaption_;
  QLabel* lblSheet_;
  QLabel* lblBook_;
  ListEx* lstCommand_;
  ListEx* lstItems_;
  Panel* fraMove_;
  std::array<QLineEdit*, 3> txtMove_{};
};

}  // namespace qz
