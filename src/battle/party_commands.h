#pragma once
// The party's special commands in battle: hiding, searching a monster's
// pockets, stealing, seeing through a monster, throwing money, dispelling
// and breathing fire. Each acts for CurrentMember on the group in its
// command target; a group with nobody left standing gives nothing to act on.

#include <cstdint>

namespace qz {
struct Game;
class Ui;
}  // namespace qz

namespace qz::battle {

inline constexpr int16_t kCommandDispel = 16;
inline constexpr int16_t kCommandHide = 32;
inline constexpr int16_t kCommandBreath = 64;
inline constexpr int16_t kCommandSteal = 128;
inline constexpr int16_t kCommandSearch = 512;
inline constexpr int16_t kCommandSeeThrough = 2048;
inline constexpr int16_t kCommandThrowMoney = 4096;

// Breath damage of a party member never goes above this (twice with skill 85).
inline constexpr int kPartyBreathCap = 150;

void Hide(Game& game, Ui& ui);
void SearchPockets(Game& game, Ui& ui);
void Steal(Game& game, Ui& ui);
void SeeThrough(Game& game, Ui& ui);
void ThrowMoney(Game& game, Ui& ui);
void Dispel(Game& game, Ui& ui, int group);
void PartyBreath(Game& game, Ui& ui);

}  // namespace qz::battle
