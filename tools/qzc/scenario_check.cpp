/*
 * Checks a loaded scenario against the game's fixed rules and collects every problem as a
 * CheckFailure instead of stopping at the first one. CheckLevel runs for each of levels 1 to 21.
 * It lists where the party lands without walking and reports landing squares and teleport targets
 * that are solid rock. It then runs LevelWalk, a breadth-first search over (square, facing)
 * states, and checks each event square against the states that walk marked. After the levels come
 * the item and encounter checks and the cross-table row checks. DescribeFailure turns one failure
 * into a single line of text.
 */
#include "scenario_check.h"

#include <algorithm>
#include <array>
#include <deque>

#include "armoury_check.h"
#include "bestiary_check.h"
#include "core/special_items.h"
#include "dungeon/event_squares.h"
#include "event_names.h"

namespace qz::qzc {

namespace {

constexpr int kN = kMazeSize;
// Facing f moves by (kDx[f], kDy[f]): 0 north is y-1, 1 east is x+1, 2 south is y+1 and 3 west is
// x-1. Bit f of every facing mask and every wall or door mask uses this same order, as does
// kFacingWords.
constexpr int kDx[4] = {0, 1, 0, -1};
constexpr int kDy[4] = {-1, 0, 1, 0};
constexpr const char* kFacingWords[4] = {"北", "東", "南", "西"};

// The maze wraps at its edges. C++ % keeps the sign of the left operand, so -1 % kN is -1; adding
// kN and taking % again gives kN-1. Wrap(kN) gives 0.
int Wrap(int v) { return (v % kN + kN) % kN; }

// facings is a bit mask with bit f for facing f. For example, a mask with bits 0 and 2 set gives
// "北・南向き". kAnyFacing is matched first so it is not spelled out as a list.
std::string FacingText(int facings) {
  if (facings == kAnyFacing) return "どの向き";
  std::string text;
  for (int f = 0; f < 4; ++f) {
    if (facings & (1 << f)) text += (text.empty() ? "" : "・") + std::string(kFacingWords[f]);
  }
  return text + "向き";
}

std::string Square(int x, int y) { return "(" + std::to_string(x) + "," + std::to_string(y) + ")"; }

// Where a party on foot can stand and which arrivals fire, on one level.
// The party stands on a square with a facing; it may turn to any facing
// there, which fires nothing, or step through an open side, a door or a
// hidden door, which fires the event of the square it enters with the
// facing it walked in. Teleports and the forced transfer move it; stairs,
// elevators and battles do not change what it can reach.
class LevelWalk {
 public:
  // Copies the level's wall and door masks once, so the walk never reads the game again.
  LevelWalk(const Game& game, int level, bool gatesOpen) : level_(level), gatesOpen_(gatesOpen) {
    for (int x = 0; x < kN; ++x) {
      for (int y = 0; y < kN; ++y) {
        wall_[x][y] = game.MazeWall.Get(MazeWallIndex(level, x, y));
        door_[x][y] = game.MazeDoor.Get(MazeWallIndex(level, x, y));
      }
    }
  }

  // Queues one state per facing in the mask. Stand drops any state already seen, so overlapping
  // arrivals add no work.
  void Seed(int x, int y, int facings) {
    for (int f = 0; f < 4; ++f) {
      if (facings & (1 << f)) Stand(x, y, f);
    }
  }

  // Stand marks a state before queueing it, so each state is popped exactly once. A
  // search-triggered forced transfer moves the party as soon as it stands there with that facing,
  // and the facing is kept. Turning and stepping from the original square are still explored as
  // well.
  void Run() {
    while (!queue_.empty()) {
      auto [x, y, f] = queue_.front();
      queue_.pop_front();
      if (const EventSquare* r = Find(x, y, f, EventTrigger::kSearch);
          r && r->kind == EventKind::kForcedTransfer) {
        Stand(r->toX, r->toY, f);
      }
      for (int g = 0; g < 4; ++g) Stand(x, y, g);  // turning in place meets no event
      if (CanStep(x, y, f)) Enter(Wrap(x + kDx[f]), Wrap(y + kDy[f]), f);
    }
  }

  // Fired means the party stepped into the square with facing f, even if a teleport or being sent
  // home moved it on at once. Standing means the party can stand there with facing f.
  bool Fired(int x, int y, int f) const { return fired_[x][y][f]; }
  bool Standing(int x, int y, int f) const { return standing_[x][y][f]; }

  // Whether a step can pass the side by the maze alone: an open side, a door
  // or a hidden door (the last two with the open key).
  bool SidePassable(int x, int y, int f) const {
    bool wall = (wall_[x][y] >> f) & 1;
    bool door = (door_[x][y] >> f) & 1;
    // A door bit makes the side passable even when its wall bit is set. Wall 1 with door 0 blocks
    // the step; wall 0 with door 0 is an open side.
    return door || !wall;
  }
  // Stricter than SidePassable: both the wall bit and the door bit must be clear. Invisible walls
  // need a side like this.
  bool SideOpen(int x, int y, int f) const {
    return ((wall_[x][y] >> f) & 1) == 0 && ((door_[x][y] >> f) & 1) == 0;
  }

 private:
  const EventSquare* Find(int x, int y, int f, EventTrigger trigger) const {
    return FindEventSquare(level_, x, y, f, trigger);
  }

  // The before-step event is checked first. An invisible wall always blocks, and a gate blocks
  // unless this walk has gatesOpen_. Any other before-step kind falls through to the maze test, so
  // the walk treats it as passable.
  bool CanStep(int x, int y, int f) const {
    if (const EventSquare* r = Find(x, y, f, EventTrigger::kBeforeStep)) {
      if (r->kind == EventKind::kInvisibleWall) return false;
      if (r->kind == EventKind::kGate && !gatesOpen_) return false;
    }
    return SidePassable(x, y, f);
  }

  // The arrival is marked as fired before any redirection. A teleport puts the party on the target
  // square of this same level with the same facing. Being sent home queues nothing, which ends
  // that path.
  void Enter(int x, int y, int f) {
    fired_[x][y][f] = true;
    const EventSquare* r = Find(x, y, f, EventTrigger::kArrive);
    if (r && r->kind == EventKind::kTeleport) {
      Stand(r->toX, r->toY, f);
    } else if (!(r && r->kind == EventKind::kSentHome)) {
      Stand(x, y, f);
    }
  }

  void Stand(int x, int y, int f) {
    if (standing_[x][y][f]) return;
    standing_[x][y][f] = true;
    queue_.push_back({x, y, f});
  }

  int level_;
  bool gatesOpen_;
  // Four-bit masks per square, bit f for side f.
  int wall_[kN][kN] = {};
  int door_[kN][kN] = {};
  bool fired_[kN][kN][4] = {};
  bool standing_[kN][kN][4] = {};
  // Each entry is {x, y, facing}; the walk is breadth-first in the order states are queued.
  std::deque<std::array<int, 3>> queue_;
};

struct Arrival {
  int x;
  int y;
  int facings;
  // The description of the arrival, used in the rock message.
  std::string from;
};

// Where the party arrives on a level without walking: the start, stairs from
// the neighbouring levels, the elevator.
std::vector<Arrival> ArrivalsOn(int level) {
  std::vector<Arrival> arrivals;
  // On level 1 the party also starts at (0,0), facing any way.
  if (level == 1) arrivals.push_back({0, 0, kAnyFacing, "出発点と帰還の呪文"});
  EventTarget e = ElevatorSquare(level);
  arrivals.push_back({e.x, e.y, kAnyFacing, "エレベーター"});
  // Stairs on any level whose destination is this level add their landing square, using the
  // stairs' own facing mask.
  for (const EventSquare& r : EventSquares()) {
    if ((r.kind == EventKind::kStairsUp || r.kind == EventKind::kStairsDown) &&
        r.toLevel == level) {
      arrivals.push_back({r.toX, r.toY, r.facings,
                          std::to_string(r.level) + "層 " + Square(r.x, r.y) + " の" +
                              std::string(EventKindName(r.kind))});
    }
  }
  return arrivals;
}

bool IsRock(const Game& game, int level, int x, int y) {
  // 15 means all four wall bits are set. With no door bits as well, no step can enter or leave the
  // square.
  return game.MazeWall.Get(MazeWallIndex(level, x, y)) == 15 &&
         game.MazeDoor.Get(MazeWallIndex(level, x, y)) == 0;
}

void CheckLevel(const Game& game, int level, std::vector<CheckFailure>& out) {
  auto fail = [&](int x, int y, EventKind kind, std::string reason) {
    out.push_back({level, x, y, std::string(EventKindName(kind)), std::move(reason)});
  };

  // Every arrival is checked for rock, including each arrival from a stairs square.
  std::vector<Arrival> arrivals = ArrivalsOn(level);
  for (const Arrival& a : arrivals) {
    if (IsRock(game, level, a.x, a.y)) {
      out.push_back({level, a.x, a.y, "到着点", a.from + "で着く升目が岩です"});
    }
  }
  // Teleports and forced transfers on this level are checked at their target square, and the
  // failure is reported at that target.
  for (const EventSquare& r : EventSquares()) {
    bool moves = r.kind == EventKind::kTeleport || r.kind == EventKind::kForcedTransfer;
    if (r.level == level && moves && IsRock(game, level, r.toX, r.toY)) {
      out.push_back(
          {level, r.toX, r.toY, "到着点",
           Square(r.x, r.y) + " の" + std::string(EventKindName(r.kind)) + "で着く升目が岩です"});
    }
  }

  auto walk = [&](bool gatesOpen) {
    LevelWalk w(game, level, gatesOpen);
    for (const Arrival& a : arrivals) w.Seed(a.x, a.y, a.facings);
    w.Run();
    return w;
  };
  LevelWalk closed = walk(false);
  // The gates open only after all four guardians have been beaten in one
  // expedition, so the guardians must be reachable with the gates shut.
  bool guardians = true;
  // guardians stays true on a level with no guardian at all. So a level with a gate and no
  // guardian is checked with the gates open.
  bool anyGate = false;
  for (const EventSquare& r : EventSquares()) {
    if (r.level != level) continue;
    anyGate = anyGate || r.kind == EventKind::kGate;
    if (r.kind != EventKind::kGuardian) continue;
    bool fought = false;
    for (int f = 0; f < 4; ++f) fought = fought || closed.Fired(r.x, r.y, f);
    guardians = guardians && fought;
  }
  // The open-gate walk is used only when the level has a gate and every guardian was reached with
  // the gates shut. Otherwise the shut walk stands, and anything behind a gate is reported as
  // unreachable.
  const LevelWalk walked = anyGate && guardians ? walk(true) : closed;

  for (const EventSquare& r : EventSquares()) {
    if (r.level != level) continue;
    // Arrive-triggered events need the square entered with one of their facings. Search and
    // before-step events only need the party able to stand there with one of them.
    EventTrigger trigger = TriggerOf(r.kind);
    bool reached = false;
    for (int f = 0; f < 4; ++f) {
      if (!(r.facings & (1 << f))) continue;
      reached = reached || (trigger == EventTrigger::kArrive ? walked.Fired(r.x, r.y, f)
                                                             : walked.Standing(r.x, r.y, f));
    }
    if (!reached) {
      std::string how = trigger == EventTrigger::kArrive ? "で着けません"
                        : trigger == EventTrigger::kSearch ? "で立てません（調べられません）"
                                                           : "で立てません（進もうとできません）";
      std::string extra =
          r.kind == EventKind::kGate ? "。4 体の守護者に門を通らずに行けるか確かめてください" : "";
      fail(r.x, r.y, r.kind, "歩いて" + FacingText(r.facings) + how + extra);
    }
    // Before-step events also need each of their sides to be usable. An invisible wall's side must
    // be fully open, and any other kind needs a side a step can pass; without that, CanStep never
    // lets the party take that step.
    if (trigger != EventTrigger::kBeforeStep) continue;
    for (int f = 0; f < 4; ++f) {
      if (!(r.facings & (1 << f))) continue;
      std::string side = std::string(kFacingWords[f]) + "の辺";
      if (r.kind == EventKind::kInvisibleWall && !walked.SideOpen(r.x, r.y, f)) {
        fail(r.x, r.y, r.kind, side + "に壁か扉があります。見えない壁の辺は開けておいてください");
      } else if (r.kind != EventKind::kInvisibleWall && !walked.SidePassable(r.x, r.y, f)) {
        fail(r.x, r.y, r.kind, side + "が壁なので、この規則は働きません。扉（D）にしてください");
      }
    }
  }
}

// Item row n must carry ItemNo n. Level 0 with coordinates -1 means no square, so DescribeFailure
// prints no place.
void CheckItems(const Game& game, std::vector<CheckFailure>& out) {
  for (int n : SpecialItems()) {
    if (game.Item.Get(n).ItemNo != n) {
      out.push_back({0, -1, -1, "特別なアイテム",
                     "アイテム " + std::to_string(n) + " がありません（item_no が " +
                         std::to_string(n) + " の行が要ります）"});
    }
  }
}

// Column 1 must repeat the row number and columns 3 to 6 name monster groups, where 0 is empty. A
// level of 1 to 21 in column 2 makes the row a random encounter on that level too.
void CheckEncounters(const Game& game, std::vector<CheckFailure>& out) {
  for (int n : EventEncounters()) {
    auto column = [&](int c) { return game.EncounterTable.Get(EncounterIndex(n, c)); };
    auto fail = [&](std::string reason) {
      out.push_back({0, -1, -1, "イベントの遭遇", "遭遇 " + std::to_string(n) + ": " + reason});
    };
    if (column(1) != n) {
      fail("number が " + std::to_string(column(1)) + " です（行の番号と同じ " + std::to_string(n) +
           " にしてください）");
    }
    bool anyGroup = false;
    for (int c = 3; c <= 6; ++c) {
      int m = column(c);
      if (m == 0) continue;
      anyGroup = true;
      // The range test comes first, so Monster.Get is never reached with an out-of-range row.
      if (m < 1 || m >= kMonsterRows || game.Monster.Get(m).Id != m) {
        fail("groups の魔物 " + std::to_string(m) + " がありません");
      }
    }
    if (!anyGroup) fail("魔物の組がありません");
    if (column(2) >= 1 && column(2) <= 21) {
      fail("level が " + std::to_string(column(2)) +
           " なので、その階の不意の遭遇にも出ます（イベント専用の行は 0 にしてください）");
    }
  }
}

}  // namespace

// Failures come out in this order: levels 1 to 21, then items, then encounters, then each row
// problem as a level-0 failure named by its table.
std::vector<CheckFailure> CheckScenario(const Game& game) {
  std::vector<CheckFailure> failures;
  for (int level = 1; level <= 21; ++level) CheckLevel(game, level, failures);
  CheckItems(game, failures);
  CheckEncounters(game, failures);
  for (const std::vector<RowProblem>& problems :
       {FindDanglingReferences(game), FindBattleRuleBreaks(game), FindArmouryRuleBreaks(game)}) {
    for (const RowProblem& p : problems) failures.push_back({0, -1, -1, p.table, p.reason});
  }
  return failures;
}

std::string DescribeFailure(const CheckFailure& f) {
  std::string place;
  // The place prefix is added only for a failure on a level.
  if (f.level > 0) place = std::to_string(f.level) + "層 " + Square(f.x, f.y) + " ";
  return place + f.rule + ": " + f.reason;
}

}  // namespace qz::qzc
