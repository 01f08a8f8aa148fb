#pragma once
// The party as the town forms it: joined and left at the tavern, its gold
// pooled, disbanded at the edge of town, and numbered for the maze. After
// every change the party is gathered anew from the roster (RebuildParty).

#include <cstdint>
#include <string>
#include <vector>

#include "core/status.h"

namespace qz {
struct Game;
}

namespace qz::town {

// Whether a character of that alignment may join a party of that alignment
// mask (2 OR'ed with the members' alignments): law and chaos never meet.
bool AlignmentAllowed(int16_t partyMask, int16_t alignment);

// Appends a roster character to the party being formed in town. False (and
// nothing changes) when the party is full or the slot holds nobody.
bool AddToParty(Game& game, int16_t slot);
// Sets a member free and closes the ranks. False when it is no member.
bool RemoveFromParty(Game& game, int16_t slot);

// Shares the members' gold out equally; the remainder of the division is
// lost. Returns the share (0 with no party).
double PoolGold(Game& game);
// "お金を山分けしました", a line break, "一人", the share, "です".
std::string PooledGoldMessage(double share);

// Sets every member free in town; the party is then empty.
void DisbandInTown(Game& game);

// The smallest party number 1..50 that no roster character carries.
int16_t NewPartyNumber(const Game& game);

// Conditions that bring a character to the temple: paralysis, fly, carrot,
// disease, stone, death, ashes and loss.
inline constexpr int32_t kTempleConditions =
    kParalysis | kFly | kCarrot | kDisease | kStone | kDead | kAshes | kLost;
static_assert(kTempleConditions == 0x1FC02);

// Characters in town (free or in the party being formed) whom the temple can
// help: paralysed, a fly, a carrot, diseased, stone, dead, ashes or lost.
int TemplePatients(const Game& game);

}  // namespace qz::town
