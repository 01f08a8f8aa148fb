#pragma once
// A plain text table for the terminal: columns padded to their widest cell,
// where a full-width character takes two places, as terminals show it.

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace qz::qzc {

// Places a UTF-8 text takes on a terminal: two for East Asian wide and
// full-width characters, one for every other character.
int DisplayWidth(std::string_view utf8);

class TextTable {
 public:
  enum class Align { kLeft, kRight };

  void AddColumn(std::string heading, Align align);
  // One cell per column; missing cells are blank.
  void AddRow(std::vector<std::string> cells);
  // The heading line and the rows, columns two spaces apart, no trailing blanks.
  void Print(std::ostream& out) const;

 private:
  struct Column {
    std::string heading;
    Align align;
  };
  std::vector<Column> columns_;
  std::vector<std::vector<std::string>> rows_;
};

}  // namespace qz::qzc
