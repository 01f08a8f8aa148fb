#pragma once
// A message made of pieces in one go: the room is taken once for the whole
// text, where a chain of + would copy and grow it at every piece. A battle
// shows hundreds of messages.

#include <initializer_list>
#include <string>
#include <string_view>

namespace qz {

inline std::string Joined(std::initializer_list<std::string_view> pieces) {
  size_t size = 0;
  for (std::string_view piece : pieces) size += piece.size();
  std::string text;
  text.reserve(size);
  for (std::string_view piece : pieces) text.append(piece);
  return text;
}

}  // namespace qz
