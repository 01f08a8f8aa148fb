#pragma once
// The four guardians of the top floor and the last foe behind them. Beating
// a guardian on its post raises its flag in GameState; the gates of the top
// floor open only while all four flags stand, and every return to town
// lowers them again. The last foe leaves the final treasure.
//
// The posts are kept here rather than with the other event squares because
// the battle's aftermath marks them, and the battle sees only the core.

#include <array>
#include <cstdint>

namespace qz {

struct Game;
class Ui;

struct GuardianPost {
  int16_t x;
  int16_t y;
  int16_t encounter;
  int16_t flag;  // GameState entry; 0 for the last foe, who has none
};

inline constexpr int16_t kGuardianLevel = 21;
inline constexpr std::array<GuardianPost, 4> kGuardianPosts = {{
    {9, 1, 1000, 35},
    {1, 8, 1003, 36},
    {17, 8, 1001, 37},
    {9, 18, 1002, 34},
}};
inline constexpr GuardianPost kLastFoePost = {9, 6, 1004, 0};

// Whether the four guardian flags all stand. The flags are summed wide, so
// values a damaged save might hold cannot wrap round to four.
bool AllGuardiansBeaten(const Game& game);

// After every battle won: on a guardian's post its flag is raised; on the
// last foe's post the final treasure is given to the party unless somebody
// on the roster has it already. Anywhere else nothing happens.
void MarkGuardianDefeated(Game& game, Ui& ui);

}  // namespace qz
