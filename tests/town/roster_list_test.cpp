// The roster list window's modes and the texts of its lines and detail panel.
#include "town/roster_list.h"

#include <gtest/gtest.h>

#include "core/items.h"
#include "core/status.h"
#include "town_fixture.h"

namespace qz {
namespace {

using testing::kEscape;
using testing::TownTest;

enum TrainingLine { kCreate, kView, kDelete, kReincarnate, kMove, kRename, kChangeClass, kLeave };

using RosterListTest = TownTest;

// Builds one string per occupied roster slot, the id followed by the name, over slots 1 to
// kMaxRoster. A slot with Id 0 counts as empty and is skipped. With ids 1 to 6 and names a to f it
// yields {"1a", ..., "6f"}. After a move, the expected lists show the ids staying in order while
// the names change places.
std::vector<std::string> Names(const Game& game) {
  std::vector<std::string> names;
  for (int slot = 1; slot <= kMaxRoster; ++slot) {
    const CharaRecord& c = *game.Roster(slot);
    if (c.Id != 0) names.push_back(std::to_string(c.Id) + c.Name);
  }
  return names;
}

// Each case starts from slots 1 to 6 holding ids 1 to 6 and names a to f. Moving 5 to 2 puts e in
// slot 2 and pushes b, c and d down one slot. Moving 2 to 5 pulls c, d and e up one slot. A move
// to the same slot, or one with an end outside the roster, leaves the order unchanged.
TEST(MoveRosterEntry, TheRecordsBetweenShiftTowardsTheSource) {
  struct Case {
    int from;
    int to;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {5, 2, {"1a", "2e", "3b", "4c", "5d", "6f"}},  {2, 5, {"1a", "2c", "3d", "4e", "5b", "6f"}},
      {3, 3, {"1a", "2b", "3c", "4d", "5e", "6f"}},  {1, 6, {"1b", "2c", "3d", "4e", "5f", "6a"}},
      {0, 3, {"1a", "2b", "3c", "4d", "5e", "6f"}},   // no slot 0
      {3, 51, {"1a", "2b", "3c", "4d", "5e", "6f"}},  // no slot 51
  };
  for (const Case& c : cases) {
    // A fresh Game per case, so that each move starts from the unshifted roster.
    Game game;
    for (int slot = 1; slot <= 6; ++slot) {
      game.Roster(slot)->Id = slot;
      game.Roster(slot)->Name = std::string(1, static_cast<char>('a' + slot - 1));
    }
    town::MoveRosterEntry(game, c.from, c.to);
    EXPECT_EQ(Names(game), c.names) << c.from << " to " << c.to;
  }
}

// Slot 3 (c) is made a member of the party being formed before the move. Moving e from 5 to 2
// shifts c to slot 4, so the party's entry must follow it there. The save must match the roster in
// memory.
TEST_F(RosterListTest, MovingFiveToTwoThroughTheWindow) {
  for (int slot = 1; slot <= 6; ++slot)
    Make(slot, std::string(1, static_cast<char>('a' + slot - 1)));
  game.Roster(3)->LocLevel = -1;  // a member of the party being formed
  game.Roster(3)->PartyPos = 1;
  game.Roster(3)->PartyNo = game.CurrentPartyNumber;
  game.PartyCount = 1;
  game.PartyMembers.Set(1, 3);

  // The picks are consumed in order: e as the record to move, b as the place to put it, then the
  // back line that closes the list.
  host.picks = {"e", "b", town::kRosterBackLine};
  town.Choose(Place::kTraining, kMove);
  EXPECT_EQ(Names(game), (std::vector<std::string>{"1a", "2e", "3b", "4c", "5d", "6f"}));
  EXPECT_EQ(game.PartyMembers.Get(1), 4) << "the party follows its member to its new slot";
  EXPECT_EQ(Names(Saved()), Names(game));
}

TEST_F(RosterListTest, TheMoveAsksWhereAfterTheFirstPick) {
  Make(1, "甲");
  Make(2, "乙");
  town::RosterList list(game, ui, town::RosterMode::kMove);
  ASSERT_TRUE(list.Open());
  EXPECT_EQ(list.Caption(), "並び替える");
  // Index 1 is the second listed line, so 乙 becomes the one to move. The list stays open, waiting
  // for the destination.
  list.Choose(1);
  EXPECT_EQ(list.Caption(), "乙を\nどこに移動させますか？");
  EXPECT_FALSE(list.done());
}

// With a single character the move is refused with a message and no list is opened.
TEST_F(RosterListTest, MovingNeedsTwoCharacters) {
  Make(1, "ひとり");
  town.Choose(Place::kTraining, kMove);
  EXPECT_EQ(ui.LastMessage(), "並び替える\n並び替えるキャラクターがいません");
  EXPECT_TRUE(host.listsOpened.empty());
}

// Each case types its name through ui.texts and picks slot 1 by its current name. An empty message
// means only the prompt appeared. "*" means the name check added a second message whose text is
// not pinned. Any other message must be the last one shown. Names already in use, the character's
// own included, and the empty name all leave アリス. Only クララ renames, and the save then holds it.
TEST_F(RosterListTest, RenamingRefusesAnyNameInUseItsOwnIncluded) {
  Make(1, "アリス");
  Make(2, "ボブ");
  struct Case {
    std::string name;
    std::string message;  // "" when the name is taken
    std::string after;
  };
  const Case cases[] = {
      {"アリス", "同じ名前のキャラクターがいますよ", "アリス"},
      {"ボブ", "同じ名前のキャラクターがいますよ", "アリス"},
      {"", "", "アリス"},  // empty keeps the name
      {"笑顔😀", "*", "アリス"},
      {"クララ", "", "クララ"},
  };
  for (const Case& c : cases) {
    ui.messages.clear();
    ui.texts.push_back(c.name);
    // Slot 1's name is read afresh each case, so the pick always finds the character whatever the
    // earlier cases did.
    host.picks = {game.Roster(1)->Name, town::kRosterBackLine};
    town.Choose(Place::kTraining, kRename);
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_EQ(ui.messages.front(), "キャラクターの名前の変更\n新しい名前を入力して下さい");
    if (c.message == "*") {
      EXPECT_EQ(ui.messages.size(), 2u) << c.name << ": the name check's message";
    } else if (c.message.empty()) {
      EXPECT_EQ(ui.messages.size(), 1u) << c.name;
    } else {
      EXPECT_EQ(ui.LastMessage(), c.message) << c.name;
    }
    EXPECT_EQ(game.Roster(1)->Name, c.after) << c.name;
  }
  EXPECT_EQ(Saved().Chara.Get(1).Name, "クララ");
}

// ui.yesNo answers in order. The first pick of 去る者 is answered no and changes nothing. The second
// pick is answered yes and resets slot 1 to a default record, its 99 gold included. Slot 2 is
// untouched, and the save shows id 0 in slot 1.
TEST_F(RosterListTest, DeletingAsksAndErasesTheSlot) {
  Make(1, "去る者").Gold = 99;
  Make(2, "残る者");
  ui.yesNo = {false, true};
  host.picks = {"去る者", "去る者", town::kRosterBackLine};
  town.Choose(Place::kTraining, kDelete);
  EXPECT_EQ(ui.messages[0], "キャラクターの削除\n去る者を削除します　よいですか？");
  EXPECT_EQ(*game.Roster(1), CharaRecord{});
  EXPECT_EQ(game.Roster(2)->Name, "残る者");
  EXPECT_EQ(Saved().Chara.Get(1).Id, 0);
}

// With no characters the view only reports that there are none. Once one exists, picking it opens
// the status window for slot 1 in view mode, and escape then leaves the list.
TEST_F(RosterListTest, ViewingOpensTheStatusWindowOnlyToLook) {
  town.Choose(Place::kTraining, kView);
  EXPECT_EQ(ui.LastMessage(), "キャラクターを見る\nキャラクターはいません");
  Make(1, "見られる者");
  host.picks = {"見られる者", kEscape};
  town.Choose(Place::kTraining, kView);
  using StatusOpened = std::pair<int16_t, town::StatusMode>;
  EXPECT_EQ(host.statusWindows, (std::vector<StatusOpened>{{1, town::StatusMode::kView}}));
}

// Slot 1 is in town (LocLevel 0), slot 2 in the forming party (-1), slot 3 out at level 3, and
// slot 4 dead. Add and in-town list 1 and 4, resume lists only 3, and locate, delete and view list
// everyone. The back line, with id 0, is checked and then dropped before the ids are compared.
TEST_F(RosterListTest, EachModeListsItsOwnCharacters) {
  Make(1, "町").LocLevel = 0;
  Make(2, "仲間").LocLevel = -1;
  Make(3, "塔").LocLevel = 3;
  Make(4, "病人").Status = kDead;
  struct Case {
    town::RosterMode mode;
    std::vector<int16_t> ids;
  };
  const Case cases[] = {
      {town::RosterMode::kAdd, {1, 4}},          {town::RosterMode::kResume, {3}},
      {town::RosterMode::kLocate, {1, 2, 3, 4}}, {town::RosterMode::kInTown, {1, 4}},
      {town::RosterMode::kDelete, {1, 2, 3, 4}}, {town::RosterMode::kView, {1, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    town::RosterList list(game, ui, c.mode);
    ASSERT_TRUE(list.Open());
    std::vector<int16_t> ids;
    for (const auto& line : list.Lines()) ids.push_back(line.id);
    EXPECT_EQ(ids.back(), 0) << "the back line comes last";
    EXPECT_EQ(list.Lines().back().text, "Ｒ）戻る");
    ids.pop_back();
    EXPECT_EQ(ids, c.ids) << "mode " << static_cast<int>(c.mode);
  }
}

TEST_F(RosterListTest, ALineShowsNumberNameLevelClassRaceAndMarks) {
  // Slot 7 is shown as number 3: the number passed to RosterLine is the display position, not the
  // slot.
  CharaRecord& c = Make(7, "勇者アキラ", kLawful);
  c.Level = 12;
  c.Race = kRaceElf;
  c.Class = kClassWizard;
  // The number in 2 columns, "）", the name in 12 columns and a space, "ＬＶ",
  // the level in 5, a space and the class, a space, the race and a space. A
  // full-width character takes two columns, so the columns after the name
  // stay in line whatever the name is written in.
  const std::string name = "勇者アキラ" + std::string(2 + 1, ' ');
  EXPECT_EQ(town::RosterLine(game, 3, 7), "3 ）" + name + "ＬＶ   12 Ｌ－Ｗｉｚ Ｅｌｆ ");
  // A dead character out in the maze (LocLevel 2) gets Ｄｅａｄ．Ｏｕｔ after the race.
  c.Status = kDead;
  c.LocLevel = 2;
  EXPECT_EQ(town::RosterLine(game, 3, 7),
            "3 ）" + name + "ＬＶ   12 Ｌ－Ｗｉｚ Ｅｌｆ Ｄｅａｄ．Ｏｕｔ");
  c.Status = kDead | kAshes;
  // Ashes replace Dead in the mark. A two-digit number fills both number columns, so ）follows it
  // directly.
  EXPECT_EQ(town::RosterLine(game, 12, 7),
            "12）" + name + "ＬＶ   12 Ｌ－Ｗｉｚ Ｅｌｆ Ａｓｈｅｓ．Ｏｕｔ");
  // Five ASCII letters take 5 columns, so 7 spaces fill the name to 12 and one more separates it.
  c.Name = "Akira";
  c.Status = 0;
  c.LocLevel = 0;
  EXPECT_EQ(town::RosterLine(game, 3, 7),
            "3 ）Akira" + std::string(7 + 1, ' ') + "ＬＶ   12 Ｌ－Ｗｉｚ Ｅｌｆ ");
  c.Name = "ｱｷﾗ";  // half-width katakana take one column each
  // Three half-width katakana take 3 columns, so 9 spaces fill the name and one more separates it.
  EXPECT_EQ(town::RosterLine(game, 3, 7),
            "3 ）ｱｷﾗ" + std::string(9 + 1, ' ') + "ＬＶ   12 Ｌ－Ｗｉｚ Ｅｌｆ ");
}

// In the item lines, slot 1 (worn) shows *, slot 2 (a stack) shows × and the count, and slot 3
// (unidentified and cursed) shows - with the unidentified name. Slot 4 (unidentified) shows ? and
// slot 5 (not equippable) shows #. Slots 6 to 12 appear as numbered empty lines. Each attribute
// value is right-aligned in 3 places after a name padded with full-width spaces.
TEST_F(RosterListTest, TheDetailPanelShowsRecordAttributesAndItems) {
  CharaRecord& c = Make(1, "ミナ", kChaotic);
  c.Level = 3;
  c.Race = kRaceHobbit;
  c.Class = kClassThief;
  c.Sex = kFemale;
  c.Exp = 1234;
  c.Gold = 56;
  c.Walk = 789;
  c.Marks = 10;
  c.Str = 9;
  c.IQ = 10;
  c.Piety = 11;
  c.Vitality = 12;
  c.Agility = 18;
  c.Luck = 17;
  ItemRecord sword;
  sword.ItemNo = 1;
  sword.Name = "ショートソード";
  sword.UnidentifiedName = "剣";
  sword.SetI16(0, kKindWeapon);
  ItemRecord potion;
  potion.ItemNo = 2;
  potion.Name = "ポーション";
  potion.UnidentifiedName = "薬";
  potion.SetI16(0, kKindItem);
  game.Item.Set(1, sword);
  game.Item.Set(2, potion);
  c.Items[1] = 1;
  c.ItemFlags[1] = kEquipMainHand;
  c.Items[2] = 2;
  c.ItemCount[2] = 3;
  c.Items[3] = 1;
  c.ItemFlags[3] = kItemUnidentified | kItemCursed;
  c.Items[4] = 1;
  c.ItemFlags[4] = kItemUnidentified;
  c.Items[5] = 1;
  c.ItemFlags[5] = kItemNotEquippable;

  const std::vector<std::string> expected{
      "ミナ",
      "LV   3  Ｃ－Ｔｈｉ  ホビット  女",
      // The four numbers right-aligned in 18 places.
      "EXP  " + std::string(14, ' ') + "1234",
      "Gold " + std::string(16, ' ') + "56",
      "Walk " + std::string(15, ' ') + "789",
      "Marks" + std::string(16, ' ') + "10",
      "力　　　　  9",
      "知恵　　　 10",
      "信仰心　　 11",
      "生命力　　 12",
      "素早さ　　 18",
      "運　　　　 17",
      "1 :* ショートソード",
      "2 :  ポーション × 3",
      "3 :- 剣",
      "4 :? 剣",
      "5 :# ショートソード",
      "6 :",
      "7 :",
      "8 :",
      "9 :",
      "10 :",
      "11 :",
      "12 :",
  };
  EXPECT_EQ(town::RosterDetail(game, 1), expected);
  // Slot 2 was never made, so the panel has no lines at all.
  EXPECT_TRUE(town::RosterDetail(game, 2).empty()) << "an empty slot has no details";
}

}  // namespace
}  // namespace qz
