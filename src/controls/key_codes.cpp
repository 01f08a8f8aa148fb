#include "controls/key_codes.h"

#include <QKeyEvent>
#include <span>

namespace qz {
namespace {

struct KeyPair {
  int qtKey;
  int code;
};

// Keys whose code does not follow from their Qt value.
constexpr KeyPair kNamedKeys[] = {
    {Qt::Key_Backspace, kKeyBack},
    {Qt::Key_Tab, kKeyTab},
    {Qt::Key_Backtab, kKeyTab},
    {Qt::Key_Clear, 12},
    {Qt::Key_Return, kKeyReturn},
    {Qt::Key_Enter, kKeyReturn},
    {Qt::Key_Shift, kKeyShift},
    {Qt::Key_Control, kKeyControl},
    {Qt::Key_Alt, kKeyMenu},
    {Qt::Key_Pause, 19},
    {Qt::Key_CapsLock, 20},
    {Qt::Key_Escape, kKeyEscape},
    {Qt::Key_Henkan, 28},
    {Qt::Key_Muhenkan, 29},
    {Qt::Key_Space, kKeySpace},
    {Qt::Key_PageUp, kKeyPageUp},
    {Qt::Key_PageDown, kKeyPageDown},
    {Qt::Key_End, kKeyEnd},
    {Qt::Key_Home, kKeyHome},
    {Qt::Key_Left, kKeyLeft},
    {Qt::Key_Up, kKeyUp},
    {Qt::Key_Right, kKeyRight},
    {Qt::Key_Down, kKeyDown},
    {Qt::Key_Print, 44},
    {Qt::Key_Insert, kKeyInsert},
    {Qt::Key_Delete, kKeyDelete},
    {Qt::Key_Help, 47},
    {Qt::Key_Meta, 91},
    {Qt::Key_Menu, 93},
    {Qt::Key_NumLock, 144},
    {Qt::Key_ScrollLock, 145},
    {Qt::Key_Semicolon, 186},
    {Qt::Key_Colon, 186},
    {Qt::Key_Equal, 187},
    {Qt::Key_Plus, 187},
    {Qt::Key_Comma, 188},
    {Qt::Key_Less, 188},
    {Qt::Key_Minus, 189},
    {Qt::Key_Underscore, 189},
    {Qt::Key_Period, 190},
    {Qt::Key_Greater, 190},
    {Qt::Key_Slash, 191},
    {Qt::Key_Question, 191},
    {Qt::Key_QuoteLeft, 192},
    {Qt::Key_AsciiTilde, 192},
    {Qt::Key_BracketLeft, 219},
    {Qt::Key_BraceLeft, 219},
    {Qt::Key_Backslash, 220},
    {Qt::Key_Bar, 220},
    {Qt::Key_BracketRight, 221},
    {Qt::Key_BraceRight, 221},
    {Qt::Key_Apostrophe, 222},
    {Qt::Key_QuoteDbl, 222},
};

// Shifted punctuation names the digit key that types it on a US keyboard. It
// stands for that key only while Shift is held and nothing says where the key
// really is: other layouts put these characters elsewhere.
constexpr KeyPair kShiftedDigits[] = {
    {Qt::Key_ParenRight, '0'},  {Qt::Key_Exclam, '1'},    {Qt::Key_At, '2'},
    {Qt::Key_NumberSign, '3'},  {Qt::Key_Dollar, '4'},    {Qt::Key_Percent, '5'},
    {Qt::Key_AsciiCircum, '6'}, {Qt::Key_Ampersand, '7'}, {Qt::Key_Asterisk, '8'},
    {Qt::Key_ParenLeft, '9'},
};

// The Japanese keyboard types "@" and "^" unshifted, each on a key of its own.
constexpr KeyPair kOwnKeys[] = {
    {Qt::Key_At, 192},
    {Qt::Key_AsciiCircum, 222},
};

// The keypad's own keys have codes apart from the main keyboard's.
constexpr KeyPair kKeypadKeys[] = {
    {Qt::Key_Asterisk, 106}, {Qt::Key_Plus, 107},  {Qt::Key_Minus, 109},
    {Qt::Key_Period, 110},   {Qt::Key_Comma, 110}, {Qt::Key_Slash, 111},
};

// The xkb keycode of the key: what Qt reports as the native scan code on Linux.
// 0 when unknown (synthesized events, the offscreen platform, other systems).
quint32 XkbKeycode(const QKeyEvent& event) {
#if defined(Q_OS_LINUX)
  return event.nativeScanCode();
#else
  Q_UNUSED(event);
  return 0;
#endif
}

// The digit of a key of the main keyboard's digit row, from where the key sits
// rather than what its layout prints on it: keycodes 10..19 are the keys 1..9
// and 0 on every layout. Any other key gives 0.
int DigitRowCode(quint32 keycode) {
  constexpr quint32 kKeycodeOf1 = 10;
  constexpr quint32 kKeycodeOf0 = 19;
  if (keycode == kKeycodeOf0) return '0';
  if (keycode >= kKeycodeOf1 && keycode < kKeycodeOf0) {
    return '1' + static_cast<int>(keycode - kKeycodeOf1);
  }
  return 0;
}

int CodeIn(std::span<const KeyPair> pairs, int key) {
  for (const KeyPair& pair : pairs) {
    if (pair.qtKey == key) return pair.code;
  }
  return 0;
}

}  // namespace

int KeyCodeOf(const QKeyEvent& event) {
  const int key = event.key();
  const bool keypad = event.modifiers().testFlag(Qt::KeypadModifier);
  const quint32 keycode = XkbKeycode(event);
  if (!keypad) {
    if (const int digit = DigitRowCode(keycode); digit != 0) return digit;
  }
  if (key >= Qt::Key_0 && key <= Qt::Key_9) {
    return keypad ? kKeyNumpad0 + (key - Qt::Key_0) : key;
  }
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return key;
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return kKeyF1 + (key - Qt::Key_F1);
  if (keypad) {
    if (const int code = CodeIn(kKeypadKeys, key); code != 0) return code;
  }
  if (const int code = CodeIn(kNamedKeys, key); code != 0) return code;
  // A known keycode off the digit row means the key is no digit key, whatever
  // its character.
  if (keycode == 0 && event.modifiers().testFlag(Qt::ShiftModifier)) {
    if (const int digit = CodeIn(kShiftedDigits, key); digit != 0) return digit;
  }
  return CodeIn(kOwnKeys, key);
}

int KeyAsciiOf(const QKeyEvent& event) {
  const QList<uint> codePoints = event.text().toUcs4();
  return codePoints.isEmpty() ? 0 : static_cast<int>(codePoints.first());
}

}  // namespace qz
