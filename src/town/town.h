#pragma once
// The town: the castle town, the edge of town, the tavern, the ranking house
// and the training grounds, with the party formed and sent into the maze.
// Each place owns its menu lines (the first character is the access letter)
// and what choosing a line does; the front end shows the lines and passes on
// Enter, clicks and keys.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/place_request.h"
#include "core/ui.h"
#include "town/inn.h"
#include "town/roster_list.h"
#include "town/service_place.h"
#include "town/shop.h"
#include "town/temple.h"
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

  // The town place the player is in, or was in last.
  Place place() const { return place_; }
  // Goes to a place: its music scene, then the front end is told.
  void Go(Place place, int16_t scene);
  // The castle town when the game starts; its music is already playing.
  void Start();

  // The menu of a town place: castle town, edge of town, tavern, ranking
  // house or training grounds.
  std::vector<std::string> MenuLines(Place place) const;
  std::string MenuCaption(Place place) const;
  // Enter or a click on a line of the place's menu. A party that sets out
  // for the tower is handed over by the request.
  PlaceRequest Choose(Place place, int index);
  // The line a key chooses: a line's access letter, or for Esc and
  // Backspace the line that leaves; -1 for any other key.
  int KeyLine(Place place, int keyCode) const;
  // KeyLine, then Choose; nothing when the key chose no line.
  std::optional<PlaceRequest> Key(Place place, int keyCode);

  // The tavern, the inn, the shop or the temple asks for a party member in
  // the party list.
  bool PickingMember() const;
  std::string PickPrompt() const;
  // The member picked there (its roster slot), or -1 when the player backed out.
  void MemberPicked(int16_t slot);

  TrainingGrounds& Training() { return training_; }

  // The inn, the shop and the temple; null for any other place.
  ServicePlace* Service(Place place);
  const ServicePlace* Service(Place place) const;
  Inn& inn() { return inn_; }
  Shop& shop() { return shop_; }
  Temple& temple() { return temple_; }

  // The roster list window in a mode: the character picked, or 0.
  int16_t PickRosterCharacter(RosterMode mode);
  // The party gathered anew from the roster and the panel redrawn.
  void RefreshParty();
  // A character's status window, opened from where the mode says; what the
  // maze must do once it has closed comes back.
  CampOutcome ShowStatusOf(int16_t slot, StatusMode mode);

 private:
  enum class Pick { kNone, kRemove, kInspect };

  void ChooseCastle(int index);
  PlaceRequest ChooseEdge(int index);
  void ChooseTavern(int index);
  void ChooseRanking(int index);
  bool NeedsParty();
  // The party formed here sets out, or the player picks an expedition to
  // take up; each stands at its square when the request goes out.
  PlaceRequest EnterMaze();
  PlaceRequest Resume();

  Game& game_;
  Ui& ui_;
  TownHost& host_;
  Place place_ = Place::kCastle;
  Pick pick_ = Pick::kNone;
  TrainingGrounds training_;
  Inn inn_;
  Shop shop_;
  Temple temple_;
};

}  // namespace qz::town
