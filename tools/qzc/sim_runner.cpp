#include "sim_runner.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <utility>

#include "battle/battle.h"
#include "battle/battle_host.h"
#include "battle/combatants.h"
#include "core/chara_rules.h"
#include "core/party_panel.h"
#include "core/status.h"
#include "dungeon/event_squares.h"
#include "dungeon/maze.h"
#include "sim_null_ui.h"
#include "sim_orders.h"

namespace qz::qzc {

namespace {

constexpr int kMembers = kMaxParty;

// What a battle changes outside the party and the battle itself, put back
// before the next one.
struct Surroundings {
  int16_t x, y, dir, prevX, prevY;
  int32_t effects;

  static Surroundings Of(const Game& g) {
    return {g.PartyX, g.PartyY, g.PartyDir, g.PrevX, g.PrevY, g.PartyEffects};
  }
  void PutBack(Game& g) const {
    g.PartyX = x;
    g.PartyY = y;
    g.PartyDir = dir;
    g.PrevX = prevX;
    g.PrevY = prevY;
    g.PartyEffects = effects;
  }
};

bool AnyMonsterStands(Game& game) {
  for (int group = 1; group <= kBattleGroups; ++group) {
    if (battle::GroupAlive(game, group)) return true;
  }
  return false;
}

// Battles until the experience `need` is earned at `perBattle` a battle;
// negative when it never is.
double BattlesFor(double need, double perBattle) {
  if (need <= 0) return 0;
  return perBattle > 0 ? need / perBattle : -1;
}

// Whether the encounter row names any monster: a fixed battle the scenario
// left empty starts no battle and gets no row.
bool NamesMonsters(const Game& game, int encounter) {
  for (int column = 3; column <= 6; ++column) {
    if (game.EncounterTable.Get(EncounterIndex(encounter, column)) > 0) return true;
  }
  return false;
}

uint64_t Mix(uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

}  // namespace

int IntendedLevel(int floor) {
  static constexpr std::array<int, kSimFloors> kLevels = {
      1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 13, 14, 15, 17, 18, 20, 21, 23, 25, 27, 30};
  return kLevels[static_cast<size_t>(std::clamp(floor, 1, kSimFloors) - 1)];
}

uint64_t CellSeed(uint64_t seed, const SimCell& cell) {
  uint64_t s = Mix(seed);
  s = Mix(s ^ static_cast<uint64_t>(cell.floor));
  s = Mix(s ^ static_cast<uint64_t>(cell.level));
  return Mix(s ^ static_cast<uint64_t>(cell.encounter));
}

namespace {

using FreshParty = std::array<CharaRecord, kMembers + 1>;

FreshParty PartyInRoster(const Game& game) {
  FreshParty party{};
  for (int slot = 1; slot <= kMembers; ++slot) {
    party[static_cast<size_t>(slot)] = *game.Roster(slot);
  }
  return party;
}

// The parties that take the cell's battles in turn, by draw: as many as
// asked, but no more than there are battles. Draw 0 is made last and left
// in the roster.
std::vector<FreshParty> MakeParties(Game& game, const SimCell& cell, const SimRun& run) {
  const int count = std::clamp(run.parties, 1, std::max(run.battles, 1));
  std::vector<FreshParty> parties(static_cast<size_t>(count));
  for (int draw = count - 1; draw >= 0; --draw) {
    run.makeParty(game, cell.level, cell.floor, kSimPartyNo, draw);
    parties[static_cast<size_t>(draw)] = PartyInRoster(game);
  }
  return parties;
}

// The copy of the scenario a cell plays on: the parties made, draw 0
// standing on the floor, the floor entered.
std::vector<FreshParty> SetUpCell(Game& game, const SimCell& cell, const SimRun& run) {
  game.Random.Seed(CellSeed(run.seed, cell));
  game.SaveFileOpen = false;
  game.Settings.SpellSelect = 0;  // spells are typed, not picked
  game.PartyLevel = static_cast<int16_t>(cell.floor);
  std::vector<FreshParty> parties = MakeParties(game, cell, run);
  game.CurrentPartyNumber = kSimPartyNo;
  RebuildParty(game);
  EnterLevel(game);
  return parties;
}

// Everything a battle may have changed is as it was before the first one.
void PutBackFresh(Game& game, const SimCell& cell, const FreshParty& fresh,
                  const BattleState& freshBattle, const Surroundings& around) {
  for (int slot = 1; slot <= kMembers; ++slot) {
    *game.Roster(slot) = fresh[static_cast<size_t>(slot)];
  }
  game.Battle = freshBattle;
  around.PutBack(game);
  game.CurrentPartyNumber = kSimPartyNo;  // a destroyed party was disbanded
  if (game.PartyLevel != cell.floor) {    // a spell took the last party away
    game.PartyLevel = static_cast<int16_t>(cell.floor);
    EnterLevel(game);
  }
  RebuildParty(game);
}

// One battle from its beginning to its end, in f; false when the floor
// gives no battle at all.
bool FightOnce(Game& game, battle::Battle& battle, int16_t encounter, SimFigures& f) {
  if (!battle.Prepare(encounter)) return false;
  PlaceRequest request = battle.Begin();
  int rounds = 0;
  while (request == PlaceRequest::kStay && rounds < kSimRoundsCap) {
    request = PlaySensibleRound(game, battle);
    ++rounds;
  }
  ++f.battles;
  f.rounds += rounds;
  if (request == PlaceRequest::kBattleOver) {
    ++(AnyMonsterStands(game) ? f.escaped : f.won);
  } else {
    ++f.destroyed;  // or given up
  }
  return true;
}

// The deaths, experience and gold of the battle just fought; each member's
// experience also into `gained`.
void CountSpoils(const Game& game, const FreshParty& fresh, SimFigures& f,
                 std::array<double, kMembers + 1>& gained) {
  const auto members = static_cast<double>(std::count_if(
      fresh.begin() + 1, fresh.end(), [](const CharaRecord& c) { return c.Id != 0; }));
  for (int slot = 1; slot <= kMembers; ++slot) {
    const CharaRecord& before = fresh[static_cast<size_t>(slot)];
    const CharaRecord& after = *game.Roster(slot);
    if (before.Id == 0) continue;
    if (after.Id == 0 || (after.Status & kNoHealOrDamage) != 0) ++f.deaths;
    const double exp = static_cast<double>(after.Exp) - before.Exp;
    gained[static_cast<size_t>(slot)] += exp;
    f.expPerMember += exp / members;
    f.goldPerMember += (static_cast<double>(after.Gold) - before.Gold) / members;
  }
}

// How many battles at this rate the slowest member needs to the next level
// and to the next floor's intended level, by the experience tables. Every
// party of a level has the same members at the same experience, so the rate
// is the mean over all the battles of all of them.
void CountBattlesToLevels(const FreshParty& fresh, const std::array<double, kMembers + 1>& gained,
                          SimFigures& f) {
  if (f.battles == 0) return;
  const int nextFloorLevel = f.cell.floor < kSimFloors ? IntendedLevel(f.cell.floor + 1) : 0;
  f.battlesToNextLevel = 0;
  f.battlesToNextFloor = nextFloorLevel > f.cell.level ? 0 : -1;
  for (int slot = 1; slot <= kMembers; ++slot) {
    const CharaRecord& c = fresh[static_cast<size_t>(slot)];
    if (c.Id == 0) continue;
    const double perBattle = gained[static_cast<size_t>(slot)] / static_cast<double>(f.battles);
    auto slowest = [&](double& figure, int level) {
      const double n = BattlesFor(ExpForLevel(level - 1, c.Class, c.Race) - c.Exp, perBattle);
      if (figure >= 0) figure = n < 0 ? -1 : std::max(figure, n);
    };
    slowest(f.battlesToNextLevel, c.Level + 1);
    if (nextFloorLevel > f.cell.level) slowest(f.battlesToNextFloor, nextFloorLevel);
  }
}

}  // namespace

SimFigures RunCell(const Game& scenario, const SimCell& cell, const SimRun& run) {
  Game game = scenario;
  const std::vector<FreshParty> fresh = SetUpCell(game, cell, run);
  const BattleState freshBattle = game.Battle;
  const Surroundings around = Surroundings::Of(game);

  SimFigures f;
  f.cell = cell;
  std::array<double, kMembers + 1> gained{};
  SimUi ui(run.trace);
  battle::UnseenHost host;
  battle::Battle battle(game, ui, host);
  for (int b = 0; b < run.battles; ++b) {
    const FreshParty& party = fresh[static_cast<size_t>(b) % fresh.size()];
    PutBackFresh(game, cell, party, freshBattle, around);
    if (!FightOnce(game, battle, cell.encounter, f)) break;
    CountSpoils(game, party, f, gained);
  }
  CountBattlesToLevels(fresh.front(), gained, f);
  return f;
}

std::vector<SimCell> PlanCells(const Game& scenario, int firstFloor, int lastFloor,
                               const SimLevels& levels) {
  std::vector<SimCell> cells;
  for (int floor = firstFloor; floor <= lastFloor; ++floor) {
    std::set<int> chosen;
    for (size_t i = 0; i < levels.values.size(); ++i) chosen.insert(levels.LevelOn(i, floor));
    for (int level : chosen) cells.push_back({floor, level, 0});
  }
  std::set<std::pair<int, int>> fixed;
  for (const EventSquare& square : EventSquares()) {
    if (square.level < firstFloor || square.level > lastFloor) continue;
    int from = square.data;
    int to = square.data;
    switch (square.kind) {
      case EventKind::kBattle:
        to = std::max(square.data, square.data2);
        break;
      case EventKind::kGuardian:
      case EventKind::kFinalBattle:
        break;
      default:
        continue;
    }
    for (int encounter = from; encounter <= to; ++encounter) {
      if (encounter < 1 || encounter >= kEncounterRows) continue;
      fixed.insert({square.level, encounter});
    }
  }
  for (const auto& [floor, encounter] : fixed) {
    if (!NamesMonsters(scenario, encounter)) continue;
    cells.push_back({floor, IntendedLevel(floor), static_cast<int16_t>(encounter)});
  }
  return cells;
}

std::vector<SimFigures> RunCells(const Game& scenario, const std::vector<SimCell>& cells,
                                 const SimRun& run,
                                 const std::function<void(size_t done)>& progress) {
  std::vector<SimFigures> figures(cells.size());
  std::atomic<size_t> next{0};
  std::mutex told;
  size_t done = 0;
  auto work = [&] {
    for (size_t i = next++; i < cells.size(); i = next++) {
      figures[i] = RunCell(scenario, cells[i], run);
      const std::lock_guard<std::mutex> lock(told);
      ++done;
      if (progress) progress(done);
    }
  };
  const int threads =
      run.trace != nullptr
          ? 1
          : std::clamp(run.jobs, 1, static_cast<int>(std::max<size_t>(cells.size(), 1)));
  if (threads == 1) {
    work();
    return figures;
  }
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t) pool.emplace_back(work);
  for (std::thread& t : pool) t.join();
  return figures;
}

}  // namespace qz::qzc
