#pragma once
// Where the player is. The flow owns the places (the town and the maze; the
// battle and the chest join them), hands each the player's input, and
// carries out the change of place a place asks for by returning a request.
// The places never call one another, and the front end only shows the place
// it is told through Ui::PlaceChanged.
//
// Once the orderly exit has begun (Ui::Leaving), no request is carried out:
// the game was saved as it stood when the window closed.

#include <memory>

#include "battle/battle.h"
#include "battle/battle_host.h"
#include "battle/chest.h"
#include "battle/traps.h"
#include "core/place_request.h"
#include "core/ui.h"
#include "dungeon/movement.h"
#include "dungeon/resident.h"
#include "town/town.h"

namespace qz {
struct Game;
}

namespace qz::play {

class PlaceFlow {
 public:
  // Without a battle host the battles are fought unseen: the monster
  // picture and the panels have nobody to show them.
  PlaceFlow(Game& game, Ui& ui, town::TownHost& townHost, battle::BattleHost* battleHost = nullptr);

  town::Town& town() { return town_; }
  Maze& maze() { return maze_; }
  battle::Battle& battle() { return battle_; }

  battle::Chest& chest() { return chest_; }

  // The place the player is in.
  Place place() const {
    if (inBattle_) return Place::kBattle;
    if (inChest_) return Place::kChest;
    if (inResident_) return Place::kResident;
    return inMaze_ ? Place::kMaze : town_.place();
  }

  // The castle town when the game starts; its music is already playing.
  void Start();

  // Enter or a click on a line of a town place's menu.
  void ChooseInTown(Place place, int index);
  // A key in a town place's menu; false when it chose no line.
  bool KeyInTown(Place place, int keyCode);
  // A key in the maze. What it asks of the window comes back; the change of
  // place it asked for has been carried out.
  MazeKeyResult KeyInMaze(int code);

  void Carry(PlaceRequest request);

  // The chest: a line of its list chosen (Enter, a click), a key in it, the
  // member picked on the party list, Esc there, the label timer.
  void ChooseInChest(int index);
  bool KeyInChest(int keyCode);
  void PickForChest(int rosterSlot);
  void CancelChestPick();
  void ChestLabelTimer();
  // The resident: a command row chosen (Enter, a click, or the key of
  // Resident::RowOfKey), a row of the goods list bought, Esc in the goods list.
  Resident& resident() { return resident_; }
  void ChooseInResident(int row);
  void BuyFromResident(int row);
  void CloseResidentGoods();
  // The camp: the status window on a party member in the maze, and then what
  // it left for the maze to do (the coordinate teleport, the way back to the
  // castle's door).
  void Camp(int16_t slot);

 private:
  void EnterMaze();
  void ReturnToTown();
  void RollForEncounter();
  void StartBattle();
  void BackToMaze();

  Game& game_;
  Ui& ui_;
  town::Town town_;
  Maze maze_;
  std::unique_ptr<battle::BattleHost> unseen_;
  battle::Battle battle_;
  std::unique_ptr<battle::ChestPorts> chestPorts_;
  battle::Chest chest_;
  Resident resident_;
  bool inMaze_ = false;
  bool inBattle_ = false;
  bool inChest_ = false;
  bool inResident_ = false;
};

}  // namespace qz::play
