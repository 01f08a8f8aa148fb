/*
 * Turns stored colour values into QColors: a value with top byte 0x80 goes through SystemColorRole
 * to the given palette, any other value above 0xFFFFFF is black, and the rest unpack as
 * 0x00BBGGRR.
 */
#include "controls/color_value.h"

namespace qz {

QPalette::ColorRole SystemColorRole(uint32_t value) {
  switch (value) {
    case kSystemWindowBackground:
      return QPalette::Base;
    case kSystemWindowFrame:
      return QPalette::Shadow;
    case kSystemHighlight:
      return QPalette::Highlight;
    case kSystemHighlightText:
      return QPalette::HighlightedText;
    case kSystemButtonFace:
      return QPalette::Button;
    case kSystemButtonText:
      return QPalette::ButtonText;
    default:
      return QPalette::WindowText;
  }
}

QColor ColorFromValue(uint32_t value, const QPalette& palette) {
  // Only the top byte is tested, so 0x80001234 also reaches the palette and, matching no case,
  // gives WindowText.
  if ((value & 0xFF000000u) == 0x80000000u) return palette.color(SystemColorRole(value));
  if (value > 0xFFFFFFu) return QColor(Qt::black);
  // Red is the low byte: 0x00336699 gives red 0x99, green 0x66, blue 0x33.
  return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                static_cast<int>((value >> 16) & 0xFF));
}

}  // namespace qz
