/*
 * Keeps a working copy of the marching order as roster slots, read from PartyMembers positions
 * 1..MemberCount when constructed. MoveUp and MoveDown permute only that copy and return the line
 * the moved member now stands on, for the cursor. Nothing reaches the game until Commit writes the
 * copy back.
 */
#include "town/reorder.h"

#include <algorithm>

#include "core/game.h"

namespace qz::town {

Reorder::Reorder(const Game& game) : game_(game) {
  for (int position = 1; position <= game.MemberCount(); ++position) {
    order_.push_back(game.PartyMembers.Get(position));
  }
}

std::vector<std::string> Reorder::Lines() const {
  std::vector<std::string> lines;
  for (int16_t slot : order_) {
    const CharaRecord* chara = game_.Roster(slot);
    // A slot with no roster record still gets a line, an empty one, so line numbers stay equal to
    // positions in order_.
    lines.push_back(chara != nullptr ? chara->Name : "");
  }
  return lines;
}

int Reorder::MoveUp(int line) {
  const int count = static_cast<int>(order_.size());
  if (line < 0 || line >= count) return line;
  if (line == 0) {
    // Rotating left by one sends the top member to the bottom and lifts every other member one
    // line: A,B,C becomes B,C,A.
    std::rotate(order_.begin(), order_.begin() + 1, order_.end());
    return count - 1;
  }
  std::swap(order_[static_cast<size_t>(line)], order_[static_cast<size_t>(line - 1)]);
  return line - 1;
}

int Reorder::MoveDown(int line) {
  const int count = static_cast<int>(order_.size());
  if (line < 0 || line >= count) return line;
  if (line == count - 1) {
    // Rotating the reversed range moves the last member to the top: A,B,C becomes C,A,B.
    std::rotate(order_.rbegin(), order_.rbegin() + 1, order_.rend());
    return 0;
  }
  std::swap(order_[static_cast<size_t>(line)], order_[static_cast<size_t>(line + 1)]);
  return line + 1;
}

void Reorder::Commit(Game& game) const {
  for (size_t i = 0; i < order_.size(); ++i) {
    const auto position = static_cast<int16_t>(i + 1);
    game.PartyMembers.Set(position, order_[i]);
    // Position i+1 goes both into PartyMembers and into the member's own PartyPos, so the two stay
    // in step.
    if (CharaRecord* member = game.Roster(order_[i])) member->PartyPos = position;
  }
}

}  // namespace qz::town
