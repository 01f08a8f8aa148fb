// The shop: what it offers and pays, buying down the stock, selling and its
// refusals, lifting curses and identifying for a fee, pooling gold, and a
// customer's visit from the castle-town menu to the save.
#include "town/shop.h"

#include <gtest/gtest.h>

#include "core/derived_stats.h"
#include "core/item_record.h"
#include "core/items.h"
#include "core/res_text.h"
#include "core/status.h"
#include "support/chara_items.h"
#include "town_fixture.h"

namespace qz {
namespace {

using testing::TownTest;
using town::Purchase;
using town::Sale;

// The shop's line index in the castle-town menu, as passed to town.Choose(Place::kCastle, ...).
constexpr int kCastleShop = 2;
// Line indices of the shop menu and of the buy step's category list, so their order has to follow
// the lines the shop shows.
enum MenuLine { kBuy, kSell, kUncurse, kIdentify, kPoolGold, kLeave };
enum Category { kWeapons, kArmour };

constexpr int16_t kSword = 10;   // weapon, 101
constexpr int16_t kHelm = 11;    // helm, cursed, armour 2
constexpr int16_t kToken = 12;   // event item
constexpr int16_t kPotion = 13;  // stacks
constexpr int16_t kRobe = 14;    // armour for wizards only, armour 3
constexpr int16_t kMail = 15;    // armour, armour 3
constexpr int16_t kRelic = 20;   // weapon the shop never stocks again

class ShopTest : public TownTest {
 protected:
  // Stock is two swords, one robe, and -1 for the relic, which keeps the relic off the ware list.
  // The helm, token, potion and mail get no stock entry here.
  void SetUp() override {
    TownTest::SetUp();
    Item(kSword, "ロングソード", kKindWeapon, 101);
    Item(kHelm, "呪いの兜", kKindHelm, 200).SetI16(item_field::kArmour.at, 2);
    Item(kToken, "王の印", kKindEvent, 1000);
    Item(kPotion, "傷薬", kKindItem, 50);
    ItemRecord& robe = Item(kRobe, "魔導衣", kKindArmour, 300);
    robe.SetI32(item_field::kClassMask.at, kClassWizard);
    Item(kMail, "鎖帷子", kKindArmour, 150).SetI16(item_field::kArmour.at, 3);
    Item(kRelic, "古剣", kKindWeapon, 500);
    game.ShopStock.Set(kSword, 2);
    game.ShopStock.Set(kRobe, 1);
    game.ShopStock.Set(kRelic, -1);
  }

  // Fills the item table entry for number in place; Find must return an existing entry, since it
  // is dereferenced. It sets the name, an unidentified name of ？ plus the name, the kind and the
  // price. It returns the entry so callers can set more fields.
  ItemRecord& Item(int16_t number, const std::string& name, int16_t kind, int32_t price) {
    ItemRecord& item = *game.Item.Find(number);
    item.ItemNo = number;
    item.Name = name;
    item.UnidentifiedName = "？" + name;
    item.SetI16(item_field::kKind.at, kind);
    item.SetI32(item_field::kPrice.at, price);
    return item;
  }

  // Slot 1 is the customer. AC and base AC start at 10, so the armour tests can measure what is
  // worn.
  CharaRecord& Customer(float gold = 1000) {
    CharaRecord& c = Make(1, "客");
    c.Gold = gold;
    c.BaseAC = 10;
    c.AC = 10;
    return c;
  }
};

// The offer is half the price, or a quarter when unidentified, with fractions dropped: 101 gives
// 50 and 25, and 1 gives 0. A negative price offers 0, and TradePrice clamps it to 0.
TEST_F(ShopTest, TheShopPaysHalfThePriceAndAQuarterUnidentified) {
  struct Case {
    int32_t price;
    int16_t flags;
    int32_t offer;
    int32_t trade;  // a price below zero trades as zero
  };
  const Case cases[] = {
      {101, 0, 50, 101}, {101, kItemUnidentified, 25, 101}, {1, 0, 0, 1},
      {-40, 0, 0, 0},    {-40, kItemUnidentified, 0, 0},
  };
  for (const Case& c : cases) {
    // Item 30 is redefined each case with that case's price.
    ItemRecord& item = Item(30, "品", kKindItem, c.price);
    EXPECT_EQ(town::SellOffer(item, c.flags), c.offer) << c.price;
    EXPECT_GE(TradePrice(item), 0);
    EXPECT_EQ(TradePrice(item), c.trade) << c.price;
  }
}

// The shop lists kinds in its own order, not by number. The whole sequence is pinned, so adding or
// reordering a category breaks this test.
TEST_F(ShopTest, CategoriesFollowTheShopsOwnOrder) {
  std::vector<int16_t> kinds;
  for (const town::ShopCategory& category : town::kShopCategories) kinds.push_back(category.kind);
  EXPECT_EQ(kinds, (std::vector<int16_t>{1, 3, 2, 6, 4, 5, 7, 9, 12, 10, 8}));
}

// The mail at stock 0 and the relic at -1 both stay off the list, leaving the sword among weapons
// and the robe among armour. A line starts with the name and ends with the price in full-width
// digits and a full-width space. The robe's line instead ends with ＃, because its class mask
// allows wizards only.
TEST_F(ShopTest, WaresInStockAreListedAndMarkedWhenTheCustomerCannotWearThem) {
  CharaRecord& c = Customer();
  game.ShopStock.Set(kMail, 0);
  const std::vector<town::ShopLine> weapons = town::WareLines(game, kKindWeapon, c);
  ASSERT_EQ(weapons.size(), 1u) << "no stock, or a negative one, is not for sale";
  EXPECT_EQ(weapons[0].value, kSword);
  EXPECT_TRUE(weapons[0].text.starts_with("ロングソード")) << weapons[0].text;
  EXPECT_TRUE(weapons[0].text.ends_with("１０１　")) << weapons[0].text;
  const std::vector<town::ShopLine> armour = town::WareLines(game, kKindArmour, c);
  ASSERT_EQ(armour.size(), 1u);
  EXPECT_TRUE(armour[0].text.ends_with("＃")) << "a fighter may not wear the robe";
}

// A purchase takes the price, 101, from the gold and one unit from the stock, and the last unit
// reports kBoughtLast. 101 gold with 11 full slots still buys into slot 12 and leaves 0 gold. 100
// gold is one short, 12 full slots leave no room, and stock 0 or -1 is not for sale. Every refusal
// leaves stock and gold as they were.
TEST_F(ShopTest, BuyingTakesGoldAndStockUntilTheLastUnit) {
  struct Case {
    int32_t stock;
    float gold;
    int fullSlots;
    Purchase result;
    int32_t stockAfter;
    float goldAfter;
  };
  const Case cases[] = {
      {2, 1000, 0, Purchase::kBought, 1, 899},        {1, 1000, 0, Purchase::kBoughtLast, 0, 899},
      {1, 101, 11, Purchase::kBoughtLast, 0, 0},      {2, 100, 0, Purchase::kNoGold, 2, 100},
      {2, 1000, 12, Purchase::kNoRoom, 2, 1000},      {0, 1000, 0, Purchase::kNotForSale, 0, 1000},
      {-1, 1000, 0, Purchase::kNotForSale, -1, 1000},
  };
  for (const Case& c : cases) {
    CharaRecord& customer = Customer(c.gold);
    // The first fullSlots slots hold mail, so a bought sword must land in slot fullSlots + 1.
    for (int slot = 1; slot <= c.fullSlots; ++slot) testing::PutInSlot(customer, slot, kMail);
    game.ShopStock.Set(kSword, c.stock);
    EXPECT_EQ(town::BuyItem(game, customer, kSword), c.result) << c.stock << " " << c.gold;
    EXPECT_EQ(game.ShopStock.Get(kSword), c.stockAfter);
    EXPECT_EQ(customer.Gold, c.goldAfter);
    const bool bought = c.result == Purchase::kBought || c.result == Purchase::kBoughtLast;
    const int slot = c.fullSlots + 1;
    if (bought) {
      EXPECT_EQ(customer.Items[static_cast<size_t>(slot)], kSword);
      EXPECT_EQ(customer.ItemFlags[static_cast<size_t>(slot)] & kItemUnidentified, 0)
          << "bought items are identified";
    }
  }
  // Buying the only robe outside its class mask sells it but flags it not equippable.
  CharaRecord& fighter = Customer();
  ASSERT_EQ(town::BuyItem(game, fighter, kRobe), Purchase::kBoughtLast);
  EXPECT_NE(fighter.ItemFlags[1] & kItemNotEquippable, 0);
}

// Payments follow SellOffer: 1000 + 50 for the sword, + 25 unidentified, + 250 for the relic.
// Cursed, worn and event items are refused with nothing changed. Three potions lose one unit for
// 25. Number 900 sells nothing. A sale adds one unit of stock unless the stock is negative, so the
// relic stays at -1.
TEST_F(ShopTest, SellingRefusesWhatItMustAndRestocksOnlyWhatItStillStocks) {
  struct Case {
    int16_t item;
    int16_t flags;
    int16_t count;
    Sale result;
    float goldAfter;
    int16_t itemLeftInSlot1;
    int16_t countLeft;
  };
  const Case cases[] = {
      {kSword, 0, 1, Sale::kSold, 1050, 0, 0},
      {kSword, kItemUnidentified, 1, Sale::kSold, 1025, 0, 0},
      {kHelm, kItemCursed | kEquipHelm, 1, Sale::kCursed, 1000, kHelm, 1},
      {kMail, kEquipArmour, 1, Sale::kEquipped, 1000, kMail, 1},
      {kToken, 0, 1, Sale::kNotTaken, 1000, kToken, 1},
      {kPotion, 0, 3, Sale::kSold, 1025, kPotion, 2},  // one unit of the stack
      {kRelic, 0, 1, Sale::kSold, 1250, 0, 0},
      {900, 0, 1, Sale::kNothing, 1000, 900, 1},  // a number outside the table
  };
  for (const Case& c : cases) {
    CharaRecord& customer = Customer();
    testing::PutInSlot(customer, 1, c.item, c.count, c.flags);
    // An item with no stock entry counts as 0 before the sale, so selling the potion creates a
    // stock of 1.
    const int32_t stockBefore = game.ShopStock.Find(c.item) ? game.ShopStock.Get(c.item) : 0;
    EXPECT_EQ(town::SellItem(game, customer, 1), c.result) << c.item;
    EXPECT_EQ(customer.Gold, c.goldAfter) << c.item;
    EXPECT_EQ(customer.Items[1], c.itemLeftInSlot1) << c.item;
    EXPECT_EQ(customer.ItemCount[1], c.countLeft) << c.item;
    if (c.result == Sale::kSold) {
      const int32_t expected = stockBefore < 0 ? stockBefore : stockBefore + 1;
      EXPECT_EQ(game.ShopStock.Get(c.item), expected) << c.item;
    }
  }
  // Only the sword appears again: the relic's -1 survives being sold back.
  EXPECT_TRUE(town::WareLines(game, kKindWeapon, Customer()).size() == 1u)
      << "the relic sold back is still not for sale";
}

// Slot 1 holds 900, outside the item table, and slot 2 a negative number; both are left out. The
// remaining line's value is the slot number 3, shown as two full-width digits before the name.
TEST_F(ShopTest, TheSaleListLeavesOutSlotsThatHoldNoItemOfTheTable) {
  CharaRecord& c = Customer();
  testing::PutInSlot(c, 1, 900);
  testing::PutInSlot(c, 2, -3);
  testing::PutInSlot(c, 3, kSword);
  const std::vector<town::ShopLine> lines = town::SaleLines(game, c);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].value, 3);
  EXPECT_TRUE(lines[0].text.starts_with("０３")) << lines[0].text;
  EXPECT_NE(lines[0].text.find("ロングソード"), std::string::npos) << lines[0].text;
}

// With the mail (armour 3) and the cursed helm (armour 2) worn, recomputation gives 10 - 3 - 2 =
// 5. The fee is half the helm's 200. Lifting the curse destroys the helm and recomputes AC from
// what is still worn. A second cursed helm is then refused, since only 50 gold is left, and
// nothing changes.
TEST_F(ShopTest, LiftingTheCurseOfAWornHelmLeavesTheArmourOfWhatIsStillWorn) {
  CharaRecord& c = Customer(150);
  testing::PutInSlot(c, 1, kMail, 1, kEquipArmour);
  testing::PutInSlot(c, 2, kHelm, 1, kEquipHelm | kItemCursed);
  RecomputeCharacter(game, c);
  ASSERT_EQ(c.AC, 5);
  const std::vector<town::ShopLine> cursed = town::CursedLines(game, c);
  ASSERT_EQ(cursed.size(), 1u);
  EXPECT_TRUE(cursed[0].text.ends_with("１００")) << "the fee is half the price";

  EXPECT_TRUE(town::LiftCurse(game, c, 2));
  EXPECT_EQ(c.Items[2], 0) << "the helm is destroyed";
  EXPECT_EQ(c.Gold, 50);
  // The race's 10 less the mail's 3: the helm's 2 is not subtracted on top.
  EXPECT_EQ(c.BaseAC, 7);
  EXPECT_EQ(c.AC, 7);

  testing::PutInSlot(c, 2, kHelm, 1, kEquipHelm | kItemCursed);
  EXPECT_FALSE(town::LiftCurse(game, c, 2)) << "50 gold do not pay 100";
  EXPECT_EQ(c.Items[2], kHelm);
  EXPECT_EQ(c.Gold, 50);
}

// Half the robe's 300 is 150, more than 100 gold, so the robe stays unidentified. Half the sword's
// 101 is 50, fraction dropped, leaving 50 gold. Only the robe remains on the unidentified list.
TEST_F(ShopTest, IdentifyingCostsHalfThePrice) {
  CharaRecord& c = Customer(100);
  testing::PutInSlot(c, 1, kRobe, 1, kItemUnidentified);
  testing::PutInSlot(c, 2, kSword, 1, kItemUnidentified);
  EXPECT_FALSE(town::IdentifyItem(game, c, 1)) << "150 is more than 100";
  EXPECT_NE(c.ItemFlags[1] & kItemUnidentified, 0);
  EXPECT_TRUE(town::IdentifyItem(game, c, 2));
  EXPECT_EQ(c.ItemFlags[2] & kItemUnidentified, 0);
  EXPECT_EQ(c.Gold, 50);
  EXPECT_EQ(town::UnidentifiedLines(game, c).size(), 1u);
}

// Choosing the shop moves to Place::kShop and asks which member is the customer. Buying the only
// sword reports the last unit. The emptied list sends the shop back to its menu, whose prompt
// differs from the greeting, and both the item and the zero stock are saved. Pooling adds the
// partner's 500 to 1000 - 101 = 899, giving 1399. Leaving asks for a member again, and -1 returns
// to the castle.
TEST_F(ShopTest, ACustomerBuysTheLastUnitFromTheCastleTownAndTheSaveHoldsIt) {
  Customer(1000);
  Make(2, "仲間").Gold = 500;
  FormParty({1, 2});
  game.ShopStock.Set(kSword, 1);
  town.Choose(Place::kCastle, kCastleShop);
  EXPECT_EQ(town.place(), Place::kShop);
  ASSERT_TRUE(town.PickingMember());
  town.MemberPicked(1);
  town::ServicePlace& shop = *town.Service(Place::kShop);
  EXPECT_EQ(shop.Prompt(), "いらっしゃい　客　さん　今日は何のようだい？");

  town.Choose(Place::kShop, kBuy);
  town.Choose(Place::kShop, kWeapons);
  ASSERT_EQ(shop.Lines().size(), 1u);
  town.Choose(Place::kShop, 0);
  EXPECT_EQ(ui.LastMessage(), ResText(1400) + "\nまいどありっ\nこれが最後の一つですよ");
  EXPECT_EQ(town.shop().step(), town::Shop::Step::kMenu) << "the emptied list goes back";
  EXPECT_EQ(shop.Prompt(), "いらっしゃい 客　さん   今日はどのようなご用件で？");
  EXPECT_EQ(Saved().Roster(1)->Items[1], kSword);
  EXPECT_EQ(Saved().ShopStock.Get(kSword), 0);

  town.Choose(Place::kShop, kBuy);
  town.Choose(Place::kShop, kWeapons);
  EXPECT_EQ(ui.LastMessage(), ResText(1400) + "\nその種類は在庫がありません");

  // Escape backs out of the category step, so the next choice is read as a menu line.
  town.Key(Place::kShop, kKeyEscape);  // out of the categories
  town.Choose(Place::kShop, kPoolGold);
  EXPECT_EQ(ui.LastMessage(), ResText(1400) + "\nお金を一人占めしました\n１３９９Ｇ持っています");
  EXPECT_EQ(game.Roster(2)->Gold, 0);

  town.Choose(Place::kShop, kLeave);
  EXPECT_TRUE(town.PickingMember());
  town.MemberPicked(-1);
  EXPECT_EQ(town.place(), Place::kCastle);
}

// Each service with nothing to act on answers with its refusal and stays at the menu. After the
// three refusals the character's curse mark is cleared, though nothing was cursed.
TEST_F(ShopTest, EmptyServiceListsSayWhyAndTheCurseListClearsTheCurseMark) {
  CharaRecord& c = Customer();
  c.Status = kCurseMark;
  FormParty({1});
  town.Choose(Place::kCastle, kCastleShop);
  town.MemberPicked(1);
  const std::string keeper = ResText(1400) + "\n";
  struct Case {
    int line;
    std::string message;
  };
  const Case cases[] = {
      {kSell, keeper + "アンタ，売れるもの何も持ってないよ"},
      {kUncurse, keeper + "アンタ，呪われた装備してないよ"},
      {kIdentify, keeper + "どれも識別されてるよ"},
  };
  for (const Case& e : cases) {
    town.Choose(Place::kShop, e.line);
    EXPECT_EQ(ui.LastMessage(), e.message);
    EXPECT_EQ(town.shop().step(), town::Shop::Step::kMenu);
  }
  EXPECT_EQ(c.Status & kCurseMark, 0);
}

// The purse is capped at 2147483648. The partner keeps 2e9 - 147483648, the part that did not fit,
// so no gold is lost. Member 3's -5 produces a warning naming that member, and the purse is set to
// 0 before the result message.
TEST_F(ShopTest, PoolingAtTheShopKeepsWhatThePurseCannotHoldWithItsOwner) {
  Customer(2.0e9F);
  Make(2, "仲間").Gold = 2.0e9F;
  Make(3, "壊").Gold = -5;
  FormParty({1, 2, 3});
  town.Choose(Place::kCastle, kCastleShop);
  town.MemberPicked(1);
  town.Choose(Place::kShop, kPoolGold);
  ASSERT_GE(ui.messages.size(), 2u);
  // The warning comes just before the result and ends with its own newline.
  EXPECT_EQ(ui.messages[ui.messages.size() - 2], ResText(1400) + "\n壊" + ResText(60503) + "\n");
  EXPECT_EQ(ui.LastMessage(),
            ResText(1400) + "\nお金を一人占めしました\n２１４７４８３６４８Ｇ持っています");
  const Game saved = Saved();
  EXPECT_FLOAT_EQ(saved.Roster(1)->Gold, 2147483648.0F);
  EXPECT_FLOAT_EQ(saved.Roster(2)->Gold, 2.0e9F - 147483648.0F) << "the rest is not lost";
  EXPECT_EQ(saved.Roster(3)->Gold, 0) << "a damaged purse counts as empty";
}

TEST_F(ShopTest, SellingFromTheMenuTellsEachRefusalAndKeepsTheList) {
  CharaRecord& c = Customer();
  testing::PutInSlot(c, 1, kMail, 1, kEquipArmour);
  testing::PutInSlot(c, 2, kSword);
  FormParty({1});
  town.Choose(Place::kCastle, kCastleShop);
  town.MemberPicked(1);
  town.Choose(Place::kShop, kSell);
  ASSERT_EQ(town.Service(Place::kShop)->Lines().size(), 2u);
  town.Choose(Place::kShop, 0);
  EXPECT_EQ(ui.LastMessage(), ResText(1400) + "\n装備してるものは引き取れませんよ");
  town.Choose(Place::kShop, 1);
  EXPECT_EQ(ui.LastMessage(), ResText(1400) + "\nまいどありっ\n他にも何か売ってください");
  EXPECT_EQ(town.shop().step(), town::Shop::Step::kSell);
  EXPECT_EQ(Saved().Roster(1)->Gold, 1050);
}

}  // namespace
}  // namespace qz
