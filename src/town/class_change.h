#pragma once
// Class change: a character free in town takes another class its present
// attributes qualify for, and starts it over at level 1 with its race's
// attributes (raised to the class's minimum), no skills and nothing worn.
// Its hit points, known spells and items stay.

#include <cstdint>
#include <vector>

namespace qz {
struct CharaRecord;
struct Game;
}  // namespace qz

namespace qz::town {

// Free in town and without any condition.
bool MayChangeClass(const CharaRecord& chara);

// The classes the character qualifies for now, in the order the class-change
// list shows them (its own class among them when it still qualifies).
std::vector<int32_t> ClassChangeChoices(const CharaRecord& chara);

// The change itself; the caller saves and tells.
void ChangeClass(Game& game, CharaRecord& chara, int32_t newClass);

}  // namespace qz::town
