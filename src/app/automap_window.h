#pragma once
// The map of the current level: a 20 x 20 grid of what the party has seen,
// with column and row numbers, the position and facing in a header line and
// the party as a red dot. Created once and hidden when closed; Enter, Esc or
// Backspace closes it.

#include <QDialog>

namespace qz {

struct Game;

class AutoMapWindow : public QDialog {
  Q_OBJECT
 public:
  // The logical size the map is drawn in: the grid needs 440 x 440 units,
  // the header line sits below it.
  static constexpr int kLogicalWidth = 450;
  static constexpr int kLogicalHeight = 445;

  explicit AutoMapWindow(Game& game, QWidget* parent = nullptr);

  // Shows the map modally; returns when the player closes it.
  void ShowAutoMap();

  // Paints the map onto a device of the given size (the window, or an
  // image in the tests). Marks the party's square first, as every repaint does.
  void Paint(QPainter& painter, QSize size);

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  Game& game_;
};

}  // namespace qz
