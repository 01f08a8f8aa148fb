#pragma once
// How many attacks a round a character's class and level give: the battle
// reads it for every blow, the inn sets it at each level gained.

#include <cstdint>

namespace qz {

struct CharaRecord;

// Attacks per round of a character by class and level; skill 83 raises the cap.
int16_t AttacksByLevel(const CharaRecord& c);

}  // namespace qz
