/*
 * Holds the shop's trading rules as free functions and a Shop place that steps a customer through
 * them. Shop moves between Steps (customer, menu, categories, wares, sell, uncurse, identify).
 * Each step gives its own Prompt and Lines, and Choose and Back act on the current step. Listed
 * rebuilds the trade lines from the game state on every call, so an index always refers to the
 * list as now shown. After each trade the party panel is refreshed and the game saved before the
 * shopkeeper speaks. Show then sets the next step and cursor and asks the host to redraw.
 */
#include "town/shop.h"

#include <algorithm>
#include <limits>

#include "core/chara_record.h"
#include "core/derived_stats.h"
#include "core/game.h"
#include "core/item_record.h"
#include "core/items.h"
#include "core/res_text.h"
#include "core/save_or_tell.h"
#include "core/status.h"
#include "core/text_encoding.h"
#include "core/ui.h"
#include "town/purse.h"
#include "town/town.h"

namespace qz::town {

// The array order is the line order of the category step. ChooseCategory maps a line index to a
// kind through it, and the back line follows at index 11.
const std::array<ShopCategory, 11> kShopCategories{{
    {"W)武　器", kKindWeapon},
    {"A)鎧", kKindArmour},
    {"S)盾", kKindShield},
    {"H)兜", kKindHelm},
    {"G)小　手", kKindGauntlets},
    {"B)靴", kKindBoots},
    {"C)ア　ク　セ　サ　リ", kKindAccessory},
    {"M)楽　器", kKindInstrument},
    {"O)護　符　・　宝　珠", kKindCharm},
    {"T)マ　テ　リ　ア　ル", kKindMaterial},
    {"I)そ　の　他", kKindItem},
}};

namespace {

const std::vector<std::string> kMenuLines{
    "B)買 う",          "S)売 る", "D)呪 い を 解 く", "I)識 別 す る", "P)お 金 を 集 め る",
    "L)店 か ら 出 る",
};
// These values must follow kMenuLines, because ChooseMenu compares a line index with them.
enum MenuLine { kBuy, kSell, kUncurse, kIdentify, kPoolGold, kLeave };
constexpr const char* kCategoryBackLine = "L)戻　る";

// ResText ids: 1049 identified, 1400 the shopkeeper, 3020 not enough money,
// 3025 how to choose a service.
constexpr int kIdentifiedText = 1049;
constexpr int kShopkeeperText = 1400;
constexpr int kNoMoneyText = 3020;
constexpr int kServiceKeysText = 3025;

// The ceiling on stock keeps the increment in SellItem from overflowing.
constexpr int32_t kMostStock = std::numeric_limits<int32_t>::max();

size_t At(int slot) { return static_cast<size_t>(slot); }

const ItemRecord* ItemIn(const Game& game, const CharaRecord& chara, int slot) {
  const int16_t item = chara.Items[At(slot)];
  return IsItemNumber(item) ? &game.Item.Get(item) : nullptr;
}

// Integer division rounds down, so a trade price of 101 gives a fee of 50.
int32_t Fee(const ItemRecord& item) { return TradePrice(item) / 2; }

// The lists are narrower than a name of thirty characters and an
// eight-figure price: long names end in "…" so the prices stay in a column.
constexpr size_t kWareNamePlaces = 16;
constexpr size_t kSlotNamePlaces = 13;

// Prices are right-aligned in seven places, so an eight-figure price cannot fit.
std::string PriceText(int32_t price) { return FormatField(std::to_string(price), "@@@@@@@"); }

std::string NameColumn(const std::string& name, size_t places) {
  return FormatField(FitToPlaces(name, places), "!" + std::string(places, '@'));
}

// A line of the customer's items: the slot, a stack's count, the name as the
// customer knows it and an amount.
std::string SlotLine(const Game& game, const CharaRecord& chara, int slot, int32_t amount) {
  // SlotLines calls this only for slots holding an item, so the dereference has an item behind it.
  const ItemRecord& item = *ItemIn(game, chara, slot);
  const int16_t flags = chara.ItemFlags[At(slot)];
  // Slot 3 is written "03 ", keeping the slot numbers two wide.
  std::string text = (slot < 10 ? "0" : "") + std::to_string(slot) + " ";
  if (IsStackingItem(game, chara.Items[At(slot)])) {
    text += std::to_string(chara.ItemCount[At(slot)]) + "× ";
  }
  text += NameColumn(ShownItemName(item, flags), kSlotNamePlaces) + " " + PriceText(amount);
  return ToFullWidth(text);
}

template <class Wanted, class Amount>
std::vector<ShopLine> SlotLines(const Game& game, const CharaRecord& chara, Wanted wanted,
                                Amount amount) {
  std::vector<ShopLine> lines;
  for (int slot = kFirstItemSlot; slot <= kLastItemSlot; ++slot) {
    const ItemRecord* item = ItemIn(game, chara, slot);
    // `wanted` filters on a slot's flags and `amount` prices the item with those flags. The line's
    // value is the slot, not the item number.
    if (item == nullptr || !wanted(chara.ItemFlags[At(slot)])) continue;
    lines.push_back({SlotLine(game, chara, slot, amount(*item, chara.ItemFlags[At(slot)])),
                     static_cast<int16_t>(slot)});
  }
  return lines;
}

void Pay(CharaRecord& chara, int32_t amount) {
  // Gold is a float; the sum is worked in double and narrowed back.
  chara.Gold = static_cast<float>(static_cast<double>(chara.Gold) - amount);
}

}  // namespace

int32_t SellOffer(const ItemRecord& item, int16_t flags) {
  // A trade price of 1000 yields 500 for an identified item and 250 for an unidentified one.
  return TradePrice(item) / ((flags & kItemUnidentified) != 0 ? 4 : 2);
}

std::vector<ShopLine> WareLines(const Game& game, int16_t kind, const CharaRecord& customer) {
  std::vector<ShopLine> lines;
  for (int16_t number = kFirstItemNumber; number <= kLastItemNumber; ++number) {
    const ItemRecord& item = game.Item.Get(number);
    // Items with a stock of zero or less are not offered, which includes items marked never to be
    // stocked again.
    if (game.ShopStock.Get(number) <= 0 || item.Kind() != kind) continue;
    const std::string text =
        NameColumn(item.Name, kWareNamePlaces) + " " + PriceText(TradePrice(item));
    // The full-width space keeps lines the customer may equip as wide as those marked "＃".
    lines.push_back({ToFullWidth(text) + (MayEquip(item, customer) ? "　" : "＃"), number});
  }
  return lines;
}

std::vector<ShopLine> SaleLines(const Game& game, const CharaRecord& customer) {
  return SlotLines(
      game, customer, [](int16_t) { return true; },
      [](const ItemRecord& item, int16_t flags) { return SellOffer(item, flags); });
}

std::vector<ShopLine> CursedLines(const Game& game, const CharaRecord& customer) {
  return SlotLines(
      game, customer, [](int16_t flags) { return (flags & kItemCursed) != 0; },
      [](const ItemRecord& item, int16_t) { return Fee(item); });
}

std::vector<ShopLine> UnidentifiedLines(const Game& game, const CharaRecord& customer) {
  return SlotLines(
      game, customer, [](int16_t flags) { return (flags & kItemUnidentified) != 0; },
      [](const ItemRecord& item, int16_t) { return Fee(item); });
}

Purchase BuyItem(Game& game, CharaRecord& customer, int16_t item) {
  if (!IsItemNumber(item) || game.ShopStock.Get(item) <= 0) return Purchase::kNotForSale;
  const int32_t price = TradePrice(game.Item.Get(item));
  if (static_cast<double>(customer.Gold) < price) return Purchase::kNoGold;
  // Anything but -1 from AddItemToCharacter is taken as no room. The gold is paid only after the
  // item is placed, so a refusal leaves gold and stock unchanged.
  if (AddItemToCharacter(game, customer, item, false, 1) != -1) return Purchase::kNoRoom;
  Pay(customer, price);
  const int32_t left = game.ShopStock.Get(item) - 1;
  game.ShopStock.Set(item, left);
  // kBoughtLast tells Buy that this ware's line is gone from the list.
  return left > 0 ? Purchase::kBought : Purchase::kBoughtLast;
}

Sale SellItem(Game& game, CharaRecord& customer, int slot) {
  if (!IsItemSlot(slot) || ItemIn(game, customer, slot) == nullptr) return Sale::kNothing;
  const int16_t number = customer.Items[At(slot)];
  const int16_t flags = customer.ItemFlags[At(slot)];
  const ItemRecord& item = game.Item.Get(number);
  // The refusals are checked in order: cursed, then equipped, then event items.
  if ((flags & kItemCursed) != 0) return Sale::kCursed;
  if ((flags & kEquipSlotMask) != kEquipNone) return Sale::kEquipped;
  if (item.Kind() == kKindEvent) return Sale::kNotTaken;
  customer.Gold = static_cast<float>(static_cast<double>(customer.Gold) + SellOffer(item, flags));
  // One unit leaves the slot, so a stack stays listed with a smaller count.
  TakeOneUnit(game, customer, slot);
  // A negative count marks an item the shop never stocks again.
  const int32_t stock = game.ShopStock.Get(number);
  if (stock >= 0 && stock < kMostStock) game.ShopStock.Set(number, stock + 1);
  return Sale::kSold;
}

bool LiftCurse(Game& game, CharaRecord& customer, int slot) {
  const ItemRecord* item = IsItemSlot(slot) ? ItemIn(game, customer, slot) : nullptr;
  if (item == nullptr) return false;
  const int32_t fee = Fee(*item);
  if (static_cast<double>(customer.Gold) < fee) return false;
  Pay(customer, fee);
  // Lifting the curse takes the cursed unit away rather than clearing its cursed flag.
  TakeOneUnit(game, customer, slot);
  // What the character wears now decides its armour class and regeneration.
  RecomputeCharacter(game, customer);
  return true;
}

bool IdentifyItem(Game& game, CharaRecord& customer, int slot) {
  const ItemRecord* item = IsItemSlot(slot) ? ItemIn(game, customer, slot) : nullptr;
  if (item == nullptr) return false;
  const int32_t fee = Fee(*item);
  if (static_cast<double>(customer.Gold) < fee) return false;
  Pay(customer, fee);
  // Only the unidentified bit is cleared; the other flags, such as a curse, stay.
  customer.ItemFlags[At(slot)] =
      static_cast<int16_t>(customer.ItemFlags[At(slot)] & ~kItemUnidentified);
  return true;
}

Shop::Shop(Town& town) : town_(town) {}

void Shop::Enter() {
  // With no customer, Choose sends every pick back here, and Listed shows nothing.
  customer_ = 0;
  Show(Step::kCustomer);
}

void Shop::Show(Step step, int cursor) {
  step_ = step;
  cursor_ = cursor;
  town_.host().Redraw();
}

CharaRecord* Shop::customer() { return town_.game().Roster(customer_); }
const CharaRecord* Shop::customer() const { return town_.game().Roster(customer_); }

void Shop::Tell(const std::string& message) {
  town_.ui().ShowInpBox(ResText(kShopkeeperText), message, kInpModeMessage);
}

std::string Shop::Caption() const { return "マルドゥーク商店"; }

std::string Shop::Prompt() const {
  const CharaRecord* c = customer();
  const std::string name = c != nullptr ? c->Name : "";
  switch (step_) {
    case Step::kCustomer:
      return "マルドゥーク商店\n誰が入りますか？ 番号を選んで下さい\n\nＥＳＣ or ＢＳで抜ける";
    case Step::kMenu:
      // returned_ picks the greeting: one for a fresh arrival, another for coming back to the menu
      // from a list.
      return returned_ ? "いらっしゃい " + name + "　さん   今日はどのようなご用件で？"
                       : "いらっしゃい　" + name + "　さん　今日は何のようだい？";
    case Step::kCategories:
    case Step::kWares: {
      // Gold is shown in whole units, the fraction dropped by the cast.
      const double gold = c != nullptr ? static_cast<double>(c->Gold) : 0;
      return "所持金 " + FullWidthNumber(static_cast<long long>(gold)) +
             "\n何をお買い上げですか？\nＥｎｔｅｒで購入  Ｅｓｃ or ＢＳで抜ける";
    }
    case Step::kSell:
      return "何を売ってくれますか？\nＥｎｔｅｒで売却  Ｅｓｃ or ＢＳで抜ける";
    case Step::kUncurse:
      return "どの呪いを解きますか？\n" + ResText(kServiceKeysText);
    case Step::kIdentify:
      return "どれを識別しますか？\n" + ResText(kServiceKeysText);
  }
  return "";
}

std::vector<ShopLine> Shop::Listed() const {
  const CharaRecord* c = customer();
  if (c == nullptr) return {};
  switch (step_) {
    case Step::kWares:
      return WareLines(town_.game(), kind_, *c);
    case Step::kSell:
      return SaleLines(town_.game(), *c);
    case Step::kUncurse:
      return CursedLines(town_.game(), *c);
    case Step::kIdentify:
      return UnidentifiedLines(town_.game(), *c);
    default:
      return {};
  }
}

std::vector<std::string> Shop::Lines() const {
  std::vector<std::string> lines;
  switch (step_) {
    case Step::kCustomer:
      break;
    case Step::kMenu:
      lines = kMenuLines;
      break;
    case Step::kCategories:
      for (const ShopCategory& category : kShopCategories) lines.emplace_back(category.line);
      lines.emplace_back(kCategoryBackLine);
      break;
    default:
      for (const ShopLine& line : Listed()) lines.push_back(line.text);
      break;
  }
  return lines;
}

void Shop::MemberPicked(int16_t slot) {
  const CharaRecord* picked = town_.game().Roster(slot);
  // A backed-out party list (-1) or an empty slot leaves the shop for the castle.
  if (picked == nullptr || picked->Id == 0) {
    town_.Go(Place::kCastle, kSceneCastle);
    return;
  }
  customer_ = slot;
  // The customer also becomes the game's current member.
  town_.game().CurrentMember = slot;
  returned_ = false;
  Show(Step::kMenu);
}

void Shop::Choose(int index) {
  if (customer() == nullptr) return Enter();
  switch (step_) {
    case Step::kMenu:
      return ChooseMenu(index);
    case Step::kCategories:
      return ChooseCategory(index);
    case Step::kWares:
      return Buy(index);
    case Step::kSell:
      return Sell(index);
    case Step::kUncurse:
      return Uncurse(index);
    case Step::kIdentify:
      return Identify(index);
    case Step::kCustomer:
      return;
  }
}

void Shop::Back() {
  switch (step_) {
    case Step::kMenu:
      // Esc in the menu works as the leave line.
      return ChooseMenu(kLeave);
    case Step::kWares:
      return Show(Step::kCategories);
    case Step::kCategories:
    case Step::kSell:
    case Step::kUncurse:
    case Step::kIdentify:
      returned_ = true;
      return Show(Step::kMenu);
    case Step::kCustomer:
      return;
  }
}

void Shop::ChooseMenu(int index) {
  Game& game = town_.game();
  CharaRecord& c = *customer();
  switch (index) {
    case kBuy:
      return Show(Step::kCategories);
    case kSell:
      // Each service checks its list first, so an empty list is never shown; the shopkeeper says
      // so instead.
      if (SaleLines(game, c).empty()) return Tell("アンタ，売れるもの何も持ってないよ");
      return Show(Step::kSell);
    case kUncurse:
      if (CursedLines(game, c).empty()) {
        // Finding nothing cursed also clears the character's curse mark, and that change is saved.
        c.Status &= ~kCurseMark;
        SaveGameOrTell(game, town_.ui());
        return Tell("アンタ，呪われた装備してないよ");
      }
      return Show(Step::kUncurse);
    case kIdentify:
      if (UnidentifiedLines(game, c).empty()) return Tell("どれも識別されてるよ");
      return Show(Step::kIdentify);
    case kPoolGold: {
      // A non-empty message from PoolGoldInto is told before the new total.
      const std::string damaged = PoolGoldInto(game, c);
      town_.RefreshParty();
      SaveGameOrTell(game, town_.ui());
      if (!damaged.empty()) Tell(damaged);
      Tell("お金を一人占めしました\n" + FullWidthNumber(static_cast<long long>(c.Gold)) +
           "Ｇ持っています");
      return Show(Step::kMenu);
    }
    case kLeave:
      customer_ = 0;
      return Show(Step::kCustomer);
    default:
      return;
  }
}

void Shop::ChooseCategory(int index) {
  // The index one past the categories is the back line.
  if (index == static_cast<int>(kShopCategories.size())) {
    returned_ = true;
    return Show(Step::kMenu);
  }
  if (index < 0 || index > static_cast<int>(kShopCategories.size())) return;
  const int16_t kind = kShopCategories[static_cast<size_t>(index)].kind;
  // A category with nothing in stock keeps the player in the category list.
  if (WareLines(town_.game(), kind, *customer()).empty()) return Tell("その種類は在庫がありません");
  kind_ = kind;
  Show(Step::kWares);
}

void Shop::Buy(int index) {
  const std::vector<ShopLine> wares = Listed();
  if (index < 0 || index >= static_cast<int>(wares.size())) return;
  Game& game = town_.game();
  // A ware line's value is an item number, not a slot.
  switch (BuyItem(game, *customer(), wares[static_cast<size_t>(index)].value)) {
    case Purchase::kNoGold:
      return Tell(ResText(kNoMoneyText));
    case Purchase::kNoRoom:
      return Tell("アイテムが一杯ですよ\n何か売って下さい");
    case Purchase::kNotForSale:
      return;
    case Purchase::kBought:
      town_.RefreshParty();
      SaveGameOrTell(game, town_.ui());
      Tell("まいどありっ\n他にも何かいかがですか？");
      // The cursor stays on the line just bought.
      return Show(Step::kWares, index);
    case Purchase::kBoughtLast:
      town_.RefreshParty();
      SaveGameOrTell(game, town_.ui());
      Tell("まいどありっ\nこれが最後の一つですよ");
      if (Listed().empty()) {
        returned_ = true;
        return Show(Step::kMenu);
      }
      // The sold-out line disappears, so the cursor is kept within the shorter list: buying the
      // last of four lines (index 3) leaves three, and the cursor lands on index 2.
      return Show(Step::kWares, std::min<int>(index, static_cast<int>(Listed().size()) - 1));
  }
}

void Shop::Sell(int index) {
  const std::vector<ShopLine> items = Listed();
  if (index < 0 || index >= static_cast<int>(items.size())) return;
  Game& game = town_.game();
  // For sale lines the value is the item's slot.
  switch (SellItem(game, *customer(), items[static_cast<size_t>(index)].value)) {
    case Sale::kCursed:
      return Tell("呪われてますよ");
    case Sale::kEquipped:
      return Tell("装備してるものは引き取れませんよ");
    case Sale::kNotTaken:
      return Tell("それはうちじゃ引き取れないよ");
    case Sale::kNothing:
      return;
    case Sale::kSold:
      break;
  }
  town_.RefreshParty();
  SaveGameOrTell(game, town_.ui());
  // The list is read again because the sold slot may be empty now. An emptied list sends the
  // customer back to the menu.
  if (Listed().empty()) {
    Tell("まいどありっ");
    returned_ = true;
    return Show(Step::kMenu);
  }
  Tell("まいどありっ\n他にも何か売ってください");
  // A sold stack keeps its line, so the cursor usually stays; it moves up only when the last line
  // is gone.
  Show(Step::kSell, std::min<int>(index, static_cast<int>(Listed().size()) - 1));
}

void Shop::Uncurse(int index) {
  const std::vector<ShopLine> items = Listed();
  if (index < 0 || index >= static_cast<int>(items.size())) return;
  Game& game = town_.game();
  if (!LiftCurse(game, *customer(), items[static_cast<size_t>(index)].value)) {
    return Tell(ResText(kNoMoneyText) + "\nもっと稼いできて下さい");
  }
  town_.RefreshParty();
  SaveGameOrTell(game, town_.ui());
  Tell("呪いを解きました");
  if (Listed().empty()) {
    returned_ = true;
    return Show(Step::kMenu);
  }
  // The cursor returns to the first line, the default of Show.
  Show(Step::kUncurse);
}

void Shop::Identify(int index) {
  const std::vector<ShopLine> items = Listed();
  if (index < 0 || index >= static_cast<int>(items.size())) return;
  Game& game = town_.game();
  if (!IdentifyItem(game, *customer(), items[static_cast<size_t>(index)].value)) {
    return Tell(ResText(kNoMoneyText) + "\nもっと稼いできて下さい");
  }
  town_.RefreshParty();
  SaveGameOrTell(game, town_.ui());
  Tell(ResText(kIdentifiedText));
  if (Listed().empty()) {
    returned_ = true;
    return Show(Step::kMenu);
  }
  // As with uncursing, the cursor returns to the first line of the shortened list.
  Show(Step::kIdentify);
}

}  // namespace qz::town
