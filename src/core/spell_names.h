#pragma once
// Spells by name: what the player typed, folded to the stored form, and the
// lists of the spell picker (school, level, the spells a character has
// learned). Battle and camp both ask for spells this way.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qz {

struct CharaRecord;
struct Game;
struct SpellRecord;

// Rows a typed name is looked up in; the rows above hold no spell anyone types.
inline constexpr int kFirstTypedSpell = 1;
inline constexpr int kLastTypedSpell = 99;
// The camp's book looks through every row.
inline constexpr int kLastCampSpell = 100;
// Rows a monster draws its spells from.
inline constexpr int kLastMonsterSpell = 81;
inline constexpr int kSpellLevels = 9;
inline constexpr int kSpellSlots = 3;

// The typed text as names are stored: full-width ASCII folded to half-width
// (an input method gives "ＨＡＬＩＴＯ"), the ideographic space to a space,
// lower-case letters upper-cased; every other character stays.
std::string FoldSpellName(std::string_view typed);
// The first row 1..lastRow whose name equals the folded text; 0 when none does.
int16_t FindSpellByName(const Game& game, std::string_view typed, int lastRow = kLastTypedSpell);
// The same for a text already folded.
int16_t FindFoldedSpellName(const Game& game, std::string_view folded,
                            int lastRow = kLastTypedSpell);
// The name as messages show it: full-width. Made once for each name and
// kept for the program's life: every cast says it.
const std::string& ShownSpellName(const SpellRecord& spell);

// Whether the character learned the spell of that school, level and slot.
bool KnowsSpell(const CharaRecord& c, int school, int level, int slot);
// Spell points left at a school and level; null outside the table.
int16_t* SpellPointsLeft(CharaRecord& c, int school, int level);
// The row of that school, level and slot whose use mask has useBit; 0 when none.
int16_t SpellAt(const Game& game, int school, int level, int slot, int useBit);

// The spell picker's three lists. Every list ends in its back and cancel
// lines; a chosen spell line carries the spell's name from its third character.
inline constexpr const char* kPickerBack = "B)戻る";
inline constexpr const char* kPickerCancel = "C)キャンセル";
inline constexpr const char* kPickSchoolCaption = "種類を選んでください";
inline constexpr const char* kPickLevelCaption = "ＬＶを選んでください";
inline constexpr const char* kPickSpellCaption = "呪文を選んでください";
std::vector<std::string> SchoolLines();
// A school's name (kSchoolWizard, kSchoolCleric, kSchoolAlchemist) as every
// list of the game spells it.
std::string SchoolName(int school);
std::vector<std::string> LevelLines();
// One line "<slot>)<name>" for each spell of the school and level the
// character learned and may use in useBit's place, then back and cancel.
std::vector<std::string> SpellLines(const Game& game, const CharaRecord& c, int school, int level,
                                    int useBit);

}  // namespace qz
