#pragma once
// The party reordering panel, opened from the camp in the maze and from
// battle: the members in a list and three buttons, "↑&F)前へ", "↓&B)後ろへ"
// and " &O)K". F and B move the highlighted member one place, wrapping at
// the ends; O or Enter writes the order and closes; Esc or Backspace close
// without a change.

#include <QWidget>
#include <functional>
#include <memory>

class QPushButton;

namespace qz {

class ListEx;
class MainWindow;
class Panel;
class Ui;
struct Game;

namespace town {
class Reorder;
}

class ReorderPanel : public QWidget {
  Q_OBJECT
 public:
  ReorderPanel(MainWindow* main, Game& game, Ui& ui);
  ~ReorderPanel() override;

  // Shows the party's order over the main window with the list in focus.
  // closed(true) follows OK, closed(false) Esc or Backspace.
  void Open(std::function<void(bool)> closed);

  ListEx* list() const { return lstReorder_; }
  QPushButton* upButton() const { return cmdUp_; }
  QPushButton* downButton() const { return cmdDown_; }
  QPushButton* okButton() const { return cmdOk_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Fill(int line);
  void Up();
  void Down();
  void Close(bool commit);
  void LayOut();

  MainWindow* main_;
  Game& game_;
  Ui& ui_;
  std::unique_ptr<town::Reorder> reorder_;
  std::function<void(bool)> closed_;
  Panel* fraReorder_;
  ListEx* lstReorder_;
  QPushButton* cmdUp_;
  QPushButton* cmdDown_;
  QPushButton* cmdOk_;
};

}  // namespace qz
