/*
 * Finds the first line whose first byte equals the key code and whose second byte is ')', else -1.
 */
#include "town/service_place.h"

namespace qz::town {

int ServicePlace::KeyLine(int keyCode) const {
  const std::vector<std::string> lines = Lines();
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.size() >= 2 && line[1] == ')' && static_cast<unsigned char>(line[0]) == keyCode) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

}  // namespace qz::town
