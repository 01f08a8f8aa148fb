#pragma once
// The party panel along the bottom of the main window, in town, in the maze
// and in battle: a heading, the members' names in a list, and beside each
// name its class, armour class, hit points and condition, in columns that
// start where their titles in the heading do. It only paints the rows the
// game logic gives; the party is gathered by the logic.

#include <QLabel>
#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>

namespace qz {

class ListEx;
struct Game;

class PartyListPanel : public QWidget {
  Q_OBJECT
 public:
  // Fills the host widget (the main window's party panel).
  PartyListPanel(QWidget* host, const Game& game);

  // Shows the party as the game holds it now.
  void Refresh();

  // Asks for a member: the list takes the focus at its first row; Enter or
  // a click on a row gives that member's roster slot, Esc or Backspace -1.
  // The focus goes back to whatever had it before.
  void BeginPick(std::function<void(int16_t)> picked);
  bool picking() const { return static_cast<bool>(picked_); }
  // Ends a pick without an answer (the player went on elsewhere).
  void CancelPick();

  ListEx* list() const { return lstParty_; }
  QLabel* heading() const { return lblHeading_; }
  // The labels of row 0..5: class, armour class, hit points, condition.
  QLabel* Cell(int row, int column) const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void LayOut();
  // Each row's name, cut with an ellipsis where the class column starts.
  void FitNames();
  void Pick(int16_t slot);

  const Game& game_;
  QLabel* lblHeading_;
  ListEx* lstParty_;
  std::array<std::array<QLabel*, 4>, 6> cells_{};
  QStringList names_;
  int nameWidth_ = 0;
  std::function<void(int16_t)> picked_;
  QWidget* focusBefore_ = nullptr;
  bool pressOnRow_ = false;
};

}  // namespace qz
