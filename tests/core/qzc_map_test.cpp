// qzc map writes a PNG that a decoder accepts: every chunk with its CRC, the
// image data a zlib stream of stored blocks holding each row with its filter
// byte, checked here with implementations of their own.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/data_files.h"
#include "core/game.h"
#include "qzc_runner.h"
#include "support/temp_folder.h"

namespace qz {
namespace {

using testing::QzcResult;
using testing::ReadFileBytes;
using testing::RunQzc;
using testing::TempFolder;
using testing::WriteFileBytes;

// Reads four bytes starting at `at` as one unsigned value, most significant byte first, which is
// the byte order PNG uses for chunk lengths, CRCs and the IHDR width and height; the caller must
// make sure that at + 4 is within the string.
uint32_t BigEndian(const std::string& s, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<uint8_t>(s[at + i]);
  return v;
}

// Computes CRC-32 bit by bit with the reflected polynomial 0xEDB88320, starting from all ones and
// complementing at the end, as PNG chunk CRCs do. `0u - (c & 1u)` is all ones when the low bit is
// set and zero otherwise, so the polynomial is XORed in only for odd values, with no branch.
uint32_t Crc(std::string_view bytes) {
  uint32_t c = 0xFFFFFFFFu;
  for (char ch : bytes) {
    c ^= static_cast<uint8_t>(ch);
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
  }
  return ~c;
}

// Puts one wall and one feature on level 8 so the map has something to draw, then parses the PNG
// that qzc writes with the helpers above rather than with a PNG library.
TEST(QzcMap, WritesAPngThatADecoderAccepts) {
  TempFolder temp;
  Game g;
  g.MazeWall.Set(MazeWallIndex(8, 3, 3), 15);
  g.MazeFeature.Set(MazeFeatureIndex(8, 4, 4), 3);
  Result<std::string> image = BuildContentImage(g);
  ASSERT_TRUE(image.ok());
  WriteFileBytes(temp / "QZ2.DAT", *image);
  QzcResult run = RunQzc({"map", (temp / "QZ2.DAT").string(), "8", "-o", (temp / "8.png").string()},
                         temp.path());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  std::string png = ReadFileBytes(temp / "8.png");
  ASSERT_GT(png.size(), 8u);
  ASSERT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));

  uint32_t width = 0, height = 0;
  std::string zlib;
  std::string last;
  // Each chunk is a 4-byte length, a 4-byte type, the data and a 4-byte CRC, which is 12 bytes
  // around the data; both ASSERT_LE checks come before any read so that a truncated chunk stops
  // the test instead of reading past the end.
  for (size_t at = 8; at < png.size();) {
    ASSERT_LE(at + 12, png.size());
    uint32_t length = BigEndian(png, at);
    ASSERT_LE(at + 12 + length, png.size());
    std::string type = png.substr(at + 4, 4);
    std::string data = png.substr(at + 8, length);
    // The CRC covers the type and the data but not the length field, so it is taken from at + 4
    // over 4 + length bytes.
    EXPECT_EQ(BigEndian(png, at + 8 + length), Crc(png.substr(at + 4, 4 + length))) << type;
    if (type == "IHDR") {
      width = BigEndian(data, 0);
      height = BigEndian(data, 4);
      // After width and height come bit depth 8, colour type 3 (palette indices), and compression,
      // filter and interlace methods 0; without interlacing the rows follow one after another,
      // which the size check below relies on.
      EXPECT_EQ(data.substr(8), std::string("\x08\x03\x00\x00\x00", 5));
    } else if (type == "PLTE") {
      EXPECT_EQ(length % 3, 0u);
      EXPECT_LE(length, 768u);
    } else if (type == "IDAT") {
      // A zlib stream may be split across several IDAT chunks, so their data is joined in order
      // before decoding.
      zlib += data;
    }
    last = type;
    at += 12 + length;
  }
  EXPECT_EQ(last, "IEND");
  ASSERT_GT(width, 0u);
  ASSERT_GT(height, 0u);

  // Stored blocks: a header byte, LEN and its complement, then LEN raw bytes.
  ASSERT_GE(zlib.size(), 6u);
  // The zlib header check: CMF * 256 + FLG must be a multiple of 31. Starting at 2 skips these two
  // bytes.
  EXPECT_EQ((static_cast<uint8_t>(zlib[0]) * 256 + static_cast<uint8_t>(zlib[1])) % 31, 0);
  std::string raw;
  size_t at = 2;
  bool final = false;
  while (!final) {
    ASSERT_LE(at + 5, zlib.size());
    uint8_t header = static_cast<uint8_t>(zlib[at]);
    final = header & 1;
    // Requires BTYPE 00 (stored) and zero padding bits; stored blocks end on a byte boundary, so
    // each following header starts on a whole byte.
    EXPECT_EQ(header >> 1, 0);
    uint16_t len = static_cast<uint16_t>(static_cast<uint8_t>(zlib[at + 1]) |
                                         (static_cast<uint8_t>(zlib[at + 2]) << 8));
    uint16_t nlen = static_cast<uint16_t>(static_cast<uint8_t>(zlib[at + 3]) |
                                          (static_cast<uint8_t>(zlib[at + 4]) << 8));
    ASSERT_EQ(static_cast<uint16_t>(~len), nlen);
    ASSERT_LE(at + 5 + len, zlib.size());
    raw += zlib.substr(at + 5, len);
    at += 5 + len;
  }
  // After the final block exactly four bytes must remain, the Adler-32 of the uncompressed data,
  // stored most significant byte first.
  ASSERT_EQ(at + 4, zlib.size());
  // Adler-32 keeps a = 1 + sum of bytes and b = sum of the running a values, both mod 65521; for a
  // single zero byte a = 1, b = 1, giving 0x00010001.
  uint32_t a = 1, b = 0;
  for (char c : raw) {
    a = (a + static_cast<uint8_t>(c)) % 65521;
    b = (b + a) % 65521;
  }
  EXPECT_EQ(BigEndian(zlib, at), (b << 16) | a);
  // Each row is one filter byte followed by one 8-bit palette index per pixel, so a 4×2 image
  // holds 2 * 5 = 10 bytes.
  ASSERT_EQ(raw.size(), static_cast<size_t>(height) * (width + 1));
  // Filter type 0 (none) on every row, so the bytes after it are the pixels themselves.
  for (uint32_t y = 0; y < height; ++y) EXPECT_EQ(raw[y * (width + 1)], 0) << "row " << y;
}

// Level 22 is refused with exit code 2, the code qzc gives for wrong command lines, and no PNG is
// left behind.
TEST(QzcMap, RefusesALevelOutsideTheMaze) {
  TempFolder temp;
  QzcResult run = RunQzc({"map", "QZ2.DAT", "22", "-o", (temp / "x.png").string()}, temp.path());
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_FALSE(std::filesystem::exists(temp / "x.png"));
}

}  // namespace
}  // namespace qz
