/*
 * Sets up a battle and runs its command entry between rounds. Start calls Prepare, which resets
 * the BattleState tallies and fills the monster groups. Begin then rolls the opening, which may
 * bring a free monster round, a friendly meeting or a back attack, before command entry opens.
 * During entry, PrepareCommandMenu walks AskedMember through the party and offers each able member
 * its command lines. Choose and Key act on a line, and entry_ tracks which list the host must
 * show: commands, group, member, spell name or item. After the last member, StartRound rolls
 * initiative, ResolveRound plays the round, and AfterRound turns its end into a PlaceRequest.
 */
#include "battle/battle.h"

#include <algorithm>
#include <string_view>

#include "battle/battle_host.h"
#include "battle/combatants.h"
#include "battle/encounter.h"
#include "battle/party_commands.h"
#include "battle/round.h"
#include "battle/spells.h"
#include "core/chara_rules.h"
#include "core/config.h"
#include "core/dice.h"
#include "core/item_fields.h"
#include "core/items.h"
#include "core/key_lines.h"
#include "core/party_panel.h"
#include "core/res_text.h"
#include "core/spell_fields.h"
#include "core/spell_names.h"
#include "core/status.h"
#include "core/text_encoding.h"
#include "core/ui.h"

namespace qz::battle {

namespace {

constexpr int kSkillNoBackAttack = 15;
constexpr int kSkillAmbusher = 17;
constexpr int kSkillSteadfast = 98;  // the alignment never turns
// A friendly opening is lost if any group's first monster is above this level.
constexpr int kFriendlyLevelCap = 29;
// Positions 1..3 may fight. Further back, a member needs a long weapon.
constexpr int kFrontRows = 3;
constexpr int kLongReach = 1;  // a main-hand weapon above this reaches from the back

constexpr int kSkillHiddenThief = 5;  // steals from hiding
constexpr int kSkillThief = 9;
constexpr int kSkillHide = 4;
constexpr int kSkillSearch = 7;
constexpr int kSkillSeeThrough = 41;
constexpr int kSkillThrowMoney = 39;
constexpr int kSkillExorcist = 28;
constexpr int kSkillHoly = 26;
constexpr int kSkillDoubleCast = 19;
constexpr int kSkillInstruments = 47;  // items of kind 9 in battle
constexpr int kSkillCharms = 44;       // items of kind 12 in battle

// A member with any out-of-action bit is skipped by command entry and by Automatic.
bool OutOfAction(const CharaRecord& c) { return (c.Status & kOutOfAction) != 0; }

// The spell line is offered as soon as the member knows any level-1 spell in the wizard, cleric or
// alchemist school.
bool KnowsFirstLevelSpell(const CharaRecord& c) {
  for (int school : {kSchoolWizard, kSchoolCleric, kSchoolAlchemist}) {
    for (int slot = 1; slot <= kSpellSlots; ++slot) {
      if (KnowsSpell(c, school, 1, slot)) return true;
    }
  }
  return false;
}

// An item must be usable in battle at all. Instruments and charms additionally need the matching
// skill.
bool UsableInBattle(const ItemRecord& item, const CharaRecord& c) {
  if (!ItemBattleUse(item)) return false;
  if (item.Kind() == kKindInstrument) return c.HasSkill(kSkillInstruments);
  if (item.Kind() == kKindCharm) return c.HasSkill(kSkillCharms);
  return true;
}

// A weapon's reach field above kLongReach lets a member behind the front rows fight. Bare hands
// never reach.
bool LongWeapon(const Game& game, const CharaRecord& c) {
  const int16_t item = MainHandItem(c);
  return item > 0 && game.Item.Get(item).I16(item_field::kReach.at) > kLongReach;
}

// Joins the spell points left at each level with slashes, from level 1 to kSpellLevels, for the
// help lines.
std::string SpellPoints(const CharaRecord& c, int school) {
  std::string text;
  for (int level = 1; level <= kSpellLevels; ++level) {
    if (level > 1) text += "/";
    text += std::to_string(c.SpellLeft[SpellPointIndex(school, level)]);
  }
  return text;
}

// The party turns from its alignment when it meets friendly monsters: a
// chaotic member may turn lawful when the party lets them go, a lawful one
// chaotic when it attacks them, and an angel falls.
void TurnAlignment(Game& game, Ui& ui, int16_t from, int16_t to, bool fall) {
  // Each member rolls its own d20 and turns only on this one face, so about one in twenty turns.
  // Members with another alignment or with the steadfast skill are skipped.
  constexpr int kFlip = 2;
  for (int position = 1; position <= game.MemberCount(); ++position) {
    CharaRecord* c = game.Member(position);
    if (c == nullptr) continue;
    if (Dice(game, 1, 20, 0) != kFlip || c->Alignment != from || c->HasSkill(kSkillSteadfast)) {
      continue;
    }
    c->Alignment = to;
    // A falling angel becomes a demon. Its magic and light resistances are set to 0 and its
    // darkness resistance to 100.
    if (fall && c->Race == kRaceAngel) {
      constexpr size_t kMagic = 2, kLight = 12, kDarkness = 13;
      c->Race = kRaceDemon;
      c->Resist[kMagic] = 0;
      c->Resist[kLight] = 0;
      c->Resist[kDarkness] = 100;
      ui.ShowMessage(c->Name + ResText(1024) + "堕天しました");
    }
  }
}

}  // namespace

// Returns the member at game.Battle.AskedMember. The command handlers dereference this directly.
CharaRecord* Battle::Asked() { return game_.Member(game_.Battle.AskedMember); }

PlaceRequest Battle::Start(int16_t encounter) {
  return Prepare(encounter) ? Begin() : PlaceRequest::kBattleOver;
}

// ChooseEncounter may replace the number given. A result of 0, or groups that cannot be filled,
// make Start return kBattleOver without showing anything.
bool Battle::Prepare(int16_t encounter) {
  BattleState& b = game_.Battle;
  b.Gold = b.Exp = b.LevelSum = b.Kills = 0;
  b.MonsterLines.clear();
  b.MonsterLineGroups.clear();
  entry_ = Entry::kCommands;
  stateLabels_.fill("");
  encounter = ChooseEncounter(game_, encounter);
  if (encounter == 0 || !FillGroups(game_, encounter)) return false;
  // The scripted plays find each battle in their transcript by its number.
  ui_.BattleStarted(encounter);
  return true;
}

// Resets the round count, rebuilds the monster list and zeroes every member's breath uses before
// the opening is rolled.
PlaceRequest Battle::Begin() {
  BattleState& b = game_.Battle;
  b.Phase = BattlePhase::kCommandEntry;
  ui_.PlayScene(kSceneEncounter);
  ui_.ShowMessage("モンスターが現れた");
  b.Round = 0;
  RebuildMonsterList(game_);
  for (int position = 1; position <= game_.MemberCount(); ++position) {
    if (CharaRecord* c = game_.Member(position)) c->BreathUses = 0;
  }
  host_.ShowMonster(game_.Monster.Get(Monster(game_, 1, 0)->Id).Name);
  host_.Redraw();

  switch (RollOpening()) {
    case Opening::kMonstersFirst:
      ui_.ShowMessage("モンスターの先制攻撃");
      ui_.PlayScene(b.Music);
      if (!FreeRound()) return PlaceRequest::kBackToTown;
      break;
    case Opening::kPartyFirst:
      ui_.ShowMessage("パーティーの先制攻撃");
      b.PartyAmbush = true;
      ui_.PlayScene(b.Music);
      break;
    case Opening::kFriendly:
      if (!Friendly()) {
        host_.HideMonster();
        return PlaceRequest::kBattleOver;
      }
      break;
    case Opening::kBackAttack:
      if (!BackAttack()) return PlaceRequest::kBackToTown;
      break;
    case Opening::kNormal:
      ui_.PlayScene(b.Music);
      break;
  }
  // An opening that ended the battle leaves the phase at kNone. That is reported as over, so
  // command entry is not opened.
  if (b.Phase == BattlePhase::kNone) return PlaceRequest::kBattleOver;
  OpenCommandEntry();
  return PlaceRequest::kStay;
}

Opening Battle::RollOpening() {
  // The d30 picks the opening: 1 monsters first, 2 party first, 3 friendly, 4 back attack,
  // anything else normal. An ambusher in the party turns a normal opening into party-first on 1 in
  // 20.
  switch (Dice(game_, 1, 30, 0)) {
    case 1:
      return Opening::kMonstersFirst;
    case 2:
      return Opening::kPartyFirst;
    case 3:
      // Group slots whose first monster has Id 0 are skipped. One group leader above level 29 is
      // enough to make the opening normal.
      for (int group = 1; group <= kBattleGroups; ++group) {
        const CharaRecord& m = *Monster(game_, group, 1);
        if (m.Id > 0 && m.Level > kFriendlyLevelCap) return Opening::kNormal;
      }
      return Opening::kFriendly;
    case 4:
      return PartyHasSkill(game_, kSkillNoBackAttack) != 0 ? Opening::kNormal
                                                           : Opening::kBackAttack;
    default:
      if (PartyHasSkill(game_, kSkillAmbusher) != 0 && Dice(game_, 1, 20, 0) == 1) {
        return Opening::kPartyFirst;
      }
      return Opening::kNormal;
  }
}

// Only the monsters' initiative is rolled before the round is resolved. Returns false only when
// the party was destroyed.
bool Battle::FreeRound() {
  RollMonsterInitiative(game_);
  game_.Battle.Phase = BattlePhase::kRound;
  const RoundEnd end = ResolveRound(game_, ui_, host_);
  return end != RoundEnd::kDestroyed;
}

// Declining the fight lets chaotic members turn lawful, with no fall, ends the battle and returns
// false. Fighting turns lawful members chaotic, lets angels fall, and gives the party the ambush,
// so StartRound skips monster initiative once.
bool Battle::Friendly() {
  const std::string shown = Monster(game_, 1, 1)->Name;
  if (!ui_.AskYesNo("友好的な\n" + shown + "\n戦いますか？")) {
    TurnAlignment(game_, ui_, kChaotic, kLawful, false);
    ui_.PlayScene(game_.MazeMusic);
    EndBattle(game_, ui_);
    return false;
  }
  TurnAlignment(game_, ui_, kLawful, kChaotic, true);
  ui_.PlayScene(game_.Battle.Music);
  game_.Battle.PartyAmbush = true;
  RefreshPartyPanel(game_, ui_);
  return true;
}

// The party is turned around for the free round. With 4 members, position 1 gets PartyPos 4 and
// position 4 gets PartyPos 1. Every member's fear is cleared first.
bool Battle::BackAttack() {
  ui_.ShowMessage("モンスターのバックアタック");
  ui_.PlayScene(game_.Battle.Music);
  // The order before the battle comes back after the free round, whoever
  // fell asleep or died in it.
  std::vector<std::pair<int, int16_t>> before;
  const int n = game_.MemberCount();
  for (int position = 1; position <= n; ++position) {
    CharaRecord* c = game_.Member(position);
    if (c == nullptr) continue;
    // The order is saved by roster slot, not by position, because positions can mean other members
    // once the order changes during the round.
    before.emplace_back(game_.PartyMembers.Get(position), c->PartyPos);
    c->PartyPos = static_cast<int16_t>(n - position + 1);
  }
  RefreshPartyPanel(game_, ui_);
  for (int position = 1; position <= game_.MemberCount(); ++position) {
    if (CharaRecord* c = game_.Member(position)) c->Status &= ~kFear;
  }
  // When the party is destroyed, the saved order is not put back.
  if (!FreeRound()) return false;
  for (const auto& [slot, partyPos] : before) {
    if (CharaRecord* c = game_.Roster(slot)) c->PartyPos = partyPos;
  }
  RefreshPartyPanel(game_, ui_);
  return true;
}

// Shows the name of the monster in the first listed group, then restarts entry at member 1 with
// every label cleared.
void Battle::OpenCommandEntry() {
  BattleState& b = game_.Battle;
  if (!b.MonsterLineGroups.empty()) {
    host_.ShowMonster(game_.Monster.Get(Monster(game_, b.MonsterLineGroups.front(), 0)->Id).Name);
  }
  RefreshPartyPanel(game_, ui_);
  b.Phase = BattlePhase::kCommandEntry;
  b.AskedMember = 1;
  stateLabels_.fill("");
  PrepareCommandMenu(1);
}

// direction 2 means going back. The member index first steps down past members who cannot act,
// stopping at 1, then steps forward past any who still cannot act. With members 2 and 3 asleep,
// going back from 4 asks member 1; if member 1 cannot act either, it asks member 4 again.
void Battle::PrepareCommandMenu(int direction) {
  BattleState& b = game_.Battle;
  // The list is made for every member at every round, from a handful of
  // lists: the lines offered are gathered first, and a list offered before
  // is shown again as it was written then.
  OfferedLines offered{};
  size_t offeredCount = 0;
  auto offer = [&offered, &offeredCount](const char* line) {
    // Lines beyond the capacity of OfferedLines are dropped silently.
    if (offeredCount < offered.size()) offered[offeredCount++] = line;
  };
  entry_ = Entry::kCommands;
  const int count = game_.MemberCount();
  auto unable = [this](int position) {
    const CharaRecord* c = game_.Member(position);
    return c == nullptr || OutOfAction(*c);
  };
  if (b.AskedMember >= 1 && b.AskedMember <= count) {
    if (direction == 2) {
      while (b.AskedMember > 1 && unable(b.AskedMember)) --b.AskedMember;
    }
    // Forward, and backward when the first member cannot act either.
    while (b.AskedMember <= count && unable(b.AskedMember)) ++b.AskedMember;
  }
  // Once past the last member, or with nobody able to act, only the start, back and restart lines
  // are offered. The caption is emptied, which also hides the help lines.
  if (b.AskedMember < 1 || b.AskedMember > count) {
    for (const char* line : {kLineStart, kLineBack, kLineRestart}) offer(line);
    ShowLines(offered, offeredCount);
    caption_.clear();
    host_.Redraw();
    return;
  }
  const int position = b.AskedMember;
  const CharaRecord& c = *game_.Member(position);
  // Labels are written over their old room, as the command lines are.
  // Most members are asked with no condition at all, which has no name.
  const std::string state = c.Status == 0 ? std::string() : StatusName(c.Status);
  std::string& label = stateLabels_[static_cast<size_t>(position)];
  if (state.empty()) {
    label.assign(std::string_view(FullWidthNumber(c.HP)));
  } else {
    label.assign(state);
  }
  // A hidden member gets the surprise line instead of fight, whatever its row. It can steal only
  // with the hidden-thief skill.
  if ((c.Status & kHidden) != 0) {
    offer(kLineSurprise);
    if (c.HasSkill(kSkillHiddenThief)) offer(kLineSteal);
  } else {
    if ((c.Status & kFly) == 0 && (position <= kFrontRows || LongWeapon(game_, c))) {
      offer(kLineFight);
    }
    if (c.HasSkill(kSkillThief)) offer(kLineSteal);
  }
  offer(kLineDefend);
  if (c.HasSkill(kSkillHide)) offer(kLineHide);
  if (c.HasSkill(kSkillSearch)) offer(kLineSearch);
  if (c.HasSkill(kSkillSeeThrough)) offer(kLineSeeThrough);
  if (c.HasSkill(kSkillThrowMoney)) offer(kLineThrowMoney);
  if (c.Race == kRaceDragon) offer(kLineBreath);
  if (KnowsFirstLevelSpell(c)) offer(kLineSpell);
  if (c.HasSkill(kSkillExorcist) || c.HasSkill(kSkillHoly)) offer(kLineDispel);
  offer(kLineItem);
  offer(kLineRun);
  offer(kLineStatus);
  // Only the first member gets reorder and automatic. Every later member gets back instead.
  if (position == 1) {
    offer(kLineReorder);
    offer(kLineAuto);
  } else {
    offer(kLineBack);
  }
  ShowLines(offered, offeredCount);
  caption_.assign(c.Name).append("はどうしますか？");
  host_.Redraw();
}

// A list equal to a kept one, in count and contents, reuses that set, so the host is shown the
// same vector. New lists fill free places first. Once every place is full, they replace places in
// turn through nextLineSet_, starting from 0.
void Battle::ShowLines(const OfferedLines& offered, size_t count) {
  for (size_t i = 0; i < lineSetsUsed_; ++i) {
    const LineSet& set = lineSets_[i];
    if (set.count == count && set.offered == offered) {
      shownSet_ = static_cast<int>(i);
      return;
    }
  }
  // A list not kept yet takes a free place, or the place kept longest.
  const size_t at = lineSetsUsed_ < lineSets_.size() ? lineSetsUsed_++ : nextLineSet_++;
  nextLineSet_ %= lineSets_.size();
  LineSet& set = lineSets_[at];
  set.offered = offered;
  set.count = count;
  set.lines.assign(offered.begin(), offered.begin() + static_cast<std::ptrdiff_t>(count));
  shownSet_ = static_cast<int>(at);
}

// When no set is shown, as after StartRound or RunAway, an empty list is returned.
const std::vector<std::string>& Battle::CommandLines() const {
  static const std::vector<std::string> none;
  return shownSet_ < 0 ? none : lineSets_[static_cast<size_t>(shownSet_)].lines;
}

// Labels are indexed by party position from 1, and anything outside 1..kMaxParty gives an empty
// label.
std::string Battle::StateLabel(int position) const {
  return position >= 1 && position <= kMaxParty ? stateLabels_[static_cast<size_t>(position)]
                                                : std::string();
}

std::vector<std::string> Battle::HelpLines() const {
  const CharaRecord* c = game_.Member(game_.Battle.AskedMember);
  // Help appears only when the setting is 1 and a member is actually being asked, which is what a
  // non-empty caption means.
  if (game_.Settings.BattleHelp != 1 || c == nullptr || caption_.empty()) return {};
  std::string equipped;
  for (int slot = kFirstItemSlot; slot <= kLastItemSlot; ++slot) {
    const auto i = static_cast<size_t>(slot);
    // Only equipped slots holding a positive item number are named, separated by spaces.
    if ((c->ItemFlags[i] & kEquipSlotMask) == kEquipNone || c->Items[i] <= 0) continue;
    if (!equipped.empty()) equipped += " ";
    equipped += game_.Item.Get(c->Items[i]).Name;
  }
  return {ClassAbbrev(c->Alignment, c->Class) + " LV:" + std::to_string(c->Level),
          "STR:" + std::to_string(c->Str) + " AGI:" + std::to_string(c->Agility) +
              " LUK:" + std::to_string(c->Luck),
          "W:" + SpellPoints(*c, kSchoolWizard), "C:" + SpellPoints(*c, kSchoolCleric),
          "E:" + equipped};
}

PlaceRequest Battle::Choose(int index) {
  const std::vector<std::string>& lines = CommandLines();
  if (entry_ != Entry::kCommands || index < 0 || index >= static_cast<int>(lines.size())) {
    return PlaceRequest::kStay;
  }
  // A command is recognised by the first character of its line, so each offered line must begin
  // with its letter.
  switch (lines[static_cast<size_t>(index)][0]) {
    case 'F':
      Target(kCommandFight, "戦う");
      break;
    case 'P':
      Order(kCommandDefend, "身を守る");
      break;
    case 'B':
      // Back steps the index down by one, stopping at 1, and then searches backwards for an able
      // member.
      game_.Battle.AskedMember = static_cast<int16_t>(std::max(1, game_.Battle.AskedMember - 1));
      PrepareCommandMenu(2);
      break;
    case 'C':
      RefreshPartyPanel(game_, ui_);
      game_.Battle.AskedMember = 1;
      stateLabels_.fill("");
      PrepareCommandMenu(1);
      break;
    case 'R':
      return RunAway();
    case 'E':
      host_.OpenReorder();
      break;
    case 'T':
      host_.OpenStatus(game_.PartyMembers.Get(std::max<int16_t>(game_.Battle.AskedMember, 1)));
      break;
    case 'A':
      Target(kCommandFight, "奇襲");
      break;
    case 'K':
      Target(kCommandSteal, "盗む");
      break;
    case 'H':
      Order(kCommandHide, "隠れる");
      break;
    case 'J':
      Target(kCommandSearch, "探る");
      break;
    case 'W':
      Target(kCommandSeeThrough, "みぬく");
      break;
    case 'Z':
      Target(kCommandThrowMoney, "ぜになげ");
      break;
    case 'I':
      Target(kCommandBreath, "ブレス");
      break;
    case 'D':
      Target(kCommandDispel, "呪いを解く");
      break;
    case 'S':
      StartSpell();
      break;
    case 'U':
      OpenItems();
      break;
    // Automatic assigns every able member's command, and the round starts straight away.
    case 'O':
      Automatic();
      return StartRound();
    case 'G':
      return StartRound();
    default:
      break;
  }
  return PlaceRequest::kStay;
}

// Keys are ignored outside command entry. LineOfKey returns a negative value when no line matches
// the key.
PlaceRequest Battle::Key(int keyCode) {
  if (entry_ != Entry::kCommands) return PlaceRequest::kStay;
  const int line = LineOfKey(CommandLines(), keyCode);
  return line < 0 ? PlaceRequest::kStay : Choose(line);
}

// The member index is advanced only once ChooseTarget receives a group.
void Battle::Target(int16_t command, const char* word) {
  Asked()->Command = command;
  stateLabels_[static_cast<size_t>(game_.Battle.AskedMember)] = word;
  entry_ = Entry::kGroup;
  host_.Redraw();
}

void Battle::ChooseTarget(int index) {
  const auto& groups = game_.Battle.MonsterLineGroups;
  if (entry_ != Entry::kGroup || index < 0 || index >= static_cast<int>(groups.size())) return;
  // The target stored is the group's number from MonsterLineGroups, not the index of the line.
  Asked()->Target = groups[static_cast<size_t>(index)];
  ++game_.Battle.AskedMember;
  PrepareCommandMenu(1);
}

void Battle::BackToOrders() {
  entry_ = Entry::kCommands;
  host_.Redraw();
}

void Battle::Reordered() {
  game_.Battle.AskedMember = 1;
  stateLabels_.fill("");
  PrepareCommandMenu(1);
}

// The double-cast skill stores a different command for the same spell entry. If the spell picker
// returns nothing, entry stays on the command list with the spell command already set.
void Battle::StartSpell() {
  CharaRecord& c = *Asked();
  c.Command = c.HasSkill(kSkillDoubleCast) ? kCommandDoubleCast : kCommandSpell;
  c.SpellChosen = 0;
  if (game_.Settings.SpellSelect == 1) {
    const std::string picked = host_.PickSpell(game_.PartyMembers.Get(game_.Battle.AskedMember));
    if (!picked.empty()) EnterSpellName(picked);
    return;
  }
  entry_ = Entry::kSpellName;
  host_.Redraw();
}

void Battle::EnterSpellName(const std::string& typed) {
  CharaRecord& c = *Asked();
  const std::string name = FoldSpellName(typed);
  // An unknown name leaves SpellChosen at 0. AimSpell still runs with it, and the label shows the
  // folded name in full-width form.
  c.SpellChosen = FindFoldedSpellName(game_, name);
  // A name found is the spell's own, whose full-width form is kept.
  std::string& label = stateLabels_[static_cast<size_t>(game_.Battle.AskedMember)];
  if (c.SpellChosen != 0) {
    label.assign(ShownSpellName(game_.Spell.Get(c.SpellChosen)));
  } else {
    label = ToFullWidth(name);
  }
  AimSpell();
}

// itemLines_ and itemSlots_ are built side by side, so a line index chosen in the list is also the
// index of its item and slot. Unidentified items show their unidentified name.
void Battle::OpenItems() {
  const CharaRecord& c = *Asked();
  itemLines_.clear();
  itemSlots_.clear();
  for (int slot = kFirstItemSlot; slot <= kLastItemSlot; ++slot) {
    const auto i = static_cast<size_t>(slot);
    const int16_t item = c.Items[i];
    if (!IsItemNumber(item) || !UsableInBattle(game_.Item.Get(item), c)) continue;
    const ItemRecord& record = game_.Item.Get(item);
    itemLines_.push_back((c.ItemFlags[i] & kItemUnidentified) != 0 ? record.UnidentifiedName
                                                                   : record.Name);
    itemSlots_.emplace_back(item, static_cast<int16_t>(slot));
  }
  // With nothing usable, entry stays on the command list and the member's command is left
  // unchanged.
  if (itemLines_.empty()) {
    ui_.ShowMessage(kNoUsableItem);
    host_.Redraw();
    return;
  }
  Asked()->Command = kCommandItem;
  entry_ = Entry::kItem;
  host_.Redraw();
}

void Battle::ChooseItem(int index) {
  if (entry_ != Entry::kItem || index < 0 || index >= static_cast<int>(itemSlots_.size())) return;
  CharaRecord& c = *Asked();
  const auto [item, slot] = itemSlots_[static_cast<size_t>(index)];
  SetChosenItem(c, item, slot);
  c.SpellChosen = ItemSpell(game_, item);
  stateLabels_[static_cast<size_t>(game_.Battle.AskedMember)] = ResText(1115);
  AimSpell();
}

// Monster and group spells ask for a group, and member spells ask for a party position. Any other
// kind needs no target and goes straight to the next member.
void Battle::AimSpell() {
  const CharaRecord& c = *Asked();
  const int kind = game_.Spell.Get(c.SpellChosen).TargetKind();
  if (kind == kTargetMonster || kind == kTargetGroup) {
    entry_ = Entry::kGroup;
    host_.Redraw();
  } else if (kind == kTargetMember) {
    entry_ = Entry::kMember;
    host_.Redraw();
  } else {
    NextMember();
  }
}

void Battle::ChooseMember(int position) {
  if (entry_ != Entry::kMember || game_.Member(position) == nullptr) return;
  Asked()->Target = static_cast<int16_t>(position);
  NextMember();
}

void Battle::NextMember() {
  ++game_.Battle.AskedMember;
  PrepareCommandMenu(1);
}

// Used for commands that take no target, so the member index advances at once.
void Battle::Order(int16_t command, const char* word) {
  Asked()->Command = command;
  stateLabels_[static_cast<size_t>(game_.Battle.AskedMember)] = word;
  ++game_.Battle.AskedMember;
  PrepareCommandMenu(1);
}

// Every able member is given a command, overwriting any already chosen. Hidden members attack,
// members who may fight attack, and the rest defend. The target is the first listed group, or 0
// when no group is listed.
void Battle::Automatic() {
  const int16_t firstGroup =
      game_.Battle.MonsterLineGroups.empty() ? int16_t{0} : game_.Battle.MonsterLineGroups.front();
  for (int position = 1; position <= game_.MemberCount(); ++position) {
    CharaRecord* c = game_.Member(position);
    if (c == nullptr || OutOfAction(*c)) continue;
    const auto label = static_cast<size_t>(position);
    const bool fights =
        (c->Status & kFly) == 0 && (position <= kFrontRows || LongWeapon(game_, *c));
    if ((c->Status & kHidden) != 0) {
      c->Command = kCommandFight;
      c->Target = firstGroup;
      stateLabels_[label] = "奇襲";
    } else if (fights) {
      c->Command = kCommandFight;
      c->Target = firstGroup;
      stateLabels_[label] = "戦う";
    } else {
      c->Command = kCommandDefend;
      stateLabels_[label] = "身を守る";
    }
  }
}

// Clearing the shown set and the caption leaves the host with no list and no help. The party's
// initiative is rolled every round; the monsters' is skipped once after a party ambush.
PlaceRequest Battle::StartRound() {
  BattleState& b = game_.Battle;
  shownSet_ = -1;
  caption_.clear();
  b.Phase = BattlePhase::kRound;
  RollPartyInitiative(game_);
  if (b.PartyAmbush) {
    b.PartyAmbush = false;
  } else {
    RollMonsterInitiative(game_);
  }
  host_.Redraw();
  return AfterRound(ResolveRound(game_, ui_, host_));
}

// Escape is rolled for the member being asked. When it fails, only the monsters' initiative is
// rolled and the round is played at once.
PlaceRequest Battle::RunAway() {
  if (EscapeRoll(game_, ui_, game_.Battle.AskedMember)) {
    host_.HideMonster();
    return PlaceRequest::kBattleOver;
  }
  shownSet_ = -1;
  caption_.clear();
  game_.Battle.Phase = BattlePhase::kRound;
  RollMonsterInitiative(game_);
  host_.Redraw();
  return AfterRound(ResolveRound(game_, ui_, host_));
}

// A round that leaves the battle going on reopens command entry, unless the UI is leaving, in
// which case the battle stays without asking.
PlaceRequest Battle::AfterRound(RoundEnd end) {
  switch (end) {
    case RoundEnd::kDestroyed:
      return PlaceRequest::kBackToTown;
    case RoundEnd::kWon:
      return PlaceRequest::kBattleOver;
    case RoundEnd::kLeft:
      host_.HideMonster();
      return PlaceRequest::kBattleOver;
    case RoundEnd::kGoesOn:
      break;
  }
  if (ui_.Leaving()) return PlaceRequest::kStay;
  OpenCommandEntry();
  return PlaceRequest::kStay;
}

}  // namespace qz::battle
