#pragma once
// Where the player is. The flow owns the places (the town and the maze; the
// battle and the chest join them), hands each the player's input, and
// carries out the change of place a place asks for by returning a request.
// The places never call one another, and the front end only shows the place
// it is told through Ui::PlaceChanged.
//
// Once the orderly exit has begun (Ui::Leaving), no request is carried out:
// the game was saved as it stood when the window closed.

#include "core/place_request.h"
#include "core/ui.h"
#include "dungeon/movement.h"
#include "town/town.h"

namespace qz {
struct Game;
}

namespace qz::play {

class PlaceFlow {
 public:
  PlaceFlow(Game& game, Ui& ui, town::TownHost& townHost);

  town::Town& town() { return town_; }
  Maze& maze() { return maze_; }

  // The place the player is in.
  Place place() const { return inMaze_ ? Place::kMaze : town_.place(); }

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

 private:
  void EnterMaze();
  void ReturnToTown();

  Game& game_;
  Ui& ui_;
  town::Town town_;
  Maze maze_;
  bool inMaze_ = false;
};

}  // namespace qz::play
