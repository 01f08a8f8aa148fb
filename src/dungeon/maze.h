#pragma once
// The maze as a place: entering a level, leaving for town, checking where a
// teleport put the party, the coordinate teleport, and the status text the
// message label shows. The keys and the step live in movement.h.
//
// The town forms the party and sets its position (a new expedition at level
// 1, (0, 0), facing south); the place flow then calls EnterMaze, shows the
// maze, and for the way home calls ReturnToTown before it shows the castle.

#include <cstdint>
#include <string>

#include "core/party_effects.h"
#include "core/place_request.h"
#include "core/save_or_tell.h"
#include "core/special_items.h"  // the keys and the treasure the maze tests for

namespace qz {

struct Game;
class Ui;

inline constexpr int kFirstMazeLevel = 1;
inline constexpr int kLastMazeLevel = 21;
inline constexpr int16_t kInTown = -1;

// Side bits of the wall and door masks, by facing: 1 north, 2 east, 4 south,
// 8 west.
inline constexpr int16_t kAllSidesMask = 15;
int16_t SideBit(int facing);

// Bits of a square's feature word.
inline constexpr int16_t kFeatureDarkness = 1;
inline constexpr int16_t kFeatureNoTeleport = 2;

// Character flag of those who brought the final treasure home.
inline constexpr int32_t kFlagCompleted = 32;

bool IsMazeLevel(long long level);
// Whether any party member has the skill.
bool PartyHasSkillFor(const Game& game, int skill);
// A coordinate taken into 0..19 around the torus, however far outside.
int16_t WrapCoordinate(long long v);

// The current level's copies, read at (x, y) of the level; 0 off the level.
int16_t CurWallAt(const Game& game, int x, int y);
int16_t CurDoorAt(const Game& game, int x, int y);

// Builds the current-level data for PartyLevel: the wall and door copies, the
// level's list of encounters, the parameters of the encounter roll (with the
// party's skills) and the level's music scene, which the caller plays. A
// PartyLevel outside 1..21 leaves empty copies and no encounters.
void EnterLevel(Game& game);

// The party comes into the maze: the level is entered, the party panel is
// rebuilt, the game is saved and the status text is made.
void EnterMaze(Game& game, Ui& ui);

// The message label's text in the maze: the keys, the party's effects and,
// with the compass, the facing. The skills that give an effect set its bit
// first.
std::string BuildMazeStatusText(Game& game);

// After the position was set from outside a step: a party in solid rock or
// outside the maze is destroyed (every member dead, taken out of the party,
// the game saved, the message shown). True when that happened.
bool CheckTeleportDestination(Game& game, Ui& ui);

enum class TeleportOutcome {
  kRefused,  // the party stays where it was; the message was shown
  kMoved,    // the party stands at the target; it is not yet checked
};

// The coordinate teleport of the camp: offsets east, south and up. Needs the
// master key or the target floor's key in the party; a square that refuses
// teleports, or a target the tower does not have, sends the party back. The
// game is saved either way; the camp window closes afterwards and then calls
// AfterCoordinateTeleport.
TeleportOutcome TeleportByCoordinates(Game& game, Ui& ui, int16_t east, int16_t south, int16_t up);

// What the main window does when the camp window has closed after a
// teleport: a destroyed party asks to go back to town; otherwise the view and
// the status text are renewed.
PlaceRequest AfterCoordinateTeleport(Game& game, Ui& ui);

// Ends the expedition: members go to town (those still ailing to the temple's
// care), lost ones are erased and the game is saved; a party bringing the
// final treasure home sees the ending. Showing the castle is the caller's.
void ReturnToTown(Game& game, Ui& ui);

}  // namespace qz
