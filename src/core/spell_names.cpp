/*
 * Turns typed spell names into the stored form and finds their rows, widens stored names for
 * display, and reads a character's learned flags and spell points. The picker lists are built from
 * these. SpellLines keeps a slot only when KnowsSpell is set and SpellAt finds a row usable in
 * that place, and labels the line with ShownSpellName.
 */
#include "core/spell_names.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

#include "core/game.h"
#include "core/spell_fields.h"
#include "core/text_encoding.h"

namespace qz {

std::string FoldSpellName(std::string_view typed) {
  // A name typed in plain letters (every cast of a typed spell) has nothing
  // to fold but the case.
  const bool plain = std::all_of(typed.begin(), typed.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  std::string out = plain ? std::string(typed) : FoldFullWidth(typed);
  for (char& c : out) {
    // Upper-casing runs after folding, so a full-width lower-case letter also ends up upper-case:
    // "ｈａｌｉｔｏ" becomes "HALITO".
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

int16_t FindSpellByName(const Game& game, std::string_view typed, int lastRow) {
  return FindFoldedSpellName(game, FoldSpellName(typed), lastRow);
}

int16_t FindFoldedSpellName(const Game& game, std::string_view folded, int lastRow) {
  // An empty text matches nothing, even a row whose name is empty.
  if (folded.empty()) return 0;
  // Clamped so that a large lastRow never reads past the table.
  const int last = std::min(lastRow, kSpellRows - 1);
  for (int row = kFirstTypedSpell; row <= last; ++row) {
    if (game.Spell.Get(row).Name == folded) return static_cast<int16_t>(row);
  }
  return 0;
}

const std::string& ShownSpellName(const SpellRecord& spell) {
  // Keyed by the stored name, so a table loaded anew finds its own names;
  // the spell tables hold a few hundred names at most.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  // Each thread keeps its own cache, filled on demand and never cleared. The transparent hash and
  // equal_to<> let find take a string_view without building a string.
  thread_local std::unordered_map<std::string, std::string, NameHash, std::equal_to<>> shown;
  auto at = shown.find(std::string_view(spell.Name));
  if (at == shown.end()) at = shown.emplace(spell.Name, ToFullWidth(spell.Name)).first;
  return at->second;
}

bool KnowsSpell(const CharaRecord& c, int school, int level, int slot) {
  // Computed in long long so that large arguments cannot overflow before the bounds check. For
  // example, school 1, level 2, slot 3 gives 97.
  const long long at = school + 3LL * level + 30LL * slot;
  return at >= 0 && at < static_cast<long long>(c.SpellKnown.size()) &&
         c.SpellKnown[static_cast<size_t>(at)] != 0;
}

int16_t* SpellPointsLeft(CharaRecord& c, int school, int level) {
  const size_t at = SpellPointIndex(school, level);
  // A negative school or level is refused outright, since their sum could still land inside the
  // table.
  return school < 0 || level < 0 || at >= c.SpellLeft.size() ? nullptr : &c.SpellLeft[at];
}

int16_t SpellAt(const Game& game, int school, int level, int slot, int useBit) {
  // Row 0 is never looked at, and the first match wins.
  for (int row = 1; row < kSpellRows; ++row) {
    const SpellRecord& s = game.Spell.Get(row);
    if (s.School() == school && s.SpellLevel() == level && SpellSlot(s) == slot &&
        SpellUsableIn(s, useBit)) {
      return static_cast<int16_t>(row);
    }
  }
  return 0;
}

std::string SchoolName(int school) {
  switch (school) {
    case kSchoolWizard:
      return "Ｗｉｚａｒｄ";
    case kSchoolCleric:
      return "Ｃｌｅｒｉｃ";
    case kSchoolAlchemist:
      return "Ａｌｃｈｅｍｙｓｔ";
    default:
      return "";
  }
}

std::vector<std::string> SchoolLines() {
  return {"W)" + SchoolName(kSchoolWizard), "C)" + SchoolName(kSchoolCleric),
          "A)" + SchoolName(kSchoolAlchemist), kPickerCancel};
}

std::vector<std::string> LevelLines() {
  std::vector<std::string> lines;
  for (int level = 1; level <= kSpellLevels; ++level) {
    lines.push_back(std::to_string(level) + ")Ｌｅｖｅｌ　" + FullWidthNumber(level));
  }
  lines.push_back(kPickerBack);
  lines.push_back(kPickerCancel);
  return lines;
}

std::vector<std::string> SpellLines(const Game& game, const CharaRecord& c, int school, int level,
                                    int useBit) {
  std::vector<std::string> lines;
  for (int slot = 1; slot <= kSpellSlots; ++slot) {
    if (!KnowsSpell(c, school, level, slot)) continue;
    const int16_t row = SpellAt(game, school, level, slot, useBit);
    // Slots keep their own numbers, so learned slots 1 and 3 give the lines "1)" and "3)".
    if (row == 0) continue;
    lines.push_back(std::to_string(slot) + ")" + ShownSpellName(game.Spell.Get(row)));
  }
  lines.push_back(kPickerBack);
  lines.push_back(kPickerCancel);
  return lines;
}

}  // namespace qz
