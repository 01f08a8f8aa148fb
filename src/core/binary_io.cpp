/*
 * Implements the string fields and byte runs: a 16-bit length followed by bytes, with CP932
 * conversion on each side, plus the reader's error text.
 */
#include "core/binary_io.h"

#include <utility>

#include "core/text_encoding.h"

namespace qz {

void ByteWriter::String(std::string_view cp932) {
  // The length field is 16-bit; longer texts never reach a file (callers check).
  size_t n = cp932.size() > 0xFFFF ? 0xFFFF : cp932.size();
  uint16_t length = static_cast<uint16_t>(n);
  Raw(&length, 2);
  ++strings_;
  out_.append(cp932.substr(0, n));
}

void ByteReader::FillOutOfLine(void* p, size_t n) { Fill(p, n); }

std::string ByteReader::Bytes(size_t n) {
  if (remaining() < n) {
    failed_ = true;
    std::string part(data_.substr(pos_));
    // The missing tail is padded with zeros to n bytes, so the caller still gets the length it
    // asked for. The reader is left exhausted and failed.
    part.resize(n, '\0');
    pos_ = data_.size();
    return part;
  }
  std::string out(data_.substr(pos_, n));
  pos_ += n;
  return out;
}

std::string ByteReader::String() {
  uint16_t n = Raw<uint16_t>();
  return Bytes(n);
}

void ByteWriter::Text(std::string_view utf8) {
  Result<std::string> bytes = EncodeCp932(utf8);
  if (bytes) {
    String(*bytes);
    return;
  }
  // Only the first encoding error is kept. A failed text still writes an empty field, so the
  // layout stays intact.
  if (error_.empty()) error_ = bytes.error();
  String({});
}

std::string ByteReader::Text() {
  std::string utf8;
  Text(utf8);
  return utf8;
}

void ByteReader::DecodeText(size_t at, size_t n, std::string& utf8) {
  if (remaining() < n) {
    failed_ = true;
    pos_ = data_.size();
    return;
  }
  // Decoded straight from the image: the stored bytes need no copy of their own.
  Result<std::string> text = DecodeCp932(data_.substr(pos_, n));
  pos_ += n;
  if (text) {
    utf8 = std::move(*text);
    return;
  }
  // The decoding error is recorded only if nothing failed before. The offset `at` points at the
  // field's length bytes.
  if (!failed_) {
    failed_ = true;
    textError_ = std::to_string(at) + " バイト目: " + text.error();
  }
}

std::string ByteReader::error() const {
  if (!textError_.empty()) return textError_;
  // A decoding error takes precedence over this short-read message.
  if (failed_) return "データが途中で終わっています（" + std::to_string(data_.size()) + " バイト）";
  return {};
}

}  // namespace qz
