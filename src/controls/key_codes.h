#pragma once
// The key codes the screens compare: the numbering the game's rules were written
// in (Up 38, Enter 13, letters as their upper-case ASCII codes), not Qt's.

#include <Qt>

class QKeyEvent;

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

// The code of the key behind a key event: letters give 65..90 whatever the
// shift state, digits 48..57 (96..105 on the keypad), punctuation the code of the
// US-layout key that types it. A key of the digit row gives its digit whatever it
// types when the event tells where the key sits; without that, the punctuation
// of the US digit row ("!", "@", "(", ...) gives a digit only while Shift is held,
// and "@" and "^" typed unshifted (keys of their own on a Japanese keyboard) give
// 192 and 222. Keys without a code (input-method keys, media keys, an unshifted
// "&") give 0.
int KeyCodeOf(const QKeyEvent& event);

// The typed character of a key event as the KeyPress events report it (its
// Unicode code point, so a Japanese character arrives whole), or 0 when the key
// types nothing. Return, Esc, Backspace and Tab type 13, 27, 8 and 9.
int KeyAsciiOf(const QKeyEvent& event);

}  // namespace qz
