/*
 * Reads a settings file into a list of Line records, answers lookups from them, edits them in
 * place and writes them back as code page 932. Parse splits the decoded text into lines, and
 * ParseLine gives each line its kind, name and value while keeping the whole text. Lookups walk
 * lines_ from a section line to the next section line, and the first match wins. Set builds every
 * new or changed line through ParseLine, so a line's parsed parts always agree with its text.
 * Serialize encodes each line, leaving out lines that do not encode, and Save writes the result.
 */
#include "core/ini_file.h"

#include <algorithm>
#include <system_error>

#include "core/data_files.h"
#include "core/text_encoding.h"

namespace qz {

namespace {

// The UTF-8 byte order mark; a file that starts with it skips the code page 932 decoder.
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Only spaces and tabs are trimmed. Line ends never reach a line, because SplitLines removes them
// first.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool IsQuoted(std::string_view value) {
  return value.size() >= 2 && value.front() == '"' && value.back() == '"';
}

// A value as its line holds it: in quotes when it would not read back the
// same without them (blanks at an end, or quotes of its own at both ends).
std::string Written(std::string_view value, bool quoted) {
  // For example, " a" is written as "\" a\"", and a value that is itself "\"x\"" gets a second
  // pair of quotes, so reading strips one pair and gives back "\"x\"".
  if (quoted || Trim(value) != value || IsQuoted(value)) return "\"" + std::string(value) + "\"";
  return std::string(value);
}

// The lines of a text, which may end in CR, LF or CRLF; a last line without
// an end counts too.
std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    // find_first_of gives npos when no line end is left, and min turns that into the text's end.
    const size_t end = std::min(text.find_first_of("\r\n", start), text.size());
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
    // A CR directly followed by LF is one line end. "a\r\nb" gives "a" and "b", while "a\n\nb"
    // gives "a", "" and "b". A final line end adds no empty line, because the loop stops once
    // start reaches the size.
    if (end < text.size() && text[end] == '\r' && start < text.size() && text[start] == '\n') {
      ++start;
    }
  }
  return lines;
}

// The fold depends on no locale, so names match the same way on every machine.
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no
// surrogates, nothing above U+10FFFF.
bool IsUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    size_t length = 0;
    unsigned min = 0;
    unsigned code = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      length = 2;
      min = 0x80;
      code = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      length = 3;
      min = 0x800;
      code = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      length = 4;
      min = 0x10000;
      code = c & 0x07;
    } else {
      // A lead byte that is a continuation byte (10xxxxxx) or F8..FF starts no valid sequence.
      return false;
    }
    // A sequence cut short by the end of the text is refused, so the loop never reads past the
    // end.
    if (i + length > s.size()) return false;
    for (size_t k = 1; k < length; ++k) {
      const unsigned char t = static_cast<unsigned char>(s[i + k]);
      if ((t & 0xC0) != 0x80) return false;
      code = (code << 6) | (t & 0x3F);
    }
    // Three-byte forms in D800..DFFF are surrogates. Four-byte forms above 10FFFF are out of
    // range.
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

}  // namespace

bool IniFile::SameName(std::string_view a, std::string_view b) {
  a = Trim(a);
  b = Trim(b);
  if (a.size() != b.size()) return false;
  // Only ASCII letters fold: a byte of a multi-byte character is never one.
  for (size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

// A key starting with '[' would read back as a section, one starting with ';' as a comment, and an
// '=' would move the split between key and value.
bool IniFile::IsValidKey(std::string_view key) {
  key = Trim(key);
  return !key.empty() && key.find_first_of("=\r\n") == std::string_view::npos &&
         key.front() != '[' && key.front() != ';';
}

// A '[' line without ']' stays kOther, and so does a line whose key before the first '=' is empty.
// The split is at the first '=', so "a=b=c" gives key "a" and value "b=c".
IniFile::Line IniFile::ParseLine(std::string text) {
  Line line;
  const std::string_view body = Trim(text);
  if (!body.empty() && body.front() == '[') {
    const size_t close = body.find(']');
    if (close != std::string_view::npos) {
      line.kind = Line::Kind::kSection;
      // "[]" gives close 1 and an empty name. Text after the ']' is not part of the name.
      line.name = Trim(body.substr(1, close - 1));
    }
  } else if (!body.empty() && body.front() != ';') {
    const size_t equals = body.find('=');
    if (equals != std::string_view::npos && !Trim(body.substr(0, equals)).empty()) {
      line.kind = Line::Kind::kEntry;
      line.name = Trim(body.substr(0, equals));
      std::string_view value = Trim(body.substr(equals + 1));
      // A value written in double quotes reads without them, so a path with
      // spaces may be quoted by a person editing the file.
      line.quoted = IsQuoted(value);
      // One pair of quotes is stripped, so "\"\"" gives an empty value. A lone '"' is shorter than
      // two characters and is kept.
      if (line.quoted) value = value.substr(1, value.size() - 2);
      line.value = value;
    }
  }
  // The untouched text is what Serialize writes, so the line's spacing and case survive unchanged.
  line.text = std::move(text);
  return line;
}

IniFile IniFile::Parse(std::string_view bytes) {
  IniFile ini;
  std::string text;
  // The byte order mark is dropped, and Serialize writes code page 932, so a file read as UTF-8 is
  // saved without it.
  if (bytes.starts_with(kUtf8Bom)) {
    bytes.remove_prefix(kUtf8Bom.size());
    if (!IsUtf8(bytes)) {
      ini.problem_ = "UTF-8 として読めないバイトがあります";
      // On a decoding problem lines_ stays empty, so every lookup finds nothing.
      return ini;
    }
    text = bytes;
  } else {
    Result<std::string> decoded = DecodeCp932(bytes);
    if (!decoded) {
      ini.problem_ = decoded.error();
      return ini;
    }
    text = std::move(*decoded);
  }

  for (std::string& line : SplitLines(text)) ini.lines_.push_back(ParseLine(std::move(line)));
  return ini;
}

IniFile IniFile::Load(const std::filesystem::path& path) {
  std::error_code ec;
  // When exists fails with an error, the code goes on to ReadWholeFile, which reports that error
  // through problem_.
  if (!std::filesystem::exists(path, ec) && !ec) return IniFile{};
  Result<std::string> bytes = ReadWholeFile(path);
  if (!bytes) {
    IniFile ini;
    ini.problem_ = bytes.error();
    return ini;
  }
  IniFile ini = Parse(*bytes);
  if (!ini.problem_.empty()) ini.problem_ = path.string() + ": " + ini.problem_;
  return ini;
}

// Only the first section of a name is found; a second section of the same name is never read or
// changed.
long IniFile::FindSection(std::string_view section) const {
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].kind == Line::Kind::kSection && SameName(lines_[i].name, section)) {
      return static_cast<long>(i);
    }
  }
  return -1;
}

// A section runs to the next section line or the end of the file. Lines above the first section
// belong to no section and are never found.
long IniFile::SectionEnd(long sectionLine) const {
  size_t i = static_cast<size_t>(sectionLine) + 1;
  while (i < lines_.size() && lines_[i].kind != Line::Kind::kSection) ++i;
  return static_cast<long>(i);
}

long IniFile::FindEntry(long sectionLine, std::string_view key) const {
  const long end = SectionEnd(sectionLine);
  for (long i = sectionLine + 1; i < end; ++i) {
    const Line& line = lines_[static_cast<size_t>(i)];
    if (line.kind == Line::Kind::kEntry && SameName(line.name, key)) return i;
  }
  return -1;
}

std::optional<std::string> IniFile::Find(std::string_view section, std::string_view key) const {
  const long sectionLine = FindSection(section);
  if (sectionLine < 0) return std::nullopt;
  const long entry = FindEntry(sectionLine, key);
  if (entry < 0) return std::nullopt;
  return lines_[static_cast<size_t>(entry)].value;
}

std::string IniFile::Get(std::string_view section, std::string_view key) const {
  // A key that is present with an empty value also gives "", so use Find when the difference
  // matters.
  return Find(section, key).value_or("");
}

std::vector<std::pair<std::string, std::string>> IniFile::Entries(std::string_view section) const {
  std::vector<std::pair<std::string, std::string>> entries;
  const long sectionLine = FindSection(section);
  if (sectionLine < 0) return entries;
  const long end = SectionEnd(sectionLine);
  for (long i = sectionLine + 1; i < end; ++i) {
    const Line& line = lines_[static_cast<size_t>(i)];
    // Each entry line is included, so a repeated key appears once per line here, while Find
    // returns only the first.
    if (line.kind == Line::Kind::kEntry) entries.emplace_back(line.name, line.value);
  }
  return entries;
}

Status IniFile::Set(std::string_view section, std::string_view key, std::string_view value) {
  section = Trim(section);
  key = Trim(key);
  const auto hasLineBreak = [](std::string_view s) {
    return s.find_first_of("\r\n") != std::string_view::npos;
  };
  // A ']' in the name would end the name early when read back.
  if (section.empty() || section.find(']') != std::string_view::npos || hasLineBreak(section)) {
    return Error{"セクション名 \"" + std::string(section) + "\" は設定ファイルに書けません"};
  }
  if (!IsValidKey(key)) {
    return Error{"キー \"" + std::string(key) + "\" は設定ファイルに書けません"};
  }
  if (hasLineBreak(value)) {
    return Error{"キー \"" + std::string(key) + "\" の値に改行は書けません"};
  }

  long sectionLine = FindSection(section);
  if (sectionLine < 0) {
    // A new section is appended at the end of the file. FindEntry then sees an empty section, and
    // the key goes right after the header.
    lines_.push_back(ParseLine("[" + std::string(section) + "]"));
    sectionLine = static_cast<long>(lines_.size()) - 1;
  }
  const long entry = FindEntry(sectionLine, key);
  if (entry >= 0) {
    Line& line = lines_[static_cast<size_t>(entry)];
    // The comparison is with the trimmed, unquoted value, so an unchanged value keeps its original
    // line. A rewrite keeps the stored key name and its quoting but drops the spacing around '='.
    if (line.value != value) line = ParseLine(line.name + "=" + Written(value, line.quoted));
    return Ok();
  }
  // A new key goes after the section's last entry, ahead of any blank or
  // comment lines that separate it from the next section.
  long at = sectionLine + 1;
  const long end = SectionEnd(sectionLine);
  // For example, with the section at 0, "a=1" at 1, a blank line at 2, ";c" at 3 and "[next]" at
  // 4, end is 4, the last entry is 1 and the key is inserted at 2. With no entries it is inserted
  // right after the header.
  for (long i = sectionLine + 1; i < end; ++i) {
    if (lines_[static_cast<size_t>(i)].kind == Line::Kind::kEntry) at = i + 1;
  }
  lines_.insert(lines_.begin() + at, ParseLine(std::string(key) + "=" + Written(value, false)));
  return Ok();
}

IniFile::Bytes IniFile::Serialize() const {
  Bytes out;
  std::string section;
  // Set when a section's header cannot be encoded. Each line up to the next header is then skipped
  // under the single message for that section.
  bool sectionLeftOut = false;
  for (const Line& line : lines_) {
    if (line.kind == Line::Kind::kSection) {
      section = line.name;
      sectionLeftOut = false;
    }
    if (sectionLeftOut) continue;
    Result<std::string> bytes = EncodeCp932(line.text);
    if (bytes) {
      out.bytes += *bytes;
      // CRLF follows every line, the last one included.
      out.bytes += "\r\n";
      continue;
    }
    const std::string why = "（" + bytes.error() + "）";
    switch (line.kind) {
      case Line::Kind::kSection:
        // What follows the closing bracket is no part of the name: the
        // section stays, without it.
        if (Result<std::string> name = EncodeCp932("[" + line.name + "]")) {
          out.bytes += *name + "\r\n";
          out.leftOut.push_back(line.text + " の「]」より後" + why);
          break;
        }
        // Without its section line the entries below would read as the
        // previous section's, so the section goes as a whole.
        sectionLeftOut = true;
        out.leftOut.push_back(line.text + " とそのキーすべて" + why);
        break;
      case Line::Kind::kEntry:
        // The section name is put in front so the player can find the entry. Entries above the
        // first section have no prefix.
        out.leftOut.push_back((section.empty() ? "" : "[" + section + "] ") + line.text + why);
        break;
      case Line::Kind::kOther:
        out.leftOut.push_back(line.text + why);
        break;
    }
  }
  return out;
}

Result<std::vector<std::string>> IniFile::Save(const std::filesystem::path& path) const {
  Bytes bytes = Serialize();
  // leftOut is returned when the write succeeds. An empty list means every line was written.
  if (Status written = WriteFileAtomically(path, bytes.bytes); !written) {
    return Error{written.error()};
  }
  return std::move(bytes.leftOut);
}

}  // namespace qz
