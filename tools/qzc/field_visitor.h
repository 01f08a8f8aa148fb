#pragma once
// One description of a record's named fields serves both directions: the
// source reader fills a record from a YAML map, the dump writes the fields that
// differ from their defaults. Each record kind lists its fields once (in
// record_fields.cpp) against this interface.

#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qz::qzc {

// A word that stands for a bit of a mask ("battle" for 1, "戦士" for 1).
struct WordBit {
  std::string_view word;
  long long bit;
};

// How the dump writes an array: as a list from its first used index when the
// entries below it are all default, or always as a map of index to value.
enum class ArrayStyle { kList, kMap };

struct ArrayShape {
  long long min = 0;
  long long max = 0;
  int base = 0;  // index of a list's first entry
  ArrayStyle style = ArrayStyle::kList;
  std::vector<long long> defaults;               // per index; empty = all 0
  std::vector<bool> excluded;                    // indexes owned by other fields
  std::span<const std::string_view> indexNames;  // map keys that name an index

  ArrayShape& Range(long long lo, long long hi) { return min = lo, max = hi, *this; }
  ArrayShape& From(int first) { return base = first, *this; }
  ArrayShape& AsMap() { return style = ArrayStyle::kMap, *this; }
  ArrayShape& Excluding(std::vector<bool> indexes) { return excluded = std::move(indexes), *this; }
  ArrayShape& Named(std::span<const std::string_view> names) { return indexNames = names, *this; }
};

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;

  virtual void Int(std::string_view key, long long& value, long long min, long long max,
                   long long def) = 0;
  // A number that may also be written as one of the words.
  virtual void Choice(std::string_view key, long long& value, long long min, long long max,
                      long long def, std::span<const WordBit> words) = 0;
  // A mask written as a number or as a list of words.
  virtual void Mask(std::string_view key, long long& value, long long min, long long max,
                    std::span<const WordBit> words) = 0;
  virtual void Float(std::string_view key, float& value, float def) = 0;
  virtual void Ints(std::string_view key, std::vector<long long>& values,
                    const ArrayShape& shape) = 0;
  virtual void Floats(std::string_view key, std::vector<float>& values,
                      const std::vector<float>& defaults,
                      std::span<const std::string_view> indexNames) = 0;
  // A string field stored readable (CP932), UTF-8 here.
  virtual void Text(std::string_view key, std::string& value) = 0;
  // A scrambled name: `key` holds the text; when the codes are not the plain
  // form of a text (gaps, codes past the name's end, code 0 used), the dump
  // writes them whole as `key`_codes.
  virtual void Name(std::string_view key, std::span<int16_t> codes, int maxChars) = 0;
  // Two keys of which a source may give only one.
  virtual void AtMostOne(std::string_view, std::string_view) {}
  // Bytes of a block that no named field covers, as a map of position to hex.
  virtual void Bytes(std::string_view key, std::span<uint8_t> data,
                     const std::vector<bool>& named) = 0;
};

template <class T>
void IntField(FieldVisitor& v, std::string_view key, T& field, long long def = 0) {
  long long x = field;
  v.Int(key, x, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), def);
  field = static_cast<T>(x);
}

template <class T>
void MaskField(FieldVisitor& v, std::string_view key, T& field, std::span<const WordBit> words) {
  long long x = field;
  v.Mask(key, x, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), words);
  field = static_cast<T>(x);
}

inline void FloatField(FieldVisitor& v, std::string_view key, float& field, float def = 0) {
  v.Float(key, field, def);
}

// An array field of integers of type T; `shape.min`/`max` default to T's range.
template <class T, class Array>
void IntArrayField(FieldVisitor& v, std::string_view key, Array& field,
                   ArrayShape shape = ArrayShape()) {
  if (shape.min == 0 && shape.max == 0) {
    shape.min = std::numeric_limits<T>::min();
    shape.max = std::numeric_limits<T>::max();
  }
  std::vector<long long> values(field.begin(), field.end());
  v.Ints(key, values, shape);
  for (size_t i = 0; i < values.size() && i < field.size(); ++i) {
    field[i] = static_cast<T>(values[i]);
  }
}

template <class T>
void ChoiceField(FieldVisitor& v, std::string_view key, T& field, std::span<const WordBit> words,
                 long long def = 0) {
  long long x = field;
  v.Choice(key, x, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), def, words);
  field = static_cast<T>(x);
}

// Floats are always written as a map of index to value.
template <class Array>
void FloatArrayField(FieldVisitor& v, std::string_view key, Array& field,
                     const std::vector<float>& defaults = {},
                     std::span<const std::string_view> indexNames = {}) {
  std::vector<float> values(field.begin(), field.end());
  v.Floats(key, values, defaults, indexNames);
  for (size_t i = 0; i < values.size() && i < field.size(); ++i) field[i] = values[i];
}

}  // namespace qz::qzc
