#pragma once
// A resident of the maze, met at its square: the party talks with it, gives
// it items, buys from the five goods it has on it this time, or sells to it.
// Its panel stays over the maze view until the party leaves. Nothing about
// residents is saved; the goods are rolled anew at every meeting.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/place_request.h"

namespace qz {

struct Game;
class Ui;

// The resident the level-1 event introduces: the skill adviser.
inline constexpr int16_t kSkillAdviser = 2;
inline constexpr int kResidentGoods = 5;

// The command list, row by row.
inline constexpr std::array<const char*, 5> kResidentCommands = {"T)話　す", "G)渡　す", "B)買　う",
                                                                 "S)売　る", "L)立　ち　去　る"};

// The answer to a topic: 1 or more is a fixed battle that begins once the
// panel has closed; 0 when the talk ends there. Only the skill adviser
// answers, and never with a fight.
int16_t TalkToResident(Game& game, Ui& ui, int16_t kind, const std::string& topic);

struct ResidentGood {
  std::string line;  // "１　<name padded to 14> "
  int16_t item = 0;
};

class Resident {
 public:
  Resident(Game& game, Ui& ui) : game_(game), ui_(ui) {}

  // The resident of Game::ResidentKind greets the party: its title, and five
  // goods rolled from its wares (the same one may come twice).
  void Meet();

  const std::string& Title() const { return title_; }
  const std::vector<ResidentGood>& Goods() const { return goods_; }
  // Whether the goods list is out (buying) instead of the command list.
  bool ShowingGoods() const { return showingGoods_; }

  // A command row chosen by Enter or a click. kStay while the panel stays;
  // kLeaveResident when the party has left; kStartBattle (with
  // Game::Battle.FixedBattle set) when the talk started a fight.
  PlaceRequest Choose(int row);
  // The command row a key in the command list chooses (its letter; Esc and
  // Backspace leave), or -1.
  static int RowOfKey(int keyCode);

  // The goods list: a row bought, or Esc/Backspace back to the commands.
  void Buy(int row);
  void CloseGoods() { showingGoods_ = false; }

 private:
  PlaceRequest Talk();
  void Give();
  void OpenGoods();
  void Sell();
  // A member and one of its items, picked by the player, that may leave its
  // hands (not cursed, not worn); false, told why, or cancelled.
  bool PickLooseItem(int16_t& rosterSlot, int16_t& slot);

  Game& game_;
  Ui& ui_;
  std::string title_;
  std::vector<ResidentGood> goods_;
  bool showingGoods_ = false;
};

}  // namespace qz
