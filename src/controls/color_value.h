#pragma once
// Colours as the game's stored values write them: 0x00BBGGRR (255 is red), or
// 0x800000nn for a system colour, which follows the widget's palette here.

#include <QColor>
#include <QPalette>
#include <cstdint>

namespace qz {

// System colours the controls use as defaults.
inline constexpr uint32_t kSystemWindowFrame = 0x80000006;
inline constexpr uint32_t kSystemWindowBackground = 0x80000005;
inline constexpr uint32_t kSystemHighlight = 0x8000000D;
inline constexpr uint32_t kSystemHighlightText = 0x8000000E;
inline constexpr uint32_t kSystemButtonFace = 0x8000000F;
inline constexpr uint32_t kSystemButtonText = 0x80000012;

// The palette role that stands in for a system colour (WindowText for the ones
// the controls never use).
QPalette::ColorRole SystemColorRole(uint32_t value);

// The colour a stored value stands for. Values that are neither a plain colour
// nor a system colour read as black.
QColor ColorFromValue(uint32_t value, const QPalette& palette);

}  // namespace qz
