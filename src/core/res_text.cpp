#include "core/res_text.h"

#include <cstddef>
#include <optional>

namespace qz {

extern const unsigned char kStringTableText[];
extern const std::size_t kStringTableTextSize;

namespace {

constexpr int kMaxId = 65535;

bool IsBlank(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

std::optional<int> ParseId(std::string_view field) {
  if (field.empty() || field.size() > 5) return std::nullopt;
  int id = 0;
  for (char c : field) {
    if (c < '0' || c > '9') return std::nullopt;
    id = id * 10 + (c - '0');
  }
  if (id > kMaxId) return std::nullopt;
  return id;
}

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool IsUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    unsigned int low = 0x80;
    unsigned int high = 0xBF;  // bounds of the first continuation byte
    if (lead < 0x80) {
      length = 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    if (text.size() - i < length) return false;
    for (std::size_t k = 1; k < length; ++k) {
      auto byte = static_cast<unsigned char>(text[i + k]);
      unsigned int min = k == 1 ? low : 0x80;
      unsigned int max = k == 1 ? high : 0xBF;
      if (byte < min || byte > max) return false;
    }
    i += length;
  }
  return true;
}

// "\n" is a line feed and "\\" a backslash; anything else after a backslash is
// a mistake in the file, reported rather than guessed at.
std::optional<std::string> Unescape(std::string_view text, std::string& problem) {
  std::string result;
  result.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      result += text[i];
      continue;
    }
    if (i + 1 == text.size()) {
      problem = "a backslash ends the text (write \\\\ for a backslash)";
      return std::nullopt;
    }
    char next = text[++i];
    if (next == 'n') {
      result += '\n';
    } else if (next == '\\') {
      result += '\\';
    } else {
      problem = std::string("unknown escape \\") + next + " (only \\n and \\\\ are allowed)";
      return std::nullopt;
    }
  }
  return result;
}

std::string_view CompiledTable() {
  return {reinterpret_cast<const char*>(kStringTableText), kStringTableTextSize};
}

// Parsed on first use and never changed after, so it is shared safely.
const std::map<int, std::string>& Texts() {
  static const std::map<int, std::string> texts = ParseStringTable(CompiledTable()).texts;
  return texts;
}

}  // namespace

StringTable ParseStringTable(std::string_view source) {
  StringTable table;
  std::map<int, int> firstLine;
  int lineNo = 0;
  std::size_t start = 0;
  while (start < source.size()) {
    std::size_t end = source.find('\n', start);
    if (end == std::string_view::npos) end = source.size();
    std::string_view line = source.substr(start, end - start);
    start = end + 1;
    ++lineNo;

    if (IsBlank(line) || line.front() == '#') continue;
    auto report = [&](const std::string& what) {
      table.problems.push_back("line " + std::to_string(lineNo) + ": " + what);
    };
    // A carriage return would end up inside the text; the file must keep line feeds only.
    if (line.find('\r') != std::string_view::npos) {
      report("carriage return in the line (save the file with line feeds only)");
      continue;
    }
    std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) {
      report("no tab between the ID and the text");
      continue;
    }
    std::string_view idField = line.substr(0, tab);
    std::optional<int> id = ParseId(idField);
    if (!id) {
      report("ID \"" + std::string(idField) + "\" is not a number from 0 to 65535");
      continue;
    }
    std::string_view rawText = line.substr(tab + 1);
    if (!IsUtf8(rawText)) {
      report("text of ID " + std::to_string(*id) + " is not valid UTF-8");
      continue;
    }
    std::string escapeProblem;
    std::optional<std::string> text = Unescape(rawText, escapeProblem);
    if (!text) {
      report("ID " + std::to_string(*id) + ": " + escapeProblem);
      continue;
    }
    // An empty entry would hide a missing text from the check of the IDs the code uses.
    if (text->empty()) {
      report("ID " + std::to_string(*id) + " has an empty text");
      continue;
    }
    auto [first, inserted] = firstLine.emplace(*id, lineNo);
    if (!inserted) {
      report("ID " + std::to_string(*id) + " again (first on line " +
             std::to_string(first->second) + ")");
      continue;
    }
    table.texts.emplace(*id, std::move(*text));
  }
  return table;
}

std::vector<std::string> StringTableProblems() {
  return ParseStringTable(CompiledTable()).problems;
}

// Every text by its id, straight: the battle looks texts up for nearly every
// message it shows.
const std::vector<const std::string*>& TextsById() {
  static const std::vector<const std::string*> byId = [] {
    std::vector<const std::string*> index(kMaxId + 1, nullptr);
    for (const auto& [id, text] : Texts()) index[static_cast<std::size_t>(id)] = &text;
    return index;
  }();
  return byId;
}

const std::string& ResText(int id) {
  static const std::string empty;
  if (id < 0 || id > kMaxId) return empty;
  const std::string* text = TextsById()[static_cast<std::size_t>(id)];
  return text == nullptr ? empty : *text;
}

bool HasResText(int id) { return Texts().contains(id); }

}  // namespace qz
