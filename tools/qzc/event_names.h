#pragma once
// What qzc calls the kinds of the tower's event rows in its reports.

#include <string_view>

#include "dungeon/event_squares.h"

namespace qz::qzc {

// A short name of the kind for messages ("上り階段").
std::string_view EventKindName(EventKind kind);

}  // namespace qz::qzc
