#pragma once
// What the town asks of the front end beyond the Ui questions: its panels,
// its two modal windows, the configuration window and the end of the game.
// The Qt front end implements it over the main window; the tests record it.

#include <string>
#include <string_view>

#include "core/key_codes.h"
#include "core/save_or_tell.h"  // every town place saves through it
#include "core/ui.h"
#include "town/status_window.h"

namespace qz {
struct Game;
}

namespace qz::town {

class RosterList;
struct TallyList;

class TownHost {
 public:
  virtual ~TownHost() = default;

  // The shown place changed inside (a wizard step, a list rebuilt, the party
  // list asked for a member): its panels show the logic's state anew.
  virtual void Redraw() = 0;
  // The roster list window, modal, until the list says it is done.
  virtual void RunRosterList(RosterList& list) = 0;
  // The ranking window, modal, until the player closes it.
  virtual void ShowTally(const TallyList& list) = 0;
  // The configuration window, modal.
  virtual void OpenConfig() = 0;
  // Closes the main window: the orderly end of the game.
  virtual void CloseGame() = 0;
  // The status window on CurrentMember, modal, until the player leaves it;
  // what the maze must do afterwards comes back.
  virtual CampOutcome RunStatusWindow(StatusMode mode) = 0;
};

// What a place that is not built yet says when it is asked for.
std::string NotOpenYet(std::string_view what);

}  // namespace qz::town
