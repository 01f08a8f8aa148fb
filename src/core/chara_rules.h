#pragma once
// The small rules every part of the game calls on a character or a monster:
// healing and damage, death, resistance, attribute change at a level-up,
// payment from the party, experience thresholds and level drain, and the
// short names of races, classes and item kinds.
//
// Messages are returned for the caller to show; they follow the game's form:
// the creature's name, "は", a line feed and what happened.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace qz {

struct CharaRecord;
struct Game;

// Race codes (single bits).
inline constexpr int16_t kRaceHuman = 1;
inline constexpr int16_t kRaceElf = 2;
inline constexpr int16_t kRaceDwarf = 4;
inline constexpr int16_t kRaceGnome = 8;
inline constexpr int16_t kRaceHobbit = 16;
inline constexpr int16_t kRaceFairy = 32;
inline constexpr int16_t kRaceDragon = 64;
inline constexpr int16_t kRaceDemon = 128;
inline constexpr int16_t kRaceAngel = 256;
inline constexpr int16_t kRaceArtificial = 512;  // artificial humans only
inline constexpr int16_t kRaceSilva = 1024;

// Class codes (single bits). 64 and 4096 are no player classes but some rules
// still list them.
inline constexpr int32_t kClassFighter = 1;
inline constexpr int32_t kClassWizard = 2;
inline constexpr int32_t kClassCleric = 4;
inline constexpr int32_t kClassThief = 8;
inline constexpr int32_t kClassSage = 16;
inline constexpr int32_t kClassBard = 32;
inline constexpr int32_t kClassValkyrie = 128;
inline constexpr int32_t kClassSamurai = 256;
inline constexpr int32_t kClassLord = 512;
inline constexpr int32_t kClassNinja = 1024;
inline constexpr int32_t kClassSpellblade = 2048;  // 魔剣士
inline constexpr int32_t kClassOnmyoji = 8192;
inline constexpr int32_t kClassMonk = 16384;  // 武闘家
inline constexpr int32_t kClassAlchemist = 32768;
inline constexpr int32_t kClassGroup64 = 64;
inline constexpr int32_t kClassGroup4096 = 4096;

inline constexpr int16_t kLawful = 1;
inline constexpr int16_t kNeutral = 2;
inline constexpr int16_t kChaotic = 4;

inline constexpr int16_t kMale = 1;
inline constexpr int16_t kFemale = 2;
inline constexpr int16_t kMonsterSex = 4;

// Attributes by number 1..6, in the order of the status sheet and the level-up.
inline constexpr int kAttributeStr = 1;
inline constexpr int kAttributeIQ = 2;
inline constexpr int kAttributePiety = 3;
inline constexpr int kAttributeVitality = 4;
inline constexpr int kAttributeAgility = 5;
inline constexpr int kAttributeLuck = 6;
inline constexpr std::array<std::string_view, 6> kAttributeNames{"力",     "知恵",   "信仰心",
                                                                 "生命力", "素早さ", "運"};

// ResistCheck results.
inline constexpr int16_t kNotResisted = 0;
inline constexpr int16_t kResisted = 1;        // by the first chance
inline constexpr int16_t kReflected = 2;       // a chance below 0
inline constexpr int16_t kAbsorbed = 4;        // a chance above 100
inline constexpr int16_t kResistedSecond = 8;  // by the second chance

// Heals: HP rises by amount, up to MaxHP. The dead, ashes, lost and diseased
// are not healed. With quiet set the change still happens and the text is empty.
std::string HealHP(CharaRecord& chara, int32_t amount, bool quiet = false);

// Damages: HP falls by amount; at 0 or below the creature dies and the death
// text follows on the next line. The dead, ashes and lost take no damage.
std::string DealDamage(CharaRecord& chara, int32_t amount, bool quiet = false);

// The same, their text after a lead and a line break, made in one piece:
// most battle messages open with the line of what caused them.
std::string HealHPAfter(std::string_view lead, CharaRecord& chara, int32_t amount);
std::string DealDamageAfter(std::string_view lead, CharaRecord& chara, int32_t amount);

// Dead, with 0 HP; the text is the death message when withText is set.
std::string KillCombatant(CharaRecord& chara, bool withText);

// Two chances in percent against an effect: kAbsorbed when either is above
// 100, else kReflected when either is negative, else kResisted when
// Dice(1, 100, 0) falls below a, else kResistedSecond when a second roll falls
// below b, else kNotResisted.
int16_t ResistCheck(Game& game, int16_t a, int16_t b);

// The field of attribute 1..6 (力 .. 運); null for any other number.
int16_t* AttributeField(CharaRecord& chara, int attribute);

// 1..6 for an attribute name of kAttributeNames, 0 for any other text.
int AttributeNumber(std::string_view attributeName);

// The level-up change of one attribute of CurrentMember, whose value the
// caller read as current: with a draw r in [0, 1), it becomes current - 1 when
// r < lossChance and current > 0, else current + 1 when r > 0.7 and current is
// below the racial maximum; otherwise nothing changes. Returns the line that
// says so, or an empty text.
std::string ChangeAttribute(Game& game, std::string_view attributeName, float lossChance,
                            int16_t current);

// The highest value an attribute (1..6) may be raised to for a race and sex;
// raised adds 5 (the wishes). 0 for a race or attribute not in the table.
int16_t RaceMaximum(int race, int attribute, bool raised, int sex);

struct Payment {
  int16_t result = 0;   // 0 when one member paid it all; -1 otherwise
  std::string message;  // the message passed in when it is to be shown; else empty
};

// Takes amount gold from the party, in marching order.
// Not pooled: the first member with more gold than the amount pays it all
// (result 0); when nobody has more, nothing is taken and the message comes
// back with result -1.
// Pooled: a member with more than what is still owed pays that and the
// collection ends; a member with no more gives all his gold and the next is
// asked for the rest. The result is always -1 and the message always comes
// back, whether or not the whole amount was found.
// A negative amount takes nothing.
Payment PayFromParty(Game& game, int32_t amount, bool pooled, std::string_view message);

// 2 (neutral) OR the alignments of the party members.
int16_t PartyAlignmentMask(const Game& game);

// "Ｌ－", "Ｎ－" or "Ｃ－" and the class abbreviation such as "Ｆｉｇ"; each
// part empty for a code it does not know.
std::string ClassAbbrev(int alignment, int32_t cls);
// "Ｈｕｍ" and so on; empty for an unknown race.
std::string RaceAbbrev(int race);
// "武器", "盾", ...; "その他" for any kind without a name of its own.
std::string ItemKindName(int kind);

// Experience needed to reach level + 1, by the class's table up to level 20
// and a straight line above, times the racial factor, rounded to a whole
// number with halves away from zero. 0 for an unknown class or a level below 0.
double ExpForLevel(int32_t level, int32_t cls, int16_t race);

// Level drain by count levels: the level falls (to 1 at the lowest), the
// experience becomes the threshold of the new level, and each level lost
// costs hit points and may cost attribute points. A count of 0 or less
// drains nothing.
void DrainLevels(Game& game, CharaRecord& chara, int16_t count);

// True when every roster character of the party is incapacitated; also when
// the party has nobody.
bool PartyWiped(const Game& game, int16_t partyNo);

}  // namespace qz
