/*
 * Measures UTF-8 text in terminal columns and prints a table padded by that measure. Columns have
 * to be added before the first row, because AddRow sizes each row to the columns present at that
 * moment and Print reads row[c] for every column. Print measures each column once over its heading
 * and all its cells, then builds every line by padding cells to those widths on the side their
 * alignment gives.
 */
#include "text_table.h"

#include <algorithm>
#include <cstdint>
#include <ostream>

namespace qz::qzc {

// Decodes one UTF-8 sequence at text[i] and advances i; a broken sequence
// counts as one character of its first byte.
static char32_t NextCodePoint(std::string_view text, size_t& i) {
  auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
  uint8_t lead = byte(i);
  // The lead byte gives the length: 0xxxxxxx is 1, 110xxxxx is 2, 1110xxxx is 3 and 11110xxx is 4;
  // a stray continuation or invalid lead counts as 1. For example 0xE3 >> 4 is 0xE, so 3.
  int length = lead < 0x80           ? 1
               : (lead >> 5) == 0x6  ? 2
               : (lead >> 4) == 0xE  ? 3
               : (lead >> 3) == 0x1E ? 4
                                     : 1;
  // A sequence cut off by the end of the text is taken as its lead byte alone, so no byte past the
  // text is read.
  if (i + static_cast<size_t>(length) > text.size()) length = 1;
  // Keeps the payload bits of the lead: for length 3, 0x7F >> 3 is 0x0F, its low four bits.
  char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
  for (int k = 1; k < length; ++k) {
    // A following byte that is not 10xxxxxx ends the sequence early: only the lead is consumed,
    // and the next byte is decoded on its own.
    if ((byte(i + static_cast<size_t>(k)) & 0xC0) != 0x80) {
      ++i;
      return lead;
    }
    cp = (cp << 6) | (byte(i + static_cast<size_t>(k)) & 0x3F);
  }
  i += static_cast<size_t>(length);
  return cp;
}

static bool IsWide(char32_t cp) {
  // The East Asian Wide and Fullwidth blocks that Japanese text uses. The
  // half-width katakana (U+FF61..U+FF9F) stay narrow.
  return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0x303E) ||
         (cp >= 0x3041 && cp <= 0x33FF) || (cp >= 0x3400 && cp <= 0x4DBF) ||
         (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0xA000 && cp <= 0xA4CF) ||
         (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) ||
         (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
         (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x20000 && cp <= 0x3FFFD);
}

int DisplayWidth(std::string_view utf8) {
  int width = 0;
  // NextCodePoint advances i by at least one byte, so the loop ends.
  for (size_t i = 0; i < utf8.size();) width += IsWide(NextCodePoint(utf8, i)) ? 2 : 1;
  return width;
}

void TextTable::AddColumn(std::string heading, Align align) {
  columns_.push_back({std::move(heading), align});
}

void TextTable::AddRow(std::vector<std::string> cells) {
  // Extra cells are dropped and missing ones become empty strings.
  cells.resize(columns_.size());
  rows_.push_back(std::move(cells));
}

void TextTable::Print(std::ostream& out) const {
  std::vector<int> widths(columns_.size(), 0);
  for (size_t c = 0; c < columns_.size(); ++c) {
    widths[c] = DisplayWidth(columns_[c].heading);
    for (const auto& row : rows_) widths[c] = std::max(widths[c], DisplayWidth(row[c]));
  }
  auto printLine = [&](auto cellOf) {
    std::string line;
    for (size_t c = 0; c < columns_.size(); ++c) {
      const std::string& cell = cellOf(c);
      // Never negative, since widths[c] is the widest cell of the column.
      std::string padding(static_cast<size_t>(widths[c] - DisplayWidth(cell)), ' ');
      if (c > 0) line += "  ";
      line += columns_[c].align == Align::kRight ? padding + cell : cell + padding;
    }
    // Trailing padding from a left-aligned last column is cut. An all-blank line gives npos, and
    // npos + 1 wraps to 0, which empties it.
    line.erase(line.find_last_not_of(' ') + 1);
    out << line << '\n';
  };
  printLine([&](size_t c) -> const std::string& { return columns_[c].heading; });
  for (const auto& row : rows_) {
    printLine([&](size_t c) -> const std::string& { return row[c]; });
  }
}

}  // namespace qz::qzc
