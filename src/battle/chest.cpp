/*
 * The chest left after a victory. RollChest decides whether one appears, sets its level from the
 * kills' average level and draws its trap row. Chest then runs the list: Choose records an entry
 * and waits for PickMember, which checks the member and dispatches through Act. A trap label shown
 * by Inspect or Divine blocks the list until LabelTimerFired. Open springs the trap unless told it
 * is safe; when the party goes on, it hands out items and ends through Leave, which clears the
 * phase, plays the maze music, saves and answers kBattleOver.
 */
#include "battle/chest.h"

#include <algorithm>

#include "battle/combatants.h"
#include "battle/traps.h"
#include "core/annihilation.h"
#include "core/chara_rules.h"
#include "core/dice.h"
#include "core/game.h"
#include "core/item_grant.h"
#include "core/items.h"
#include "core/key_codes.h"
#include "core/key_lines.h"
#include "core/party_panel.h"
#include "core/res_text.h"
#include "core/save_or_tell.h"
#include "core/spell_effect_types.h"
#include "core/spell_names.h"
#include "core/status.h"
#include "core/ui.h"

namespace qz::battle {

namespace {

constexpr int kChestSides = 30;
constexpr int kNoChestAbove = 11;
constexpr int kTrapRowsAbove = 15;
constexpr int kExpPerTrapLevel = 25;
constexpr int kSkillTrapSense = 1;
constexpr int kSkillTrapLore = 11;
constexpr int kSkillDisarm = 12;
constexpr int kSkillSteadyHands = 2;
constexpr int kSkillTreasureHunter = 93;
// Who cannot touch a chest: the dead, ashes, the petrified, the paralysed
// and the lost.
constexpr int32_t kCannotTouch = kDead | kAshes | kStone | kParalysis | kLost;

}  // namespace

bool RollChest(Game& game, Ui& ui) {
  BattleState& b = game.Battle;
  // A chest comes on a d30 of 11 or less, and only when something was killed; the kill check also
  // keeps the division below from dividing by zero.
  if (Dice(game, 1, kChestSides, 0) > kNoChestAbove || b.Kills <= 0) return false;
  ui.ShowMessage("モンスターは宝箱を持っていた");
  // a is the kills' average level by integer division. For example, LevelSum 17 over 3 kills gives
  // a = 5, so chest level 6, and the trap row is drawn from 1..20. The level is clamped to 1..35
  // and the row count to 1..50.
  const long long a = b.LevelSum / b.Kills;
  b.ChestLevel = static_cast<int32_t>(std::clamp<long long>(a + 1, 1, kMostChestLevel));
  const auto rows =
      static_cast<int32_t>(std::clamp<long long>(a + kTrapRowsAbove, 1, kTrapRowsInChests));
  b.ChestTrapRow = static_cast<int16_t>(Dice(game, 1, rows, 0));
  b.ChestTrap = game.Trap.Get(b.ChestTrapRow);
  b.Phase = BattlePhase::kChest;
  return true;
}

std::vector<int16_t> ChestCandidates(const Game& game, int32_t chestLevel) {
  std::vector<int16_t> items;
  for (int item = kFirstItemNumber; item <= kLastItemNumber; ++item) {
    const int16_t level = game.Item.Get(item).ChestLevel;
    // Items with a chest level of 0 or below never enter a chest.
    if (level > 0 && level <= chestLevel) items.push_back(static_cast<int16_t>(item));
  }
  return items;
}

void Chest::Appear() {
  // Inspect removes its line after one use; it is put back only when missing from the front, so
  // repeated calls add no duplicate.
  if (lines_.empty() || lines_.front() != kChestInspect)
    lines_.insert(lines_.begin(), kChestInspect);
  selected_ = 0;
  chosen_.clear();
  pickingMember_ = false;
  labelShown_ = false;
}

PlaceRequest Chest::Choose(int index) {
  // Choices are ignored while the list is disabled or out of range.
  if (!ListEnabled() || index < 0 || index >= static_cast<int>(lines_.size())) {
    return PlaceRequest::kStay;
  }
  selected_ = index;
  const std::string& entry = lines_[static_cast<size_t>(index)];
  // Leaving acts at once; every other entry waits for a member from the party list.
  if (entry == kChestLeave) return Leave();
  chosen_ = entry;
  pickingMember_ = true;
  return PlaceRequest::kStay;
}

std::optional<PlaceRequest> Chest::Key(int keyCode) {
  const int line = LineOfKey(keyCode);
  if (line < 0) return std::nullopt;
  return Choose(line);
}

int Chest::LineOfKey(int keyCode) const {
  if (!ListEnabled()) return -1;
  // Esc and Backspace become the leave line's access letter, so they choose that line.
  if (keyCode == kKeyEscape || keyCode == kKeyBack) keyCode = kChestLeave[0];
  return qz::LineOfKey(lines_, keyCode);
}

PlaceRequest Chest::PickMember(int rosterSlot) {
  if (!pickingMember_) return PlaceRequest::kStay;
  CharaRecord* member = game_.Roster(rosterSlot);
  // An empty roster slot keeps the pick open.
  if (member == nullptr || member->Id == 0) return PlaceRequest::kStay;
  pickingMember_ = false;
  // The pick ends and the member becomes CurrentMember even if refused below. Open's experience
  // goes to CurrentMember.
  game_.CurrentMember = static_cast<int16_t>(rosterSlot);
  if ((member->Status & kCannotTouch) != 0) {
    ui_.ShowMessage(ResText(1003));
    return PlaceRequest::kStay;
  }
  return Act(*member, chosen_);
}

void Chest::CancelPick() { pickingMember_ = false; }

void Chest::LabelTimerFired() {
  if (!labelShown_) return;
  labelShown_ = false;
  ui_.ShowChestLabel("");
}

PlaceRequest Chest::Act(CharaRecord& member, const std::string& entry) {
  if (entry == kChestInspect) return Inspect(member);
  if (entry == kChestDivine) {
    Divine(member);
    return PlaceRequest::kStay;
  }
  if (entry == kChestDisarm) return Disarm(member);
  if (entry == kChestOpen) return Open(false);
  return PlaceRequest::kStay;
}

std::string Chest::TrapName(int row) const { return game_.Trap.Get(row).Name; }

void Chest::ShowLabel(const std::string& text) {
  labelShown_ = true;
  ui_.ShowChestLabel(text);
}

PlaceRequest Chest::Inspect(CharaRecord& m) {
  // One look per chest.
  std::erase(lines_, std::string(kChestInspect));
  selected_ = 0;
  const int agility = m.Agility;
  const bool sense = m.HasSkill(kSkillTrapSense);
  bool knows = false;
  bool springs = false;
  // A member with trap sense and trap lore always knows the trap. Thieves and bards fail only on a
  // 1 of d(agility). A member without sense needs d(agility) above 16, so agility 16 or less never
  // knows. A failed look names a random row, which may happen to be the true trap.
  if (sense && m.HasSkill(kSkillTrapLore)) {
    knows = true;
  } else if (sense && (m.Class == kClassThief || m.Class == kClassBard)) {
    knows = Dice(game_, 1, agility, 0) != 1;
    springs = !knows && Dice(game_, 1, 50, 0) == 1;
  } else if (sense && m.Class == kClassNinja) {
    knows = Dice(game_, 1, agility, 0) >= 3;
    springs = !knows && Dice(game_, 1, 30, 0) == 1;
  } else {
    knows = Dice(game_, 1, agility, 0) > (sense ? 9 : 16);
    springs = !knows && Dice(game_, 1, 8, 0) == 1;
  }
  if (springs) return Open(false);
  ShowLabel(knows ? game_.Battle.ChestTrap.Name : TrapName(Dice(game_, 1, kTrapRowsInChests, 0)));
  return PlaceRequest::kStay;
}

void Chest::Divine(CharaRecord& m) {
  // Only the first spell row with the divination effect is used: if it cannot be cast, the loop
  // breaks to the message. Its SpellLeft index is school plus three times level; its SpellKnown
  // index adds 30 per Head[3].
  for (int row = 1; row < kSpellRows; ++row) {
    const SpellRecord& spell = game_.Spell.Get(row);
    if (spell.Effect() != kSpellDivination) continue;
    const int points = spell.School() + 3 * spell.SpellLevel();
    const int known = points + 30 * spell.Head[3];
    const bool castable = points >= 0 && known >= 0 &&
                          static_cast<size_t>(known) < m.SpellKnown.size() &&
                          static_cast<size_t>(points) < m.SpellLeft.size() &&
                          m.SpellKnown[static_cast<size_t>(known)] != 0 &&
                          m.SpellLeft[static_cast<size_t>(points)] > 0;
    if (!castable) break;
    --m.SpellLeft[static_cast<size_t>(points)];
    // Now and then the spell lies, naming one of the shallower traps.
    ShowLabel(Dice(game_, 1, 20, 0) == 1 ? TrapName(Dice(game_, 1, kDivinationLieRows, 0))
                                         : game_.Battle.ChestTrap.Name);
    return;
  }
  ui_.ShowMessage("唱える力がありません");
}

std::string Chest::NameTheTrap() {
  if (game_.Settings.TrapSelect == 1) {
    std::vector<std::string> lines{"罠を外す"};
    for (int row = 1; row <= kTrapRowsInChests; ++row) lines.push_back(TrapName(row));
    const int chosen = ui_.ChooseFromList(lines);
    return chosen >= 1 && chosen <= kTrapRowsInChests ? TrapName(chosen) : std::string();
  }
  return ui_.ShowInpBox("罠を外す", "罠を入力して下さい", kInpModeText);
}

PlaceRequest Chest::Disarm(CharaRecord& m) {
  const std::string named = NameTheTrap();
  // Nothing named (Esc): nothing tried.
  if (named.empty()) return PlaceRequest::kStay;
  // A trap is named as a spell is typed: full-width letters count as their
  // half-width, upper-case selves.
  if (FoldSpellName(named) != FoldSpellName(game_.Battle.ChestTrap.Name)) return Open(false);
  // Once the name is right, the disarm skill always succeeds.
  if (m.HasSkill(kSkillDisarm)) {
    ui_.ShowMessage("罠を外した");
    return Open(true);
  }
  // r runs over 1..ChestLevel+50, and a 1 springs the trap. For example, at chest level 10 with
  // agility 15 and level 5, r of 20..60 fails harmlessly. Without steady hands, luck 15 or less
  // then always springs it.
  const int r = Dice(game_, 1, ClampTo32(game_.Battle.ChestLevel + 50LL), 0);
  if (r == 1) return Open(false);
  if (r >= m.Agility + m.Level) {
    ui_.ShowMessage("罠を外すことができなかった");
    return PlaceRequest::kStay;
  }
  if (!m.HasSkill(kSkillSteadyHands) && Dice(game_, 1, m.Luck, 0) < 16) return Open(false);
  ui_.ShowMessage("罠を外した");
  return Open(true);
}

PlaceRequest Chest::Open(bool safe) {
  BattleState& b = game_.Battle;
  if (safe) {
    if (CharaRecord* opener = game_.Roster(game_.CurrentMember)) {
      // A safe opening pays the opener 25 experience per trap level, so trap level 3 gives 75.
      opener->Exp += static_cast<float>(b.ChestTrap.TrapLevel() * kExpPerTrapLevel);
    }
  } else {
    ui_.ShowMessage("罠に引っかかった！");
    const TrapEnd end = SpringTrap(game_, ui_, ports_, b.ChestTrap.Values[0]);
    // Any end other than kGoesOn, or a wiped party, closes the chest with the phase cleared. Only
    // a wipe after kGoesOn calls PartyAnnihilated here. kProgramEnds answers kStay; the rest
    // answer kBackToTown.
    if (end != TrapEnd::kGoesOn || PartyWiped(game_, game_.CurrentPartyNumber)) {
      if (end == TrapEnd::kGoesOn) PartyAnnihilated(game_, ui_);
      b.Phase = BattlePhase::kNone;
      return end == TrapEnd::kProgramEnds ? PlaceRequest::kStay : PlaceRequest::kBackToTown;
    }
  }
  RefreshPartyPanel(game_, ui_);

  const std::vector<int16_t> candidates = ChestCandidates(game_, b.ChestLevel);
  // One to three draws, or one to four with the skill in the party. Draws may repeat an item.
  const int count = Dice(game_, 1, PartyHasSkill(game_, kSkillTreasureHunter) != 0 ? 4 : 3, 0);
  int placed = 0;
  for (int k = 0; k < count && !candidates.empty(); ++k) {
    const int16_t item = candidates[static_cast<size_t>(
        Dice(game_, 1, static_cast<int32_t>(candidates.size()), 0) - 1)];
    // With no empty slot left anywhere the item is lost without a word.
    if (PartyHasRoom(game_) && GiveItemToParty(game_, ui_, item, true)) ++placed;
  }
  // This is said only when items existed but none could be placed.
  if (placed == 0 && !candidates.empty()) ui_.ShowMessage("パーティーの持ち物はいっぱいだった");
  return Leave();
}

PlaceRequest Chest::Leave() {
  // Both flags are cleared so the list is enabled when the next chest appears.
  pickingMember_ = false;
  labelShown_ = false;
  game_.Battle.Phase = BattlePhase::kNone;
  ui_.PlayScene(game_.MazeMusic);
  SaveGameOrTell(game_, ui_);
  return PlaceRequest::kBattleOver;
}

}  // namespace qz::battle
