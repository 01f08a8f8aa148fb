// The dump's side of the field descriptions: each field that differs from its
// default becomes one "key: value" line of the row.

#include <bit>
#include <cstdio>

#include "core/text_encoding.h"
#include "yaml_fields.h"

namespace qz::qzc {

// Only a value that differs from its default is written; the range is for the reader alone.
void YamlFieldWriter::Int(std::string_view key, long long& value, long long, long long,
                          long long def) {
  if (value != def) Put(key, std::to_string(value));
}

// The first word whose bit equals the value is written. A value no word names is written as a
// number, which the reader's Choice takes through WholeNumber.
void YamlFieldWriter::Choice(std::string_view key, long long& value, long long, long long,
                             long long def, std::span<const WordBit> words) {
  if (value == def) return;
  for (const WordBit& w : words) {
    if (w.bit == value) {
      Put(key, std::string(w.word));
      return;
    }
  }
  Put(key, std::to_string(value));
}

// Words whose bits are all set and not yet covered are listed in order. For example, with words
// a=1, b=2 and ab=3, value 3 gives "[a, b]" because ab overlaps what is already covered. When the
// words do not cover the value exactly (5 with only a and b, or any negative value), the plain
// number is written.
void YamlFieldWriter::Mask(std::string_view key, long long& value, long long, long long,
                           std::span<const WordBit> words) {
  if (value == 0) return;
  std::string list;
  long long covered = 0;
  if (value > 0) {
    for (const WordBit& w : words) {
      if ((value & w.bit) == w.bit && (covered & w.bit) == 0) {
        list += (list.empty() ? "" : ", ") + std::string(w.word);
        covered |= w.bit;
      }
    }
  }
  Put(key, covered == value ? "[" + list + "]" : std::to_string(value));
}

void YamlFieldWriter::Float(std::string_view key, float& value, float def) {
  // Compares bit patterns, so -0.0 against a 0.0 default, and NaNs, count as different.
  if (std::bit_cast<uint32_t>(value) != std::bit_cast<uint32_t>(def)) Put(key, FloatText(value));
}

void YamlFieldWriter::Ints(std::string_view key, std::vector<long long>& values,
                           const ArrayShape& shape) {
  // Indices past the defaults have default 0, as in the reader's Ints.
  auto def = [&](size_t i) { return i < shape.defaults.size() ? shape.defaults[i] : 0; };
  auto skip = [&](size_t i) {
    return (i < shape.excluded.size() && shape.excluded[i]) || values[i] == def(i);
  };
  bool any = false;
  bool belowBase = false;
  size_t last = 0;
  for (size_t i = 0; i < values.size(); ++i) {
    if (skip(i)) continue;
    any = true;
    last = i;
    // A written index below base cannot appear in the list form, which starts at base.
    belowBase = belowBase || i < static_cast<size_t>(shape.base);
  }
  if (!any) return;
  bool excludedInList = false;
  // An excluded index between base and the last written one would have to sit in the list, so it
  // forces the map form.
  for (size_t i = static_cast<size_t>(shape.base); i <= last; ++i) {
    excludedInList = excludedInList || (i < shape.excluded.size() && shape.excluded[i]);
  }
  std::string text;
  // The list form covers every index from base to the last non-default one, including defaults
  // between them. For example, base 1 with changes at 1 and 3 writes values 1, 2 and 3.
  if (shape.style == ArrayStyle::kList && !belowBase && !excludedInList) {
    for (size_t i = static_cast<size_t>(shape.base); i <= last; ++i) {
      text += (text.empty() ? "" : ", ") + std::to_string(values[i]);
    }
    Put(key, "[" + text + "]");
    return;
  }
  for (size_t i = 0; i < values.size(); ++i) {
    if (skip(i)) continue;
    // The map form keys entries by their index name when one is given, else by number.
    std::string index = i < shape.indexNames.size() && !shape.indexNames[i].empty()
                            ? std::string(shape.indexNames[i])
                            : std::to_string(i);
    text += (text.empty() ? "" : ", ") + index + ": " + std::to_string(values[i]);
  }
  Put(key, "{" + text + "}");
}

// Always the map form; the reader's Floats accepts nothing else.
void YamlFieldWriter::Floats(std::string_view key, std::vector<float>& values,
                             const std::vector<float>& defaults,
                             std::span<const std::string_view> indexNames) {
  std::string text;
  for (size_t i = 0; i < values.size(); ++i) {
    float def = i < defaults.size() ? defaults[i] : 0;
    if (std::bit_cast<uint32_t>(values[i]) == std::bit_cast<uint32_t>(def)) continue;
    std::string index = i < indexNames.size() && !indexNames[i].empty() ? std::string(indexNames[i])
                                                                        : std::to_string(i);
    text += (text.empty() ? "" : ", ") + index + ": " + FloatText(values[i]);
  }
  if (!text.empty()) Put(key, "{" + text + "}");
}

void YamlFieldWriter::Text(std::string_view key, std::string& value) {
  if (!value.empty()) Put(key, QuoteText(value));
}

void YamlFieldWriter::Name(std::string_view key, std::span<int16_t> codes, int maxChars) {
  bool empty = true;
  for (int16_t c : codes) empty = empty && c == 0;
  // Past this check codes holds at least one element, so codes.size() - 1 below does not wrap.
  if (empty) return;
  // The plain form: code 0 unused, codes 1.. the characters of one text with
  // nothing after its end, and nothing past the game's limit.
  size_t limit = std::min(codes.size() - 1, static_cast<size_t>(maxChars));
  // The text form is used only when unscrambling and scrambling again gives back every code. Code
  // 0 must be 0, and each slot after the text must be 0. Anything else goes out as raw numbers
  // under "<key>_codes".
  std::string text = UnscrambleCodes(codes.subspan(1, limit));
  Result<std::vector<int16_t>> back = ScrambleText(text);
  bool plain = codes[0] == 0 && back.ok() && back->size() <= limit;
  for (size_t i = 1; plain && i < codes.size(); ++i) {
    // back is known to be ok here, because plain starts false otherwise and the loop does not run.
    int16_t expected = i - 1 < back->size() ? (*back)[i - 1] : 0;
    plain = codes[i] == expected;
  }
  if (plain) {
    Put(key, QuoteText(text));
    return;
  }
  std::vector<long long> values(codes.begin(), codes.end());
  ArrayShape shape = ArrayShape().Range(INT16_MIN, INT16_MAX);
  Ints(std::string(key) + "_codes", values, shape);
}

// Each run of non-zero bytes at unnamed positions becomes one "start: hex" entry; zero bytes and
// named positions end a run. For example, 00 01 ff 00 02 with none named gives {1: "01 ff", 4:
// "02"}.
void YamlFieldWriter::Bytes(std::string_view key, std::span<uint8_t> data,
                            const std::vector<bool>& named) {
  std::string text;
  size_t i = 0;
  while (i < data.size()) {
    bool free = !(i < named.size() && named[i]);
    if (!free || data[i] == 0) {
      ++i;
      continue;
    }
    size_t start = i;
    std::string hex;
    while (i < data.size() && !(i < named.size() && named[i]) && data[i] != 0) {
      char buffer[4];
      std::snprintf(buffer, sizeof buffer, "%02x", data[i]);
      hex += (hex.empty() ? "" : " ") + std::string(buffer);
      ++i;
    }
    text += (text.empty() ? "" : ", ") + std::to_string(start) + ": \"" + hex + "\"";
  }
  if (!text.empty()) Put(key, "{" + text + "}");
}

}  // namespace qz::qzc
