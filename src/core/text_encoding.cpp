#include "core/text_encoding.h"

#include "core/utf8.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>

namespace qz {

namespace {

// glibc's "SHIFT_JIS" is strict JIS X 0208 (5C is the yen sign, 8740 is an
// error); the files are Windows code page 932, which glibc calls CP932.
constexpr const char* kCp932 = "CP932";
constexpr char32_t kReplacement = 0xFFFD;

// One iconv conversion direction, opened per call so that no state is shared
// between games or threads, and always closed.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (ok()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool ok() const { return cd_ != kFailed; }

  // Converts the whole of `in` and appends it to `out`. On failure `stop` is the
  // offset of the first byte that could not be converted and `incomplete` tells
  // whether the input ended inside a character.
  bool Convert(std::string_view in, std::string& out, size_t& stop, bool& incomplete) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    stop = 0;
    incomplete = false;
    if (in.empty()) return true;
    // iconv takes a non-const input pointer but never writes through it.
    char* inPtr = const_cast<char*>(in.data());
    size_t inLeft = in.size();
    while (true) {
      char buffer[256];
      char* outPtr = buffer;
      size_t outLeft = sizeof buffer;
      size_t result = iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft);
      int error = errno;
      out.append(buffer, static_cast<size_t>(outPtr - buffer));
      if (result != static_cast<size_t>(-1)) break;
      if (error == E2BIG) continue;
      stop = in.size() - inLeft;
      incomplete = error == EINVAL;
      return false;
    }
    char buffer[16];
    char* outPtr = buffer;
    size_t outLeft = sizeof buffer;
    if (iconv(cd_, nullptr, nullptr, &outPtr, &outLeft) == static_cast<size_t>(-1)) {
      stop = in.size();
      incomplete = true;
      return false;
    }
    out.append(buffer, static_cast<size_t>(outPtr - buffer));
    return true;
  }

  bool Convert(std::string_view in, std::string& out) {
    size_t stop = 0;
    bool incomplete = false;
    return Convert(in, out, stop, incomplete);
  }

 private:
  static inline const iconv_t kFailed = reinterpret_cast<iconv_t>(static_cast<intptr_t>(-1));
  iconv_t cd_;
};

std::string Hex(unsigned value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*X", digits, value);
  return text;
}

Error ConverterMissing() { return Error{"コードページ932 の変換（iconv CP932）が使えません"}; }

// The CP932 bytes of a text, one character at a time so that each character's
// bytes are known and every character is checked on its own.
class Cp932Writer {
 public:
  Cp932Writer() : encoder_(kCp932, "UTF-8"), decoder_("UTF-8", kCp932) {}

  bool ok() const { return encoder_.ok() && decoder_.ok(); }

  // Appends the bytes of the character at `pos` and returns its length in UTF-8,
  // or an error that names the character.
  Result<size_t> Next(std::string_view utf8, size_t pos, std::string& out) {
    Step step = NextCodePoint(utf8, pos);
    if (!step.valid) {
      return Error{"UTF-8 として正しくない文字列です（" + std::to_string(pos + 1) + " バイト目）"};
    }
    if (step.codePoint < 0x80) {  // CP932 keeps ASCII as it is, 5C and 7E included.
      out += static_cast<char>(step.codePoint);
      return step.length;
    }
    std::string_view character = utf8.substr(pos, step.length);
    std::string bytes;
    std::string back;
    // glibc drops some characters (the language tags U+E0000..E007F) without a
    // word, and takes a few one way. Reading the bytes back tells them apart.
    bool written =
        encoder_.Convert(character, bytes) && !bytes.empty() && decoder_.Convert(bytes, back);
    // The one-way ones that land on a double-byte code (〜→～, −→－, ‖→∥, —→―,
    // ¢ £ ¬) are the same JIS character under another vendor's Unicode mapping
    // and are kept; ¥ and ‾ would become '\' and '~', another character.
    if (!written || (back != character && bytes.size() != 2)) {
      return Error{"「" + std::string(character) + "」（U+" + Hex(step.codePoint, 4) +
                   "）は使えない文字です"};
    }
    out += bytes;
    return step.length;
  }

 private:
  Converter encoder_;
  Converter decoder_;
};

bool IsLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

bool IsAscii(std::string_view text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// The single bytes that are characters of their own besides ASCII: the
// half-width katakana, in Unicode's order.
constexpr unsigned char kFirstKanaByte = 0xA1;
constexpr unsigned char kLastKanaByte = 0xDF;
constexpr char32_t kFirstKana = 0xFF61;

constexpr char32_t kNoCharacter = 0xFFFFFFFF;

// A little-endian UTF-32 unit of iconv's output.
char32_t Utf32At(std::string_view utf32, size_t i) {
  auto byte = [&](size_t k) { return static_cast<char32_t>(static_cast<unsigned char>(utf32[k])); };
  return byte(4 * i) | byte(4 * i + 1) << 8 | byte(4 * i + 2) << 16 | byte(4 * i + 3) << 24;
}

void AppendUtf32(std::string& out, char32_t cp) {
  for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((cp >> shift) & 0xFF);
}

// The character of one double-byte code as iconv reads it, or kNoCharacter
// when the two bytes are not exactly one character.
char32_t ReadOneCode(Converter& toUtf32, unsigned value) {
  std::string bytes{static_cast<char>(value >> 8), static_cast<char>(value & 0xFF)};
  std::string utf32;
  if (!toUtf32.Convert(bytes, utf32) || utf32.size() != 4) return kNoCharacter;
  return Utf32At(utf32, 0);
}

// The CP932 code iconv writes for one character (a byte, or lead and trail as
// one number), or 0 when it writes anything else.
unsigned WriteOneCharacter(Converter& fromUtf32, char32_t cp) {
  std::string utf32;
  AppendUtf32(utf32, cp);
  std::string bytes;
  if (!fromUtf32.Convert(utf32, bytes)) return 0;
  auto byte = [&](size_t k) { return static_cast<unsigned char>(bytes[k]); };
  if (bytes.size() == 1 && !IsLeadByte(byte(0))) return byte(0);
  if (bytes.size() == 2 && IsLeadByte(byte(0))) return byte(0) << 8 | byte(1);
  return 0;
}

// What a code reads as, in UTF-8 ready to copy: the first size() bytes of
// `bytes`. A code that is not exactly one character holds U+FFFD, flagged, so
// that names copy it without a branch and text can tell it from a real one.
struct Utf8Char {
  static constexpr uint8_t kNotOne = 0x80;
  char bytes[3];
  uint8_t sizeAndFlag;

  size_t size() const { return sizeAndFlag & 0x3u; }
  bool one() const { return (sizeAndFlag & kNotOne) == 0; }
};

// Code page 932 as lookup tables, taken from iconv once so that the answers
// stay iconv's own while the names and text fields that every load and save
// handle by the thousand no longer each pay for a conversion. Each table is
// built at its first use, which C++ makes safe across threads, and never
// changed after, so sharing it shares no state.

// What every code reads as.
class Cp932Reading {
 public:
  static const Cp932Reading& Get() {
    static const Cp932Reading table;
    return table;
  }

  // Whether iconv could be asked; without it only ASCII and the half-width
  // katakana are known.
  bool ok() const { return ok_; }

  // What a code reads as: a single byte 0x00..0xFF, or a lead and a trail byte
  // as one number 0x8000..0xFFFF.
  const Utf8Char& Character(uint16_t code) const { return characters_[code]; }

  // The same as a code point, or kNoCharacter.
  char32_t CodePoint(uint16_t code) const {
    const Utf8Char& c = characters_[code];
    return c.one() ? NextCodePoint(std::string_view(c.bytes, c.size()), 0).codePoint : kNoCharacter;
  }

 private:
  Cp932Reading() : characters_(0x10000, NotOne()) {
    for (unsigned b = 0; b < 0x80; ++b) Set(b, b);
    for (unsigned b = kFirstKanaByte; b <= kLastKanaByte; ++b) {
      Set(b, kFirstKana + (b - kFirstKanaByte));
    }
    Converter toUtf32("UTF-32LE", kCp932);
    ok_ = toUtf32.ok();
    if (!ok_) return;
    for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
      if (IsLeadByte(static_cast<unsigned char>(lead))) ReadLeadRow(toUtf32, lead);
    }
  }

  static Utf8Char NotOne() {
    Utf8Char c{};
    c.sizeAndFlag =
        static_cast<uint8_t>((PutUtf8(c.bytes, kReplacement) - c.bytes) | Utf8Char::kNotOne);
    return c;
  }

  void Set(unsigned code, char32_t cp) {
    Utf8Char& c = characters_[code];
    c.sizeAndFlag = static_cast<uint8_t>(PutUtf8(c.bytes, cp) - c.bytes);
  }

  // All 256 codes of one lead byte in one conversion. A code that iconv refuses
  // stops it; that code is no character and the rest goes on. Should iconv
  // ever take the bytes other than two at a time, the row is read code by code.
  void ReadLeadRow(Converter& toUtf32, unsigned lead) {
    std::string row;
    for (unsigned trail = 0; trail <= 0xFF; ++trail) {
      row += static_cast<char>(lead);
      row += static_cast<char>(trail);
    }
    size_t pos = 0;
    while (pos < row.size()) {
      std::string utf32;
      size_t stop = 0;
      bool incomplete = false;
      bool whole = toUtf32.Convert(std::string_view(row).substr(pos), utf32, stop, incomplete);
      size_t done = whole ? row.size() - pos : stop;
      if (done % 2 != 0 || utf32.size() != 2 * done) {
        for (unsigned trail = static_cast<unsigned>(pos / 2); trail <= 0xFF; ++trail) {
          char32_t cp = ReadOneCode(toUtf32, lead << 8 | trail);
          if (cp != kNoCharacter) Set(lead << 8 | trail, cp);
        }
        return;
      }
      for (size_t i = 0; i < done / 2; ++i) {
        Set(static_cast<unsigned>(lead << 8 | (pos / 2 + i)), Utf32At(utf32, i));
      }
      pos += done;
      if (!whole) pos += 2;  // the refused code stays no character
    }
  }

  bool ok_ = false;
  std::vector<Utf8Char> characters_;
};

// The code of every character that some code reads as, where writing it
// with iconv gives a code that reads back as the same character. Characters
// outside it, among them the JIS forms iconv takes one way only, are left to
// the character-by-character path with its checks and messages.
class Cp932Writing {
 public:
  static const Cp932Writing& Get() {
    static const Cp932Writing table;
    return table;
  }

  // The code of a character outside ASCII: a byte (half-width katakana) or
  // lead and trail as one number; 0 when the table does not hold it.
  unsigned CodeOf(char32_t cp) const { return cp < codeOf_.size() ? codeOf_[cp] : 0; }

 private:
  Cp932Writing() : codeOf_(0x10000, 0) {
    const Cp932Reading& reading = Cp932Reading::Get();
    Converter fromUtf32(kCp932, "UTF-32LE");
    if (!reading.ok() || !fromUtf32.ok()) return;
    // A batch per row of 256 codes: the characters the row reads as.
    std::vector<char32_t> batch;
    for (unsigned code = 0x80; code <= 0xFFFF; ++code) {
      char32_t cp = reading.CodePoint(static_cast<uint16_t>(code));
      if (cp != kNoCharacter) batch.push_back(cp);
      if ((code & 0xFF) == 0xFF && !batch.empty()) {
        AdmitBatch(fromUtf32, reading, batch);
        batch.clear();
      }
    }
  }

  // Writes the batch in one conversion and splits the bytes into codes. Should
  // that not come out at one code per character, each is written on its own.
  void AdmitBatch(Converter& fromUtf32, const Cp932Reading& reading,
                  const std::vector<char32_t>& batch) {
    std::string utf32;
    for (char32_t cp : batch) AppendUtf32(utf32, cp);
    std::string bytes;
    std::vector<unsigned> codes;
    if (fromUtf32.Convert(utf32, bytes)) {
      for (size_t i = 0; i < bytes.size(); ++i) {
        unsigned b = static_cast<unsigned char>(bytes[i]);
        if (IsLeadByte(static_cast<unsigned char>(b)) && i + 1 < bytes.size()) {
          b = b << 8 | static_cast<unsigned char>(bytes[++i]);
        }
        codes.push_back(b);
      }
    }
    for (size_t i = 0; i < batch.size(); ++i) {
      unsigned code =
          codes.size() == batch.size() ? codes[i] : WriteOneCharacter(fromUtf32, batch[i]);
      Admit(reading, batch[i], code);
    }
  }

  void Admit(const Cp932Reading& reading, char32_t cp, unsigned code) {
    bool readsBack =
        code != 0 && code <= 0xFFFF && reading.CodePoint(static_cast<uint16_t>(code)) == cp;
    if (cp < codeOf_.size() && codeOf_[cp] == 0 && readsBack) {
      codeOf_[cp] = static_cast<uint16_t>(code);
    }
  }

  std::vector<uint16_t> codeOf_;
};

// Writes CP932 one character at a time: from the tables where they know the
// character, through iconv (and its checks and messages) where they do not.
class FastCp932Writer {
 public:
  FastCp932Writer() : table_(Cp932Writing::Get()) {}

  // Appends the bytes of the character at `pos` and returns its length in
  // UTF-8, or 0 with error() telling why.
  size_t Next(std::string_view utf8, size_t pos, std::string& out) {
    unsigned char lead = static_cast<unsigned char>(utf8[pos]);
    if (lead < 0x80) {  // CP932 keeps ASCII as it is, 5C and 7E included.
      out += static_cast<char>(lead);
      return 1;
    }
    Step step = NextCodePoint(utf8, pos);
    if (step.valid) {
      if (unsigned code = table_.CodeOf(step.codePoint); code != 0) {
        if (code > 0xFF) out += static_cast<char>(code >> 8);
        out += static_cast<char>(code & 0xFF);
        return step.length;
      }
    }
    if (!slow_) slow_.emplace();
    if (!slow_->ok()) {
      error_ = ConverterMissing();
      return 0;
    }
    Result<size_t> length = slow_->Next(utf8, pos, out);
    if (length) return *length;
    error_ = Error{length.error()};
    return 0;
  }

  const Error& error() const { return error_; }

 private:
  const Cp932Writing& table_;
  std::optional<Cp932Writer> slow_;  // opened at the first character it is needed for
  Error error_;
};

// CP932 -> UTF-8 through iconv, with a message that says where it stops.
Result<std::string> DecodeWithIconv(std::string_view cp932) {
  Converter decoder("UTF-8", kCp932);
  if (!decoder.ok()) return ConverterMissing();
  std::string out;
  out.reserve(cp932.size() * 3 / 2);
  size_t stop = 0;
  bool incomplete = false;
  if (decoder.Convert(cp932, out, stop, incomplete)) return out;
  std::string where = std::to_string(stop + 1) + " バイト目";
  if (incomplete) return Error{"コードページ932 の文字が途中で切れています（" + where + "）"};
  std::string bytes = "0x" + Hex(static_cast<unsigned char>(cp932[stop]), 2);
  if (stop + 1 < cp932.size() && IsLeadByte(static_cast<unsigned char>(cp932[stop]))) {
    bytes += " 0x" + Hex(static_cast<unsigned char>(cp932[stop + 1]), 2);
  }
  return Error{"コードページ932 として読めないバイトがあります（" + where + ": " + bytes + "）"};
}

}  // namespace

Result<std::string> EncodeCp932(std::string_view utf8) {
  if (IsAscii(utf8)) return std::string(utf8);
  FastCp932Writer writer;
  std::string out;
  out.reserve(utf8.size());
  size_t pos = 0;
  while (pos < utf8.size()) {
    size_t length = writer.Next(utf8, pos, out);
    if (length == 0) return writer.error();
    pos += length;
  }
  return out;
}

Result<std::string> DecodeCp932(std::string_view cp932) {
  if (IsAscii(cp932)) return std::string(cp932);
  const Cp932Reading& table = Cp932Reading::Get();
  if (!table.ok()) return DecodeWithIconv(cp932);
  // No CP932 byte becomes more than three bytes of UTF-8; every character is
  // copied as three bytes, hence the two to spare.
  std::string out(3 * cp932.size() + 2, '\0');
  char* at = out.data();
  for (size_t pos = 0; pos < cp932.size(); ++pos) {
    unsigned char b = static_cast<unsigned char>(cp932[pos]);
    if (b < 0x80) {
      *at++ = static_cast<char>(b);
      continue;
    }
    uint16_t code = b;
    if (IsLeadByte(b) && pos + 1 < cp932.size()) {
      code = static_cast<uint16_t>(b << 8 | static_cast<unsigned char>(cp932[++pos]));
    }
    const Utf8Char& c = table.Character(code);
    // iconv says what is wrong, and where.
    if (!c.one()) return DecodeWithIconv(cp932);
    std::memcpy(at, c.bytes, sizeof c.bytes);
    at += c.size();
  }
  out.resize(static_cast<size_t>(at - out.data()));
  return out;
}

int CharacterCount(std::string_view utf8) {
  int count = 0;
  for (size_t pos = 0; pos < utf8.size(); pos += NextCodePoint(utf8, pos).length) ++count;
  return count;
}

Result<std::vector<int16_t>> ScrambleText(std::string_view utf8) {
  FastCp932Writer writer;
  std::vector<int16_t> codes;
  codes.reserve(utf8.size());
  std::string bytes;
  size_t pos = 0;
  while (pos < utf8.size()) {
    bytes.clear();
    size_t length = writer.Next(utf8, pos, bytes);
    if (length == 0) return writer.error();
    pos += length;
    // A double-byte character is its lead and trail byte as one 16-bit number;
    // every lead byte is 0x81 or above, so that number is negative as int16.
    unsigned value = static_cast<unsigned char>(bytes[0]);
    if (bytes.size() == 2) value = (value << 8) | static_cast<unsigned char>(bytes[1]);
    codes.push_back(
        static_cast<int16_t>(static_cast<uint16_t>(value) ^ static_cast<uint16_t>(kNameCodeKey)));
  }
  return codes;
}

void AppendUnscrambled(std::string& out, std::span<const int16_t> codes) {
  // Most of a name's places are the empty ones after it.
  while (!codes.empty() && codes.back() == 0) codes = codes.first(codes.size() - 1);
  if (codes.empty()) return;
  const Cp932Reading& table = Cp932Reading::Get();
  // Gathered on the stack, so that a name grows the string once.
  constexpr size_t kChunk = 64;
  char buffer[3 * kChunk + 2];  // each character is copied as three bytes
  while (!codes.empty()) {
    size_t n = std::min(codes.size(), kChunk);
    char* at = buffer;
    for (int16_t code : codes.first(n)) {
      // A code that is not exactly one character (a lone lead byte, a bad
      // trail byte, two single-byte characters such as A1 41) reads as U+FFFD.
      // Zero, an empty position, is copied like the others but adds no bytes.
      const Utf8Char& c = table.Character(static_cast<uint16_t>(code ^ kNameCodeKey));
      std::memcpy(at, c.bytes, sizeof c.bytes);
      at += code != 0 ? c.size() : 0;
    }
    out.append(buffer, static_cast<size_t>(at - buffer));
    codes = codes.subspan(n);
  }
}

std::string UnscrambleCodes(std::span<const int16_t> codes) {
  std::string out;
  AppendUnscrambled(out, codes);
  return out;
}

}  // namespace qz
