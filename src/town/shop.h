#pragma once
// The shop: one party member at a time buys from the stock, sells for half
// the price (a quarter unidentified), has cursed items taken off and items
// identified for half their price, or takes the whole party's gold.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "town/service_place.h"

namespace qz {
struct CharaRecord;
struct Game;
struct ItemRecord;
}  // namespace qz

namespace qz::town {

class Town;

struct ShopCategory {
  const char* line;
  int16_t kind;
};
// The categories of the buying list, in the order the shop shows them.
extern const std::array<ShopCategory, 11> kShopCategories;

// What the shop pays for one unit: half the price, a quarter unidentified.
int32_t SellOffer(const ItemRecord& item, int16_t flags);

// A line of one of the shop's lists and what it stands for: an item number
// in the wares, a slot 1..12 in the customer's lists.
struct ShopLine {
  std::string text;
  int16_t value = 0;
};

// The items of a kind in stock, in item order, each priced and marked "＃"
// when the customer may not equip it.
std::vector<ShopLine> WareLines(const Game& game, int16_t kind, const CharaRecord& customer);
// The customer's items with the shop's offer.
std::vector<ShopLine> SaleLines(const Game& game, const CharaRecord& customer);
// The stuck cursed items, or the unidentified ones, with the fee.
std::vector<ShopLine> CursedLines(const Game& game, const CharaRecord& customer);
std::vector<ShopLine> UnidentifiedLines(const Game& game, const CharaRecord& customer);

enum class Purchase { kBought, kBoughtLast, kNoGold, kNoRoom, kNotForSale };
Purchase BuyItem(Game& game, CharaRecord& customer, int16_t item);

enum class Sale { kSold, kCursed, kEquipped, kNotTaken, kNothing };
Sale SellItem(Game& game, CharaRecord& customer, int slot);

// The stuck cursed item of the slot is destroyed for its fee and the
// customer's armour class and regeneration follow from what it still wears.
// False, and nothing changes, when the customer cannot pay.
bool LiftCurse(Game& game, CharaRecord& customer, int slot);
// The item of the slot becomes identified for its fee; false when the
// customer cannot pay.
bool IdentifyItem(Game& game, CharaRecord& customer, int slot);

class Shop : public ServicePlace {
 public:
  enum class Step { kCustomer, kMenu, kCategories, kWares, kSell, kUncurse, kIdentify };

  explicit Shop(Town& town);

  // From the castle town: the party list is asked for a customer.
  void Enter();
  Step step() const { return step_; }
  int16_t Customer() const { return customer_; }

  std::string Caption() const override;
  std::string Prompt() const override;
  std::vector<std::string> Lines() const override;
  int CursorLine() const override { return cursor_; }
  bool PickingMember() const override { return step_ == Step::kCustomer; }
  void MemberPicked(int16_t slot) override;
  void Choose(int index) override;
  void Back() override;

 private:
  void Show(Step step, int cursor = 0);
  void ChooseMenu(int index);
  void ChooseCategory(int index);
  void Buy(int index);
  void Sell(int index);
  void Uncurse(int index);
  void Identify(int index);
  // The list of the step as it stands now.
  std::vector<ShopLine> Listed() const;
  CharaRecord* customer();
  const CharaRecord* customer() const;
  void Tell(const std::string& message);

  Town& town_;
  Step step_ = Step::kCustomer;
  int16_t customer_ = 0;
  int16_t kind_ = 0;       // the category whose wares are listed
  bool returned_ = false;  // the menu's second greeting
  int cursor_ = 0;
};

}  // namespace qz::town
