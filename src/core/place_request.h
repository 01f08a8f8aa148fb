#pragma once
// What a place asks for when it has done its part. The town, the maze and
// the battle never call one another: each returns one of these, and the
// place flow carries it out.

namespace qz {

enum class PlaceRequest {
  kStay,              // the place goes on
  kNewExpedition,     // the party formed in town enters the tower at its entrance
  kResumeExpedition,  // an expedition is taken up where its members stand
  kBackToTown,        // the party leaves the maze for the castle
  kEncounterRoll,     // a step ended without an event: monsters may appear
  kStartBattle,       // monsters: the battle of Game::Battle.FixedBattle (0 random) begins
  kBattleOver,        // the battle has ended; the party stands in the maze
  kMeetResident,      // the resident of Game::ResidentKind opens its panel over the maze
  kLeaveResident,     // the party has left the resident; the maze goes on
};

}  // namespace qz
