#pragma once
// The key codes the places compare: the numbering the game's rules were
// written in (Up 38, Enter 13, letters and digits as their upper-case ASCII
// codes), not any toolkit's. The front end turns its key events into these.

namespace qz {

inline constexpr int kKeyBack = 8;
inline constexpr int kKeyTab = 9;
inline constexpr int kKeyReturn = 13;
inline constexpr int kKeyShift = 16;
inline constexpr int kKeyControl = 17;
inline constexpr int kKeyMenu = 18;  // Alt
inline constexpr int kKeyEscape = 27;
inline constexpr int kKeySpace = 32;
inline constexpr int kKeyPageUp = 33;
inline constexpr int kKeyPageDown = 34;
inline constexpr int kKeyEnd = 35;
inline constexpr int kKeyHome = 36;
inline constexpr int kKeyLeft = 37;
inline constexpr int kKeyUp = 38;
inline constexpr int kKeyRight = 39;
inline constexpr int kKeyDown = 40;
inline constexpr int kKeyInsert = 45;
inline constexpr int kKeyDelete = 46;
inline constexpr int kKeyNumpad0 = 96;  // keypad digits are 96..105
inline constexpr int kKeyF1 = 112;      // F1..F24 are 112..135

}  // namespace qz
