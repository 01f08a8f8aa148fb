#pragma once
// Text at the file boundary: code page 932 through iconv, the scrambled
// 16-bit name codes, and the full-width forms every message uses.
// Inside the program text is UTF-8; one "character" is one code point.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.h"

namespace qz {

// XOR key of the scrambled name codes.
inline constexpr int16_t kNameCodeKey = 10000;

// UTF-8 -> CP932 bytes. A character that CP932 cannot hold is an error whose
// message names the character; nothing is replaced silently. The JIS forms of
// 〜 − ‖ — ¢ £ ¬ are the same CP932 characters and read back as ～ － ∥ ― ￠ ￡ ￢;
// ¥ and ‾ are errors (0x5C and 0x7E are '\' and '~'). Malformed UTF-8 is an error.
Result<std::string> EncodeCp932(std::string_view utf8);
// CP932 bytes -> UTF-8. Bytes that are not CP932 are an error.
Result<std::string> DecodeCp932(std::string_view cp932);

// Number of characters (code points) of a UTF-8 text.
int CharacterCount(std::string_view utf8);

// One scrambled code per character: the character's CP932 code (a single byte,
// or a double-byte character's two-byte value read as a signed 16-bit number)
// XOR 10000.
Result<std::vector<int16_t>> ScrambleText(std::string_view utf8);
// The reverse; a zero code is an empty position and is skipped. A code that is
// no CP932 character becomes U+FFFD.
std::string UnscrambleCodes(std::span<const int16_t> codes);
// The same, appended to `out`.
void AppendUnscrambled(std::string& out, std::span<const int16_t> codes);

// ASCII letters, digits, symbols and space, and half-width katakana (voiced
// marks joined), to their full-width forms; everything else unchanged.
std::string ToFullWidth(std::string_view utf8);
// The full-width ASCII forms (U+FF01..U+FF5E) and the ideographic space, as a
// player typing with the input method gets them, to their plain forms;
// everything else, broken bytes too, unchanged.
std::string FoldFullWidth(std::string_view utf8);
// A number in full-width digits ("－" for a minus sign).
std::string FullWidthNumber(long long n);

// Display formats of the lists: each '@' of the pattern is a character place,
// filled from the right (value right-aligned) or, when the pattern starts with
// '!', from the left; other pattern characters stand as they are. A value
// longer than the places is kept whole: the characters that do not fit go with
// the first place (from the right) or the last place (from the left).
std::string FormatField(std::string_view value, std::string_view pattern);
// A value for a column of `places` character places: a longer one keeps its
// first places - 1 characters and ends in "…", so it stays in its column.
std::string FitToPlaces(std::string_view value, size_t places);

}  // namespace qz
