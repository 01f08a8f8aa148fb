/*
 * Builds a PNG file in memory from a palette image as four chunks: IHDR, PLTE, one IDAT and IEND.
 * Chunk frames each one with its big-endian length and a CRC-32. The pixel rows each get a leading
 * filter byte of 0, and StoredZlib wraps them in uncompressed deflate blocks with an Adler-32
 * trailer. The output is therefore a little larger than the pixels, but no compressor is needed.
 */
#include "png_writer.h"

#include <algorithm>

namespace qz::qzc {

namespace {

// CRC-32 over the bytes from index `from` to the end. Chunk passes the offset of the chunk type,
// so the length field is left out of the sum. The lookup table is built once, on the first call.
uint32_t Crc32(const std::string& bytes, size_t from) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = from; i < bytes.size(); ++i) {
    c = table[(c ^ static_cast<uint8_t>(bytes[i])) & 0xFF] ^ (c >> 8);
  }
  return c ^ 0xFFFFFFFFu;
}

// Both running sums are taken modulo 65521. The result is b in the high 16 bits and a in the low
// 16 bits; an empty input gives 1.
uint32_t Adler32(const std::string& bytes) {
  uint32_t a = 1;
  uint32_t b = 0;
  for (char c : bytes) {
    a = (a + static_cast<uint8_t>(c)) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

void PutBigEndian(std::string& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

// Appends the length of `data` only, then the type and the data, then the CRC of the type and data
// together. For example, IEND with empty data adds 12 bytes.
void Chunk(std::string& out, const char* type, const std::string& data) {
  PutBigEndian(out, static_cast<uint32_t>(data.size()));
  size_t start = out.size();
  out += type;
  out += data;
  PutBigEndian(out, Crc32(out, start));
}

// A zlib stream of stored blocks (no compression).
std::string StoredZlib(const std::string& raw) {
  std::string out = "\x78\x01";
  size_t at = 0;
  // A do-while loop, so an empty input still writes one final block of length 0. Each block
  // carries at most 65535 bytes, with its length little-endian followed by the ones' complement.
  // For example, 70000 bytes become blocks of 65535 and 4465, and only the second is flagged last.
  do {
    size_t n = std::min<size_t>(raw.size() - at, 65535);
    bool last = at + n == raw.size();
    out += static_cast<char>(last ? 1 : 0);
    out += static_cast<char>(n & 0xFF);
    out += static_cast<char>(n >> 8);
    out += static_cast<char>(~n & 0xFF);
    out += static_cast<char>((~n >> 8) & 0xFF);
    out.append(raw, at, n);
    at += n;
  } while (at < raw.size());
  PutBigEndian(out, Adler32(raw));
  return out;
}

}  // namespace

std::string EncodePng(const PaletteImage& image) {
  std::string out = "\x89PNG\r\n\x1a\n";
  std::string header;
  PutBigEndian(header, static_cast<uint32_t>(image.width));
  PutBigEndian(header, static_cast<uint32_t>(image.height));
  header +=
      std::string("\x08\x03\x00\x00\x00", 5);  // 8-bit, palette, deflate, no filter, no interlace
  Chunk(out, "IHDR", header);
  std::string palette;
  for (const Rgb& c : image.palette) palette.append(reinterpret_cast<const char*>(c.data()), 3);
  Chunk(out, "PLTE", palette);
  std::string raw;
  // Each row takes width + 1 bytes, so `pixels` must hold at least width * height indexes.
  raw.reserve(static_cast<size_t>(image.height) * (static_cast<size_t>(image.width) + 1));
  for (int y = 0; y < image.height; ++y) {
    raw += '\0';  // filter type none
    const uint8_t* row =
        image.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(image.width);
    raw.append(reinterpret_cast<const char*>(row), static_cast<size_t>(image.width));
  }
  Chunk(out, "IDAT", StoredZlib(raw));
  Chunk(out, "IEND", "");
  return out;
}

}  // namespace qz::qzc
