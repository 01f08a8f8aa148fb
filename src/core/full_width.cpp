// Full-width forms and the display formats of the lists (declared in
// text_encoding.h with the other text conversions).
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "core/text_encoding.h"
#include "core/utf8.h"

namespace qz {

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

std::string FoldFullWidth(std::string_view utf8) {
  constexpr char32_t kFullWidthFirst = 0xFF01;  // "！", the full-width form of '!'
  constexpr char32_t kFullWidthLast = 0xFF5E;   // "～", of '~'
  constexpr char32_t kIdeographicSpace = 0x3000;
  std::string out;
  for (size_t pos = 0; pos < utf8.size();) {
    const Step step = NextCodePoint(utf8, pos);
    const char32_t cp = step.valid ? step.codePoint : 0;
    if (cp >= kFullWidthFirst && cp <= kFullWidthLast) {
      out += static_cast<char>(cp - kFullWidthFirst + U'!');
    } else if (cp == kIdeographicSpace) {
      out += ' ';
    } else {
      out.append(utf8.substr(pos, step.length));
    }
    pos += step.length;
  }
  return out;
}

std::string FullWidthNumber(long long n) {
  // Digits and the minus sign only, each the three bytes of its full-width
  // form ("０" is EF BC 90, "－" EF BC 8D), written from the last digit back
  // straight into place: no need to walk the text as ToFullWidth does. Every
  // damage message holds a number or two.
  constexpr char kLead = '\xEF';
  constexpr char kMiddle = '\xBC';
  constexpr unsigned char kZero = 0x90;
  constexpr char kMinus = '\x8D';
  char out[(std::numeric_limits<unsigned long long>::digits10 + 2) * 3];
  char* const end = out + sizeof out;
  char* p = end;
  unsigned long long v =
      n < 0 ? 0ULL - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
  do {
    p -= 3;
    p[0] = kLead;
    p[1] = kMiddle;
    p[2] = static_cast<char>(kZero + v % 10);
    v /= 10;
  } while (v != 0);
  if (n < 0) {
    p -= 3;
    p[0] = kLead;
    p[1] = kMiddle;
    p[2] = kMinus;
  }
  return std::string(p, end);
}

std::string FitToPlaces(std::string_view value, size_t places) {
  if (static_cast<size_t>(CharacterCount(value)) <= places) return std::string(value);
  if (places == 0) return "";
  size_t end = 0;  // after the first places - 1 characters
  for (size_t kept = 1; kept < places; ++kept) end += NextCodePoint(value, end).length;
  return std::string(value.substr(0, end)) + "…";
}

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
