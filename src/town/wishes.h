#pragma once
// The wish list a wish spell opens in camp. A granted wish costs the caster
// dearly: a level, the spell itself, its body turned to ashes and every
// attribute above 5 cut to 5.

#include <cstdint>
#include <string>
#include <vector>

namespace qz {
struct Game;
class Ui;
}  // namespace qz

namespace qz::town {

// The lines of the list, in order.
const std::vector<std::string>& WishLines();

// Offers the list and grants the wish chosen; spell is the wish's number in
// the spell table (forgotten when a wish is granted). True when the last
// line sent the party home: the game is saved and the camp window closes.
bool GrantWish(Game& game, Ui& ui, int16_t caster, int spell);

// The wish of line 1..19 alone, with its cost; false for a line that granted
// nothing (no member chosen). *home is set when the party was sent home.
bool GrantWishLine(Game& game, Ui& ui, int16_t caster, int spell, int line, bool* home);

// The wish list granted outside the camp, at no cost: the party's lines,
// then changes of race or sex for one member. After a wish or Esc a parting
// message ends it.
const std::vector<std::string>& FreeWishLines();
void GrantFreeWish(Game& game, Ui& ui);

}  // namespace qz::town
