#pragma once
// The maze place of the main window: the first-person view with the
// direction arrow over its middle. Keys go to the maze through the place
// flow; what the maze asks of the window (the party panel, minimising, ...)
// is done here, and its state (the arrow, the status text) is shown after
// every key.

#include <QRect>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>

#include "dungeon/movement.h"

namespace qz {

struct Game;
class MainWindow;

namespace play {
class PlaceFlow;
}

// The arrow shown for a moment after each step or turn: a triangle in a
// serif face, turned a quarter counter-clockwise for the sideways face.
class DirectionArrow : public QWidget {
  Q_OBJECT
 public:
  explicit DirectionArrow(QWidget* parent = nullptr);
  void Show(const DirectionLabel& label);
  const DirectionLabel& label() const { return label_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  DirectionLabel label_;
};

class MazePanel : public QWidget {
  Q_OBJECT
 public:
  // Fills the main window's maze place.
  MazePanel(MainWindow* main, Game& game, play::PlaceFlow& flow);

  Maze& maze();
  DirectionArrow* directionArrow() const { return lblMove_; }
  QTimer& moveTimer() { return tmrMove_; }

  // The first-person view, laid under the arrow; until one is given the
  // view's area stays black.
  void SetView(QWidget* view);

  // Shows the logic's state: the arrow and its timer, and the status text
  // in the message label while the party is in the maze.
  void Sync();

  // Keys that open places of the town's party handling; row is 0-based.
  std::function<void()> onReorder;
  std::function<void()> onInspect;
  std::function<void(int row)> onChooseMember;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void Carry(const MazeKeyResult& result);
  void LayOut();
  void PlaceMessageLabel();

  MainWindow* main_;
  Game& game_;
  play::PlaceFlow& flow_;
  QWidget* viewArea_;
  QWidget* view_ = nullptr;
  DirectionArrow* lblMove_;
  QTimer tmrMove_;
  // The status text last put into the message label, and where the label
  // was before the maze placed it.
  QString shownStatus_;
  std::optional<QRect> labelHome_;
};

}  // namespace qz
