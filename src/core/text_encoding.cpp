#include "core/text_encoding.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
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

// One step through UTF-8: the code point at `pos` and its length in bytes. A byte
// that does not start a well-formed sequence (overlong, surrogate, beyond
// U+10FFFF, cut short) is a step of its own with valid == false.
struct Step {
  char32_t codePoint;
  size_t length;
  bool valid;
};

Step NextCodePoint(std::string_view s, size_t pos) {
  auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  unsigned char lead = byte(pos);
  if (lead < 0x80) return {lead, 1, true};
  size_t length = 0;
  char32_t cp = 0;
  char32_t minimum = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, cp = lead & 0x1Fu, minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, cp = lead & 0x0Fu, minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, cp = lead & 0x07u, minimum = 0x10000;
  } else {
    return {lead, 1, false};
  }
  if (s.size() - pos < length) return {lead, 1, false};
  for (size_t i = 1; i < length; ++i) {
    unsigned char next = byte(pos + i);
    if ((next & 0xC0) != 0x80) return {lead, 1, false};
    cp = (cp << 6) | (next & 0x3Fu);
  }
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {lead, 1, false};
  return {cp, length, true};
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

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

bool IsKanaByte(unsigned char b) { return b >= kFirstKanaByte && b <= kLastKanaByte; }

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

// Code page 932 as two lookup tables, taken from iconv once so that the
// answers stay iconv's own while names and text fields, read and written by the
// thousand at every load and save, no longer each pay for a conversion.
class Cp932Tables {
 public:
  // Built at the first use, which C++ makes safe across threads; never changed
  // after, so sharing it shares no state.
  static const Cp932Tables& Get() {
    static const Cp932Tables tables;
    return tables;
  }

  bool ok() const { return ok_; }

  // The character of a double-byte code 0x8000..0xFFFF (lead and trail as one
  // number), or kNoCharacter when the two bytes are not exactly one character.
  char32_t DoubleByte(unsigned value) const {
    return value >= kFirstDouble && value <= 0xFFFF ? doubleByte_[value - kFirstDouble]
                                                    : kNoCharacter;
  }

  // The code of a character outside ASCII that reads back as itself: a byte
  // (half-width katakana) or lead and trail as one number; 0 for every other
  // character, which the caller hands to iconv to learn what to do.
  unsigned CodeOf(char32_t cp) const { return cp < codeOf_.size() ? codeOf_[cp] : 0; }

 private:
  static constexpr unsigned kFirstDouble = 0x8000;

  Cp932Tables() : doubleByte_(0x10000 - kFirstDouble, kNoCharacter), codeOf_(0x10000, 0) {
    Converter toUtf32("UTF-32LE", kCp932);
    Converter fromUtf32(kCp932, "UTF-32LE");
    ok_ = toUtf32.ok() && fromUtf32.ok();
    if (!ok_) return;
    for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
      if (IsLeadByte(static_cast<unsigned char>(lead))) ReadLeadRow(toUtf32, lead);
    }
    for (unsigned b = kFirstKanaByte; b <= kLastKanaByte; ++b) {
      Admit(fromUtf32, kFirstKana + (b - kFirstKanaByte));
    }
    for (char32_t cp : doubleByte_) {
      if (cp != kNoCharacter) Admit(fromUtf32, cp);
    }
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
    char32_t* codes = &doubleByte_[(lead << 8) - kFirstDouble];
    size_t pos = 0;
    while (pos < row.size()) {
      std::string utf32;
      size_t stop = 0;
      bool incomplete = false;
      bool whole = toUtf32.Convert(std::string_view(row).substr(pos), utf32, stop, incomplete);
      size_t read = whole ? row.size() - pos : stop;
      if (read % 2 != 0 || utf32.size() != 2 * read) {
        for (unsigned i = static_cast<unsigned>(pos / 2); i <= 0xFF; ++i) {
          codes[i] = ReadOneCode(toUtf32, lead << 8 | i);
        }
        return;
      }
      for (size_t i = 0; i < read / 2; ++i) codes[pos / 2 + i] = Utf32At(utf32, i);
      pos += read;
      if (!whole) pos += 2;  // the refused code stays kNoCharacter
    }
  }

  // Takes a character into the writing table when iconv writes it as a code
  // that reads back as the same character. The rest, among them the JIS forms
  // iconv takes one way only, are left to the character-by-character path.
  void Admit(Converter& fromUtf32, char32_t cp) {
    if (cp >= codeOf_.size() || codeOf_[cp] != 0) return;
    unsigned code = WriteOneCharacter(fromUtf32, cp);
    char32_t back = code > 0xFF        ? DoubleByte(code)
                    : IsKanaByte(static_cast<unsigned char>(code)) ? kFirstKana + (code - kFirstKanaByte)
                                       : kNoCharacter;
    if (back == cp) codeOf_[cp] = static_cast<uint16_t>(code);
  }

  bool ok_ = false;
  std::vector<char32_t> doubleByte_;
  std::vector<uint16_t> codeOf_;
};

// Writes CP932 one character at a time: from the tables where they know the
// character, through iconv (and its checks and messages) where they do not.
class FastCp932Writer {
 public:
  FastCp932Writer() : tables_(Cp932Tables::Get()) {}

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
      if (unsigned code = tables_.CodeOf(step.codePoint); code != 0) {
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
  const Cp932Tables& tables_;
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
  const Cp932Tables& tables = Cp932Tables::Get();
  if (!tables.ok()) return DecodeWithIconv(cp932);
  std::string out;
  out.reserve(cp932.size() * 3 / 2);
  for (size_t pos = 0; pos < cp932.size(); ++pos) {
    unsigned char b = static_cast<unsigned char>(cp932[pos]);
    if (b < 0x80) {
      out += static_cast<char>(b);
    } else if (IsKanaByte(b)) {
      AppendUtf8(out, kFirstKana + (b - kFirstKanaByte));
    } else {
      char32_t cp = kNoCharacter;
      if (pos + 1 < cp932.size()) {
        cp = tables.DoubleByte(b << 8 | static_cast<unsigned char>(cp932[pos + 1]));
      }
      // iconv says what is wrong, and where.
      if (cp == kNoCharacter) return DecodeWithIconv(cp932);
      AppendUtf8(out, cp);
      ++pos;
    }
  }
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
  size_t characters = 0;
  for (int16_t code : codes) characters += code != 0 ? 1 : 0;
  if (characters == 0) return;
  out.reserve(out.size() + 3 * characters);  // CP932 holds nothing beyond U+FFFF
  const Cp932Tables& tables = Cp932Tables::Get();
  for (int16_t code : codes) {
    if (code == 0) continue;
    unsigned value = static_cast<uint16_t>(code) ^ static_cast<uint16_t>(kNameCodeKey);
    // The code must be exactly one character: a lone lead byte, a bad trail
    // byte or two single-byte characters (A1 41) are not one code.
    char32_t cp = kReplacement;
    if (value < 0x80) {
      cp = value;
    } else if (value <= 0xFF && IsKanaByte(static_cast<unsigned char>(value))) {
      cp = kFirstKana + (value - kFirstKanaByte);
    } else if (value > 0xFF) {
      char32_t read = tables.DoubleByte(value);
      if (read != kNoCharacter) cp = read;
    }
    AppendUtf8(out, cp);
  }
}

std::string UnscrambleCodes(std::span<const int16_t> codes) {
  std::string out;
  AppendUnscrambled(out, codes);
  return out;
}

namespace {

// Full-width forms of the half-width katakana U+FF61..U+FF9F, in that order.
constexpr char16_t kFullWidthKana[] =
    u"。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホ"
    u"マミムメモヤユヨラリルレロワン゛゜";
static_assert(sizeof kFullWidthKana / sizeof kFullWidthKana[0] == 0xFF9F - 0xFF61 + 2);

constexpr char32_t kHalfVoiced = 0xFF9E;
constexpr char32_t kHalfSemiVoiced = 0xFF9F;

// The voiced (or semi-voiced) form of a full-width kana, or 0 when it has none.
// ワ and ヲ have voiced forms in Unicode but not in code page 932, so they stay apart.
char32_t Voiced(char32_t kana, char32_t mark) {
  if (mark == kHalfVoiced) {
    if (kana == U'ウ') return U'ヴ';
    if ((kana >= U'カ' && kana <= U'チ') && (kana - U'カ') % 2 == 0) return kana + 1;
    if (kana == U'ツ' || kana == U'テ' || kana == U'ト') return kana + 1;
  }
  if (kana >= U'ハ' && kana <= U'ホ' && (kana - U'ハ') % 3 == 0) {
    return kana + (mark == kHalfVoiced ? 1 : 2);
  }
  return 0;
}

}  // namespace

std::string ToFullWidth(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size() * 3);
  size_t pos = 0;
  while (pos < utf8.size()) {
    Step step = NextCodePoint(utf8, pos);
    char32_t cp = step.codePoint;
    if (!step.valid) {
      out += utf8[pos];
    } else if (cp == U' ') {
      AppendUtf8(out, U'\u3000');
    } else if (cp >= 0x21 && cp <= 0x7E) {
      AppendUtf8(out, cp - 0x21 + 0xFF01);
    } else if (cp >= 0xFF61 && cp <= 0xFF9F) {
      char32_t full = kFullWidthKana[cp - 0xFF61];
      if (pos + step.length < utf8.size()) {
        Step mark = NextCodePoint(utf8, pos + step.length);
        char32_t joined = 0;
        if (mark.valid && (mark.codePoint == kHalfVoiced || mark.codePoint == kHalfSemiVoiced)) {
          joined = Voiced(full, mark.codePoint);
        }
        if (joined != 0) {
          full = joined;
          pos += mark.length;
        }
      }
      AppendUtf8(out, full);
    } else {
      out.append(utf8.substr(pos, step.length));
    }
    pos += step.length;
  }
  return out;
}

std::string FullWidthNumber(long long n) { return ToFullWidth(std::to_string(n)); }

std::string FormatField(std::string_view value, std::string_view pattern) {
  bool fromLeft = !pattern.empty() && pattern.front() == '!';
  if (fromLeft) pattern.remove_prefix(1);

  std::vector<std::string_view> characters;
  for (size_t pos = 0; pos < value.size();) {
    size_t length = NextCodePoint(value, pos).length;
    characters.push_back(value.substr(pos, length));
    pos += length;
  }
  size_t places = 0;
  for (char c : pattern) places += c == '@' ? 1 : 0;
  if (places == 0) {
    return fromLeft ? std::string(pattern) + std::string(value)
                    : std::string(value) + std::string(pattern);
  }

  // What each place shows, in pattern order. Characters that do not fit go
  // with the first place (filled from the right) or the last (from the left),
  // so the value stays whole and the pattern's other characters keep their order.
  std::vector<std::string> shown(places, " ");
  size_t count = characters.size();
  for (size_t i = 0; i < places && i < count; ++i) {
    size_t place = fromLeft ? i : places - 1 - i;
    shown[place] = characters[fromLeft ? i : count - 1 - i];
  }
  if (count > places) {
    std::string rest;
    if (fromLeft) {
      for (size_t i = places - 1; i < count; ++i) rest += characters[i];
      shown[places - 1] = rest;
    } else {
      for (size_t i = 0; i <= count - places; ++i) rest += characters[i];
      shown[0] = rest;
    }
  }

  std::string out;
  size_t place = 0;
  for (size_t pos = 0; pos < pattern.size();) {
    size_t length = NextCodePoint(pattern, pos).length;
    if (pattern[pos] == '@') {
      out += shown[place++];
    } else {
      out.append(pattern.substr(pos, length));
    }
    pos += length;
  }
  return out;
}

}  // namespace qz
