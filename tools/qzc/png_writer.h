#pragma once
// A small PNG encoder: an 8-bit palette image in stored (uncompressed) deflate
// blocks, so qzc needs no image or compression library.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qz::qzc {

using Rgb = std::array<uint8_t, 3>;

struct PaletteImage {
  int width = 0;
  int height = 0;
  std::vector<Rgb> palette;     // at most 256 colours
  std::vector<uint8_t> pixels;  // width * height palette indexes, row by row
};

// The bytes of a PNG file of the image.
std::string EncodePng(const PaletteImage& image);

}  // namespace qz::qzc
