// The ranking house's lists: their sort, lines and headers.
#include "town/tally.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "core/chara_rules.h"
#include "core/game.h"
#include "core/items.h"
#include "core/res_text.h"
#include "core/text_encoding.h"

namespace qz {
namespace {

// Sp gives n half-width spaces; the expected lines are built in half-width and passed through
// ToFullWidth together with their text, so each Sp place lines up with one place of the list's
// columns.
std::string Sp(int n) { return std::string(static_cast<size_t>(n), ' '); }

// RankSort must leave the entries in descending order of their first value and keep every entry
// exactly once; the sizes cover an empty list, a single entry and a large count.
TEST(RankSort, OrdersDescendingWhateverTheInput) {
  // A fixed seed makes every run, and so every failure, see the same input.
  std::mt19937 engine(5);
  for (int size : {0, 1, 2, 3, 10, 50, 846}) {
    std::vector<std::pair<double, int>> entries;
    for (int i = 0; i < size; ++i) {
      // engine() % 7 gives only the values 0 to 6, so with 846 entries each value turns up about
      // 120 times on average and ties are the usual case.
      entries.emplace_back(static_cast<double>(engine() % 7), i);  // many equal values
    }
    std::vector<std::pair<double, int>> sorted = entries;
    town::RankSort(sorted);
    // Only the first member is checked for order, so tied entries may come out in any order of
    // their second member.
    EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
      return a.first > b.first;
    })) << size;
    // Sorting both copies ascending by the whole pair turns them into comparable multisets; if
    // they are equal, nothing was dropped or duplicated.
    std::sort(entries.begin(), entries.end());
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, entries) << size << ": an entry was lost or doubled";
  }
}

// Fills roster slots 1, 2 and 4 and leaves slot 3 empty; the levels, marks, classes and alignments
// all differ, so each list's order shows which field it ranks by.
Game RosterOfThree() {
  Game game;
  struct Row {
    int slot;
    const char* name;
    int32_t level;
    float marks;
    int32_t cls;
    int16_t alignment;
  };
  for (const Row& r : {Row{1, "アリス", 3, 12, kClassFighter, kLawful},
                       Row{2, "ボブ", 10, 250, kClassWizard, kNeutral},
                       Row{4, "キャロル", 7, 0, kClassSamurai, kLawful}}) {
    CharaRecord& c = *game.Roster(r.slot);
    c.Id = r.slot;
    c.Name = r.name;
    c.Level = r.level;
    c.Marks = r.marks;
    c.Class = r.cls;
    c.Alignment = r.alignment;
  }
  return game;
}

TEST(ShowTallyList, CharacterRankingsAreFullWidthAndRanked) {
  const Game game = RosterOfThree();
  // Bob's 250 marks come before Alice's 12 and Carol's 0, although Carol has the higher level, so
  // this list is ordered by marks and not by level or slot. Bob's two-character name leaves 13 of
  // the 15 name places; the two separating spaces and the 4 places that pad the 5-place class text
  // to 9 then give Sp(13 + 2 + 4).
  const town::TallyList marks = town::ShowTallyList(game, town::kTallyMarks);
  // Level "@@@@", ":", the name in 15 places and two spaces, the class
  // right-aligned in 9 places and a space, the value in 6 places.
  const std::vector<std::string> expected{
      ToFullWidth("  10:ボブ" + Sp(13 + 2 + 4)) + "Ｎ－Ｗｉｚ" + ToFullWidth(Sp(1) + "   250"),
      ToFullWidth("   3:アリス" + Sp(12 + 2 + 4)) + "Ｌ－Ｆｉｇ" + ToFullWidth(Sp(1) + "    12"),
      ToFullWidth("   7:キャロル" + Sp(11 + 2 + 4)) + "Ｌ－Ｓａｍ" + ToFullWidth(Sp(1) + "     0"),
  };
  // The class text is compared already in full-width form, so it is kept outside the ToFullWidth
  // calls.
  EXPECT_EQ(marks.lines, expected);
  EXPECT_EQ(marks.header, "Ｍａｒｋｓランク");

  const town::TallyList levels = town::ShowTallyList(game, town::kTallyLevel);
  // ASSERT rather than EXPECT, so that the indexing below stays in range.
  ASSERT_EQ(levels.lines.size(), 3u);
  // Sp(19) is the same 13 + 2 + 4 as in the marks line. Where the value column would start, the
  // line ends with a single full-width space after the class.
  EXPECT_EQ(levels.lines[0], ToFullWidth("  10:ボブ" + Sp(19)) + "Ｎ－Ｗｉｚ　")
      << "the level list has no value column";
  // By level the order is Bob 10, Carol 7, Alice 3, so Carol takes the second line.
  EXPECT_NE(levels.lines[1].find("キャロル"), std::string::npos);
}

TEST(ShowTallyList, ANameLongerThanItsPlacesIsCutAndTheColumnsStay) {
  Game game = RosterOfThree();
  auto repeat = [](const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
  };
  // Fifty copies of one character, far more than the 15 name places.
  game.Roster(2)->Name = repeat("ア", 50);  // the longest a name may be
  const town::TallyList marks = town::ShowTallyList(game, town::kTallyMarks);
  // Guards the index into lines below.
  ASSERT_FALSE(marks.lines.empty());
  // Fourteen characters and the ellipsis fill the 15 places.
  EXPECT_EQ(marks.lines[0], ToFullWidth("  10:" + repeat("ア", 14) + "…" + Sp(2 + 4)) +
                                "Ｎ－Ｗｉｚ" + ToFullWidth(Sp(1) + "   250"));
}

TEST(ShowTallyList, TheLevelListTakesEveryRecordWithALevel) {
  Game game = RosterOfThree();
  // Slot 9 gets a level and a name but no Id. The level list counts it and has 4 lines; the max HP
  // list leaves it out and keeps 3.
  game.Roster(9)->Level = 2;  // a record with a level but no identifier
  game.Roster(9)->Name = "名残";
  EXPECT_EQ(town::ShowTallyList(game, town::kTallyLevel).lines.size(), 4u);
  EXPECT_EQ(town::ShowTallyList(game, town::kTallyMaxHP).lines.size(), 3u);
}

// Builds a game whose items, stored under their numbers, have a name, an unidentified name made of
// the name plus "？", a kind written through SetI16(0, ...) and a found count kept in ItemFound.
Game ItemsOf(std::initializer_list<std::tuple<int, const char*, int16_t, int32_t>> items) {
  Game game;
  for (const auto& [number, name, kind, found] : items) {
    ItemRecord item;
    item.ItemNo = static_cast<int16_t>(number);
    item.Name = name;
    item.UnidentifiedName = std::string(name) + "？";
    item.SetI16(0, kind);
    game.Item.Set(number, item);
    game.ItemFound.Set(number, found);
  }
  return game;
}

TEST(ShowTallyList, ItemsObtainedRankedUntilTheFirstNeverFound) {
  const Game game = ItemsOf({{1, "剣", kKindWeapon, 2},
                             {2, "盾", kKindShield, 0},
                             {3, "薬", kKindItem, 5},
                             {4, "鍵", kKindEvent, 1}});
  // The header's total of 8 is 2 + 0 + 5 + 1, so it counts the event item and the shield found 0
  // times. The lines run by count, 5, 2, 1; the shield is left out, and the event item shows the
  // same kind text as the ordinary item.
  const town::TallyList list = town::ShowTallyList(game, town::kTallyItemsObtained);
  EXPECT_EQ(list.header, "今までに獲得したアイテムの数　８");
  // The name in 17 places and a space, the kind in 9 and a space, the count in 6.
  const std::vector<std::string> expected{
      ToFullWidth("薬" + Sp(16 + 1) + "その他" + Sp(6 + 1) + "     5"),
      ToFullWidth("剣" + Sp(16 + 1) + "武器" + Sp(7 + 1) + "     2"),
      ToFullWidth("鍵" + Sp(16 + 1) + "その他" + Sp(6 + 1) + "     1"),
  };
  EXPECT_EQ(list.lines, expected);
}

// Item 1 is listed with both names. Event item 2 is skipped, and the following items are
// renumbered, so the shield is listed as number 2. Item 4 does not exist, so the list ends there
// and item 5 never appears.
TEST(ShowTallyList, TheItemListStopsAtTheFirstEmptyItemAndSkipsEventItems) {
  const Game game = ItemsOf({{1, "剣", kKindWeapon, 2},
                             {2, "鍵", kKindEvent, 1},
                             {3, "盾", kKindShield, 0},
                             {5, "鎧", kKindArmour, 1}});
  const town::TallyList list = town::ShowTallyList(game, town::kTallyItemList);
  // The number in 3 places and a space, each name in 17 and a space, the
  // kind in 6 and a space, the count in 6.
  ASSERT_EQ(ResText(3024), "？？？？？？？？");
  // A shield found 0 times shows this text in both name columns.
  const std::string unknown = ResText(3024) + Sp(9 + 1);
  const std::vector<std::string> expected{
      ToFullWidth("  1 剣" + Sp(16 + 1) + "剣？" + Sp(15 + 1) + "武器" + Sp(4 + 1) + "     2"),
      ToFullWidth("  2 " + unknown + unknown + "盾" + Sp(5 + 1) + "     0"),
  };
  EXPECT_EQ(list.lines, expected);
  // Two kinds are counted (the sword and the shield, without the event item), one of them
  // obtained, so one remains.
  EXPECT_EQ(list.header, "全２種中  １種ＧＥＴ   　　　残り１");
}

TEST(ShowTallyList, TheMonsterListsSkipEmptyRecordsAndRankTheDefeated) {
  Game game;
  for (const auto& [number, name, kills] :
       {std::tuple{1, "スライム", 40}, std::tuple{3, "ドラゴン", 1},
        std::tuple{4, "ゴースト", 0}}) {
    // The monster record is edited in place, through the pointer Find returns.
    CharaRecord& m = *game.Monster.Find(number);
    m.Id = number;
    m.Name = name;
    m.Name2 = "影";
    game.MonsterKills.Set(number, kills);
  }
  const town::TallyList list = town::ShowTallyList(game, town::kTallyMonsterList);
  // Numbers 1, 3 and 4 are set, so an empty record at number 2 must be skipped while the list goes
  // on.
  ASSERT_EQ(list.lines.size(), 3u) << "monster 2 is skipped, not the end of the list";
  EXPECT_EQ(list.lines[1], ToFullWidth("  2 ドラゴン" + Sp(13 + 1) + "影" + Sp(16 + 1) + "     1"));
  // Three kinds are listed, two of them with kills above 0, so one remains.
  EXPECT_EQ(list.header, "全３種中２種倒打 　　　  残り１");

  const town::TallyList ranked = town::ShowTallyList(game, town::kTallyMonstersDefeated);
  // The total of 41 is 40 + 1 kills; the ghost with 0 kills does not appear in the ranking.
  EXPECT_EQ(ranked.header, "今までに倒したモンスターの数　４１");
  EXPECT_EQ(ranked.lines,
            (std::vector<std::string>{ToFullWidth("スライム" + Sp(13 + 1) + "    40"),
                                      ToFullWidth("ドラゴン" + Sp(13 + 1) + "     1")}));
}

}  // namespace
}  // namespace qz
