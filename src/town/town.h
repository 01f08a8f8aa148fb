#pragma once
// The town: the castle town, the edge of town, the tavern, the ranking house
// and the training grounds, with the party formed and sent into the maze.
// Each place owns its menu lines (the first character is the access letter)
// and what choosing a line does; the front end shows the lines and passes on
// Enter, clicks and keys.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/ui.h"
#include "town/roster_list.h"
#include "town/town_host.h"
#include "town/training.h"

namespace qz {
struct Game;
}

namespace qz::town {

class Town {
 public:
  Town(Game& game, Ui& ui, TownHost& host);

  Game& game() { return game_; }
  Ui& ui() { return ui_; }
  TownHost& host() { return host_; }

  Place place() const { return place_; }
  // Goes to a place: its music scene, then its panel.
  void Go(Place place, int16_t scene);
  // The castle town when the game starts; its music is already playing.
  void Start();

  // The menu of a town place: castle town, edge of town, tavern, ranking
  // house or training grounds.
  std::vector<std::string> MenuLines(Place place) const;
  std::string MenuCaption(Place place) const;
  // Enter or a click on a line of the place's menu.
  void Choose(Place place, int index);
  // The line a key chooses: a line's access letter, or for Esc and
  // Backspace the line that leaves; -1 for any other key.
  int KeyLine(Place place, int keyCode) const;
  // KeyLine, then Choose. False when the key chose nothing.
  bool Key(Place place, int keyCode);

  // The tavern asks for a party member in the party list.
  bool PickingMember() const { return pick_ != Pick::kNone; }
  std::string PickPrompt() const;
  // The member picked there (its roster slot), or -1 when the player backed out.
  void MemberPicked(int16_t slot);

  TrainingGrounds& Training() { return training_; }

  // The roster list window in a mode: the character picked, or 0.
  int16_t PickRosterCharacter(RosterMode mode);
  // The party gathered anew from the roster and the panel redrawn.
  void RefreshParty();
  // A character's status window.
  void ShowStatusOf(int16_t slot);

  // Hands a party that stands at its square over to the maze, which enters
  // the level, rebuilds the party panel, saves and shows itself (and, for a
  // resumed expedition, plays the level's music and checks for solid rock).
  // Set by the front end once the maze exists; until then the town says that
  // the tower is not open and keeps the expedition, saved, at its square.
  std::function<void(MazeEntry)> EnterLevel;
  // Opens the status window on a roster slot. Until it exists the player is
  // told it is not open.
  std::function<void(int16_t)> ShowStatus;

 private:
  enum class Pick { kNone, kRemove, kInspect };

  void ChooseCastle(int index);
  void ChooseEdge(int index);
  void ChooseTavern(int index);
  void ChooseRanking(int index);
  bool NeedsParty();
  void EnterMaze();
  void Resume();
  void HandOver(MazeEntry entry);

  Game& game_;
  Ui& ui_;
  TownHost& host_;
  Place place_ = Place::kCastle;
  Pick pick_ = Pick::kNone;
  TrainingGrounds training_;
};

}  // namespace qz::town
