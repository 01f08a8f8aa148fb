#include "battle/encounter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iostream>
#include <vector>

#include "battle/combatants.h"
#include "core/dice.h"
#include "core/game.h"
#include "core/message_text.h"
#include "core/party_effects.h"
#include "core/status.h"
#include "core/text_encoding.h"

namespace qz::battle {

namespace {

constexpr int kRollSides = 1400;
constexpr int kMonsterColumn = 3;  // groups 1..4 are columns 3..6
constexpr int kLastMonster = kMonsterRows - 1;
constexpr int kMaxGroupSize = kLastFighter;
constexpr int kWeakPietyBelow = 20;

int16_t GroupMonster(const Game& game, int encounter, int group) {
  return game.EncounterTable.Get(EncounterIndex(encounter, kMonsterColumn + group - 1));
}

// The member whose skill weakens the monsters' hit points, or null.
const CharaRecord* Weakener(const Game& game) {
  return game.Roster(PartyHasSkill(game, kSkillWeakerMonsters));
}

// The party's skills that shape the groups, looked up once for a whole
// fill rather than at every slot: nothing in a fill changes the party.
struct PartyShaping {
  explicit PartyShaping(const Game& game)
      : fullGroups(PartyHasSkill(game, kSkillFullGroups) != 0),
        smallerGroups(PartyHasSkill(game, kSkillSmallerGroups) != 0),
        weakener(Weakener(game)) {}
  bool fullGroups;
  bool smallerGroups;
  const CharaRecord* weakener;
};

int GroupSize(Game& game, const CharaRecord& row, const PartyShaping& party) {
  if (party.fullGroups) return kMaxGroupSize;
  int16_t bonus = row.GroupDice[2];
  if (party.smallerGroups && bonus >= 2) --bonus;
  const int n = Dice(game, row.GroupDice[0], row.GroupDice[1], bonus);
  // The content may promise more than a group holds, or nobody at all.
  return std::clamp(n, 1, kMaxGroupSize);
}

int32_t RollHitPoints(Game& game, const CharaRecord& row, const CharaRecord* weakener) {
  int32_t hp = Dice(game, ClampTo16(row.HpDice[0]), row.HpDice[1], row.HpDice[2]);
  if (weakener != nullptr && weakener->Piety < kWeakPietyBelow) {
    hp = ClampTo32(hp * (weakener->Piety + 80) / 100.0);
  }
  return hp;
}

thread_local uint64_t slotsFilled = 0;

void FillSlotAs(Game& game, int group, int slot, int16_t monster, const CharaRecord* weakener) {
  CharaRecord* m = Monster(game, group, slot);
  if (m == nullptr || monster < 1 || monster > kLastMonster) return;
  const CharaRecord& row = game.Monster.Get(monster);
  *m = row;
  ++slotsFilled;
  m->HP = m->MaxHP = RollHitPoints(game, row, weakener);
}

}  // namespace

bool CheckEncounter(Game& game) {
  const int r = Dice(game, 1, kRollSides, 0);
  const long long threshold =
      static_cast<long long>(game.Battle.EncounterSteps) * game.EncounterMultiplier +
      game.EncounterBase;
  if (r < threshold) {
    game.Battle.EncounterSteps = 0;
    return true;
  }
  game.Battle.EncounterSteps = ClampTo32(game.Battle.EncounterSteps + 1LL);
  return false;
}

int16_t ChooseEncounter(Game& game, int16_t encounter) {
  if (encounter == 0) {
    const int count = std::clamp<int>(game.LevelEncounterCount, 0, Game::kMaxLevelEncounters);
    if (count == 0) return 0;
    encounter = game.LevelEncounters.Get(Dice(game, 1, count, 0));
  }
  if (encounter < 1 || encounter >= kEncounterRows) {
    std::clog << "qz: encounter " << encounter << " is outside the encounter table\n";
    return 0;
  }
  return encounter;
}

namespace {

// FillGroup, telling how many fight: slots 0..that many were filled.
int FillGroupSlots(Game& game, int group, int16_t monster, const PartyShaping& party) {
  const CharaRecord& row = game.Monster.Get(monster);
  const int members = GroupSize(game, row, party);
  for (int slot = 0; slot <= members; ++slot)
    FillSlotAs(game, group, slot, monster, party.weakener);
  game.Battle.Identified[static_cast<size_t>(group)] =
      (game.PartyEffects & kEffectIdentify) != 0 || Dice(game, 1, 2, 0) == 1;
  return members;
}

// A slot nobody stands in: a blank record, dead.
void EmptySlot(CharaRecord& m) {
  static const CharaRecord blank = [] {
    CharaRecord r;
    r.Status = kDead;
    return r;
  }();
  m = blank;
}

}  // namespace

void FillGroup(Game& game, int group, int16_t monster) {
  FillGroupSlots(game, group, monster, PartyShaping(game));
}

void FillSlot(Game& game, int group, int slot, int16_t monster) {
  FillSlotAs(game, group, slot, monster, Weakener(game));
}

uint64_t SlotsFilled() { return slotsFilled; }

bool FillGroups(Game& game, int16_t encounter) {
  for (int group = 1; group <= kBattleGroups; ++group) {
    const int16_t monster = GroupMonster(game, encounter, group);
    if (monster < 0 || monster > kLastMonster) {
      std::clog << "qz: encounter " << encounter << " names monster " << monster
                << ", outside the monster table\n";
      return false;
    }
  }
  BattleState& b = game.Battle;
  b.Identified.fill(false);
  // Every slot of the table (those of group 0 too) ends a blank dead record
  // unless a monster was put in it; the slots filled are not blanked first,
  // as a battle begins often and a record is large.
  std::vector<CharaRecord>& records = b.Groups.Elements();
  const PartyShaping party(game);
  for (int group = 0; group <= kBattleGroups; ++group) {
    const int16_t monster = group == 0 ? int16_t{0} : GroupMonster(game, encounter, group);
    const int filled = monster > 0 ? FillGroupSlots(game, group, monster, party) : -1;
    for (int slot = filled + 1; slot < kGroupSlots; ++slot) {
      EmptySlot(records[static_cast<size_t>(group * kGroupSlots + slot)]);
    }
  }
  return true;
}

namespace {

struct GroupCount {
  int living = -1;
  int able = -1;
  bool operator==(const GroupCount&) const = default;
};

// What every rebuild of the list does to a group: the names as identified,
// and the living members' chance to shake off what holds them. Returns the
// living and the able.
GroupCount RecoverGroup(Game& game, int group) {
  const bool identified = game.Battle.Identified[static_cast<size_t>(group)];
  GroupCount n{0, 0};
  for (int slot = 0; slot <= kLastFighter; ++slot) {
    CharaRecord& m = *Monster(game, group, slot);
    const CharaRecord& row = game.Monster.Get(m.Id);
    m.Name = identified ? row.Name : row.Name2;
    if (slot == 0 || !IsLiving(m)) continue;
    m.Status &= ~(kFear | kFrozen | kShocked);
    if (Dice(game, 1, 2, 0) == 1) m.Status &= ~kSleep;
    if (Dice(game, 1, 2, 0) == 1) m.Status &= ~kConfusion;
    if (Dice(game, 1, 4, 0) == 1) m.Status &= ~kCharmed;
    ++n.living;
    if ((m.Status & (kSleep | kParalysis | kStone)) == 0) ++n.able;
  }
  return n;
}

// The name's part of a group's line, full-width. The pattern ends in a space,
// so nothing of the name can join what follows when made full-width: the
// parts of the line are made one by one.
std::string NameField(const std::string& shown) {
  return ToFullWidth(FormatField(shown, "!@@@@@@@@@@@@@@@@@ "));
}

// The group's number, the name's part, then "living(able)", all full-width.
std::string GroupLineText(const std::string& head, const std::string& field, GroupCount n) {
  return Joined({head, field, FullWidthNumber(n.living), "（", FullWidthNumber(n.able), "）"});
}

// The list is made anew after every round, mostly from the same names and
// counts: each group's last line is kept with what it was made from. The
// text depends on nothing else, so the memo holds for any game.
const std::string& GroupLine(int group, const std::string& shown, GroupCount n) {
  struct Memo {
    std::string head;
    std::string shown;
    std::string field;
    GroupCount count;
    std::string line;
  };
  thread_local std::array<Memo, kBattleGroups + 1> memos;
  Memo& memo = memos[static_cast<size_t>(group)];
  if (memo.head.empty()) memo.head = ToFullWidth("  " + std::to_string(group) + " ");
  const bool renamed = memo.shown != shown || memo.field.empty();
  if (renamed) {
    memo.field = NameField(shown);
    memo.shown = shown;
  }
  if (renamed || !(memo.count == n)) {
    memo.line = GroupLineText(memo.head, memo.field, n);
    memo.count = n;
  }
  return memo.line;
}

}  // namespace

std::string FormatGroupLine(Game& game, int group) {
  const GroupCount n = RecoverGroup(game, group);
  return GroupLine(group, Monster(game, group, 0)->Name, n);
}

void RebuildMonsterList(Game& game) {
  BattleState& b = game.Battle;
  b.MonsterLineGroups.clear();
  // The lines are written over the old ones, whose room is reused.
  size_t lines = 0;
  for (int group = 1; group <= kBattleGroups; ++group) {
    if (!GroupAlive(game, group)) continue;
    const GroupCount n = RecoverGroup(game, group);
    const std::string& line = GroupLine(group, Monster(game, group, 0)->Name, n);
    if (lines < b.MonsterLines.size()) {
      b.MonsterLines[lines] = line;
    } else {
      b.MonsterLines.push_back(line);
    }
    ++lines;
    b.MonsterLineGroups.push_back(static_cast<int16_t>(group));
  }
  b.MonsterLines.resize(lines);
}

}  // namespace qz::battle
