#pragma once
// The bits of Game::PartyEffects: spells and skills that last while the party
// stays in the maze.

#include <cstdint>

namespace qz {

inline constexpr int32_t kEffectIdentify = 1;          // monsters are known by their names
inline constexpr int32_t kEffectLevitation = 4;        // the party floats over pits and floor traps
inline constexpr int32_t kEffectProtectionLow = 64;    // armour class 3 better
inline constexpr int32_t kEffectProtectionHigh = 128;  // armour class 5 better
// The status line shows protection while the low byte is at this or more.
inline constexpr int32_t kEffectProtectionLevel = kEffectProtectionLow;
inline constexpr int32_t kEffectCompass = 256;  // the party's heading and place are shown

}  // namespace qz
