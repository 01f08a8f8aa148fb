#pragma once
// Alchemy in camp: two to five of a character's items mixed by a recipe
// into an item, or into a spell cast at once.

#include <cstdint>
#include <vector>

namespace qz {
struct Game;
class Ui;
}  // namespace qz

namespace qz::town {

class CampHost;
enum class CampCast;

// The first recipe (1..120) for exactly these items, in any order: as many
// ingredients as items, each of them among the items. 0 when none is.
int MatchRecipe(const Game& game, const std::vector<int16_t>& items);

// Mixes the items of the character's slots (1..12, each once). Fewer than
// two: nothing happens. Otherwise one unit of each is used up whatever comes
// of it; a recipe gives its item (lost when there is no room) or casts its
// spell without points.
CampCast MixAlchemy(Game& game, Ui& ui, CampHost& host, int16_t rosterSlot, std::vector<int> slots);

}  // namespace qz::town
