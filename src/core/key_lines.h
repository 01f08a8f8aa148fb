#pragma once
// Menus open each line with the letter or digit that chooses it ("B)買う"),
// and a key chooses the first line that opens with its code.

#include <string_view>

namespace qz {

// The index of the first line whose first byte is the key code (letters are
// their upper-case ASCII codes), or -1 when none is. Empty lines answer no key.
template <typename Lines>
int LineOfKey(const Lines& lines, int keyCode) {
  int index = 0;
  for (std::string_view line : lines) {
    if (!line.empty() && static_cast<unsigned char>(line.front()) == keyCode) return index;
    ++index;
  }
  return -1;
}

}  // namespace qz
