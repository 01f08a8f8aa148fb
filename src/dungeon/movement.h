#pragma once
// The maze as the player drives it: the keys of the maze place, the step
// and the turns in the order their consequences follow (events, automap,
// view, encounters), searching for companions, suspending the adventure and
// using an item. The front end forwards key codes and shows the state kept
// here: the direction label and its timer.

#include <cstdint>
#include <string>

#include "core/place_request.h"

namespace qz {

struct Game;
class Ui;

// MoveParty kinds.
inline constexpr int kStepForward = 0;
inline constexpr int kTurnRight = 1;
inline constexpr int kTurnAbout = 2;
inline constexpr int kTurnLeft = 3;

// A step resets TurnCount unless it has reached this.
inline constexpr int16_t kTurnCountKept = 500;

// How long the direction label shows after a step or a turn.
inline constexpr int kMoveTimerMs = 300;

// What a key asks of the window beyond the game state.
enum class MazeCommand {
  kNone,
  kTogglePartyPanel,  // the party panel and the message label show or hide together
  kReorder,           // the reorder panel, filled with the members in marching order
  kInspect,           // the party panel enabled and shown, its first row selected and focused
  kChooseMember,      // row `row` (0-based) of the party list, as if clicked
  kMinimize,
  kToggleMaximized,
};

struct MazeKeyResult {
  MazeCommand command = MazeCommand::kNone;
  int row = 0;
  // Where the party goes next, for the place flow.
  PlaceRequest request = PlaceRequest::kStay;
  bool operator==(const MazeKeyResult&) const = default;
};

// The arrow in the middle of the view after a move. A face whose name starts
// with "@" lays its glyphs on their side, a quarter turn counter-clockwise,
// so the same two triangles point all four ways.
struct DirectionLabel {
  bool visible = false;
  std::string glyph;
  std::string fontName;
  int rotation = 0;  // degrees clockwise: 0, or -90 for an "@" face
  bool operator==(const DirectionLabel&) const = default;
};

class Maze {
 public:
  Maze(Game& game, Ui& ui) : game_(game), ui_(ui) {}

  // A key pressed while the maze shows, in the codes of core/key_codes.h
  // (letters and digits as their upper-case ASCII codes). Keys act only
  // outside battle and outside town.
  MazeKeyResult Key(int code);

  // kind: kStepForward, kTurnRight, kTurnAbout or kTurnLeft. A step stops
  // at the first question asked once the game is being left.
  PlaceRequest MoveParty(int kind);

  // S: another party's members standing on this square may join.
  void SearchForCompanions();
  // Q: the members stay where they stand, to be found again; the party goes
  // home.
  PlaceRequest Suspend();
  // U: a member's item, handed to the item event, which may start a battle.
  PlaceRequest UseItem();

  const DirectionLabel& directionLabel() const { return label_; }
  bool moveTimerEnabled() const { return moveTimer_; }
  // The movement timer's tick: the arrow goes and the timer stops.
  void MoveTimerTick();

 private:
  void StepForward();
  void ShowArrow(const char* glyph, bool onItsSide);
  void StepMembers();
  // The party-wipe test; a wiped party is annihilated. True when it was.
  bool PartyWipedOut();
  // After a step without an event: the flow rolls for monsters.
  PlaceRequest RollForEncounter();
  // Whether the side the party faces has a wall bit, or a door bit.
  bool FacingWall() const;
  bool FacingDoor() const;

  Game& game_;
  Ui& ui_;
  DirectionLabel label_;
  bool moveTimer_ = false;
};

}  // namespace qz
