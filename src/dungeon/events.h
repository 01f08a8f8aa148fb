#pragma once
// The fixed events of the maze, each called from one place of the step and
// the keys. An event routine answers with an encounter number (1 or more
// starts that fixed battle, its music already chosen), 0 (nothing happened;
// the encounter roll follows), kEventBackToTown (the party goes home),
// kEventMeetResident (a resident's panel opens) or kEventStepEnds (the step
// ends there, as after a trap that killed everyone).
//
// The rules sit in the rows of event_squares.h and their words in
// event_texts.h; a square no row names on arrival has its level's default
// event, the mystery boxes or the rare visitor.

#include <cstdint>
#include <initializer_list>

namespace qz {

struct Game;
class Ui;

inline constexpr int16_t kEventBackToTown = -2;
inline constexpr int16_t kEventStepEnds = -1;
inline constexpr int16_t kEventMeetResident = -3;  // Game::ResidentKind opens its panel

// Before the party leaves its square (locked doors, invisible walls, the top
// floor's gates); sets blocked when the step must not happen.
int16_t CheckBeforeStep(Game& game, Ui& ui, bool& blocked);

// After the party arrived on a square.
int16_t CheckSquareEvent(Game& game, Ui& ui);

// The search key: keys, recipe hints, the white mist, the forced transfer.
int16_t SearchHere(Game& game, Ui& ui);

// An item used through the item key: no item has an event in the maze.
int16_t UseItemEvent(Game& game, Ui& ui, int16_t item);

// Shows each string-table text as a message, in order.
void ShowResTexts(Ui& ui, std::initializer_list<int> ids);

// ---- The routines the rows call, each a rule of its own. ----

// Puts the party at (x, y) of the level, facing as it did: a new level is
// entered (and its music started when it differs), the square becomes the
// one before the last step too, the turn count starts again and every
// member's location follows. The destination's own event waits for the next
// step; nothing is saved.
void PlaceParty(Game& game, Ui& ui, int level, int x, int y);

// Stairs up or down to (x, y) of the level, if the player agrees. A change of
// floor is saved at once.
void OfferStairs(Game& game, Ui& ui, int level, bool up, int x, int y);

// A locked door: a member picked by the player tries it. Only a member who
// can act and has the lock-opening skill has a chance, the sum of a die of
// its agility and its level against the difficulty. True when it opened.
bool TryUnlock(Game& game, Ui& ui, int difficulty);

// A trap in the floor: each member standing may dodge on its luck, the
// others take dice d10 of damage. Levitation floats over it. Answers
// kEventStepEnds when nobody is left standing, else 0.
int16_t FloorTrap(Game& game, Ui& ui, int dice);

// The elevator: floors whose key anyone on the roster has, or every floor
// with the master key in the party; the chosen floor's elevator square.
void UseElevator(Game& game, Ui& ui);

// The ingredients of a recipe, one per line.
void ShowRecipe(Game& game, Ui& ui, int recipe);

// The white mist of level 10: heals every member who can be healed and is
// not protected from it.
void WhiteMist(Game& game, Ui& ui);

// The two rare events, the default events of the levels: each needs a while
// since the session began, the party on a square and facing rolled at random,
// and then a last roll. Once one roll has matched neither comes again this run.
void MysteryBoxes(Game& game, Ui& ui, int set);
int16_t RareVisitor(Game& game, Ui& ui);

// The time since the session started, in seconds, through midnight.
double SessionSecondsElapsed(const Game& game);

}  // namespace qz
