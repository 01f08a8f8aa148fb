#include "core/text_encoding.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qz {
namespace {

// iconv itself, one conversion at a time: what the code page tables must agree
// with. nullopt when iconv refuses the input or the input ends early.
class IconvOracle {
 public:
  IconvOracle(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~IconvOracle() {
    if (ok()) iconv_close(cd_);
  }
  IconvOracle(const IconvOracle&) = delete;
  IconvOracle& operator=(const IconvOracle&) = delete;
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(static_cast<intptr_t>(-1)); }

  std::optional<std::string> operator()(std::string_view in) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char* inPtr = const_cast<char*>(in.data());
    size_t inLeft = in.size();
    std::string out(4 * in.size() + 16, '\0');
    char* outPtr = out.data();
    size_t outLeft = out.size();
    if (iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) {
      return std::nullopt;
    }
    out.resize(static_cast<size_t>(outPtr - out.data()));
    return out;
  }

 private:
  iconv_t cd_;
};

std::string Utf8Of(const std::u32string& text) {
  std::string out;
  for (char32_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

TEST(TextEncodingTest, EncodesAndDecodesCp932) {
  struct Case {
    std::string text;
    std::string bytes;
  };
  const Case cases[] = {
      {"", ""},
      {"Name 01\\~", "Name 01\\~"},  // 5C and 7E are backslash and tilde, not yen and overline
      {"勇者", "\x97\x45\x8E\xD2"},
      {"アガヴン", "\x83\x41\x83\x4B\x83\x94\x83\x93"},
      {"ｱｲｳﾟ", "\xB1\xB2\xB3\xDF"},  // half-width katakana are single bytes
      {"①～Ⅰ㈱", "\x87\x40\x81\x60\x87\x54\x87\x8A"},
      {"竜A\u3000B", "\x97\xB3\x41\x81\x40\x42"},
      {"\uE000", "\xF0\x40"},  // user-defined area
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Result<std::string> bytes = EncodeCp932(c.text);
    ASSERT_TRUE(bytes.ok()) << bytes.error();
    EXPECT_EQ(*bytes, c.bytes);
    Result<std::string> text = DecodeCp932(c.bytes);
    ASSERT_TRUE(text.ok()) << text.error();
    EXPECT_EQ(*text, c.text);
  }
}

// Code page 932 holds some characters twice (NEC row 13, NEC-selected IBM and
// IBM extensions). Any of the codes reads as the character, and writing it again
// gives a code that reads as the same character, though not always the same bytes.
TEST(TextEncodingTest, DuplicateCodesReadAsOneCharacter) {
  struct Case {
    std::string text;
    std::vector<std::string> codes;
  };
  const Case cases[] = {
      {"纊", {"\xED\x40", "\xFA\x5C"}},
      {"≒", {"\x87\x90", "\x81\xE0"}},
      {"∵", {"\x87\x9A", "\x81\xE6", "\xFA\x5B"}},
      {"Ⅰ", {"\x87\x54", "\xFA\x4A"}},
      {"￢", {"\x81\xCA", "\xEE\xF9", "\xFA\x54"}},
  };
  for (const Case& c : cases) {
    for (const std::string& code : c.codes) {
      SCOPED_TRACE(c.text + " from " + std::to_string(static_cast<unsigned char>(code[0])));
      Result<std::string> text = DecodeCp932(code);
      ASSERT_TRUE(text.ok()) << text.error();
      EXPECT_EQ(*text, c.text);
      Result<std::string> again = EncodeCp932(*text);
      ASSERT_TRUE(again.ok()) << again.error();
      Result<std::string> back = DecodeCp932(*again);
      ASSERT_TRUE(back.ok()) << back.error();
      EXPECT_EQ(*back, c.text);
    }
  }
}

// The JIS forms that other systems' input methods type (〜 U+301C, − U+2212 ...)
// are the same code page 932 characters and are written as such; characters that
// would come back as something else are refused with their name in the message.
TEST(TextEncodingTest, WritesJisFormsAndRefusesWhatCp932CannotHold) {
  struct Accepted {
    std::string text;
    std::string bytes;
    std::string readBack;
  };
  const Accepted accepted[] = {
      {"〜", "\x81\x60", "～"}, {"−", "\x81\x7C", "－"}, {"‖", "\x81\x61", "∥"},
      {"—", "\x81\x5C", "―"},   {"¬", "\x81\xCA", "￢"},
  };
  for (const Accepted& a : accepted) {
    SCOPED_TRACE(a.text);
    Result<std::string> bytes = EncodeCp932(a.text);
    ASSERT_TRUE(bytes.ok()) << bytes.error();
    EXPECT_EQ(*bytes, a.bytes);
    EXPECT_EQ(*DecodeCp932(*bytes), a.readBack);
  }

  struct Refused {
    std::string text;
    std::string named;  // what the message must show
  };
  const Refused refused[] = {
      {"caf\u00E9", "「é」"},
      {"勇者🐉", "「🐉」"},
      {"\u00A5100", "「¥」"},       // would become a backslash
      {"\u203E", "「‾」"},          // would become a tilde
      {"ア\U000E0041", "U+E0041"},  // glibc would drop the tag character unseen
      {"\u30F7", "「ヷ」"},
      {"ab\xC3", "3 バイト目"},         // UTF-8 cut short
      {"\xC0\xAF", "1 バイト目"},       // overlong
      {"x\xED\xA0\x80", "2 バイト目"},  // surrogate
  };
  for (const Refused& r : refused) {
    SCOPED_TRACE(r.text);
    Result<std::string> bytes = EncodeCp932(r.text);
    ASSERT_FALSE(bytes.ok());
    EXPECT_NE(bytes.error().find(r.named), std::string::npos) << bytes.error();
    Result<std::vector<int16_t>> codes = ScrambleText(r.text);
    ASSERT_FALSE(codes.ok());
    EXPECT_EQ(codes.error(), bytes.error());
  }
}

TEST(TextEncodingTest, RefusesBytesThatAreNotCp932) {
  struct Case {
    std::string bytes;
    std::string where;
  };
  const Case cases[] = {
      {"AB\x80", "3 バイト目"}, {"\xA0", "1 バイト目"},     {"ab\xFD\x40", "3 バイト目"},
      {"\xFF", "1 バイト目"},   {"\x81\x20", "1 バイト目"}, {"\x83\x41\x81", "3 バイト目"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    Result<std::string> text = DecodeCp932(c.bytes);
    ASSERT_FALSE(text.ok());
    EXPECT_NE(text.error().find(c.where), std::string::npos) << text.error();
  }
}

TEST(TextEncodingTest, ScramblesOneCodePerCharacter) {
  struct Case {
    std::string text;
    std::vector<int16_t> codes;
  };
  // 'A' 0x41 ^ 10000 = 10065; ア 0x8341 is -31935 as int16, ^ 10000 = -23471;
  // ｱ 0xB1 = 177 ^ 10000 = 10145; 勇 0x9745, 者 0x8ED2, 竜 0x97B3.
  const Case cases[] = {
      {"", {}},
      {"A", {10065}},
      {"Aア", {10065, -23471}},
      {"ｱ", {10145}},
      {"勇者", {-20395, -22078}},
      {"竜1", {-20317, 0x31 ^ 10000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Result<std::vector<int16_t>> codes = ScrambleText(c.text);
    ASSERT_TRUE(codes.ok()) << codes.error();
    EXPECT_EQ(*codes, c.codes);
    EXPECT_EQ(UnscrambleCodes(*codes), c.text);
  }
}

TEST(TextEncodingTest, UnscrambleSkipsEmptyPositionsAndMarksBadCodes) {
  auto code = [](int value) { return static_cast<int16_t>(value ^ kNameCodeKey); };
  struct Case {
    const char* why;
    std::vector<int16_t> codes;
    std::string text;
  };
  const Case cases[] = {
      {"zero in the middle", {10065, 0, 0, -23471}, "Aア"},
      {"only zeros", {0, 0, 0}, ""},
      {"above one byte, not double-byte", {code(300)}, "\uFFFD"},
      {"lone lead byte", {code(0x81), 10065}, "\uFFFDA"},
      {"bytes glibc never reads", {code(0x80), code(0xA0), code(0xFD)}, "\uFFFD\uFFFD\uFFFD"},
      {"bad trail byte", {code(0x8120)}, "\uFFFD"},
      {"two half-width kana", {code(0xB1B2)}, "\uFFFD"},
      {"NEC duplicate", {code(0x8790)}, "≒"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(UnscrambleCodes(c.codes), c.text);
  }
}

// Every possible stored code reads as at most one character, and whatever it
// reads as is written back to a code that reads the same.
TEST(TextEncodingTest, EveryStoredCodeReadsAsOneCharacterThatWritesBack) {
  for (int value = INT16_MIN; value <= INT16_MAX; ++value) {
    int16_t code = static_cast<int16_t>(value);
    std::string text = UnscrambleCodes({&code, 1});
    if (code == 0) {
      EXPECT_EQ(text, "");
      continue;
    }
    ASSERT_EQ(CharacterCount(text), 1) << value;
    if (text == "\uFFFD") continue;
    Result<std::vector<int16_t>> again = ScrambleText(text);
    ASSERT_TRUE(again.ok()) << value << ": " << again.error();
    ASSERT_EQ(again->size(), 1u);
    ASSERT_EQ(UnscrambleCodes(*again), text) << value;
  }
}

// CP932 keeps every ASCII byte as it is, controls, 5C and 7E included, so
// ASCII text passes through both ways untouched; iconv agrees.
TEST(TextEncodingTest, AsciiPassesThroughBothWays) {
  std::string ascii;
  for (int b = 0; b < 0x80; ++b) ascii += static_cast<char>(b);
  IconvOracle decode("UTF-8", "CP932");
  IconvOracle encode("CP932", "UTF-8");
  ASSERT_TRUE(decode.ok() && encode.ok());
  EXPECT_EQ(decode(ascii), ascii);
  EXPECT_EQ(encode(ascii), ascii);
  EXPECT_EQ(DecodeCp932(ascii).value(), ascii);
  EXPECT_EQ(EncodeCp932(ascii).value(), ascii);
  Result<std::vector<int16_t>> codes = ScrambleText(ascii.substr(1));
  ASSERT_TRUE(codes.ok()) << codes.error();
  EXPECT_EQ(UnscrambleCodes(*codes), ascii.substr(1));
}

// Names and text are read through tables taken from iconv; every one- and
// two-byte sequence must read as iconv reads it, and fail where it fails.
TEST(TextEncodingTest, ReadsEveryCodeAsIconvDoes) {
  IconvOracle iconvRead("UTF-8", "CP932");
  ASSERT_TRUE(iconvRead.ok());
  for (int first = 0; first <= 0xFF; ++first) {
    std::string one(1, static_cast<char>(first));
    std::optional<std::string> expected = iconvRead(one);
    Result<std::string> text = DecodeCp932(one);
    ASSERT_EQ(text.ok(), expected.has_value()) << "byte " << first;
    if (expected) {
      ASSERT_EQ(*text, *expected) << "byte " << first;
    }
    for (int second = 0; second <= 0xFF; ++second) {
      std::string two = one + static_cast<char>(second);
      expected = iconvRead(two);
      text = DecodeCp932(two);
      ASSERT_EQ(text.ok(), expected.has_value()) << "bytes " << first << " " << second;
      if (expected) {
        ASSERT_EQ(*text, *expected) << "bytes " << first << " " << second;
      }
    }
  }
}

// A stored name code reads as iconv reads its byte or bytes when that is
// exactly one character, and as U+FFFD otherwise.
TEST(TextEncodingTest, UnscramblesEveryCodeAsIconvReadsIt) {
  IconvOracle iconvRead("UTF-8", "CP932");
  ASSERT_TRUE(iconvRead.ok());
  for (int code = INT16_MIN; code <= INT16_MAX; ++code) {
    int16_t stored = static_cast<int16_t>(code);
    if (stored == 0) continue;  // an empty position
    unsigned value = static_cast<uint16_t>(stored) ^ static_cast<uint16_t>(kNameCodeKey);
    std::string bytes;
    if (value > 0xFF) bytes += static_cast<char>(value >> 8);
    bytes += static_cast<char>(value & 0xFF);
    std::optional<std::string> read =
        value <= 0xFF || value >= 0x8000 ? iconvRead(bytes) : std::nullopt;
    std::string expected = read && CharacterCount(*read) == 1 ? *read : "\uFFFD";
    ASSERT_EQ(UnscrambleCodes({&stored, 1}), expected) << "code " << code;
  }
}

// Names and text are written through a table too. Every character must come
// out as iconv writes it: refused where iconv refuses it or would write it as
// a single byte that reads back as something else, its bytes otherwise. The
// name codes are the same bytes, one code per character.
TEST(TextEncodingTest, WritesEveryCharacterAsIconvDoes) {
  IconvOracle iconvWrite("CP932", "UTF-8");
  IconvOracle iconvRead("UTF-8", "CP932");
  ASSERT_TRUE(iconvWrite.ok() && iconvRead.ok());
  std::u32string characters;
  for (char32_t c = 0x80; c <= 0xFFFF; ++c) {
    if (c < 0xD800 || c > 0xDFFF) characters += c;
  }
  characters += U"\U00020B9F\U0001F409\U000E0041";
  for (char32_t c : characters) {
    std::string text = Utf8Of(std::u32string(1, c));
    std::optional<std::string> bytes = iconvWrite(text);
    bool writable = bytes && !bytes->empty() && (iconvRead(*bytes) == text || bytes->size() == 2);
    Result<std::string> written = EncodeCp932(text);
    ASSERT_EQ(written.ok(), writable) << "U+" << std::hex << static_cast<unsigned>(c);
    Result<std::vector<int16_t>> codes = ScrambleText(text);
    ASSERT_EQ(codes.ok(), writable) << "U+" << std::hex << static_cast<unsigned>(c);
    if (!writable) continue;
    ASSERT_EQ(*written, *bytes) << "U+" << std::hex << static_cast<unsigned>(c);
    unsigned value = static_cast<unsigned char>((*bytes)[0]);
    if (bytes->size() == 2) value = value << 8 | static_cast<unsigned char>((*bytes)[1]);
    ASSERT_EQ(*codes, std::vector<int16_t>{static_cast<int16_t>(
                          static_cast<uint16_t>(value) ^ static_cast<uint16_t>(kNameCodeKey))})
        << "U+" << std::hex << static_cast<unsigned>(c);
  }
}

TEST(TextEncodingTest, CountsCodePoints) {
  EXPECT_EQ(CharacterCount(""), 0);
  EXPECT_EQ(CharacterCount("abc"), 3);
  EXPECT_EQ(CharacterCount("勇者ｱ①"), 4);
  EXPECT_EQ(CharacterCount("🐉é"), 2);
  EXPECT_EQ(CharacterCount("a\xC3"), 2);  // a broken byte still counts, never more
}

TEST(TextEncodingTest, ConvertsToFullWidth) {
  struct Case {
    std::string text;
    std::string full;
  };
  const Case cases[] = {
      {"", ""},
      {"Lv 12!", "Ｌｖ\u3000１２！"},
      {"-+~\\@", "－＋～＼＠"},
      {"｡｢｣､･ｰ", "。「」、・ー"},
      {"ｱｲｳｴｵﾝｦｯｬ", "アイウエオンヲッャ"},
      {"ｶﾞｷﾞｿﾞﾀﾞﾁﾞﾂﾞﾃﾞﾄﾞ", "ガギゾダヂヅデド"},
      {"ﾊﾞﾊﾟﾋﾟﾌﾞﾍﾟﾎﾞ", "バパピブペボ"},
      {"ｳﾞ", "ヴ"},
      {"ﾞｱﾟﾅﾞﾜﾞﾟ", "゛ア゜ナ゛ワ゛゜"},  // marks that join nothing stay marks
      {"ｶﾞﾞ", "ガ゛"},
      {"勇者、ガ～①é", "勇者、ガ～①é"},
      {"\t\x7F", "\t\x7F"},
      {"a\xC3", "ａ\xC3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ToFullWidth(c.text), c.full);
  }
}

// Full-width text ends up in the files, so every form made must fit code page 932.
TEST(TextEncodingTest, FullWidthFormsAreCp932Characters) {
  std::u32string halfWidth = U" ";
  for (char32_t c = 0x21; c <= 0x7E; ++c) halfWidth += c;
  for (char32_t c = 0xFF61; c <= 0xFF9F; ++c) {
    halfWidth += c;
    halfWidth += U'ﾞ';
    halfWidth += c;
    halfWidth += U'ﾟ';
  }
  std::string full = ToFullWidth(Utf8Of(halfWidth));
  Result<std::string> bytes = EncodeCp932(full);
  ASSERT_TRUE(bytes.ok()) << bytes.error();
  // Every character is double-byte: each one starts with a lead byte.
  for (size_t i = 0; i < bytes->size(); i += 2) {
    auto lead = static_cast<unsigned char>((*bytes)[i]);
    ASSERT_TRUE((lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC))
        << "a single-byte character at byte " << i << " of " << full;
  }
}

TEST(TextEncodingTest, WritesNumbersInFullWidth) {
  EXPECT_EQ(FullWidthNumber(0), "０");
  EXPECT_EQ(FullWidthNumber(1234567890), "１２３４５６７８９０");
  EXPECT_EQ(FullWidthNumber(-45), "－４５");
  EXPECT_EQ(FullWidthNumber(LLONG_MIN), "－９２２３３７２０３６８５４７７５８０８");
}

TEST(TextEncodingTest, FormatsFields) {
  struct Case {
    std::string value;
    std::string pattern;
    std::string shown;
  };
  const Case cases[] = {
      {"12", "@@@@", "  12"},
      {"", "@@@", "   "},
      {"ab", "!@@@@ ", "ab   "},  // four places, then the blank of the pattern
      {"勇者", "!@@@@", "勇者  "},
      {"勇者", "@@@@", "  勇者"},
      {"5", "@ ", "5 "},
      {"12", "! @@@@@", " 12   "},
      {"42", "@@:@@", "  :42"},
      {"123", "@@:@@", " 1:23"},
      {"123", "!@@:@@", "12:3 "},
      {"abcdef", "@@@", "abcdef"},
      {"abcdef", "!@@@  ", "abcdef  "},
      {"12345", "@@-@@", "123-45"},
      {"12345", "!@@-@@", "12-345"},
      {"xy", "", "xy"},
      {"xy", "!", "xy"},
      {"xy", "!@", "xy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value + " with " + c.pattern);
    EXPECT_EQ(FormatField(c.value, c.pattern), c.shown);
  }
}

TEST(TextEncodingTest, FitsValuesToTheirPlaces) {
  const struct {
    const char* value;
    size_t places;
    const char* shown;
  } cases[] = {
      {"アリア", 15, "アリア"},
      {"アイウエオ", 5, "アイウエオ"},  // exactly as many: kept whole
      {"アイウエオカ", 5, "アイウエ…"},
      {"abcdef", 3, "ab…"},
      {"abc", 1, "…"},
      {"abc", 0, ""},
      {"", 3, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.value) + " in " + std::to_string(c.places));
    EXPECT_EQ(FitToPlaces(c.value, c.places), c.shown);
  }
}

}  // namespace
}  // namespace qz
