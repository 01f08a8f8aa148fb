/*
 * Tests the dungeon resident that talks, sells, buys and accepts gifts. Each test sets up a party
 * and a ware table, then drives the resident by row through Choose, with ui.choices and ui.texts
 * answering its prompts. It checks messages, gold and inventory slots. Row 0 talks, row 1 takes a
 * gift, row 2 opens the goods and row 3 buys from the party.
 */
#include "dungeon/resident.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/content_fields.h"
#include "core/items.h"
#include "core/key_codes.h"
#include "core/res_text.h"
#include "maze_fixture.h"
#include "support/chara_items.h"

namespace qz {
namespace {

using testing::MazeFixture;
using Messages = std::vector<std::string>;

constexpr int16_t kHerb = 10;    // stacks
constexpr int16_t kSword = 11;   // price 7
constexpr int16_t kLetter = 12;  // kind 11: nobody buys it
constexpr int16_t kOrb = 13;     // dear

class ResidentTest : public ::testing::Test, protected MazeFixture {
 protected:
  void SetUp() override {
    Chara(1, "アリス");
    Chara(2, "ボブ");
    Enter(1, 19, 6, 1);
    game.ResidentKind = kSkillAdviser;
    Item(kHerb, "薬草", kKindItem, 5);
    Item(kSword, "木剣", kKindWeapon, 7);
    Item(kLetter, "手紙", kKindEvent, 50);
    Item(kOrb, "霊珠", kKindCharm, 1000);
    WaresRecord wares;
    for (int roll = 1; roll <= 10; ++roll) {
      // A roll r picks Values[r + 1], so rolls 1 to 5 give the herb and rolls 6 to 10 give the
      // orb.
      wares.Values[static_cast<size_t>(roll + 1)] = roll <= 5 ? kHerb : kOrb;
    }
    SetWaresSellFactor(wares, 0.6F);
    game.NpcWares.Set(kSkillAdviser, wares);
  }

  void Item(int16_t number, const std::string& name, int16_t kind, int32_t price) {
    ItemRecord item;
    item.Name = name;
    item.SetI16(item_field::kKind.at, kind);
    item.SetI32(item_field::kPrice.at, price);
    game.Item.Set(number, item);
  }

  void Give(int slot, int16_t item, int count = 1, int16_t flags = 0) {
    testing::PutInFirstEmptySlot(*game.Roster(slot), item, count, flags);
  }

  void FillSlots(int slot) {
    for (int s = 1; s <= 12; ++s) Give(slot, kSword);
  }

  // This is built when the test object is constructed, which is before SetUp fills in the game
  // records.
  Resident resident{game, ui};
};

// The topic is passed with the resident kind to TalkToResident, and said is the exact list of
// messages expected.
struct TalkCase {
  const char* topic;
  int16_t kind;
  Messages said;
};

TEST_F(ResidentTest, TheAdviserAnswersGreetingsSkillsAndSkillNamesOnly) {
  SkillRecord trapSense;
  trapSense.Name = "罠調べ";
  game.Skill.Set(1, trapSense);
  const std::vector<TalkCase> cases = {
      {"こんにちは", kSkillAdviser, {ResText(10100)}},
      {"スキル",
       kSkillAdviser,
       {ResText(10101), ResText(10102), ResText(10103), ResText(10104), ResText(10105),
        ResText(10106)}},
      {"罠調べ", kSkillAdviser, {ResText(30001)}},
      {"天気", kSkillAdviser, {"「それについてはなんも知らんっす」"}},
      {"", kSkillAdviser, {}},
      {"スキル", 3, {}},
  };
  for (const TalkCase& c : cases) {
    ui.messages.clear();
    // TalkToResident returns 0 for every case here, whether a reply came or not.
    EXPECT_EQ(TalkToResident(game, ui, c.kind, c.topic), 0) << c.topic;
    EXPECT_EQ(ui.messages, c.said) << c.topic << " to kind " << c.kind;
  }
}

TEST_F(ResidentTest, TalkAsksForATopicAndKeepsThePanelOpen) {
  ui.texts = {"こんにちは"};
  EXPECT_EQ(resident.Choose(0), PlaceRequest::kStay);
  EXPECT_EQ(ui.messages, (Messages{"何を話す？", ResText(10100)}));
}

TEST_F(ResidentTest, FiveGoodsAreRolledAtEveryMeetingAndMayRepeat) {
  // Tracing the ware rule, rolls {1, 5, 6, 1, 10} give herb, herb, orb, herb, orb.
  game.Random.FeedRolls({1, 5, 6, 1, 10});
  resident.Meet();
  EXPECT_EQ(resident.Title(), "スキルのハイド");
  std::vector<int16_t> items;
  for (const ResidentGood& good : resident.Goods()) items.push_back(good.item);
  EXPECT_EQ(items, (std::vector<int16_t>{kHerb, kHerb, kOrb, kHerb, kOrb}));
  // Each goods line starts with its full-width, one-based number.
  EXPECT_EQ(resident.Goods()[0].line, "１　薬草　　　　　　　　　　　　　");
  EXPECT_EQ(resident.Goods()[4].line.substr(0, 6), "５　");
}

TEST_F(ResidentTest, TheFirstMemberWhoCanPayBuysAndTheFirstWithRoomReceives) {
  game.Roster(1)->Gold = 10;
  game.Roster(2)->Gold = 1500;
  // Member 1 has a full pack and only 10 gold, so member 2 both pays and receives.
  FillSlots(1);
  // Every roll is 10, so all five goods are the 1000-gold orb.
  game.Random.FeedRolls({10, 10, 10, 10, 10});
  resident.Meet();
  resident.Choose(2);
  ASSERT_TRUE(resident.ShowingGoods());
  resident.Buy(0);
  EXPECT_EQ(ui.LastMessage(), "ありがとう");
  EXPECT_FLOAT_EQ(game.Roster(1)->Gold, 10);
  // Member 2 pays the full price: 1500 - 1000 leaves 500.
  EXPECT_FLOAT_EQ(game.Roster(2)->Gold, 500);
  EXPECT_EQ(game.Roster(2)->Items[1], kOrb);

  // Nobody can pay for a second orb: no purse is touched.
  resident.Buy(1);
  // With 500 and 10 gold left, no member can reach 1000, so the purchase is refused.
  EXPECT_EQ(ui.LastMessage(), ResText(3020));
  EXPECT_FLOAT_EQ(game.Roster(1)->Gold, 10);
  EXPECT_FLOAT_EQ(game.Roster(2)->Gold, 500);
  resident.CloseGoods();
  EXPECT_FALSE(resident.ShowingGoods());
}

TEST_F(ResidentTest, AFullPartyIsToldAndTheGoodsStayClosed) {
  FillSlots(1);
  FillSlots(2);
  resident.Meet();
  // Every slot of both members is full, so the goods never open.
  resident.Choose(2);
  EXPECT_FALSE(resident.ShowingGoods());
  EXPECT_EQ(ui.LastMessage(), ResText(1053));
}

struct SaleCase {
  const char* what;
  int16_t item;
  int16_t flags;
  const char* said;
  float gold;  // the seller's gold afterwards, from 100
  // itemStays means slot 1 still holds the item after the sale.
  bool itemStays;
};

TEST_F(ResidentTest, SellingPaysThePriceTimesTheFactorOrOneForTheUnknown) {
  const std::vector<SaleCase> cases = {
      {"identified", kSword, 0, "アイテムを売った", 100 + 7 * 0.6F, false},
      {"unidentified", kSword, kItemUnidentified, "アイテムを売った", 101, false},
      {"cursed", kSword, kItemCursed, "呪われている！", 100, true},
      {"worn", kSword, kEquipMainHand, "装備している", 100, true},
      {"a letter", kLetter, 0, "興味を示さない", 100, true},
  };
  for (const SaleCase& c : cases) {
    // Chara and Enter run again on each pass, and gold goes back to 100, the base of every
    // expected figure.
    Chara(1, "アリス");
    Enter(1, 19, 6, 1);
    game.Roster(1)->Gold = 100;
    Give(1, c.item, 1, c.flags);
    // The answers pick member 1 and then slot 1.
    ui.choices = {1, 1};
    EXPECT_EQ(resident.Choose(3), PlaceRequest::kStay);
    EXPECT_EQ(ui.LastMessage(), c.said) << c.what;
    EXPECT_FLOAT_EQ(game.Roster(1)->Gold, c.gold) << c.what;
    EXPECT_EQ(game.Roster(1)->Items[1] == c.item, c.itemStays) << c.what;
  }
}

TEST_F(ResidentTest, AGiftTakesOnePieceOfAStackButNothingCursed) {
  Give(1, kHerb, 3);
  Give(1, kSword, 1, kItemCursed);
  ui.choices = {1, 1};
  resident.Choose(1);
  // A stack of 3 herbs is left with 2.
  EXPECT_EQ(game.Roster(1)->ItemCount[1], 2);
  // Slot 2 holds the cursed sword, which must stay put.
  ui.choices = {1, 2};
  resident.Choose(1);
  EXPECT_EQ(ui.LastMessage(), "呪われている！");
  EXPECT_EQ(game.Roster(1)->Items[2], kSword);
}

// As the panel does: the key picks a row, and the row is chosen.
TEST_F(ResidentTest, LeavingByItsRowOrEscSaysGoodbye) {
  for (int key : {static_cast<int>('L'), kKeyEscape, kKeyBack}) {
    ui.messages.clear();
    // The panel maps a key to a row, and -1 means the key has no row.
    const int row = Resident::RowOfKey(key);
    ASSERT_GE(row, 0) << key;
    EXPECT_EQ(resident.Choose(row), PlaceRequest::kLeaveResident);
    EXPECT_EQ(ui.messages, Messages{"立ち去った・・・"});
  }
  EXPECT_EQ(Resident::RowOfKey('X'), -1);
}

}  // namespace
}  // namespace qz
