#pragma once
// The party members a monster's action falls on, as sets of roster slots.

#include <cstdint>
#include <vector>

namespace qz {
struct CharaRecord;
struct Game;
}  // namespace qz

namespace qz::battle {

// Kinds of target set.
inline constexpr int kTargetsOneRandom = 2;       // one random member that can be hit
inline constexpr int kTargetsEverySlot = 3;       // every party slot
inline constexpr int kTargetsEveryHittable = 4;   // every member that can be hit
inline constexpr int kTargetsRandomDraws = 5;     // count draws, repeats allowed
inline constexpr int kTargetsOneFront = 12;       // one random member of the front three
inline constexpr int kTargetsFrontSlots = 13;     // the first three slots
inline constexpr int kTargetsFrontHittable = 14;  // those of the first three that can be hit
inline constexpr int kTargetsFrontDraws = 15;     // count draws among the front, repeats allowed

// A member a blow or a spell can reach: there, and neither hidden, dead,
// ashes nor lost.
bool Hittable(const CharaRecord* c);

// The roster slots of the set, in marching order for the whole sets and in
// draw order for the draws; a draw that found nobody adds nothing. Any other
// kind is empty.
std::vector<int> PickTargets(Game& game, int kind, int count);

}  // namespace qz::battle
