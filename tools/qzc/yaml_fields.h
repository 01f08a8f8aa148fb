#pragma once
// The two sides of FieldVisitor over YAML: a reader that fills fields from one
// map of a source file (reporting every wrong value with its line) and a
// writer that renders the fields differing from their defaults.

#include <yaml-cpp/yaml.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "field_visitor.h"
#include "source_diagnostics.h"

namespace qz::qzc {

// 1-based line of a node.
int LineOf(const YAML::Node& node);

// Parses a whole number: decimal, or hexadecimal after "0x". False when the
// text is not one or does not fit a long long.
bool ParseWholeNumber(std::string_view text, long long& value);

// A float as the dump writes it: the shortest decimal that reads back to the
// same bits, or "0x" and the eight hex digits of its bits when no decimal does
// (NaN and infinities).
std::string FloatText(float value);
bool ParseFloatText(std::string_view text, float& value);

// A YAML double-quoted scalar of a UTF-8 text.
std::string QuoteText(std::string_view text);

class YamlFieldReader : public FieldVisitor {
 public:
  // `row` is the YAML map of one record; `ownKeys` are keys that the caller
  // has read itself (such as "no").
  YamlFieldReader(const YAML::Node& row, std::string file, Diagnostics& diagnostics,
                  std::vector<std::string> ownKeys);

  void Int(std::string_view key, long long& value, long long min, long long max,
           long long def) override;
  void Choice(std::string_view key, long long& value, long long min, long long max, long long def,
              std::span<const WordBit> words) override;
  void Mask(std::string_view key, long long& value, long long min, long long max,
            std::span<const WordBit> words) override;
  void Float(std::string_view key, float& value, float def) override;
  void Ints(std::string_view key, std::vector<long long>& values, const ArrayShape& shape) override;
  void Floats(std::string_view key, std::vector<float>& values, const std::vector<float>& defaults,
              std::span<const std::string_view> indexNames) override;
  void Text(std::string_view key, std::string& value) override;
  void Name(std::string_view key, std::span<int16_t> codes, int maxChars) override;
  void Bytes(std::string_view key, std::span<uint8_t> data,
             const std::vector<bool>& named) override;
  void AtMostOne(std::string_view a, std::string_view b) override;

  // Reports the keys that no field took.
  void Finish();

  // A scalar of the row read as a whole number in a range; false (with the
  // problem reported) when it is missing or wrong.
  bool WholeNumber(const YAML::Node& node, std::string_view what, long long min, long long max,
                   long long& value);
  void Problem(const YAML::Node& node, std::string reason);

 private:
  // The node of a key (marked as taken), or an undefined node.
  YAML::Node Take(std::string_view key);
  void ReadInts(const YAML::Node& node, std::string_view key, std::vector<long long>& values,
                const ArrayShape& shape);
  bool IndexOf(const YAML::Node& keyNode, std::string_view field, const ArrayShape& shape,
               size_t count, size_t& index);

  YAML::Node row_;
  std::string file_;
  Diagnostics& diagnostics_;
  std::map<std::string, std::pair<YAML::Node, bool>, std::less<>> keys_;
};

class YamlFieldWriter : public FieldVisitor {
 public:
  void Int(std::string_view key, long long& value, long long min, long long max,
           long long def) override;
  void Choice(std::string_view key, long long& value, long long min, long long max, long long def,
              std::span<const WordBit> words) override;
  void Mask(std::string_view key, long long& value, long long min, long long max,
            std::span<const WordBit> words) override;
  void Float(std::string_view key, float& value, float def) override;
  void Ints(std::string_view key, std::vector<long long>& values, const ArrayShape& shape) override;
  void Floats(std::string_view key, std::vector<float>& values, const std::vector<float>& defaults,
              std::span<const std::string_view> indexNames) override;
  void Text(std::string_view key, std::string& value) override;
  void Name(std::string_view key, std::span<int16_t> codes, int maxChars) override;
  void Bytes(std::string_view key, std::span<uint8_t> data,
             const std::vector<bool>& named) override;

  // The fields written so far, "key: value" each.
  const std::vector<std::pair<std::string, std::string>>& fields() const { return fields_; }

 private:
  void Put(std::string_view key, std::string text) { fields_.emplace_back(key, std::move(text)); }
  std::vector<std::pair<std::string, std::string>> fields_;
};

}  // namespace qz::qzc
