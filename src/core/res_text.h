#pragma once
// The fixed texts of the program, by ID, from the string table compiled in
// from resources/strings.txt. Line breaks inside a text are line feeds.
//
// A test finds every ResText(<number>) call under src/ (and ShowResTexts with
// numbers) and fails on an ID the table lacks. Code whose ID is not a literal
// number, as in ResText(1004 + PartyDir) or ResText(kSomeText), names the IDs
// it can reach in a comment that the test reads too:
//   // ResText ids: 1004-1007
// (ranges and single IDs, separated by commas, on the marker's line).

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace qz {

// The text with that ID; an empty text for an ID the table does not have.
const std::string& ResText(int id);
bool HasResText(int id);

struct StringTable {
  std::map<int, std::string> texts;
  // One line per malformed entry ("line 12: ..."); the entry is left out.
  std::vector<std::string> problems;
};

// Reads the table format described at the top of resources/strings.txt.
StringTable ParseStringTable(std::string_view source);

// The problems of the compiled-in table; empty when every line is sound.
std::vector<std::string> StringTableProblems();

}  // namespace qz
