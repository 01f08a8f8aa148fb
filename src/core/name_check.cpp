#include "core/name_check.h"

#include "core/game.h"
#include "core/text_encoding.h"

namespace qz {

std::optional<std::string> CheckName(std::string_view name) {
  if (CharacterCount(name) > kMaxNameLength) {
    return "名前が長すぎます。" + FullWidthNumber(kMaxNameLength) + "文字までにして下さい。";
  }
  Result<std::vector<int16_t>> codes = ScrambleText(name);
  if (!codes) return codes.error();
  for (int16_t code : *codes) {
    // A code of 0 would read back as an empty position and drop the character.
    if (code == 0) return "この名前は使えません。";
  }
  return std::nullopt;
}

}  // namespace qz
