#pragma once
// The fixed texts of the program, by ID, from the string table compiled in
// from resources/strings.txt. Line breaks inside a text are line feeds.

#include <string>

namespace qz {

// The text with that ID; an empty text for an ID the table does not have.
const std::string& ResText(int id);
bool HasResText(int id);

}  // namespace qz
