/*
 * Draws on the palette image that Canvas owns: Fill, Line and Text all end in Pixel, which drops
 * any point outside the image, so shapes and text may run past the edges and are cut there.
 */
#include "canvas.h"

#include <cstdlib>
#include <utility>

namespace qz::qzc {

namespace {

// Each row is 3 bits, the left pixel highest.
struct Glyph {
  char c;
  uint8_t rows[5];
};
constexpr Glyph kFont[] = {
    {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {7, 1, 7, 4, 7}}, {'3', {7, 1, 7, 1, 7}},
    {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 7, 1, 7}}, {'6', {7, 4, 7, 5, 7}}, {'7', {7, 1, 1, 2, 2}},
    {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 7}}, {'A', {2, 5, 7, 5, 5}}, {'B', {6, 5, 6, 5, 6}},
    {'C', {3, 4, 4, 4, 3}}, {'D', {6, 5, 5, 5, 6}}, {'E', {7, 4, 6, 4, 7}}, {'F', {7, 4, 6, 4, 4}},
    {'G', {3, 4, 5, 5, 3}}, {'H', {5, 5, 7, 5, 5}}, {'I', {7, 2, 2, 2, 7}}, {'J', {1, 1, 1, 5, 2}},
    {'K', {5, 5, 6, 5, 5}}, {'L', {4, 4, 4, 4, 7}}, {'M', {5, 7, 7, 5, 5}}, {'N', {6, 5, 5, 5, 5}},
    {'O', {2, 5, 5, 5, 2}}, {'P', {6, 5, 6, 4, 4}}, {'Q', {2, 5, 5, 6, 3}}, {'R', {6, 5, 6, 5, 5}},
    {'S', {3, 4, 2, 1, 6}}, {'T', {7, 2, 2, 2, 2}}, {'U', {5, 5, 5, 5, 7}}, {'V', {5, 5, 5, 5, 2}},
    {'W', {5, 5, 7, 7, 5}}, {'X', {5, 5, 2, 5, 5}}, {'Y', {5, 5, 2, 2, 2}}, {'Z', {7, 1, 2, 4, 7}},
    {'-', {0, 0, 7, 0, 0}}, {'(', {1, 2, 2, 2, 1}}, {')', {4, 2, 2, 2, 4}}, {'/', {1, 1, 2, 4, 4}},
    {'.', {0, 0, 0, 0, 2}}, {'+', {0, 2, 7, 2, 0}}, {'%', {5, 1, 2, 4, 5}}, {':', {0, 2, 0, 2, 0}},
};

}  // namespace

Canvas::Canvas(int width, int height, std::vector<Rgb> palette) {
  image_.width = width;
  image_.height = height;
  // The size is multiplied in size_t so that a large width times height cannot overflow int.
  image_.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  image_.palette = std::move(palette);
}

void Canvas::Pixel(int x, int y, uint8_t c) {
  // A point outside the image is ignored rather than wrapped into the next row, so callers never
  // clip for themselves.
  if (x < 0 || y < 0 || x >= image_.width || y >= image_.height) return;
  image_
      .pixels[static_cast<size_t>(y) * static_cast<size_t>(image_.width) + static_cast<size_t>(x)] =
      c;
}

void Canvas::Fill(int x, int y, int w, int h, uint8_t c) {
  for (int j = 0; j < h; ++j) {
    for (int i = 0; i < w; ++i) Pixel(x + i, y + j, c);
  }
}

// Integer line stepping: err tracks the distance from the true line and each step moves x, y or
// both. For (0,0) to (2,1), dx is 2, dy is -1 and err is 1; the first step moves both to (1,1)
// with err 2, and the next moves x only to (2,1), which ends it.
void Canvas::Line(int x0, int y0, int x1, int y1, uint8_t c) {
  int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  while (true) {
    Pixel(x0, y0, c);
    if (x0 == x1 && y0 == y1) break;
    int e2 = 2 * err;
    if (e2 >= dy) err += dy, x0 += sx;
    if (e2 <= dx) err += dx, y0 += sy;
  }
}

void Canvas::Text(int x, int y, std::string_view text, uint8_t c, int scale) {
  for (char ch : text) {
    for (const Glyph& g : kFont) {
      if (g.c != ch) continue;
      for (int row = 0; row < 5; ++row) {
        for (int col = 0; col < 3; ++col) {
          // 4 >> col picks bit 2 for the left column, bit 1 for the middle and bit 0 for the
          // right, matching the left pixel being highest.
          if (g.rows[row] & (4 >> col)) Fill(x + col * scale, y + row * scale, scale, scale, c);
        }
      }
    }
    // The pen advances even for a character missing from the font, which leaves a gap of one
    // glyph's width; 4 cells are 3 of glyph and 1 of spacing.
    x += 4 * scale;
  }
}

}  // namespace qz::qzc
