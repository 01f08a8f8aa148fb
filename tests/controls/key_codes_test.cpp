/*
 * Checks that KeyCodeOf and KeyAsciiOf turn QKeyEvents into the game's numeric key codes and
 * character values. The first table builds events without scan codes. It covers navigation,
 * function and editing keys, letters, digits, the keypad, a key Qt does not know, and a key that
 * has no code. The second table adds xkb scan codes, showing that the physical key, not the typed
 * character, decides when punctuation counts as a digit key.
 */
#include "controls/key_codes.h"

#include <gtest/gtest.h>

#include <QKeyEvent>

namespace qz {
namespace {

// The keypad modifier changes only the code, not the character: key 2 gives 98 instead of 50, and
// minus gives 109 instead of 189. A key with no text gives ascii 0. An unknown key that carries
// text gives code 0, and its ascii is the character's code point, 0x30A2.
TEST(KeyCodeTest, QtKeysMapToTheGameCodes) {
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* text;
    int code;
    int ascii;
  } cases[] = {
      {Qt::Key_Up, {}, "", 38, 0},
      {Qt::Key_Down, {}, "", 40, 0},
      {Qt::Key_Left, {}, "", 37, 0},
      {Qt::Key_Right, {}, "", 39, 0},
      {Qt::Key_Home, {}, "", 36, 0},
      {Qt::Key_End, {}, "", 35, 0},
      {Qt::Key_PageUp, {}, "", 33, 0},
      {Qt::Key_PageDown, {}, "", 34, 0},
      {Qt::Key_Return, {}, "\r", 13, 13},
      {Qt::Key_Enter, Qt::KeypadModifier, "\r", 13, 13},
      {Qt::Key_Escape, {}, "\x1b", 27, 27},
      {Qt::Key_Backspace, {}, "\b", 8, 8},
      {Qt::Key_Space, {}, " ", 32, 32},
      {Qt::Key_Control, Qt::ControlModifier, "", 17, 0},
      {Qt::Key_A, {}, "a", 65, 97},
      {Qt::Key_Z, Qt::ShiftModifier, "Z", 90, 90},
      {Qt::Key_0, {}, "0", 48, 48},
      {Qt::Key_2, Qt::KeypadModifier, "2", 98, 50},
      {Qt::Key_At, Qt::ShiftModifier, "@", 50, 64},  // the "2" key, shifted
      {Qt::Key_Minus, {}, "-", 189, 45},
      {Qt::Key_Minus, Qt::KeypadModifier, "-", 109, 45},
      {Qt::Key_F1, {}, "", 112, 0},
      {Qt::Key_F12, {}, "", 123, 0},
      {Qt::Key_Henkan, {}, "", 28, 0},
      {Qt::Key_unknown, {}, "ア", 0, 0x30A2},
      {Qt::Key_VolumeUp, {}, "", 0, 0},
  };
  for (const auto& c : cases) {
    // This constructor sets no native scan code, so the mapping cannot rely on the physical key
    // here.
    const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, QString::fromUtf8(c.text));
    EXPECT_EQ(KeyCodeOf(event), c.code) << "Qt key 0x" << std::hex << c.key;
    EXPECT_EQ(KeyAsciiOf(event), c.ascii) << "Qt key 0x" << std::hex << c.key;
  }
}

// The physical key decides on a digit where the event names it (xkb keycodes
// 10..19 are the digit row); without one, only a held Shift turns shifted
// punctuation into its US digit key. A Japanese keyboard types "@" and "^"
// unshifted on keys of their own, and "(" on Shift+8.
TEST(KeyCodeTest, PunctuationBecomesADigitOnlyOnTheDigitRow) {
  // A scan code of 0 means the event names no physical key, so only the Shift rule can apply.
  constexpr quint32 kNoScanCode = 0;
  const struct {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    quint32 scanCode;
    const char* text;
    int code;
  } cases[] = {
      {"JpAtKey", Qt::Key_At, {}, 34, "@", 192},
      {"JpCircumflexKey", Qt::Key_AsciiCircum, {}, 21, "^", 222},
      {"UnshiftedAtWithoutScanCode", Qt::Key_At, {}, kNoScanCode, "@", 192},
      {"UnshiftedAmpersandWithoutScanCode", Qt::Key_Ampersand, {}, kNoScanCode, "&", 0},
      {"JpShift8", Qt::Key_ParenLeft, Qt::ShiftModifier, 17, "(", '8'},
      {"JpShift9", Qt::Key_ParenRight, Qt::ShiftModifier, 18, ")", '9'},
      {"JpShift2", Qt::Key_QuoteDbl, Qt::ShiftModifier, 11, "\"", '2'},
      {"JpShiftColonKey", Qt::Key_Asterisk, Qt::ShiftModifier, 48, "*", 0},
      {"UsShift2", Qt::Key_At, Qt::ShiftModifier, 11, "@", '2'},
      {"UsShift0", Qt::Key_ParenRight, Qt::ShiftModifier, 19, ")", '0'},
      {"AzertyUnshifted1", Qt::Key_Ampersand, {}, 10, "&", '1'},
      {"Digit", Qt::Key_5, {}, 14, "5", '5'},
      {"Letter", Qt::Key_Q, {}, 24, "q", 'Q'},
      {"KeypadDigit", Qt::Key_2, Qt::KeypadModifier, 88, "2", 98},
      {"KeypadAsterisk", Qt::Key_Asterisk, Qt::KeypadModifier, 63, "*", 106},
  };
  for (const auto& c : cases) {
    // The event carries the scan code, with the native virtual key and the native modifiers both
    // set to 0.
    const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, c.scanCode, 0, 0,
                          QString::fromUtf8(c.text));
    EXPECT_EQ(KeyCodeOf(event), c.code) << c.name;
  }
}

}  // namespace
}  // namespace qz
