#pragma once
// Names that the save file can hold: at most 50 characters, each one that
// code page 932 has.

#include <optional>
#include <string>
#include <string_view>

namespace qz {

// The message for the player when the name cannot be stored; nothing when it can.
std::optional<std::string> CheckName(std::string_view name);

}  // namespace qz
