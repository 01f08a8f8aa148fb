/*
 * Hands player input to whichever place is active, and carries out the place change that place
 * returns as a PlaceRequest. Four flags (maze, battle, chest, resident) decide which handlers
 * accept input, and Carry updates them before telling the Ui through PlaceChanged. Carry can run
 * again from inside itself: resuming an expedition may send the party back to town, and the
 * request returned by a started battle is carried at once. Most steps that call out to the game
 * check ui_.Leaving() afterwards and stop, so nothing more is done once the exit has begun.
 */
#include "play/place_flow.h"

#include "battle/encounter.h"
#include "core/config.h"
#include "core/game.h"
#include "dungeon/maze.h"

namespace qz::play {

namespace {

// What the chest's traps ask of the maze and the program.
class MazeChestPorts : public battle::ChestPorts {
 public:
  // Holds only references; the object lives in chestPorts_, and chest_ is given a reference to it.
  MazeChestPorts(Game& game, Ui& ui) : game_(game), ui_(ui) {}
  bool PartyLostAtDestination() override { return CheckTeleportDestination(game_, ui_); }
  void EndProgram() override { ui_.CloseProgram(); }

 private:
  Game& game_;
  Ui& ui_;
};

// When no host is given, an UnseenHost is created into unseen_ and battle_ keeps a reference to
// it; this works because unseen_ is declared, and so constructed, before battle_.
battle::BattleHost& HostOrUnseen(battle::BattleHost* host,
                                 std::unique_ptr<battle::BattleHost>& unseen) {
  if (host != nullptr) return *host;
  unseen = std::make_unique<battle::UnseenHost>();
  return *unseen;
}

}  // namespace

PlaceFlow::PlaceFlow(Game& game, Ui& ui, town::TownHost& townHost, battle::BattleHost* battleHost)
    : game_(game),
      ui_(ui),
      town_(game, ui, townHost),
      maze_(game, ui),
      battle_(game, ui, HostOrUnseen(battleHost, unseen_)),
      chestPorts_(std::make_unique<MazeChestPorts>(game, ui)),
      chest_(game, ui, *chestPorts_),
      resident_(game, ui) {}

void PlaceFlow::Start() {
  inMaze_ = false;
  town_.Start();
}

void PlaceFlow::ChooseInTown(Place place, int index) {
  // Town input is ignored while the party is in the maze.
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
  // Maze keys do nothing while a chest or resident panel is open, or outside the maze; the caller
  // then gets a default MazeKeyResult.
  if (!inMaze_ || inChest_ || inResident_) return {};
  const MazeKeyResult result = maze_.Key(code);
  Carry(result.request);
  return result;
}

void PlaceFlow::Carry(PlaceRequest request) {
  // The check comes first, so neither the current request nor any request carried from inside this
  // one runs after the exit has begun.
  if (ui_.Leaving()) return;
  switch (request) {
    case PlaceRequest::kStay:
      break;
    case PlaceRequest::kNewExpedition:
      EnterMaze();
      break;
    case PlaceRequest::kResumeExpedition:
      EnterMaze();
      // EnterMaze may have started the exit, so the music and the rock check wait on this test.
      if (ui_.Leaving()) return;
      ui_.PlayScene(game_.MazeMusic);
      // Whoever left the party where it was may have left it in rock.
      if (CheckTeleportDestination(game_, ui_)) Carry(PlaceRequest::kBackToTown);
      break;
    case PlaceRequest::kBackToTown:
      ReturnToTown();
      break;
    case PlaceRequest::kEncounterRoll:
      RollForEncounter();
      break;
    case PlaceRequest::kStartBattle:
      // The event that asked for the fixed battle chose its music.
      StartBattle();
      break;
    case PlaceRequest::kBattleOver:
      BackToMaze();
      break;
    case PlaceRequest::kMeetResident:
      // The flag is set before Meet, so the resident's own input is accepted from then on.
      inResident_ = true;
      resident_.Meet();
      ui_.PlaceChanged(Place::kResident);
      break;
    case PlaceRequest::kLeaveResident:
      inResident_ = false;
      ui_.PlaceChanged(Place::kMaze);
      ui_.RefreshPartyPanel();
      ui_.DrawView();
      break;
  }
}

void PlaceFlow::ChooseInChest(int index) {
  // The chest and resident handlers below only act while their flag is set; otherwise the input is
  // dropped.
  if (inChest_) Carry(chest_.Choose(index));
}

bool PlaceFlow::KeyInChest(int keyCode) {
  if (!inChest_) return false;
  const std::optional<PlaceRequest> request = chest_.Key(keyCode);
  if (!request) return false;
  Carry(*request);
  return true;
}

void PlaceFlow::PickForChest(int rosterSlot) {
  if (inChest_) Carry(chest_.PickMember(rosterSlot));
}

void PlaceFlow::CancelChestPick() {
  if (inChest_) chest_.CancelPick();
}

void PlaceFlow::ChestLabelTimer() {
  if (inChest_) chest_.LabelTimerFired();
}

void PlaceFlow::ChooseInResident(int row) {
  if (inResident_) Carry(resident_.Choose(row));
}

void PlaceFlow::BuyFromResident(int row) {
  if (inResident_) resident_.Buy(row);
}

void PlaceFlow::CloseResidentGoods() {
  if (inResident_) resident_.CloseGoods();
}

void PlaceFlow::Camp(int16_t slot) {
  // Camp is refused outside the maze and during a battle.
  if (!inMaze_ || inBattle_) return;
  const town::CampOutcome outcome = town_.ShowStatusOf(slot, town::StatusMode::kCamp);
  if (ui_.Leaving()) return;
  switch (outcome.kind) {
    case town::CampOutcome::Kind::kNone:
      break;
    case town::CampOutcome::Kind::kTeleport:
      // The window has closed: the refusal's message, if any, comes after it.
      if (TeleportByCoordinates(game_, ui_, outcome.east, outcome.south, outcome.up) ==
          TeleportOutcome::kMoved) {
        Carry(AfterCoordinateTeleport(game_, ui_));
      }
      break;
    case town::CampOutcome::Kind::kReturn:
      // The party stands at the castle's door on level 1, saved.
      EnterLevel(game_);
      ui_.PlayScene(game_.MazeMusic);
      game_.MazeStatusText = BuildMazeStatusText(game_);
      ui_.DrawView();
      break;
  }
  // Runs after every outcome, including kNone, unless the exit began.
  ui_.RefreshPartyPanel();
}

void PlaceFlow::EnterMaze() {
  // The free function does the game work; the flags and the view change only if no exit began
  // meanwhile.
  qz::EnterMaze(game_, ui_);
  if (ui_.Leaving()) return;
  inMaze_ = true;
  ui_.PlaceChanged(Place::kMaze);
  ui_.DrawView();
}

void PlaceFlow::RollForEncounter() {
  // A failed roll leaves everything as it was.
  if (!battle::CheckEncounter(game_)) return;
  game_.Battle.FixedBattle = 0;
  game_.Battle.Music = kSceneBattle1;
  // A rolled encounter is a random one (FixedBattle 0, first battle music), and it starts only
  // when no battle phase is already running and the party is below ground (PartyLevel above 0).
  if (game_.Battle.Phase == BattlePhase::kNone && game_.PartyLevel > 0) StartBattle();
}

void PlaceFlow::StartBattle() {
  // An encounter that names no monsters the tower has leaves the party be
  // (and the resident's panel, when the talk started it, closes).
  if (!battle_.Prepare(game_.Battle.FixedBattle)) {
    if (inResident_) Carry(PlaceRequest::kLeaveResident);
    return;
  }
  // The battle replaces the resident's panel, so the resident flag is cleared here.
  inResident_ = false;
  inBattle_ = true;
  ui_.PlaceChanged(Place::kBattle);
  Carry(battle_.Begin());
}

void PlaceFlow::BackToMaze() {
  inBattle_ = false;
  // The chest flag follows the phase the battle ended in; any other phase returns straight to the
  // maze.
  inChest_ = game_.Battle.Phase == BattlePhase::kChest;
  if (inChest_) {
    // The monsters left a chest: it is dealt with before the maze goes on.
    chest_.Appear();
    ui_.PlaceChanged(Place::kChest);
    ui_.RefreshPartyPanel();
    return;
  }
  game_.MazeStatusText = BuildMazeStatusText(game_);
  ui_.PlaceChanged(Place::kMaze);
  ui_.RefreshPartyPanel();
  ui_.DrawView();
}

void PlaceFlow::ReturnToTown() {
  // The battle and chest flags are cleared first, but inMaze_ only after the return succeeds, so
  // an exit during the return leaves place() reporting the maze.
  inBattle_ = false;
  inChest_ = false;
  qz::ReturnToTown(game_, ui_);
  if (ui_.Leaving()) return;
  inMaze_ = false;
  town_.Go(Place::kCastle, kSceneCastle);
}

}  // namespace qz::play
