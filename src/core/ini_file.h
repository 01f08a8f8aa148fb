#pragma once
// A private-profile style settings file: "[section]" lines and "key=value"
// lines, stored in code page 932 with CRLF line ends.
//
// Reading is forgiving, the way the platform's profile functions are: CR, LF
// or CRLF line ends, spaces around names and values, a value in double quotes,
// lines that are neither a section nor an entry are skipped, section and key
// names match without regard to ASCII case, and the first of two equal keys
// wins. Rewriting a key changes that one line and keeps every other line
// (unknown sections and keys, comments, blank lines) where it was.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/result.h"

namespace qz {

class IniFile {
 public:
  IniFile() = default;

  // Reads a file. A missing file is an empty one. A file that cannot be read
  // or is not code page 932 text is also empty, and Problem() says why, so the
  // caller can tell the player; a file starting with a UTF-8 byte order mark
  // is read as UTF-8.
  static IniFile Load(const std::filesystem::path& path);
  // The same from the file's bytes.
  static IniFile Parse(std::string_view bytes);

  // Why the file read as empty; empty when it was read (or did not exist).
  const std::string& Problem() const { return problem_; }

  // The value of the first matching key of the first matching section,
  // trimmed; nullopt when there is no such key.
  std::optional<std::string> Find(std::string_view section, std::string_view key) const;
  // The value, or "" when the key is missing.
  std::string Get(std::string_view section, std::string_view key) const;
  // Every entry of the first matching section, in file order, names and
  // values trimmed.
  std::vector<std::pair<std::string, std::string>> Entries(std::string_view section) const;

  // Sets a key: rewrites its line in place, or adds it after the section's
  // last entry, or adds the section at the end of the file. The same value
  // leaves the line as it was written. A value with blanks at either end, or
  // that a quoted line held before, is written in double quotes, so it reads
  // back the same. A key or value that could not be read back the same (an
  // empty or '='-holding key, a key that would read as a section or comment,
  // line breaks) is refused.
  Status Set(std::string_view section, std::string_view key, std::string_view value);

  // The file's bytes: code page 932, CRLF after every line. A line that code
  // page 932 cannot hold is left out (a section whose name it cannot hold
  // with all its keys; text after a section's closing bracket alone),
  // and leftOut names each one and why, so the rest of the file can still be
  // kept.
  struct Bytes {
    std::string bytes;
    std::vector<std::string> leftOut;
  };
  Bytes Serialize() const;
  // Writes the file so that a crash leaves either the old or the new file.
  // Returns the lines left out (see Serialize), or the error when nothing
  // could be written.
  Result<std::vector<std::string>> Save(const std::filesystem::path& path) const;

  // Whether a text can be a key that reads back as itself: not empty, no
  // '=', no line break, not starting like a section or a comment.
  static bool IsValidKey(std::string_view key);

  // Whether two section or key names are the same name (ASCII case ignored,
  // spaces around them ignored).
  static bool SameName(std::string_view a, std::string_view b);

 private:
  // One line of the file as read; parsed parts are kept beside the text so
  // that untouched lines are written back exactly as they were.
  struct Line {
    enum class Kind { kOther, kSection, kEntry };
    Kind kind = Kind::kOther;
    std::string text;     // the whole line without its line end
    std::string name;     // section name or key, trimmed
    std::string value;    // entries: the value, trimmed and unquoted
    bool quoted = false;  // entries: the value was written in double quotes
  };

  // Index of the first section line with this name, or -1.
  long FindSection(std::string_view section) const;
  // Index of the first entry with this key inside the section starting at
  // sectionLine, or -1.
  long FindEntry(long sectionLine, std::string_view key) const;
  // One past the section's last line.
  long SectionEnd(long sectionLine) const;

  static Line ParseLine(std::string text);

  std::vector<Line> lines_;
  std::string problem_;
};

}  // namespace qz
