#pragma once
// Qt's key events turned into the key codes the places compare (core/key_codes.h).

#include <Qt>

#include "core/key_codes.h"

class QKeyEvent;

namespace qz {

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
