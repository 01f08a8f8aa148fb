/*
 * Drives the castle town's menus: the lines each place shows, what a key or a chosen line does,
 * and the moves between places. Town owns the inn, shop, temple and training grounds. Through
 * Service it hands the inn, shop and temple their lines, captions, keys and member picks. The
 * castle, edge of town, tavern and ranking house are handled here. A pending member pick is either
 * the tavern's own, held in pick_, or a service's; the tavern's takes precedence. Only the edge of
 * town can hand back a request other than staying, when an expedition starts or resumes.
 */
#include "town/town.h"

#include <utility>

#include "core/chara_rules.h"
#include "core/config.h"
#include "core/data_files.h"
#include "core/game.h"
#include "core/key_codes.h"
#include "core/key_lines.h"
#include "core/party_panel.h"
#include "core/res_text.h"
#include "town/party.h"
#include "town/tally.h"

namespace qz::town {

namespace {

// "パーティーを組んでいません". ResText ids: 1063
constexpr int kNoPartyText = 1063;

// Lines of the castle town, the edge of town, the tavern and the ranking house.
const std::vector<std::string> kCastleLines{
    "G)ギ ル タ ブ リ ル の 酒 場", "T)テ ィ ア マ ト の 宿 屋", "M)マ ル ド ゥ ー ク 商 店",
    "A)ア プ ス ー 寺 院 ",         "B)バ ビ ロ ン 星 占 所",    "E)町 外 れ",
};
// Each enumerator is the index of its line in kCastleLines; the other line enums below follow
// their lists the same way.
enum CastleLine { kTavern, kInn, kShop, kTemple, kRanking, kEdge };

const std::vector<std::string> kEdgeLines{
    "T)訓 練 場", "O)冒 険 の 再 開",     "D)バ ベ ル の 塔 へ",
    "F)設 定",    "E)ゲ ー ム の 終 了 ", "C)城 へ 戻 る",
};
enum EdgeLine { kTraining, kResume, kTower, kSettings, kQuit, kToCastle };

const std::vector<std::string> kTavernLines{
    "A)仲 間 に 入 れ る",        "R)仲 間 か ら は ず す", "I)調 べ る",
    "G)お 金 を 山 分 け す る ", "C)城 へ 戻 る",
};
enum TavernLine { kAdd, kRemove, kInspect, kPoolGold, kTavernToCastle };

const std::vector<std::string> kRankingLines{
    "L)Ｌ Ｖ ラ ン キ ン グ",
    "H)Ｍ Ａ Ｘ 　Ｈ ・ Ｐ ラ ン ク",
    "M)Ｍ ａ ｒ ｋ ｓ ラ ン ク",
    "R)Ｒ ｉ ｐ ラ ン ク",
    "K)ク リ テ ィ カ ル ヒ ッ ト ラ ン ク",
    "I)獲 得 ア イ テ ム ラ ン ク",
    "G)獲 得 ア イ テ ム リ ス ト",
    "D)倒 打 モ ン ス タ ー ラ ン ク",
    "E)倒 打 モ ン ス タ ー リ ス ト",
    "U)武 具 合 体",
    "C)城 に 戻 る",
};
// Appended as a twelfth ranking line only while RankingCreationLine is set.
constexpr const char* kCreationLine = "A)人 造 人 間 創 造";
// The list type each of the first nine ranking lines shows.
constexpr std::array<int, 9> kRankingTypes{
    kTallyLevel,      kTallyMaxHP,         kTallyMarks,    kTallyDeaths,
    kTallyCriticals,  kTallyItemsObtained, kTallyItemList, kTallyMonstersDefeated,
    kTallyMonsterList};
// Indices of the ranking lines that come after the nine lists.
constexpr int kFusion = 9;
constexpr int kRankingToCastle = 10;
constexpr int kArtificialHumans = 11;

}  // namespace

std::string NotOpenYet(std::string_view what) { return std::string(what) + "はまだ開いていません"; }

// Each place is built with a reference to this town; the temple reaches the game, the Ui and the
// host through it.
Town::Town(Game& game, Ui& ui, TownHost& host)
    : game_(game),
      ui_(ui),
      host_(host),
      training_(*this),
      inn_(*this),
      shop_(*this),
      temple_(*this) {}

// The non-const lookup reuses the const one. The const is cast away only on a pointer into this
// non-const town.
ServicePlace* Town::Service(Place place) {
  return const_cast<ServicePlace*>(std::as_const(*this).Service(place));
}

// Only the inn, shop and temple are service places; every other place gets null.
const ServicePlace* Town::Service(Place place) const {
  switch (place) {
    case Place::kInn:
      return &inn_;
    case Place::kShop:
      return &shop_;
    case Place::kTemple:
      return &temple_;
    default:
      return nullptr;
  }
}

// True while either the tavern or the current service is waiting for a party member.
bool Town::PickingMember() const {
  if (pick_ != Pick::kNone) return true;
  const ServicePlace* service = Service(place_);
  return service != nullptr && service->PickingMember();
}

void Town::Go(Place place, int16_t scene) {
  // Once the game is being left the player goes nowhere.
  if (ui_.Leaving()) return;
  // Moving drops any tavern pick. The scene plays before place_ changes, and the Ui is told last.
  pick_ = Pick::kNone;
  ui_.PlayScene(scene);
  place_ = place;
  ui_.PlaceChanged(place);
}

// Starts in the castle without playing a scene.
void Town::Start() {
  RefreshParty();
  place_ = Place::kCastle;
  ui_.PlaceChanged(place_);
}

std::vector<std::string> Town::MenuLines(Place place) const {
  switch (place) {
    case Place::kCastle:
      return kCastleLines;
    case Place::kEdgeOfTown:
      return kEdgeLines;
    case Place::kTavern:
      return kTavernLines;
    case Place::kRanking: {
      std::vector<std::string> lines = kRankingLines;
      // Progress can add a twelfth line to the ranking house.
      if (game_.RankingCreationLine) lines.push_back(kCreationLine);
      return lines;
    }
    case Place::kTraining:
      return TrainingGrounds::MenuLines();
    default:
      if (const ServicePlace* service = Service(place)) return service->Lines();
      return {};
  }
}

std::string Town::MenuCaption(Place place) const {
  switch (place) {
    case Place::kCastle:
      return "城下町";
    case Place::kEdgeOfTown:
      return "町外れ";
    case Place::kTavern:
      return "ギルタブリルの酒場";
    case Place::kRanking:
      return "バビロン星占所";
    case Place::kTraining:
      return "訓練場";
    default:
      if (const ServicePlace* service = Service(place)) return service->Caption();
      return "";
  }
}

int Town::KeyLine(Place place, int keyCode) const {
  // Esc in a service place goes back a step rather than to a line.
  if (const ServicePlace* service = Service(place)) return service->KeyLine(keyCode);
  const std::vector<std::string> lines = MenuLines(place);
  if (lines.empty()) return -1;
  if (keyCode == kKeyEscape || keyCode == kKeyBack) {
    // The ranking house is left by its "C" line even when progress has put
    // a twelfth line below it.
    return place == Place::kRanking ? kRankingToCastle : static_cast<int>(lines.size()) - 1;
  }
  return LineOfKey(lines, keyCode);
}

std::optional<PlaceRequest> Town::Key(Place place, int keyCode) {
  if (ServicePlace* service = Service(place);
      service != nullptr && (keyCode == kKeyEscape || keyCode == kKeyBack)) {
    service->Back();
    return PlaceRequest::kStay;
  }
  const int line = KeyLine(place, keyCode);
  // A key that maps to no line gives nullopt, so the caller can tell it apart from a handled key.
  if (line < 0) return std::nullopt;
  return Choose(place, line);
}

PlaceRequest Town::Choose(Place place, int index) {
  // A menu line chosen ends any wait for a party member.
  if (pick_ != Pick::kNone) {
    pick_ = Pick::kNone;
    host_.Redraw();
  }
  switch (place) {
    case Place::kCastle:
      ChooseCastle(index);
      break;
    case Place::kEdgeOfTown:
      return ChooseEdge(index);
    case Place::kTavern:
      ChooseTavern(index);
      break;
    case Place::kRanking:
      ChooseRanking(index);
      break;
    case Place::kTraining:
      training_.Choose(index);
      break;
    default:
      if (ServicePlace* service = Service(place)) service->Choose(index);
      break;
  }
  return PlaceRequest::kStay;
}

// Shows the no-party message itself when it returns false, so callers only need to stop.
bool Town::NeedsParty() {
  if (game_.PartyCount > 0) return true;
  ui_.ShowMessage(ResText(kNoPartyText));
  return false;
}

void Town::RefreshParty() { RefreshPartyPanel(game_, ui_); }

// An empty or missing slot gives the default outcome, kNone, without opening the window. Otherwise
// CurrentMember is set first, because the window works on it.
CampOutcome Town::ShowStatusOf(int16_t slot, StatusMode mode) {
  const CharaRecord* chara = game_.Roster(slot);
  if (chara == nullptr || chara->Id == 0) return {};
  game_.CurrentMember = slot;
  return host_.RunStatusWindow(mode);
}

int16_t Town::PickRosterCharacter(RosterMode mode) {
  RosterList list(game_, ui_, mode);
  // Viewing a character from the roster list opens the status window in view mode for that slot.
  list.onView = [this](int16_t slot) { ShowStatusOf(slot, StatusMode::kView); };
  // A list that cannot open gives 0, the same as a cancel.
  if (!list.Open()) return 0;
  host_.RunRosterList(list);
  return list.Result();
}

void Town::ChooseCastle(int index) {
  switch (index) {
    case kTavern:
      Go(Place::kTavern, kSceneTavern);
      break;
    case kInn:
      if (!NeedsParty()) break;
      Go(Place::kInn, kSceneInn);
      inn_.Enter();
      break;
    case kShop:
      if (!NeedsParty()) break;
      Go(Place::kShop, kSceneShop);
      shop_.Enter();
      break;
    // The temple is entered before the move, so when nobody needs help its message shows and the
    // town stays in the castle. The inn and shop are entered after the move.
    case kTemple:
      if (!NeedsParty() || !temple_.Enter()) break;
      Go(Place::kTemple, kSceneTemple);
      host_.Redraw();
      break;
    case kRanking:
      Go(Place::kRanking, kSceneRanking);
      break;
    case kEdge:
      Go(Place::kEdgeOfTown, kSceneEdgeOfTown);
      break;
    default:
      break;
  }
}

PlaceRequest Town::ChooseEdge(int index) {
  switch (index) {
    case kTraining:
      // Going to the training grounds disbands the party in town first.
      DisbandInTown(game_);
      RefreshParty();
      training_.Reset();
      Go(Place::kTraining, kSceneTraining);
      break;
    case kResume:
      return Resume();
    case kTower:
      return EnterMaze();
    case kSettings:
      host_.OpenConfig();
      break;
    case kQuit:
      host_.CloseGame();
      break;
    case kToCastle:
      Go(Place::kCastle, kSceneCastle);
      break;
    default:
      break;
  }
  return PlaceRequest::kStay;
}

void Town::ChooseTavern(int index) {
  switch (index) {
    case kAdd:
      // A full party is refused before the roster list is shown.
      if (game_.PartyCount >= kMaxParty) {
        ui_.ShowMessage("これ以上メンバーを増やせません");
        break;
      }
      PickRosterCharacter(RosterMode::kAdd);
      RefreshParty();
      break;
    case kRemove:
    case kInspect:
      if (!NeedsParty()) break;
      // Remove and inspect only start a wait for a party member; MemberPicked finishes them.
      pick_ = index == kRemove ? Pick::kRemove : Pick::kInspect;
      host_.Redraw();
      break;
    case kPoolGold:
      if (!NeedsParty()) break;
      ui_.ShowMessage(PooledGoldMessage(PoolGold(game_)));
      SaveGameOrTell(game_, ui_);
      RefreshParty();
      break;
    case kTavernToCastle:
      Go(Place::kCastle, kSceneCastle);
      break;
    default:
      break;
  }
}

std::string Town::PickPrompt() const {
  if (const ServicePlace* service = Service(place_);
      pick_ == Pick::kNone && service != nullptr && service->PickingMember()) {
    return service->Prompt();
  }
  switch (pick_) {
    case Pick::kRemove:
      return "誰をはずしますか？";
    case Pick::kInspect:
      return "誰を調べますか？";
    default:
      return "";
  }
}

void Town::MemberPicked(int16_t slot) {
  if (ServicePlace* service = Service(place_);
      pick_ == Pick::kNone && service != nullptr && service->PickingMember()) {
    service->MemberPicked(slot);
    host_.Redraw();
    return;
  }
  const Pick pick = pick_;
  pick_ = Pick::kNone;
  // A slot below 1 is a cancel and only clears the pick.
  if (slot >= 1 && pick == Pick::kRemove) {
    RemoveFromParty(game_, slot);
    RefreshParty();
  } else if (slot >= 1 && pick == Pick::kInspect) {
    ShowStatusOf(slot, StatusMode::kTavern);
  }
  host_.Redraw();
}

void Town::ChooseRanking(int index) {
  if (index >= 0 && index < static_cast<int>(kRankingTypes.size())) {
    host_.ShowTally(ShowTallyList(game_, kRankingTypes[static_cast<size_t>(index)]));
    return;
  }
  switch (index) {
    case kFusion:
      if (NeedsParty()) ui_.ShowMessage(NotOpenYet("武具合体"));
      break;
    case kRankingToCastle:
      Go(Place::kCastle, kSceneCastle);
      break;
    case kArtificialHumans:
      // Only a menu that progress gave its twelfth line has this one.
      if (game_.RankingCreationLine) ui_.ShowMessage(NotOpenYet("人造人間創造"));
      break;
    default:
      break;
  }
}

PlaceRequest Town::EnterMaze() {
  if (!NeedsParty()) return PlaceRequest::kStay;
  // The new number is written to every member before the wipe check, and it stays even when the
  // party is refused.
  const int16_t number = NewPartyNumber(game_);
  game_.CurrentPartyNumber = number;
  for (int position = 1; position <= game_.MemberCount(); ++position) {
    if (CharaRecord* member = game_.Member(position)) member->PartyNo = number;
  }
  if (PartyWiped(game_, number)) {
    ui_.ShowMessage("そのパーティーは全滅しています");
    return PlaceRequest::kStay;
  }
  // A new expedition starts on level 1 at (0, 0) facing direction 2, and each member's PartyPos is
  // its place in the party.
  game_.PartyX = 0;
  game_.PartyY = 0;
  game_.PrevX = 0;
  game_.PrevY = 0;
  game_.PartyLevel = 1;
  game_.PartyDir = 2;
  for (int position = 1; position <= game_.MemberCount(); ++position) {
    if (CharaRecord* member = game_.Member(position)) {
      member->LocLevel = 1;
      member->LocX = 0;
      member->LocY = 0;
      member->PartyPos = static_cast<int16_t>(position);
    }
  }
  ui_.PlayScene(kSceneMaze1);
  return PlaceRequest::kNewExpedition;
}

PlaceRequest Town::Resume() {
  const int16_t slot = PickRosterCharacter(RosterMode::kResume);
  // 0 means cancelled, and nobody is moved.
  if (slot == 0) {
    RefreshParty();
    return PlaceRequest::kStay;
  }
  // The current members are put back in town, out of any party, before the picked character's
  // party is taken up.
  for (int position = 1; position <= game_.MemberCount(); ++position) {
    if (CharaRecord* member = game_.Member(position)) {
      member->LocLevel = 0;
      member->PartyNo = 0;
      member->LocX = 0;
      member->LocY = 0;
    }
  }
  const CharaRecord& picked = *game_.Roster(slot);
  // The party takes the picked character's level, position and party number, and faces direction
  // 0.
  game_.PartyX = picked.LocX;
  game_.PartyY = picked.LocY;
  game_.PrevX = picked.LocX;
  game_.PrevY = picked.LocY;
  game_.PartyLevel = picked.LocLevel;
  game_.CurrentPartyNumber = picked.PartyNo;
  game_.PartyDir = 0;
  // RefreshParty runs between the two loops, so the second loop places whoever game_.Member gives
  // after it at the party's level and position.
  RefreshParty();
  for (int position = 1; position <= game_.MemberCount(); ++position) {
    if (CharaRecord* member = game_.Member(position)) {
      member->LocLevel = game_.PartyLevel;
      member->LocX = game_.PartyX;
      member->LocY = game_.PartyY;
    }
  }
  return PlaceRequest::kResumeExpedition;
}

}  // namespace qz::town
