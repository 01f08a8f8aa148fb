#include "dungeon/movement.h"

#include <algorithm>
#include <vector>

#include "core/annihilation.h"
#include "core/chara_rules.h"
#include "core/config.h"
#include "core/game.h"
#include "core/items.h"
#include "core/key_codes.h"
#include "core/party_panel.h"
#include "core/res_text.h"
#include "core/status.h"
#include "core/text_encoding.h"
#include "core/ui.h"
#include "dungeon/automap.h"
#include "dungeon/events.h"
#include "dungeon/maze.h"

namespace qz {

namespace {

constexpr const char* kBump = "いてっ！";
constexpr const char* kUprightFace = "ＭＳ　明朝";
constexpr const char* kSidewaysFace = "@ＭＳ　明朝";
constexpr int kSidewaysRotation = -90;
constexpr int kFirstMemberKey = '1';  // '1'..'6' pick a party row

// Members that walk no more: they neither count steps nor feel poison.
constexpr int32_t kNotWalking = kDead | kAshes | kLost;

// Skills of regeneration: paid with a piece of gold a step, and doubled.
constexpr int kSkillGoldRegeneration = 89;
constexpr int kSkillDoubleRegeneration = 66;

// A member's hit points after a step, with the sign of the change, in
// full-width digits. Appended rather than concatenated: GCC 12 at -O3 reports
// a false -Wrestrict for a literal plus a temporary string.
std::string SignedHp(char sign, int32_t hp) {
  std::string text(1, sign);
  text += std::to_string(hp);
  return ToFullWidth(text);
}

}  // namespace

bool Maze::FacingWall() const {
  return (CurWallAt(game_, game_.PartyX, game_.PartyY) & SideBit(game_.PartyDir)) != 0;
}

bool Maze::FacingDoor() const {
  return (CurDoorAt(game_, game_.PartyX, game_.PartyY) & SideBit(game_.PartyDir)) != 0;
}

MazeKeyResult Maze::Key(int code) {
  if (game_.Battle.Phase != BattlePhase::kNone || game_.PartyLevel == kInTown) return {};
  switch (code) {
    case kKeyUp:
      // A hidden door (a door bit without its wall bit) stops a plain walk:
      // only Space or Enter, pushing at it, goes through.
      if (FacingWall() || FacingDoor()) {
        ui_.ShowMessage(kBump);
        break;
      }
      return {.request = MoveParty(kStepForward)};
    case kKeyDown:
      return {.request = MoveParty(kTurnAbout)};
    case kKeyLeft:
      return {.request = MoveParty(kTurnLeft)};
    case kKeyRight:
      return {.request = MoveParty(kTurnRight)};
    case kKeySpace:
    case kKeyReturn:
      if (!FacingDoor() && FacingWall()) {
        ui_.ShowMessage(kBump);
        break;
      }
      return {.request = MoveParty(kStepForward)};
    case 'W':
      return {MazeCommand::kTogglePartyPanel};
    case 'E':
      return {MazeCommand::kReorder};
    case 'I':
      return {MazeCommand::kInspect};
    case 'S':
      SearchForCompanions();
      break;
    case 'Q':
      return {.request = Suspend()};
    case 'U':
      return {.request = UseItem()};
    case 'F':
      SearchHere(game_, ui_);
      break;
    case 'N':
      return {MazeCommand::kMinimize};
    case 'X':
      return {MazeCommand::kToggleMaximized};
    default:
      if (code >= kFirstMemberKey && code < kFirstMemberKey + kMaxParty) {
        const int row = code - kFirstMemberKey;
        if (row < game_.MemberCount()) return {MazeCommand::kChooseMember, row};
      }
      break;
  }
  return {};
}

PlaceRequest Maze::MoveParty(int kind) {
  bool blocked = false;
  int16_t before = 0;
  if (kind == kStepForward) {
    before = CheckBeforeStep(game_, ui_, blocked);
    game_.Battle.FixedBattle = before;
    if (!blocked && !ui_.Leaving()) StepForward();
  } else {
    game_.TurnCount = static_cast<int16_t>(std::min(game_.TurnCount + 1, 0x7FFF));
    game_.PartyDir = static_cast<int16_t>(((game_.PartyDir + kind) % 4 + 4) % 4);
    if (kind == kTurnRight) ShowArrow("▼", true);
    if (kind == kTurnAbout) ShowArrow("▼", false);
    if (kind == kTurnLeft) ShowArrow("▲", true);
  }
  // The window closed while a message of the step was on screen.
  if (ui_.Leaving()) return PlaceRequest::kStay;

  if ((game_.PartyEffects & kEffectCompass) != 0) {
    game_.MazeStatusText = BuildMazeStatusText(game_);
  }
  MarkAutoMap(game_);
  ui_.DrawView();
  if (PartyWipedOut()) return PlaceRequest::kBackToTown;
  if (kind != kStepForward) return PlaceRequest::kStay;
  // The fight before the step is fought where the step took the party.
  if (before > 0) return PlaceRequest::kStartBattle;

  if (!blocked) {
    const int16_t arrived = CheckSquareEvent(game_, ui_);
    if (ui_.Leaving()) return PlaceRequest::kStay;
    if (arrived == kEventBackToTown) return PlaceRequest::kBackToTown;
    if (arrived == kEventMeetResident) return PlaceRequest::kMeetResident;
    game_.Battle.FixedBattle = arrived;
    if (arrived >= 1) return PlaceRequest::kStartBattle;
    if (arrived < 0) return PartyWipedOut() ? PlaceRequest::kBackToTown : PlaceRequest::kStay;
  }
  // Bumping into a locked door counts as a step for the encounter roll.
  return RollForEncounter();
}

void Maze::StepForward() {
  if (game_.TurnCount < kTurnCountKept) game_.TurnCount = 0;
  game_.PrevX = game_.PartyX;
  game_.PrevY = game_.PartyY;
  int x = game_.PartyX;
  int y = game_.PartyY;
  switch (game_.PartyDir & 3) {
    case 0:
      --y;
      break;
    case 1:
      ++x;
      break;
    case 2:
      ++y;
      break;
    default:
      --x;
      break;
  }
  // Every level is a torus.
  game_.PartyX = WrapCoordinate(x);
  game_.PartyY = WrapCoordinate(y);
  ShowArrow("▲", false);
  StepMembers();
}

void Maze::ShowArrow(const char* glyph, bool onItsSide) {
  label_ = {true, glyph, onItsSide ? kSidewaysFace : kUprightFace,
            onItsSide ? kSidewaysRotation : 0};
  moveTimer_ = true;
}

void Maze::MoveTimerTick() {
  label_.visible = false;
  moveTimer_ = false;
}

void Maze::StepMembers() {
  // A death rebuilds the party and may reorder it, so the walkers are the
  // ones who set out, each visited once.
  std::vector<int> walkers;
  for (int position = 1; position <= game_.MemberCount(); ++position) {
    walkers.push_back(game_.PartyMembers.Get(position));
  }
  bool labelsChanged = false;
  for (int slot : walkers) {
    CharaRecord* c = game_.Roster(slot);
    if (c == nullptr || (c->Status & kNotWalking) != 0) continue;
    c->Walk += 1;
    auto label = [this, slot](const std::string& text) {
      for (int position = 1; position <= game_.MemberCount(); ++position) {
        if (game_.PartyMembers.Get(position) == slot) game_.StepHpLabel.Set(position, text);
      }
    };
    if ((c->Status & kPoison) != 0) {
      DealDamage(*c, 1, true);
      label(SignedHp('-', c->HP));
      labelsChanged = true;
      if (c->HP < 1) {
        ui_.ShowMessage(c->Name + ResText(1066));
        if (ui_.Leaving()) return;
        RefreshPartyPanel(game_, ui_);
      }
      continue;
    }
    const bool paysGold = c->HasSkill(kSkillGoldRegeneration);
    if ((paysGold || c->Regen > 0) && c->HP < c->MaxHP) {
      int32_t amount = c->Regen;
      if (paysGold && c->Gold > 0) {
        c->Gold -= 1;
        amount += 1;
      }
      if (c->HasSkill(kSkillDoubleRegeneration)) amount *= 2;
      // A negative regeneration in the data would drain without killing.
      HealHP(*c, std::max(amount, 0), true);
      label(SignedHp('+', c->HP));
      labelsChanged = true;
    }
  }
  if (labelsChanged) ui_.RefreshPartyPanel();
}

bool Maze::PartyWipedOut() {
  // An event may already have taken the party home.
  if (game_.PartyLevel <= 0 || !PartyWiped(game_, game_.CurrentPartyNumber)) return false;
  PartyAnnihilated(game_, ui_);
  return true;
}

PlaceRequest Maze::RollForEncounter() {
  game_.Battle.FixedBattle = 0;
  return PlaceRequest::kEncounterRoll;
}

void Maze::SearchForCompanions() {
  if (game_.MemberCount() >= kMaxParty) {
    ui_.ShowMessage("これ以上パーティーを増やせません");
    return;
  }
  std::vector<std::string> names;
  std::vector<int> slots;
  for (int slot = 1; slot <= kMaxRoster; ++slot) {
    const CharaRecord* c = game_.Roster(slot);
    if (c->Id != 0 && c->LocLevel == game_.PartyLevel && c->LocX == game_.PartyX &&
        c->LocY == game_.PartyY && c->PartyNo != game_.CurrentPartyNumber) {
      names.push_back(c->Name);
      slots.push_back(slot);
    }
  }
  if (slots.empty()) {
    ui_.ShowMessage("誰もいない");
    return;
  }
  const int chosen = ui_.ChooseFromPairs(names, slots, "見つかりました");
  if (std::find(slots.begin(), slots.end(), chosen) == slots.end()) return;

  CharaRecord& joining = *game_.Roster(chosen);
  ++game_.PartyCount;
  game_.PartyMembers.Set(game_.PartyCount, static_cast<int16_t>(chosen));
  joining.LocLevel = game_.PartyLevel;
  joining.LocX = game_.PartyX;
  joining.LocY = game_.PartyY;
  joining.PartyNo = game_.CurrentPartyNumber;
  joining.PartyPos = game_.PartyCount;
  RefreshPartyPanel(game_, ui_);
}

PlaceRequest Maze::Suspend() {
  for (int position = 1; position <= game_.MemberCount(); ++position) {
    CharaRecord* c = game_.Member(position);
    if (c == nullptr) continue;
    c->LocLevel = game_.PartyLevel;
    c->LocX = game_.PartyX;
    c->LocY = game_.PartyY;
    c->AC = c->BaseAC;
    if ((c->Status & kLost) != 0) *c = game_.Chara.Get(0);
    // The member leaves the party list but keeps its marching position, so
    // the party taken up again walks in the order it had.
    game_.PartyMembers.Set(position, 0);
  }
  game_.PartyCount = 0;
  game_.PartyLevel = 0;
  game_.CurrentPartyNumber = 0;
  return PlaceRequest::kBackToTown;
}

PlaceRequest Maze::UseItem() {
  const int16_t slot = ui_.SelectCharacter(0, "キャラクターを選んでください");
  CharaRecord* c = game_.Roster(slot);
  if (c == nullptr) return PlaceRequest::kStay;
  const int16_t itemSlot = ChooseCarriedItem(game_, ui_, slot);
  if (!IsItemSlot(itemSlot)) return PlaceRequest::kStay;
  const int16_t item = c->Items[static_cast<size_t>(itemSlot)];
  const int16_t result = UseItemEvent(game_, ui_, item);
  if (result <= 0) return PlaceRequest::kStay;
  game_.Battle.FixedBattle = result;
  return PlaceRequest::kStartBattle;
}

}  // namespace qz
