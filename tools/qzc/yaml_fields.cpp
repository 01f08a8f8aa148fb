/*
 * Reads the fields of one scenario YAML row, and supplies the number and text formats the dump
 * uses. The reader's constructor indexes the row's keys once. Each field method then Takes its
 * key, which marks it as used, resets the target to its default and parses what is there. Every
 * problem goes to Diagnostics with the file and a 1-based line, and the default or the values read
 * so far are kept. Finish has to come after all field calls, since it reports the keys that no
 * call took.
 */
#include "yaml_fields.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/text_encoding.h"

namespace qz::qzc {

// Marks from the YAML library count lines from 0; SourceProblem counts them from 1.
int LineOf(const YAML::Node& node) { return static_cast<int>(node.Mark().line) + 1; }

// Accepts an optional sign, an optional 0x prefix and then digits. "0x" alone keeps its x and
// fails, and from_chars on an unsigned type rejects a second sign.
bool ParseWholeNumber(std::string_view text, long long& value) {
  bool negative = false;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  int base = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  if (text.empty()) return false;
  unsigned long long magnitude = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
  if (error != std::errc() || end != text.data() + text.size()) return false;
  constexpr unsigned long long kMax = 0x7FFFFFFFFFFFFFFFull;
  // A negative number may reach 2^63, so "-0x8000000000000000" gives the lowest long long. The
  // unsigned 0 - magnitude wraps to exactly that bit pattern.
  if (magnitude > kMax + (negative ? 1 : 0)) return false;
  value = negative ? static_cast<long long>(0 - magnitude) : static_cast<long long>(magnitude);
  return true;
}

std::string FloatText(float value) {
  if (std::isfinite(value)) {
    for (int digits = 1; digits <= 9; ++digits) {
      char buffer[64];
      std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
      float back = std::strtof(buffer, nullptr);
      if (std::bit_cast<uint32_t>(back) == std::bit_cast<uint32_t>(value)) {
        std::string text = buffer;
        // A whole number keeps a ".0" so that a reader sees a float at once.
        if (text.find_first_of(".eE") == std::string::npos) text += ".0";
        return text;
      }
    }
  }
  // Infinities and NaNs are written as their raw bits, which ParseFloatText reads back.
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "0x%08X", std::bit_cast<uint32_t>(value));
  return buffer;
}

bool ParseFloatText(std::string_view text, float& value) {
  // The hex form is the float's raw bits, 0 to 0xFFFFFFFF, and passes no finiteness check.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    long long bits = 0;
    if (!ParseWholeNumber(text, bits) || bits < 0 || bits > 0xFFFFFFFFll) return false;
    value = std::bit_cast<float>(static_cast<uint32_t>(bits));
    return true;
  }
  if (text.empty()) return false;
  // Rejects "inf", "nan", hex floats and blanks, which strtof would otherwise take.
  for (char c : text) {
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' ||
          c == 'e' || c == 'E')) {
      return false;
    }
  }
  std::string copy(text);
  char* end = nullptr;
  float v = std::strtof(copy.c_str(), &end);
  // Rejects trailing text and values that overflow to infinity.
  if (end != copy.c_str() + copy.size() || !std::isfinite(v)) return false;
  value = v;
  return true;
}

std::string QuoteText(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    unsigned char u = static_cast<unsigned char>(c);
    // Bytes of 0x80 and above pass through unchanged, so UTF-8 text stays readable.
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (u < 0x20 || u == 0x7F) {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\x%02X", u);
      out += buffer;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

static std::string Quoted(std::string_view key) { return "「" + std::string(key) + "」"; }

static std::string RangeText(long long min, long long max) {
  return std::to_string(min) + "〜" + std::to_string(max);
}

// ---- Reader ------------------------------------------------------------

YamlFieldReader::YamlFieldReader(const YAML::Node& row, std::string file, Diagnostics& diagnostics,
                                 std::vector<std::string> ownKeys)
    : row_(row), file_(std::move(file)), diagnostics_(diagnostics) {
  // Non-scalar and repeated keys are reported and left out, so the first of two equal keys is the
  // one read. Keys in ownKeys start as used, so Finish does not report them.
  for (const auto& entry : row_) {
    const YAML::Node& key = entry.first;
    if (!key.IsScalar()) {
      Problem(key, "項目名が文字列ではありません");
      continue;
    }
    std::string name = key.Scalar();
    if (keys_.count(name) != 0) {
      Problem(key, "項目" + Quoted(name) + "が二度書かれています");
      continue;
    }
    bool own = false;
    for (const std::string& k : ownKeys) own = own || k == name;
    keys_.emplace(name, std::make_pair(entry.second, own));
  }
}

void YamlFieldReader::Problem(const YAML::Node& node, std::string reason) {
  diagnostics_.Add(file_, LineOf(node), std::move(reason));
}

YAML::Node YamlFieldReader::Take(std::string_view key) {
  auto it = keys_.find(key);
  // An undefined node tells the field methods that the key is absent, and they keep the default.
  if (it == keys_.end()) return YAML::Node(YAML::NodeType::Undefined);
  it->second.second = true;
  return it->second.first;
}

void YamlFieldReader::Finish() {
  for (const auto& [name, entry] : keys_) {
    if (!entry.second) Problem(entry.first, "知らない項目" + Quoted(name) + "です");
  }
}

// On any failure the problem is reported and value is left as it was.
bool YamlFieldReader::WholeNumber(const YAML::Node& node, std::string_view what, long long min,
                                  long long max, long long& value) {
  if (!node.IsScalar()) {
    Problem(node, Quoted(what) + "には整数を一つ書いてください");
    return false;
  }
  long long v = 0;
  if (!ParseWholeNumber(node.Scalar(), v)) {
    Problem(node, Quoted(what) + "の値「" + node.Scalar() + "」は整数ではありません");
    return false;
  }
  if (v < min || v > max) {
    Problem(node, Quoted(what) + "の値 " + node.Scalar() + " は範囲外です（" + RangeText(min, max) +
                      "）");
    return false;
  }
  value = v;
  return true;
}

void YamlFieldReader::Int(std::string_view key, long long& value, long long min, long long max,
                          long long def) {
  // Set first, so a missing or bad entry leaves the default.
  value = def;
  YAML::Node node = Take(key);
  if (node.IsDefined()) WholeNumber(node, key, min, max, value);
}

void YamlFieldReader::Choice(std::string_view key, long long& value, long long min, long long max,
                             long long def, std::span<const WordBit> words) {
  value = def;
  YAML::Node node = Take(key);
  if (!node.IsDefined()) return;
  // A word wins over a number and sets its bit without a range check. Text that is neither a word
  // nor a number is reported with the list of words. Anything else, including non-scalars and all
  // text when there are no words, goes to WholeNumber.
  if (node.IsScalar()) {
    for (const WordBit& w : words) {
      if (w.word == node.Scalar()) {
        value = w.bit;
        return;
      }
    }
    long long number = 0;
    if (!words.empty() && !ParseWholeNumber(node.Scalar(), number)) {
      std::string known;
      for (const WordBit& w : words) known += (known.empty() ? "" : "、") + std::string(w.word);
      Problem(node, "「" + node.Scalar() + "」は" + Quoted(key) + "に書ける語ではありません（" +
                        known + "、または数）");
      return;
    }
  }
  WholeNumber(node, key, min, max, value);
}

// Takes one word or number, or a list of them that is OR-ed together; for example [a, 4] with a=1
// gives 5. The range is checked on the combined mask. A bad item stops the read and leaves 0.
void YamlFieldReader::Mask(std::string_view key, long long& value, long long min, long long max,
                           std::span<const WordBit> words) {
  value = 0;
  YAML::Node node = Take(key);
  if (!node.IsDefined()) return;
  if (!node.IsSequence()) {
    for (const WordBit& w : words) {
      if (node.IsScalar() && w.word == node.Scalar()) {
        value = w.bit;
        return;
      }
    }
    WholeNumber(node, key, min, max, value);
    return;
  }
  long long mask = 0;
  for (const YAML::Node& item : node) {
    if (!item.IsScalar()) {
      Problem(item, Quoted(key) + "には語か数を並べてください");
      return;
    }
    long long bit = -1;
    for (const WordBit& w : words) {
      if (w.word == item.Scalar()) bit = w.bit;
    }
    if (bit < 0 && !ParseWholeNumber(item.Scalar(), bit)) {
      std::string known;
      for (const WordBit& w : words) known += (known.empty() ? "" : "、") + std::string(w.word);
      Problem(item, "「" + item.Scalar() + "」は" + Quoted(key) + "に書ける語ではありません（" +
                        known + "、または数）");
      return;
    }
    mask |= bit;
  }
  if (mask < min || mask > max) {
    Problem(node, Quoted(key) + "の値 " + std::to_string(mask) + " は範囲外です（" +
                      RangeText(min, max) + "）");
    return;
  }
  value = mask;
}

void YamlFieldReader::Float(std::string_view key, float& value, float def) {
  value = def;
  YAML::Node node = Take(key);
  if (!node.IsDefined()) return;
  if (!node.IsScalar() || !ParseFloatText(node.Scalar(), value)) {
    Problem(node, Quoted(key) + "には数を書いてください");
    // A failed entry reads as if absent.
    value = def;
  }
}

// Index names are tried first, then a number from 0 to count - 1.
bool YamlFieldReader::IndexOf(const YAML::Node& keyNode, std::string_view field,
                              const ArrayShape& shape, size_t count, size_t& index) {
  if (keyNode.IsScalar()) {
    for (size_t i = 0; i < shape.indexNames.size(); ++i) {
      if (!shape.indexNames[i].empty() && shape.indexNames[i] == keyNode.Scalar()) {
        index = i;
        return true;
      }
    }
  }
  long long i = 0;
  std::string what = std::string(field) + " の番号";
  if (!WholeNumber(keyNode, what, 0, static_cast<long long>(count) - 1, i)) return false;
  index = static_cast<size_t>(i);
  return true;
}

void YamlFieldReader::Ints(std::string_view key, std::vector<long long>& values,
                           const ArrayShape& shape) {
  for (size_t i = 0; i < values.size(); ++i) {
    bool excluded = i < shape.excluded.size() && shape.excluded[i];
    // Excluded slots keep what another field put there.
    if (!excluded) values[i] = i < shape.defaults.size() ? shape.defaults[i] : 0;
  }
  YAML::Node node = Take(key);
  if (node.IsDefined()) ReadInts(node, key, values, shape);
}

void YamlFieldReader::ReadInts(const YAML::Node& node, std::string_view key,
                               std::vector<long long>& values, const ArrayShape& shape) {
  auto excluded = [&](size_t i) { return i < shape.excluded.size() && shape.excluded[i]; };
  auto put = [&](const YAML::Node& where, size_t i, const YAML::Node& valueNode) {
    if (excluded(i)) {
      Problem(where, Quoted(key) + "の " + std::to_string(i) + " 番は別の項目で書いてください");
      return;
    }
    long long v = 0;
    if (WholeNumber(valueNode, key, shape.min, shape.max, v)) values[i] = v;
  };
  if (node.IsSequence()) {
    // A list fills slots from base onward, so room counts those slots; for example, 8 values with
    // base 1 leave room for 7.
    size_t room = values.size() - static_cast<size_t>(shape.base);
    if (node.size() > room) {
      Problem(node, Quoted(key) + "は " + std::to_string(room) + " 個までです（" +
                        std::to_string(node.size()) + " 個あります）");
      return;
    }
    size_t i = static_cast<size_t>(shape.base);
    for (const YAML::Node& item : node) put(item, i++, item);
  } else if (node.IsMap()) {
    // seen also catches a slot given both by its name and by its number.
    std::vector<bool> seen(values.size());
    for (const auto& entry : node) {
      size_t i = 0;
      if (!IndexOf(entry.first, key, shape, values.size(), i)) continue;
      if (seen[i]) {
        Problem(entry.first, Quoted(key) + "の " + std::to_string(i) + " 番が二度書かれています");
        continue;
      }
      seen[i] = true;
      put(entry.first, i, entry.second);
    }
  } else {
    Problem(node, Quoted(key) + "には [並び] か {番号: 値} を書いてください");
  }
}

void YamlFieldReader::Floats(std::string_view key, std::vector<float>& values,
                             const std::vector<float>& defaults,
                             std::span<const std::string_view> indexNames) {
  for (size_t i = 0; i < values.size(); ++i) values[i] = i < defaults.size() ? defaults[i] : 0;
  YAML::Node node = Take(key);
  if (!node.IsDefined()) return;
  auto put = [&](size_t i, const YAML::Node& valueNode) {
    float v = 0;
    if (valueNode.IsScalar() && ParseFloatText(valueNode.Scalar(), v)) {
      values[i] = v;
    } else {
      Problem(valueNode, Quoted(key) + "には数を書いてください");
    }
  };
  if (node.IsMap()) {
    ArrayShape shape;
    shape.indexNames = indexNames;
    std::vector<bool> seen(values.size());
    for (const auto& entry : node) {
      size_t i = 0;
      if (!IndexOf(entry.first, key, shape, values.size(), i)) continue;
      if (seen[i]) {
        Problem(entry.first, Quoted(key) + "の " + std::to_string(i) + " 番が二度書かれています");
        continue;
      }
      seen[i] = true;
      put(i, entry.second);
    }
  } else {
    Problem(node, Quoted(key) + "には {番号: 値} を書いてください");
  }
}

void YamlFieldReader::Text(std::string_view key, std::string& value) {
  value.clear();
  YAML::Node node = Take(key);
  if (!node.IsDefined()) return;
  if (!node.IsScalar()) {
    Problem(node, Quoted(key) + "には文字列を書いてください");
    return;
  }
  // The text has to be encodable in CP932, and its encoded form may be at most 0xFFFF bytes long.
  // The UTF-8 text is what gets stored.
  Result<std::string> bytes = EncodeCp932(node.Scalar());
  if (!bytes) {
    Problem(node, Quoted(key) + ": " + bytes.error());
    return;
  }
  if (bytes->size() > 0xFFFF) {
    Problem(node, Quoted(key) + "が長すぎます");
    return;
  }
  value = node.Scalar();
}

void YamlFieldReader::Name(std::string_view key, std::span<int16_t> codes, int maxChars) {
  // Cleared first, so code 0 and every slot after the text stay 0, which is the shape the writer's
  // plain check expects.
  for (int16_t& c : codes) c = 0;
  std::string codesKey = std::string(key) + "_codes";
  YAML::Node text = Take(key);
  YAML::Node raw = Take(codesKey);
  if (text.IsDefined() && raw.IsDefined()) {
    Problem(raw, Quoted(key) + "と" + Quoted(codesKey) + "は片方だけ書いてください");
    return;
  }
  if (text.IsDefined()) {
    if (!text.IsScalar()) {
      Problem(text, Quoted(key) + "には文字列を書いてください");
      return;
    }
    Result<std::vector<int16_t>> scrambled = ScrambleText(text.Scalar());
    if (!scrambled) {
      Problem(text, Quoted(key) + ": " + scrambled.error());
      return;
    }
    if (scrambled->size() > static_cast<size_t>(maxChars)) {
      Problem(text, Quoted(key) + "が長すぎます（" + std::to_string(scrambled->size()) + " 文字、" +
                        std::to_string(maxChars) + " 文字まで）");
      return;
    }
    for (size_t i = 0; i < scrambled->size(); ++i) codes[i + 1] = (*scrambled)[i];
  } else if (raw.IsDefined()) {
    std::vector<long long> values(codes.size());
    ArrayShape shape = ArrayShape().Range(INT16_MIN, INT16_MAX);
    // The raw form takes any int16 in every slot, code 0 included.
    ReadInts(raw, codesKey, values, shape);
    for (size_t i = 0; i < codes.size(); ++i) codes[i] = static_cast<int16_t>(values[i]);
  }
}

// Unlike the other fields, positions the entries do not touch keep their earlier bytes.
void YamlFieldReader::Bytes(std::string_view key, std::span<uint8_t> data,
                            const std::vector<bool>& named) {
  YAML::Node node = Take(key);
  if (!node.IsDefined()) return;
  if (!node.IsMap()) {
    Problem(node, Quoted(key) + "には {位置: \"16進のバイト列\"} を書いてください");
    return;
  }
  std::vector<bool> seen(data.size());
  for (const auto& entry : node) {
    long long at = 0;
    if (!WholeNumber(entry.first, std::string(key) + " の位置", 0,
                     static_cast<long long>(data.size()) - 1, at)) {
      continue;
    }
    if (!entry.second.IsScalar()) {
      Problem(entry.second, Quoted(key) + "のバイト列は \"01 ff\" のように書いてください");
      continue;
    }
    std::vector<uint8_t> bytes;
    std::string hex;
    for (char c : entry.second.Scalar()) {
      if (c == ' ') continue;
      hex += c;
    }
    // Blanks are removed first, so "01 ff" and "01ff" are the same; what remains must be a
    // non-empty, even number of hex digits.
    bool ok = hex.size() % 2 == 0 && !hex.empty();
    for (size_t i = 0; ok && i < hex.size(); i += 2) {
      unsigned value = 0;
      auto [end, error] = std::from_chars(hex.data() + i, hex.data() + i + 2, value, 16);
      ok = error == std::errc() && end == hex.data() + i + 2;
      bytes.push_back(static_cast<uint8_t>(value));
    }
    if (!ok) {
      Problem(entry.second, Quoted(key) + "のバイト列「" + entry.second.Scalar() +
                                "」は 16 進二桁ずつで書いてください");
      continue;
    }
    // Bytes are stored in order until the area ends, a named position is reached or a position
    // repeats; the bytes stored before the stop remain.
    for (size_t i = 0; i < bytes.size(); ++i) {
      size_t pos = static_cast<size_t>(at) + i;
      if (pos >= data.size()) {
        Problem(entry.second, Quoted(key) + "が領域の終わりを越えています");
        break;
      }
      if (pos < named.size() && named[pos]) {
        Problem(entry.second, Quoted(key) + "の +" + std::to_string(pos) +
                                  " は名前のある項目の場所です。その項目で書いてください");
        break;
      }
      if (seen[pos]) {
        Problem(entry.second, Quoted(key) + "の +" + std::to_string(pos) + " が二度書かれています");
        break;
      }
      seen[pos] = true;
      data[pos] = bytes[i];
    }
  }
}

// Looks at the keys present in the row whether or not they were taken, and reports the problem at
// b.
void YamlFieldReader::AtMostOne(std::string_view a, std::string_view b) {
  auto ia = keys_.find(a);
  auto ib = keys_.find(b);
  if (ia != keys_.end() && ib != keys_.end()) {
    Problem(ib->second.first, Quoted(a) + "と" + Quoted(b) + "は片方だけ書いてください");
  }
}

}  // namespace qz::qzc
