#pragma once
// The balance simulator's runner: a fresh party of a given level fights many
// battles of one floor, each from the same fresh start, on the real battle
// engine with nobody watching. Every cell (a floor and a party level, or one
// fixed battle) draws its dice from a seed made of the run's seed and the
// cell alone, so the cells can run in any order and the figures stay the same.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/game.h"

namespace qz::qzc {

inline constexpr int kSimFloors = 21;
inline constexpr int16_t kSimPartyNo = 1;
// A battle that goes on this long is given up and counted as lost.
inline constexpr int kSimRoundsCap = 200;
// The parties of each level, raised with their own dice, that take a cell's
// battles in turn: one party's luck in learning spells and rolling hit
// points is not the level's.
inline constexpr int kSimParties = 8;

// The party level each floor is meant for: the lower end of the range in
// content/README.md's table of floors (a party arriving there).
int IntendedLevel(int floor);

// Puts a party of `level` meant for `floor` into roster slots 1..6 as party
// `partyNo`, standing on that floor; the reference parties by default, a
// fixture's own in the tests. `draw` numbers the parties of one level that
// the same classes make with other dice (0 first).
using PartyMaker = std::function<void(Game& game, int level, int floor, int16_t partyNo, int draw)>;

// One cell of the run: which battles were fought.
struct SimCell {
  int floor = 0;
  int level = 0;
  int16_t encounter = 0;  // 0: the floor's random encounters; else this fixed battle
};

// What the battles of one cell came to.
struct SimFigures {
  SimCell cell;
  long long battles = 0;
  long long won = 0;
  long long escaped = 0;
  long long destroyed = 0;  // the whole party down (given-up battles count here too)
  long long deaths = 0;     // members dead, ashes or lost at a battle's end
  long long rounds = 0;
  double expPerMember = 0;   // summed over battles, the mean of the party's members
  double goldPerMember = 0;  // the same
  // Battles at this cell's rate until the slowest member reaches the next
  // level, and until it reaches the next floor's intended level; negative
  // when it never does (no experience) or there is no next floor.
  double battlesToNextLevel = -1;
  double battlesToNextFloor = -1;

  double Rate(long long n) const {
    return battles == 0 ? 0.0 : static_cast<double>(n) / static_cast<double>(battles);
  }
};

// How a run plays each cell.
struct SimRun {
  int battles = 200;  // per cell
  uint64_t seed = 1;
  PartyMaker makeParty;
  int jobs = 1;  // threads; the figures do not depend on it
  // Every message of every battle, when set (then one thread plays).
  std::ostream* trace = nullptr;
  int parties = kSimParties;
};

// Fights the cell's battles: `scenario` is left as it was (the cell plays on
// a copy of it).
SimFigures RunCell(const Game& scenario, const SimCell& cell, const SimRun& run);

// The seed of one cell, from the run's seed and the cell alone.
uint64_t CellSeed(uint64_t seed, const SimCell& cell);

// The random cells of floors first..last at the levels given (offsets from
// the intended level when `relative`, else absolute; below 1 becomes 1 and a
// level given twice on a floor is fought once), then the fixed battles of
// those floors at their floor's intended level, each with its own row.
struct SimLevels {
  std::vector<int> values = {-3, 0, 3};
  std::vector<bool> relative = {true, true, true};

  // The party level the i-th choice means on the floor (at least 1).
  int LevelOn(size_t i, int floor) const {
    return std::max(1, relative[i] ? IntendedLevel(floor) + values[i] : values[i]);
  }
};
std::vector<SimCell> PlanCells(const Game& scenario, int firstFloor, int lastFloor,
                               const SimLevels& levels);

// Runs every cell; `progress` is called after each cell with the number
// done (from one thread at a time).
std::vector<SimFigures> RunCells(const Game& scenario, const std::vector<SimCell>& cells,
                                 const SimRun& run,
                                 const std::function<void(size_t done)>& progress = {});

}  // namespace qz::qzc
