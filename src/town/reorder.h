#pragma once
// The party's marching order changed on a panel of its own (from the camp in
// the maze and from battle): members move up or down one place at a time,
// wrapping at the ends, and the new order is written only on OK.

#include <cstdint>
#include <string>
#include <vector>

namespace qz {
struct Game;
}

namespace qz::town {

class Reorder {
 public:
  // Takes a copy of the marching order.
  explicit Reorder(const Game& game);

  // The members' names, one line each, in the order being set.
  std::vector<std::string> Lines() const;
  const std::vector<int16_t>& Order() const { return order_; }

  // "↑&F)前へ": the member on the line moves one place up; from the top it
  // goes to the bottom. Returns the line it now stands on.
  int MoveUp(int line);
  // "↓&B)後ろへ": one place down; from the bottom it goes to the top.
  int MoveDown(int line);
  // " &O)K": PartyMembers and each member's PartyPos take the new order.
  void Commit(Game& game) const;

 private:
  const Game& game_;
  std::vector<int16_t> order_;  // roster slots
};

}  // namespace qz::town
