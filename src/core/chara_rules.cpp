#include "core/chara_rules.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string_view>

#include "core/clamp.h"
#include "core/dice.h"
#include "core/game.h"
#include "core/items.h"
#include "core/message_text.h"
#include "core/res_text.h"
#include "core/status.h"
#include "core/text_encoding.h"

namespace qz {

namespace {

// Messages the program builds break lines with a line feed, as the string
// table's texts do; the message box shows it as a line break.
constexpr const char* kLineBreak = "\n";

// What happened to a creature, in one piece: the lead and a line break when
// the message has a lead (a spell's or a hazard's line), then the pieces.
// Every blow and spell that hurts or heals says one of these.
struct Lead {
  std::string_view text;
  std::string_view lineBreak;
};
constexpr Lead kNoLead{};
Lead LeadOf(std::string_view text) { return {text, kLineBreak}; }

// A creature's name followed by a string-table text that begins with "は"
// and a line feed: what happened to it.
// ResText ids: 1023, 1025, 1026, 1066, 1093
std::string Said(const CharaRecord& chara, int textId, Lead lead = kNoLead) {
  return Joined({lead.text, lead.lineBreak, chara.Name, ResText(textId)});
}

// The name, "は" and a line feed, and an amount with its text.
std::string SaidAmount(const CharaRecord& chara, int32_t amount, int textId, Lead lead) {
  return Joined({lead.text, lead.lineBreak, chara.Name, ResText(1024), FullWidthNumber(amount),
                 ResText(textId)});
}

// HealHP and DealDamage, with the text after the lead. Quiet: the change
// alone, and no text.
std::string Heal(CharaRecord& chara, int32_t amount, bool quiet, Lead lead) {
  if ((chara.Status & kNoHeal) != 0) return quiet ? std::string() : Said(chara, 1023, lead);
  chara.HP = ClampToInt32(static_cast<long long>(chara.HP) + amount);
  const bool full = chara.HP >= chara.MaxHP;
  if (full) chara.HP = chara.MaxHP;
  // The text is made only when it is said: battles heal and hurt quietly
  // many times a round.
  if (quiet) return std::string();
  return full ? Said(chara, 1026, lead) : SaidAmount(chara, amount, 1025, lead);
}

std::string Hurt(CharaRecord& chara, int32_t amount, bool quiet, Lead lead) {
  if ((chara.Status & kNoHealOrDamage) != 0) {
    return quiet ? std::string() : Said(chara, 1023, lead);
  }
  chara.HP = ClampToInt32(static_cast<long long>(chara.HP) - amount);
  if (quiet) {
    if (chara.HP <= 0) KillCombatant(chara, false);
    return std::string();
  }
  if (chara.HP > 0) return SaidAmount(chara, amount, 1093, lead);
  KillCombatant(chara, false);
  return SaidAmount(chara, amount, 1093, lead) + kLineBreak + Said(chara, 1066);
}

// Level-up draws above this raise an attribute (when no loss came first).
constexpr double kAttributeGainAbove = 0.7;

struct RaceMaxima {
  int16_t race;
  std::array<int16_t, 6> value;  // 力, 知恵, 信仰心, 生命力, 素早さ, 運
};

// One more 力 and 生命力 for a male character, one more 素早さ and 運 for a
// female one; the wishes raise every value by 5.
constexpr std::array<bool, 6> kMaleBonus{true, false, false, true, false, false};
constexpr std::array<bool, 6> kFemaleBonus{false, false, false, false, true, true};
constexpr int16_t kRaisedMaximumBonus = 5;

// clang-format off
constexpr std::array<RaceMaxima, 11> kRaceMaxima{{
    //                   力  知恵 信仰心 生命力 素早さ 運
    {kRaceHuman,      {{18, 18,  16,    18,    19,    17}}},
    {kRaceElf,        {{16, 20,  20,    16,    19,    18}}},
    {kRaceDwarf,      {{20, 15,  19,    20,    16,    16}}},
    {kRaceGnome,      {{17, 17,  20,    18,    18,    18}}},
    {kRaceHobbit,     {{15, 17,  16,    17,    20,    25}}},
    {kRaceFairy,      {{12, 21,  21,    12,    20,    20}}},
    {kRaceDragon,     {{20, 17,  16,    17,    20,    16}}},
    {kRaceDemon,      {{19, 19,  15,    20,    17,    17}}},
    {kRaceAngel,      {{18, 17,  19,    18,    17,    20}}},
    {kRaceArtificial, {{20, 20,  20,    20,    20,    20}}},
    {kRaceSilva,      {{19, 19,  16,    15,    20,    16}}},
}};
// clang-format on

struct CodeText {
  int code;
  const char* text;
};

constexpr std::array<CodeText, 3> kAlignmentPrefixes{{
    {kLawful, "Ｌ－"},
    {kNeutral, "Ｎ－"},
    {kChaotic, "Ｃ－"},
}};

constexpr std::array<CodeText, 14> kClassAbbreviations{{
    {kClassFighter, "Ｆｉｇ"},
    {kClassWizard, "Ｗｉｚ"},
    {kClassCleric, "Ｃｌｅ"},
    {kClassThief, "Ｔｈｉ"},
    {kClassSage, "Ｓａｇ"},
    {kClassBard, "Ｂａｒ"},
    {kClassValkyrie, "Ｖａｌ"},
    {kClassSamurai, "Ｓａｍ"},
    {kClassLord, "Ｌｏｒ"},
    {kClassNinja, "Ｎｉｎ"},
    {kClassSpellblade, "Ｗａｒ"},
    {kClassOnmyoji, "Ｙｉｎ"},
    {kClassMonk, "Ｋｕｎ"},
    {kClassAlchemist, "Ａｌｃ"},
}};

constexpr std::array<CodeText, 11> kRaceAbbreviations{{
    {kRaceHuman, "Ｈｕｍ"},
    {kRaceElf, "Ｅｌｆ"},
    {kRaceDwarf, "Ｄｗａ"},
    {kRaceGnome, "Ｇｎｏ"},
    {kRaceHobbit, "Ｈｏｂ"},
    {kRaceFairy, "Ｆａｉ"},
    {kRaceDragon, "Ｄｒａ"},
    {kRaceDemon, "Ｄｅｍ"},
    {kRaceAngel, "Ａｎｇ"},
    {kRaceArtificial, "Ｍｕｔ"},
    {kRaceSilva, "Ｓｉｌ"},
}};

constexpr std::array<CodeText, 10> kItemKindNames{{
    {kKindWeapon, "武器"},
    {kKindShield, "盾"},
    {kKindArmour, "鎧"},
    {kKindGauntlets, "小手"},
    {kKindBoots, "靴"},
    {kKindHelm, "兜"},
    {kKindAccessory, "アクセサリ"},
    {kKindInstrument, "楽器"},
    {kKindMaterial, "マテリアル"},
    {kKindCharm, "護符・宝珠"},
}};
constexpr const char* kOtherItemKind = "その他";

template <size_t N>
const char* TextOf(const std::array<CodeText, N>& table, long long code) {
  for (const CodeText& entry : table) {
    if (entry.code == code) return entry.text;
  }
  return nullptr;
}

constexpr int kTabledLevels = 20;

struct ExpRow {
  int32_t cls;
  // Levels 0..20.
  std::array<int32_t, kTabledLevels + 1> threshold;
  // Beyond the table: k per level counted from linearFrom, starting at c.
  int32_t k;
  int32_t c;
  int32_t linearFrom;
};

// Above level 20 the line is K × (level − linearFrom) + C. C is not always
// the level-20 value, and ninjas count from level 15; both are as intended.
// clang-format off
constexpr std::array<ExpRow, 14> kExpTable{{
    // class, {levels 0..10, then 11..20}, K, C, the level the line counts from
    {1,     {{0, 1000, 2500, 5000, 13000, 35000, 85034, 133040, 190900, 266005, 366002,
                 501001, 674056, 900012,  1189011, 1553016, 1950123, 2409554, 2905412, 3450023, 4034033}}, 600495, 4034033, 20},
    {2,     {{0, 900,  2300, 4500, 12000, 31000, 80034, 140040, 200900, 286005, 386002,
                 521001, 704056, 950012,  1259016, 1621231, 2040123, 2509401, 3025990, 3590776, 4243354}}, 662933, 4244033, 20},
    {4,     {{0, 1200, 2600, 5100, 14000, 35000, 85034, 133040, 190900, 266005, 366002,
                 501001, 674056, 900012,  1189016, 1521231, 1940123, 2409044, 2995202, 3575630, 4204033}}, 640594, 4204033, 20},
    {8,     {{0, 800,  2000, 4000, 10000, 30000, 78034, 103040, 150900, 216005, 316002,
                 451001, 604056, 800012,  1059016, 1321231, 1650123, 2029110, 2445412, 2915427, 3424093}}, 536934, 4204033, 20},
    {16,    {{0, 1500, 3000, 6500, 15500, 42000, 90034, 140040, 220900, 306063, 406044,
                 551032, 747056, 1000819, 1309016, 1721221, 2240123, 2834214, 3442323, 4120234, 4850932}}, 809404, 4830932, 20},
    {32,    {{0, 1000, 2400, 4600, 14000, 33000, 82039, 144930, 204920, 294029, 383049,
                 520933, 710934, 951093,  1264983, 1629093, 2079504, 2519033, 3034039, 3594049, 4259303}}, 669830, 4259303, 20},
    {128,   {{0, 1100, 2650, 5000, 13400, 36800, 85034, 133040, 190900, 276005, 379002,
                 521001, 704056, 950012,  1289016, 1641231, 2020123, 2499401, 3005302, 3590400, 4273354}}, 699094, 4273354, 20},
    {256,   {{0, 1300, 2600, 5500, 14000, 36700, 87034, 139040, 199999, 271543, 388777,
                 539195, 699940, 985000,  1299016, 1670034, 2120123, 2584394, 3100393, 3749220, 4444930}}, 717033, 4444930, 20},
    {512,   {{0, 1350, 2700, 5500, 13500, 37000, 87034, 139040, 199999, 271543, 388777,
                 540001, 710056, 999101,  1300001, 1705554, 2140123, 2634394, 3159675, 3803849, 4502348}}, 739201, 4502348, 20},
    {1024,  {{0, 1800, 4000, 7000, 15500, 44444, 91220, 140921, 233904, 333202, 450443,
                 589033, 767043, 1020819, 1359016, 1794434, 2260123, 2840394, 3459393, 4150432, 4890494}}, 813930, 1794434, 15},
    {2048,  {{0, 1150, 2700, 5100, 13800, 37000, 86034, 138040, 192600, 262005, 384432,
                 529031, 720011, 969653,  1300551, 1687243, 2090723, 2529506, 3000293, 3590400, 4305034}}, 708030, 4305034, 20},
    {8192,  {{0, 900,  2450, 4500, 13000, 32000, 80939, 143003, 204403, 290394, 389203,
                 520049, 710009, 951182,  1264940, 1620492, 2053303, 2503943, 3020393, 3575940, 4220393}}, 661920, 4220393, 20},
    {16384, {{0, 1300, 2600, 5300, 13500, 35904, 87034, 130765, 197049, 270494, 386049,
                 528393, 685043, 970955,  1284032, 1658690, 2104933, 2560594, 3100003, 3739034, 4404939}}, 780933, 4404939, 20},
    {32768, {{0, 1000, 2500, 5000, 16000, 33000, 82099, 145445, 221552, 296685, 392992,
                 546666, 754556, 986012,  1309455, 1700044, 2205123, 2809401, 3425990, 4090776, 4795444}}, 812933, 4745444, 20},
}};
// clang-format on

// Racial factors in thousandths, so that the rounding of halves is exact
// (2500 × 1.005 is 2512.5, which a binary product would put just below).
struct RaceFactor {
  int16_t race;
  int32_t perMille;
};
constexpr std::array<RaceFactor, 9> kExpRaceFactors{{
    {kRaceElf, 1010},
    {kRaceDwarf, 999},
    {kRaceGnome, 998},
    {kRaceHobbit, 1002},
    {kRaceFairy, 1003},
    {kRaceDragon, 1005},
    {kRaceDemon, 1003},
    {kRaceAngel, 995},
    {kRaceArtificial, 998},
}};
constexpr int32_t kNoFactor = 1000;

}  // namespace

int16_t* AttributeField(CharaRecord& chara, int attribute) {
  switch (attribute) {
    case kAttributeStr:
      return &chara.Str;
    case kAttributeIQ:
      return &chara.IQ;
    case kAttributePiety:
      return &chara.Piety;
    case kAttributeVitality:
      return &chara.Vitality;
    case kAttributeAgility:
      return &chara.Agility;
    case kAttributeLuck:
      return &chara.Luck;
    default:
      return nullptr;
  }
}

std::string HealHP(CharaRecord& chara, int32_t amount, bool quiet) {
  return Heal(chara, amount, quiet, kNoLead);
}

std::string HealHPAfter(std::string_view lead, CharaRecord& chara, int32_t amount) {
  return Heal(chara, amount, false, LeadOf(lead));
}

std::string DealDamage(CharaRecord& chara, int32_t amount, bool quiet) {
  return Hurt(chara, amount, quiet, kNoLead);
}

std::string DealDamageAfter(std::string_view lead, CharaRecord& chara, int32_t amount) {
  return Hurt(chara, amount, false, LeadOf(lead));
}

std::string KillCombatant(CharaRecord& chara, bool withText) {
  chara.Status |= kDead;  // SetStatus without its text, which is not said here
  chara.HP = 0;
  return withText ? Said(chara, 1066) : std::string();
}

int16_t ResistCheck(Game& game, int16_t a, int16_t b) {
  constexpr int16_t kCertain = 100;
  if (a > kCertain || b > kCertain) return kAbsorbed;
  if (a < 0 || b < 0) return kReflected;
  if (Dice(game, 1, 100, 0) < a) return kResisted;
  if (Dice(game, 1, 100, 0) < b) return kResistedSecond;
  return kNotResisted;
}

int AttributeNumber(std::string_view attributeName) {
  for (size_t i = 0; i < kAttributeNames.size(); ++i) {
    if (kAttributeNames[i] == attributeName) return static_cast<int>(i) + 1;
  }
  return 0;
}

std::string ChangeAttribute(Game& game, std::string_view attributeName, float lossChance,
                            int16_t current) {
  CharaRecord* member = game.Roster(game.CurrentMember);
  int attribute = AttributeNumber(attributeName);
  int16_t* value = member != nullptr ? AttributeField(*member, attribute) : nullptr;
  if (value == nullptr) return {};
  double r = game.Random.Unit();
  std::string text(attributeName);
  if (r < lossChance && current > 0) {
    *value = static_cast<int16_t>(current - 1);
    return text + "が１ポイント下がった" + kLineBreak;
  }
  if (r > kAttributeGainAbove &&
      current < RaceMaximum(member->Race, attribute, false, member->Sex)) {
    *value = static_cast<int16_t>(current + 1);
    return text + "が１ポイント上がった" + kLineBreak;
  }
  return {};
}

int16_t RaceMaximum(int race, int attribute, bool raised, int sex) {
  if (attribute < kAttributeStr || attribute > kAttributeLuck) return 0;
  size_t at = static_cast<size_t>(attribute - kAttributeStr);
  for (const RaceMaxima& row : kRaceMaxima) {
    if (row.race != race) continue;
    int value = row.value[at];
    if (sex == kMale && kMaleBonus[at]) ++value;
    if (sex == kFemale && kFemaleBonus[at]) ++value;
    if (raised) value += kRaisedMaximumBonus;
    return static_cast<int16_t>(value);
  }
  return 0;
}

Payment PayFromParty(Game& game, int32_t amount, bool pooled, std::string_view message) {
  double owed = std::max(amount, 0);
  if (!pooled) {
    for (int position = 1; position <= game.MemberCount(); ++position) {
      CharaRecord* member = game.Member(position);
      if (member != nullptr && member->Gold > owed) {
        member->Gold = static_cast<float>(member->Gold - owed);
        return {0, {}};
      }
    }
    return {-1, std::string(message)};
  }
  for (int position = 1; position <= game.MemberCount() && owed > 0; ++position) {
    CharaRecord* member = game.Member(position);
    // Only gold there is can be given: a negative or unreadable purse gives nothing.
    if (member == nullptr || !(member->Gold > 0)) continue;
    if (member->Gold > owed) {
      member->Gold = static_cast<float>(member->Gold - owed);
      owed = 0;
    } else {
      owed -= member->Gold;
      member->Gold = 0;
    }
  }
  return {-1, std::string(message)};
}

int16_t PartyAlignmentMask(const Game& game) {
  int16_t mask = kNeutral;
  for (int position = 1; position <= game.MemberCount(); ++position) {
    if (const CharaRecord* member = game.Member(position)) mask |= member->Alignment;
  }
  return mask;
}

std::string ClassAbbrev(int alignment, int32_t cls) {
  std::string text;
  if (const char* prefix = TextOf(kAlignmentPrefixes, alignment)) text += prefix;
  if (const char* abbrev = TextOf(kClassAbbreviations, cls)) text += abbrev;
  return text;
}

std::string RaceAbbrev(int race) {
  const char* abbrev = TextOf(kRaceAbbreviations, race);
  return abbrev != nullptr ? abbrev : "";
}

std::string ItemKindName(int kind) {
  const char* name = TextOf(kItemKindNames, kind);
  return name != nullptr ? name : kOtherItemKind;
}

double ExpForLevel(int32_t level, int32_t cls, int16_t race) {
  const ExpRow* row = nullptr;
  for (const ExpRow& r : kExpTable) {
    if (r.cls == cls) row = &r;
  }
  if (row == nullptr || level < 0) return 0;
  long long base = level <= kTabledLevels
                       ? row->threshold[static_cast<size_t>(level)]
                       : static_cast<long long>(row->k) * (level - row->linearFrom) + row->c;
  int32_t perMille = kNoFactor;
  for (const RaceFactor& f : kExpRaceFactors) {
    if (f.race == race) perMille = f.perMille;
  }
  // Exact: base × perMille / 1000, halves away from zero (base is never negative).
  long long scaled = base * perMille;
  return static_cast<double>((scaled + kNoFactor / 2) / kNoFactor);
}

namespace {

// Hit points lost with one drained level, from a roll v of the class's die.
int32_t DrainedHitPoints(Game& game, int32_t v) {
  if (v <= 4) return 1;
  if (v == 5) return 5;
  if (v <= 7) return 2;
  if (v <= 9) return 3;
  if (v == 10) return Dice(game, 1, 5, 1);
  if (v <= 12) return Dice(game, 2, 8, 2);
  if (v <= 15) return Dice(game, 3, 8, 3);
  if (v <= 18) return Dice(game, 4, 8, 4);
  if (v <= 21) return Dice(game, 5, 8, 5);
  return Dice(game, ClampToInt16(static_cast<long long>(v) - 16), 8, 5);
}

// The die rolled for the hit points of one drained level, and its bonus.
struct DrainDie {
  int32_t sides;
  int32_t bonus;
};

DrainDie DrainDieOf(int32_t cls, int16_t vitality) {
  switch (cls) {
    case kClassFighter:
    case kClassSpellblade:
      return {vitality + 2, 0};
    case kClassWizard:
    case kClassSage:
      return {static_cast<int32_t>(std::floor(vitality / 1.5)), -1};
    case kClassThief:
    case kClassNinja:
    case kClassMonk:
    case kClassGroup64:
    case kClassGroup4096:
    case kClassBard:
    case kClassOnmyoji:
      return {vitality, 0};
    default:
      return {vitality + 1, 0};
  }
}

}  // namespace

void DrainLevels(Game& game, CharaRecord& chara, int16_t count) {
  if (count <= 0) return;
  chara.Level = ClampToInt32(std::max<long long>(static_cast<long long>(chara.Level) - count, 1));
  chara.Exp = static_cast<float>(ExpForLevel(chara.Level - 1, chara.Class, chara.Race));
  for (int lost = 0; lost < count; ++lost) {
    DrainDie die = DrainDieOf(chara.Class, chara.Vitality);
    int32_t v = Dice(game, 1, die.sides, die.bonus);
    int32_t h = DrainedHitPoints(game, v);
    chara.MaxHP = ClampToInt32(std::max<long long>(static_cast<long long>(chara.MaxHP) - h, 1));
    chara.HP = std::min(chara.HP, chara.MaxHP);
    for (int attribute = kAttributeStr; attribute <= kAttributeLuck; ++attribute) {
      int16_t* value = AttributeField(chara, attribute);
      // The die is rolled for every attribute, even one already at 0.
      bool loses = Dice(game, 1, 5, 0) == 1;
      if (loses && *value > 0) --*value;
    }
  }
}

bool PartyWiped(const Game& game, int16_t partyNo) {
  int members = 0;
  int down = 0;
  for (int slot = 1; slot <= kMaxRoster; ++slot) {
    const CharaRecord* chara = game.Roster(slot);
    if (chara == nullptr || chara->PartyNo != partyNo) continue;
    ++members;
    if ((chara->Status & kIncapacitated) != 0) ++down;
  }
  return members == down;
}

}  // namespace qz
