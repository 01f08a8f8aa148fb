#pragma once
// Little-endian numbers and length-prefixed strings, the encoding shared by the
// content file and the save file. The reader never reads past its end: a short
// read leaves zeros and marks the reader as failed.

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace qz {

class ByteWriter {
 public:
  void I16(int16_t v) { Raw(&v, 2); }
  void I32(int32_t v) { Raw(&v, 4); }
  void F32(float v) { Raw(&v, 4); }
  void Bytes(std::string_view bytes) { out_.append(bytes); }
  // A string field: 16-bit length, then the CP932 bytes as stored.
  void String(std::string_view cp932);
  // Whole arrays of numbers: stored little-endian like memory, so one copy.
  template <class T, size_t N>
  void Numbers(const std::array<T, N>& a) {
    Raw(a.data(), sizeof(T) * N);
  }
  template <class Array>
  void I16s(const Array& a) {
    Numbers(a);
  }
  template <class Array>
  void I32s(const Array& a) {
    Numbers(a);
  }
  template <class Array>
  void F32s(const Array& a) {
    Numbers(a);
  }
  template <class T>
  void Numbers(const std::vector<T>& v) {
    Raw(v.data(), sizeof(T) * v.size());
  }

  // A string field holding UTF-8 text, stored as CP932. Text that CP932
  // cannot hold is written empty and remembered as the writer's error.
  void Text(std::string_view utf8);

  std::string& data() { return out_; }
  const std::string& error() const { return error_; }
  // How many string fields were written (each may hold up to 65535 bytes).
  size_t strings() const { return strings_; }
  void Reserve(size_t n) { out_.reserve(n); }

 private:
  void Raw(const void* p, size_t n) {
    static_assert(std::endian::native == std::endian::little);
    out_.append(static_cast<const char*>(p), n);
  }
  std::string out_;
  std::string error_;
  size_t strings_ = 0;
};

class ByteReader {
 public:
  explicit ByteReader(std::string_view data) : data_(data) {}

  int16_t I16() { return Raw<int16_t>(); }
  int32_t I32() { return Raw<int32_t>(); }
  float F32() { return Raw<float>(); }
  std::string Bytes(size_t n);
  // A string field as stored (CP932 bytes).
  std::string String();
  // A string field decoded to UTF-8; bytes that are not CP932 fail the read.
  std::string Text();
  // The same, into `utf8`; an empty field costs no allocation.
  void Text(std::string& utf8) {
    size_t at = pos_;
    uint16_t n = Raw<uint16_t>();
    utf8.clear();
    if (n != 0) DecodeText(at, n, utf8);  // most stored strings are empty
  }
  template <class T, size_t N>
  void Numbers(std::array<T, N>& a) {
    // A fixed-size copy is inlined by the compiler, and beyond a few dozen
    // bytes its inline form (rep movs) starts slowly on some processors; the
    // records are full of arrays of a few hundred bytes, which go through the
    // library's copy instead.
    if constexpr (sizeof(T) * N <= kInlineCopy) {
      Fill(a.data(), sizeof(T) * N);
    } else {
      FillOutOfLine(a.data(), sizeof(T) * N);
    }
  }
  template <class T>
  void Numbers(std::vector<T>& v) {
    FillOutOfLine(v.data(), sizeof(T) * v.size());
  }
  template <class Array>
  void I16s(Array& a) {
    Numbers(a);
  }
  template <class Array>
  void I32s(Array& a) {
    Numbers(a);
  }
  template <class Array>
  void F32s(Array& a) {
    Numbers(a);
  }

  bool failed() const { return failed_; }
  // Why the read failed, with the byte position; empty while it has not.
  std::string error() const;
  size_t position() const { return pos_; }
  size_t remaining() const { return data_.size() - pos_; }

 private:
  static constexpr size_t kInlineCopy = 64;

  // The n bytes of the string field at `at` (its length read), decoded.
  void DecodeText(size_t at, size_t n, std::string& utf8);

  // Copies n bytes to p; a short read leaves zeros and fails the reader.
  void FillOutOfLine(void* p, size_t n);
  void Fill(void* p, size_t n) {
    if (remaining() < n) {
      std::memset(p, 0, n);
      if (remaining() > 0) std::memcpy(p, data_.data() + pos_, remaining());
      failed_ = true;
      pos_ = data_.size();
      return;
    }
    std::memcpy(p, data_.data() + pos_, n);
    pos_ += n;
  }
  template <class T>
  T Raw() {
    T v{};
    if (remaining() < sizeof(T)) {
      failed_ = true;
      pos_ = data_.size();
      return v;
    }
    std::memcpy(&v, data_.data() + pos_, sizeof(T));
    pos_ += sizeof(T);
    return v;
  }
  std::string_view data_;
  size_t pos_ = 0;
  bool failed_ = false;
  std::string textError_;
};

// Adapters with one shape for both directions, so that a record's field list
// is written once and serves its reader and its writer.
struct FieldWriter {
  ByteWriter& out;
  void I16(int16_t v) { out.I16(v); }
  void I32(int32_t v) { out.I32(v); }
  void F32(float v) { out.F32(v); }
  void Text(const std::string& utf8) { out.Text(utf8); }
  template <size_t N>
  void Block(const std::array<uint8_t, N>& b) {
    out.Bytes(std::string_view(reinterpret_cast<const char*>(b.data()), N));
  }
  template <class Array>
  void I16s(const Array& a) {
    out.I16s(a);
  }
  template <class Array>
  void I32s(const Array& a) {
    out.I32s(a);
  }
  template <class Array>
  void F32s(const Array& a) {
    out.F32s(a);
  }
};

struct FieldReader {
  ByteReader& in;
  void I16(int16_t& v) { v = in.I16(); }
  void I32(int32_t& v) { v = in.I32(); }
  void F32(float& v) { v = in.F32(); }
  void Text(std::string& utf8) { in.Text(utf8); }
  template <size_t N>
  void Block(std::array<uint8_t, N>& b) {
    in.Numbers(b);
  }
  template <class Array>
  void I16s(Array& a) {
    in.I16s(a);
  }
  template <class Array>
  void I32s(Array& a) {
    in.I32s(a);
  }
  template <class Array>
  void F32s(Array& a) {
    in.F32s(a);
  }
};

}  // namespace qz
