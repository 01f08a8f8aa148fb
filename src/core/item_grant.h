#pragma once
// Handing something found to the party: keys, prizes, treasures.

#include <cstdint>

namespace qz {

struct Game;
class Ui;

// Gives one unit of the item to the first party member, in marching order,
// with room for it, tells the player who got it and counts it as found. When
// nobody has room the player is told and the item stays where it was found
// (false). Item 0 or a number outside the table gives nothing and says
// nothing.
bool GiveItemToParty(Game& game, Ui& ui, int16_t item, bool unidentified);

// One more of the item obtained, for the tally of items found.
void CountItemFound(Game& game, int16_t item);

}  // namespace qz
