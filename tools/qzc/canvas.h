#pragma once
// Drawing for qzc's pictures: pixels, boxes, lines and text in a tiny 3 x 5
// font of digits, capitals and a few signs (qzc has no text rendering of
// its own), on a palette image that png_writer encodes.

#include <cstdint>
#include <string_view>
#include <vector>

#include "png_writer.h"

namespace qz::qzc {

class Canvas {
 public:
  // Every pixel starts as palette entry 0.
  Canvas(int width, int height, std::vector<Rgb> palette);

  void Pixel(int x, int y, uint8_t c);
  void Fill(int x, int y, int w, int h, uint8_t c);
  void Line(int x0, int y0, int x1, int y1, uint8_t c);
  // Each glyph is 3 x 5 cells of `scale` pixels and advances 4 cells; a
  // character the font lacks leaves a gap.
  void Text(int x, int y, std::string_view text, uint8_t c, int scale);
  static int TextWidth(std::string_view text, int scale) {
    return text.empty() ? 0 : static_cast<int>(text.size()) * 4 * scale - scale;
  }

  PaletteImage& image() { return image_; }

 private:
  PaletteImage image_;
};

}  // namespace qz::qzc
