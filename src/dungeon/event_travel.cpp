// The ways events move the party: stairs, the elevator, teleporters.
#include <string>
#include <vector>

#include "core/game.h"
#include "core/items.h"
#include "core/res_text.h"
#include "core/save_or_tell.h"
#include "core/ui.h"
#include "dungeon/event_squares.h"
#include "dungeon/events.h"
#include "dungeon/maze.h"

namespace qz {

namespace {

constexpr int kElevatorText = 1096;
// Floor names sit at 8000 + floor in the string table, so floor 5 shows text 8005.
constexpr int kFloorNames = 8000;  // + floor; ResText ids: 8001-8021

// With the master key every floor is offered; otherwise a floor is offered only when the item
// kItemElevatorKeyBase + floor is not reported missing.
bool FloorOffered(const Game& game, int floor, bool masterKey) {
  return masterKey ||
         !ItemNotCarried(game, static_cast<int16_t>(kItemElevatorKeyBase + floor), true);
}

}  // namespace

// The music is noted before EnterLevel, which picks the new level's tune, and is played only when
// it differs, so the same tune keeps going across floors. A move within the same level skips
// EnterLevel, so the level's wall and door copies stay as they are.
void PlaceParty(Game& game, Ui& ui, int level, int x, int y) {
  if (level != game.PartyLevel) {
    const int16_t music = game.MazeMusic;
    game.PartyLevel = static_cast<int16_t>(level);
    EnterLevel(game);
    if (game.MazeMusic != music) ui.PlayScene(game.MazeMusic);
  }
  // Wrapped onto the level, so a target of -1 lands on kMazeSize - 1.
  game.PartyX = game.PrevX = WrapCoordinate(x);
  game.PartyY = game.PrevY = WrapCoordinate(y);
  game.TurnCount = 0;
  for (int position = 1; position <= game.MemberCount(); ++position) {
    if (CharaRecord* c = game.Member(position)) {
      c->LocLevel = game.PartyLevel;
      c->LocX = game.PartyX;
      c->LocY = game.PartyY;
    }
  }
  ui.DrawView();
}

void OfferStairs(Game& game, Ui& ui, int level, bool up, int x, int y) {
  const char* question = up ? "上る階段がある\n上がりますか？" : "下る階段がある\n下がりますか？";
  if (!ui.AskYesNo(question)) return;
  PlaceParty(game, ui, level, x, y);
  SaveGameOrTell(game, ui);
}

void UseElevator(Game& game, Ui& ui) {
  ui.ShowMessage(ResText(kElevatorText));  // ResText ids: 1096
  const bool masterKey = !ItemNotCarried(game, kItemMasterKey, false);
  std::vector<std::string> lines = {"選んでください"};
  std::vector<int> floors;
  for (int floor = kFirstMazeLevel; floor <= kLastMazeLevel; ++floor) {
    if (!FloorOffered(game, floor, masterKey)) continue;
    lines.push_back(ResText(kFloorNames + floor));
    floors.push_back(floor);
  }
  if (floors.empty()) {
    ui.ShowMessage("まだエレベーターは使えないようだ");
    return;
  }
  // lines[0] is the heading, so the returned number counts from 1 into floors. With floors {3, 7},
  // choosing 2 gives floor 7. Any number outside 1..floors.size() leaves the party where it is,
  // unsaved.
  const int chosen = ui.ChooseFromList(lines);
  if (chosen < 1 || chosen > static_cast<int>(floors.size())) return;
  const int floor = floors[static_cast<size_t>(chosen - 1)];
  const EventTarget square = ElevatorSquare(floor);
  PlaceParty(game, ui, floor, square.x, square.y);
  SaveGameOrTell(game, ui);
}

}  // namespace qz
