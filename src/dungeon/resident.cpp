/*
 * Runs a meeting with a maze resident. Meet sets the title and rolls five goods from the wares row
 * of Game::ResidentKind. Choose sends the command rows to talk, give, open the goods list, sell or
 * leave, and Buy and CloseGoods work that goods list once OpenGoods has switched to it. Talk
 * passes the typed topic to TalkToResident, which only the skill adviser answers. Give and Sell
 * share PickLooseItem, and gold, stored as float, is reckoned in double.
 */
#include "dungeon/resident.h"

#include <cstddef>

#include "core/chara_record.h"
#include "core/config.h"
#include "core/content_fields.h"
#include "core/dice.h"
#include "core/game.h"
#include "core/items.h"
#include "core/key_codes.h"
#include "core/key_lines.h"
#include "core/res_text.h"
#include "core/text_encoding.h"
#include "core/ui.h"
#include "dungeon/events.h"

namespace qz {

namespace {

constexpr int kFirstSkill = 1;
constexpr int kLastSkill = 100;
constexpr int kSkillDescriptions = 30000;  // + the skill's number
constexpr int kNoRoom = 1053;
constexpr int kNoGold = 3020;

// Only kinds 0..kWaresRows-1 have a wares row. Any other kind, negative ones included, gets null:
// Meet then offers item 0 on every row, and Sell uses a factor of 0.
const WaresRecord* WaresOf(const Game& game, int16_t kind) {
  return kind >= 0 && kind < kWaresRows ? &game.NpcWares.Get(kind) : nullptr;
}

// The title of the resident's panel; only the adviser lives in the tower.
std::string TitleOf(int16_t kind) { return kind == kSkillAdviser ? "スキルのハイド" : ""; }

void ShowSkillAdvice(Game& game, Ui& ui, const std::string& topic) {
  if (topic == "こんにちは") {
    ui.ShowMessage(ResText(10100));
    return;
  }
  if (topic == "スキル") {
    ShowResTexts(ui, {10101, 10102, 10103, 10104, 10105, 10106});
    return;
  }
  // The topic must equal a skill name exactly. Skills are tried from 1 to 100 and the first match
  // wins, so skill 7 shows text 30007.
  for (int n = kFirstSkill; n <= kLastSkill; ++n) {
    if (game.Skill.Get(n).Name == topic) {
      ui.ShowMessage(ResText(kSkillDescriptions + n));  // ResText ids: 30001-30100
      return;
    }
  }
  ui.ShowMessage("「それについてはなんも知らんっす」");
}

}  // namespace

// Every path returns 0. An empty topic, or any kind but the adviser, shows nothing at all.
int16_t TalkToResident(Game& game, Ui& ui, int16_t kind, const std::string& topic) {
  if (topic.empty() || kind != kSkillAdviser) return 0;
  ShowSkillAdvice(game, ui, topic);
  return 0;
}

void Resident::Meet() {
  // Clearing the goods and the goods flag means each meeting opens on the command list with a
  // fresh roll.
  title_ = TitleOf(game_.ResidentKind);
  showingGoods_ = false;
  goods_.clear();
  const WaresRecord* wares = WaresOf(game_, game_.ResidentKind);
  for (int i = 1; i <= kResidentGoods; ++i) {
    // Each row rolls on its own, so two rows can name the same item. A row with an unknown item
    // shows a blank name.
    const int16_t item = wares != nullptr ? wares->Offer(Dice(game_, 1, 10, 0)) : int16_t{0};
    const std::string name = IsItemNumber(item) ? game_.Item.Get(item).Name : "";
    goods_.push_back(
        {ToFullWidth(std::to_string(i) + " " + FormatField(name, "!@@@@@@@@@@@@@@") + " "), item});
  }
}

PlaceRequest Resident::Choose(int row) {
  switch (row) {
    case 0:
      return Talk();
    case 1:
      Give();
      return PlaceRequest::kStay;
    case 2:
      OpenGoods();
      return PlaceRequest::kStay;
    case 3:
      Sell();
      return PlaceRequest::kStay;
    case 4:
      ui_.ShowMessage("立ち去った・・・");
      return PlaceRequest::kLeaveResident;
    default:
      return PlaceRequest::kStay;
  }
}

int Resident::RowOfKey(int keyCode) {
  // Leave is the last command row, and Esc and Backspace choose it too. A command added after it
  // would take over those keys.
  constexpr size_t kLeaveRow = kResidentCommands.size() - 1;
  if (keyCode == kKeyEscape || keyCode == kKeyBack) return static_cast<int>(kLeaveRow);
  return LineOfKey(kResidentCommands, keyCode);
}

PlaceRequest Resident::Talk() {
  const std::string topic = ui_.ShowInpBox("", "何を話す？", kInpModeText);
  const int16_t encounter = TalkToResident(game_, ui_, game_.ResidentKind, topic);
  // The Leaving test runs after the talk, so a window closed during the talk starts no fight.
  if (encounter < 1 || ui_.Leaving()) return PlaceRequest::kStay;
  game_.Battle.FixedBattle = encounter;
  game_.Battle.Music = kSceneBattle2;
  return PlaceRequest::kStartBattle;
}

bool Resident::PickLooseItem(int16_t& rosterSlot, int16_t& slot) {
  rosterSlot = ui_.SelectCharacter(0, "キャラクターを選んでください");
  if (game_.Roster(rosterSlot) == nullptr) return false;
  slot = ChooseCarriedItem(game_, ui_, rosterSlot);
  if (!IsItemSlot(slot)) return false;
  const int16_t flags = game_.Roster(rosterSlot)->ItemFlags[static_cast<size_t>(slot)];
  // The curse is checked first, so an item that is both cursed and worn reports only the curse.
  if ((flags & kItemCursed) != 0) {
    ui_.ShowMessage("呪われている！");
    return false;
  }
  if ((flags & kEquipSlotMask) != kEquipNone) {
    ui_.ShowMessage("装備している");
    return false;
  }
  return true;
}

void Resident::Give() {
  int16_t rosterSlot = 0;
  int16_t slot = 0;
  if (!PickLooseItem(rosterSlot, slot)) return;
  // The adviser takes a gift without a word.
  TakeOneUnit(game_, *game_.Roster(rosterSlot), slot);
  ui_.RefreshPartyPanel();
}

void Resident::OpenGoods() {
  if (!PartyHasRoom(game_)) {
    ui_.ShowMessage(ResText(kNoRoom));  // ResText ids: 1053
    return;
  }
  showingGoods_ = true;
}

void Resident::Buy(int row) {
  if (row < 0 || row >= static_cast<int>(goods_.size())) return;
  const int16_t item = goods_[static_cast<size_t>(row)].item;
  if (!IsItemNumber(item)) return;
  const int32_t price = TradePrice(game_.Item.Get(item));
  CharaRecord* payer = nullptr;
  // Gold is not pooled across the party. The payer is the first member in marching order who can
  // cover the whole price: at a price of 100, members holding 60 and 70 cannot buy.
  for (int position = 1; position <= game_.MemberCount() && payer == nullptr; ++position) {
    CharaRecord* c = game_.Member(position);
    if (c != nullptr && static_cast<double>(c->Gold) >= price) payer = c;
  }
  if (payer == nullptr) {
    ui_.ShowMessage(ResText(kNoGold));  // ResText ids: 3020
    return;
  }
  // Both the gold test and the room test come before any gold is taken, so a refusal costs
  // nothing.
  if (!PartyHasRoom(game_)) {
    ui_.ShowMessage(ResText(kNoRoom));  // ResText ids: 1053
    return;
  }
  payer->Gold = static_cast<float>(static_cast<double>(payer->Gold) - price);
  for (int position = 1; position <= game_.MemberCount(); ++position) {
    CharaRecord* c = game_.Member(position);
    if (c != nullptr && AddItemToCharacter(game_, *c, item, false, 1) == -1) break;
  }
  ui_.RefreshPartyPanel();
  ui_.ShowMessage("ありがとう");
}

void Resident::Sell() {
  int16_t rosterSlot = 0;
  int16_t slot = 0;
  if (!PickLooseItem(rosterSlot, slot)) return;
  CharaRecord& seller = *game_.Roster(rosterSlot);
  const auto at = static_cast<size_t>(slot);
  const ItemRecord& item = game_.Item.Get(seller.Items[at]);
  if (item.Kind() == kKindEvent) {
    ui_.ShowMessage("興味を示さない");
    return;
  }
  const WaresRecord* wares = WaresOf(game_, game_.ResidentKind);
  // A resident without a wares row pays 0 for identified items. An unidentified item still fetches
  // 1.
  const float factor = wares != nullptr ? WaresSellFactor(*wares) : 0.0F;
  // Gold keeps its fractions: the resident pays the price times its factor.
  const double paid = (seller.ItemFlags[at] & kItemUnidentified) != 0
                          ? 1.0
                          : static_cast<double>(TradePrice(item)) * static_cast<double>(factor);
  // The payment is fixed before the unit is taken. With a price of 200 and a factor of 0.5, the
  // seller gains 100.
  TakeOneUnit(game_, seller, slot);
  seller.Gold = static_cast<float>(static_cast<double>(seller.Gold) + paid);
  ui_.RefreshPartyPanel();
  ui_.ShowMessage("アイテムを売った");
}

}  // namespace qz
