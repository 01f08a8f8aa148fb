/*
 * Builds the ranking house's lists from the roster, item and monster tables. ShowTallyList picks a
 * builder by type. The rankings pair each value with a slot or number, sort the pairs highest
 * first through RankSort, and stop or skip at empty counts or records. The two table lists walk
 * their tables in order and show what was not found as unknown. Each line is joined from
 * fixed-width fields and turned to full width.
 */
#include "town/tally.h"

#include <cstdio>

#include "core/chara_rules.h"
#include "core/game.h"
#include "core/items.h"
#include "core/res_text.h"
#include "core/text_encoding.h"

namespace qz::town {

namespace {

constexpr int kLastMonster = kMonsterRows - 1;  // 824
// A row of "？" for what is not known yet. ResText ids: 3024
constexpr int kUnknownNameText = 3024;

// Display formats of the columns.
constexpr const char* kNameFormat = "!@@@@@@@@@@@@@@@@@ ";
// The places of a character's name in the character rankings.
constexpr size_t kCharacterNamePlaces = 15;
constexpr const char* kKindFormat = "!@@@@@@@@@ ";
constexpr const char* kListKindFormat = "!@@@@@@ ";

// Formats a value with no decimals, rounded by printf, so 12.6 shows as 13.
std::string WholeNumber(double value) {
  char digits[64];
  std::snprintf(digits, sizeof digits, "%.0f", value);
  return digits;
}

// Sorts a[lo..hi] in place, highest key first. For [3,5,1] the pivot is 5: i stops at 0, j walks
// down to 1, and the swap gives [5,3,1]. The range 1..2 around pivot 3 is then left as it is. The
// i < hi and j > lo guards keep both scans inside the range.
void QuickSort(std::vector<std::pair<double, int>>& a, int lo, int hi) {
  int i = lo;
  int j = hi;
  const double pivot = a[static_cast<size_t>((lo + hi) / 2)].first;
  while (i <= j) {
    while (i < hi && a[static_cast<size_t>(i)].first > pivot) ++i;
    while (j > lo && a[static_cast<size_t>(j)].first < pivot) --j;
    if (i <= j) {
      std::swap(a[static_cast<size_t>(i)], a[static_cast<size_t>(j)]);
      ++i;
      --j;
    }
  }
  if (lo < j) QuickSort(a, lo, j);
  if (i < hi) QuickSort(a, i, hi);
}

// The value ranked for a list type: kTallyCriticals, and any type not matched above, falls to the
// critical hit count.
double CharacterKey(const CharaRecord& chara, int type) {
  switch (type) {
    case kTallyMarks:
      return chara.Marks;
    case kTallyDeaths:
      return chara.Deaths;
    case kTallyLevel:
      return chara.Level;
    case kTallyMaxHP:
      return chara.MaxHP;
    default:
      return chara.Crits;
  }
}

// The rankings are named after the ranking house's menu lines.
const char* CharacterHeader(int type) {
  switch (type) {
    case kTallyMarks:
      return "Ｍａｒｋｓランク";
    case kTallyDeaths:
      return "Ｒｉｐランク";
    case kTallyLevel:
      return "ＬＶランキング";
    case kTallyMaxHP:
      return "ＭＡＸ　Ｈ・Ｐランク";
    default:
      return "クリティカルヒットランク";
  }
}

// Every roster slot is ranked, empty ones too, and is dropped only after the sort.
TallyList CharacterRanking(const Game& game, int type) {
  std::vector<std::pair<double, int>> ranked;
  for (int slot = 1; slot <= kMaxRoster; ++slot) {
    ranked.emplace_back(CharacterKey(*game.Roster(slot), type), slot);
  }
  RankSort(ranked);
  TallyList list{type, CharacterHeader(type), {}};
  for (const auto& [key, slot] : ranked) {
    const CharaRecord& chara = *game.Roster(slot);
    // The level ranking drops characters without a level; the other rankings drop slots without an
    // Id.
    if (type == kTallyLevel ? chara.Level <= 0 : chara.Id <= 0) continue;
    std::string line =
        FormatField(std::to_string(chara.Level), "@@@@") + ":" +
        FormatField(FitToPlaces(chara.Name, kCharacterNamePlaces), "!@@@@@@@@@@@@@@@  ") +
        FormatField(ClassAbbrev(chara.Alignment, chara.Class), "@@@@@@@@@ ");
    // The level ranking has no value column, since its key is already the level at the start of
    // the line.
    if (type != kTallyLevel) line += FormatField(WholeNumber(key), "@@@@@@");
    list.lines.push_back(ToFullWidth(line));
  }
  return list;
}

// The counts are summed in 64 bits for the header, so a large sum cannot overflow.
TallyList ItemsObtained(const Game& game) {
  std::vector<std::pair<double, int>> ranked;
  long long total = 0;
  for (int item = kFirstItemNumber; item <= kLastItemNumber; ++item) {
    const int32_t found = game.ItemFound.Get(item);
    ranked.emplace_back(found, game.Item.Get(item).ItemNo);
    total += found;
  }
  RankSort(ranked);
  TallyList list{
      kTallyItemsObtained, "今までに獲得したアイテムの数　" + FullWidthNumber(total), {}};
  for (const auto& [count, number] : ranked) {
    // The list is sorted highest first, so the first count below 1 means every later one is below
    // 1 too.
    if (count < 1) break;
    const ItemRecord& item = game.Item.Get(number);
    list.lines.push_back(ToFullWidth(FormatField(item.Name, kNameFormat) +
                                     FormatField(ItemKindName(item.Kind()), kKindFormat) +
                                     FormatField(WholeNumber(count), "@@@@@@")));
  }
  return list;
}

TallyList MonstersDefeated(const Game& game) {
  std::vector<std::pair<double, int>> ranked;
  long long total = 0;
  for (int monster = 1; monster <= kLastMonster; ++monster) {
    const int32_t kills = game.MonsterKills.Get(monster);
    ranked.emplace_back(kills, monster);
    total += kills;
  }
  RankSort(ranked);
  TallyList list{
      kTallyMonstersDefeated, "今までに倒したモンスターの数　" + FullWidthNumber(total), {}};
  for (const auto& [count, number] : ranked) {
    if (count < 1) break;
    list.lines.push_back(ToFullWidth(FormatField(game.Monster.Get(number).Name, kNameFormat) +
                                     FormatField(WholeNumber(count), "@@@@@@")));
  }
  return list;
}

TallyList ItemList(const Game& game) {
  TallyList list{kTallyItemList, "", {}};
  int listed = 0;
  int found = 0;
  for (int number = kFirstItemNumber; number <= kLastItemNumber; ++number) {
    const ItemRecord& item = game.Item.Get(number);
    // An ItemNo below 1 ends the table, and every later number is left out.
    if (item.ItemNo < 1) break;
    // Event items are neither listed nor counted, so listed is the number of the shown line.
    if (item.Kind() == kKindEvent) continue;
    ++listed;
    const int32_t count = game.ItemFound.Get(number);
    const bool known = count >= 1;
    found += known ? 1 : 0;
    // An item never found shows the unknown row for both names, but its kind and its count of 0
    // still show.
    const std::string& name = known ? item.Name : ResText(kUnknownNameText);
    const std::string& unidentified = known ? item.UnidentifiedName : ResText(kUnknownNameText);
    list.lines.push_back(ToFullWidth(FormatField(std::to_string(listed), "@@@ ") +
                                     FormatField(name, kNameFormat) +
                                     FormatField(unidentified, kNameFormat) +
                                     FormatField(ItemKindName(item.Kind()), kListKindFormat) +
                                     FormatField(std::to_string(count), "@@@@@@")));
  }
  // The header is written after the walk because it needs the totals: 120 listed and 45 found
  // leaves 75.
  list.header = "全" + FullWidthNumber(listed) + "種中  " + FullWidthNumber(found) +
                "種ＧＥＴ   　　　残り" + FullWidthNumber(listed - found);
  return list;
}

TallyList MonsterList(const Game& game) {
  TallyList list{kTallyMonsterList, "", {}};
  int listed = 0;
  int defeated = 0;
  for (int number = 1; number <= kLastMonster; ++number) {
    const CharaRecord& monster = game.Monster.Get(number);
    // Unlike the item table, an empty monster row is skipped rather than ending the walk.
    if (monster.Id <= 0) continue;
    ++listed;
    const int32_t count = game.MonsterKills.Get(number);
    const bool known = count >= 1;
    defeated += known ? 1 : 0;
    const std::string& name = known ? monster.Name : ResText(kUnknownNameText);
    const std::string& name2 = known ? monster.Name2 : ResText(kUnknownNameText);
    list.lines.push_back(ToFullWidth(
        FormatField(std::to_string(listed), "@@@ ") + FormatField(name, kNameFormat) +
        FormatField(name2, kNameFormat) + FormatField(std::to_string(count), "@@@@@@")));
  }
  list.header = "全" + FullWidthNumber(listed) + "種中" + FullWidthNumber(defeated) +
                "種倒打 　　　  残り" + FullWidthNumber(listed - defeated);
  return list;
}

}  // namespace

// Lists of zero or one entry are already sorted, and hi would otherwise fall below lo.
void RankSort(std::vector<std::pair<double, int>>& entries) {
  if (entries.size() > 1) QuickSort(entries, 0, static_cast<int>(entries.size()) - 1);
}

// Types 1, 2, 3, 4 and 7 share the character ranking; an unknown type gets an empty header and no
// lines.
TallyList ShowTallyList(const Game& game, int type) {
  switch (type) {
    case kTallyMarks:
    case kTallyDeaths:
    case kTallyLevel:
    case kTallyMaxHP:
    case kTallyCriticals:
      return CharacterRanking(game, type);
    case kTallyItemsObtained:
      return ItemsObtained(game);
    case kTallyMonstersDefeated:
      return MonstersDefeated(game);
    case kTallyItemList:
      return ItemList(game);
    case kTallyMonsterList:
      return MonsterList(game);
    default:
      return TallyList{type, "", {}};
  }
}

}  // namespace qz::town
