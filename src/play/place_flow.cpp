#include "play/place_flow.h"

#include "core/config.h"
#include "core/game.h"
#include "dungeon/maze.h"

namespace qz::play {

PlaceFlow::PlaceFlow(Game& game, Ui& ui, town::TownHost& townHost)
    : game_(game), ui_(ui), town_(game, ui, townHost), maze_(game, ui) {}

void PlaceFlow::Start() {
  inMaze_ = false;
  town_.Start();
}

void PlaceFlow::ChooseInTown(Place place, int index) {
  if (inMaze_) return;
  Carry(town_.Choose(place, index));
}

bool PlaceFlow::KeyInTown(Place place, int keyCode) {
  if (inMaze_) return false;
  const std::optional<PlaceRequest> request = town_.Key(place, keyCode);
  if (!request) return false;
  Carry(*request);
  return true;
}

MazeKeyResult PlaceFlow::KeyInMaze(int code) {
  if (!inMaze_) return {};
  const MazeKeyResult result = maze_.Key(code);
  Carry(result.request);
  return result;
}

void PlaceFlow::Carry(PlaceRequest request) {
  if (ui_.Leaving()) return;
  switch (request) {
    case PlaceRequest::kStay:
      break;
    case PlaceRequest::kNewExpedition:
      EnterMaze();
      break;
    case PlaceRequest::kResumeExpedition:
      EnterMaze();
      if (ui_.Leaving()) return;
      ui_.PlayScene(game_.MazeMusic);
      // Whoever left the party where it was may have left it in rock.
      if (CheckTeleportDestination(game_, ui_)) Carry(PlaceRequest::kBackToTown);
      break;
    case PlaceRequest::kBackToTown:
      ReturnToTown();
      break;
    case PlaceRequest::kStartBattle:
    case PlaceRequest::kBattleOver:
      break;
  }
}

void PlaceFlow::EnterMaze() {
  qz::EnterMaze(game_, ui_);
  if (ui_.Leaving()) return;
  inMaze_ = true;
  ui_.PlaceChanged(Place::kMaze);
  ui_.DrawView();
}

void PlaceFlow::ReturnToTown() {
  qz::ReturnToTown(game_, ui_);
  if (ui_.Leaving()) return;
  inMaze_ = false;
  town_.Go(Place::kCastle, kSceneCastle);
}

}  // namespace qz::play
