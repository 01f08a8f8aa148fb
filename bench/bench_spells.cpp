// How fast the battle logic carries out spells. Two figures, each beside a
// yardstick measured in the same run, so that they mean the same on a fast
// machine and a slow one:
//   1. one whole-field spell (damage on four full groups of nine, with every
//      message built and handed to the Ui) per second, beside the raw dice
//      and texts of the same work; the target is within 3x of it;
//   2. whole battles per second with a party of six casters, beside the same
//      battles fought by six fighters.
// The Ui and the battle host only count what they are given.
//
// Usage: bench_spells [RUNS]   (timed runs per figure, default 15; the median is shown)

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "battle/combatants.h"
#include "battle/encounter.h"
#include "battle/round.h"
#include "battle/spells.h"
#include "core/chara_rules.h"
#include "core/dice.h"
#include "core/game.h"
#include "core/spell_fields.h"
#include "core/status.h"
#include "core/text_encoding.h"
#include "core/ui.h"
#include "counting_ui.h"
#include "median.h"

namespace {

using namespace qz;

using bench::CountingUi;
using bench::Median;
using bench::NullHost;

constexpr int16_t kFieldSpell = 1;  // fire on every monster
constexpr int16_t kGroupSpell = 2;  // fire on a group

void SpellRow(Game& game, int16_t row, const char* name, int16_t level, int16_t effect,
              int16_t kind, std::array<int16_t, 3> dice) {
  SpellRecord& s = *game.Spell.Find(row);
  s.Head = {row, kSchoolWizard, level, 1};
  s.Name = name;
  s.Tail = {effect, 4, kind, kSpellInBattle, dice[0], dice[1], dice[2]};
}

CharaRecord Monster(int32_t hp) {
  CharaRecord m;
  m.Id = 7;
  m.Name = m.Name2 = "ゴブリン";
  m.Sex = kMonsterSex;
  m.Level = 3;
  m.HP = m.MaxHP = hp;
  m.AC = 8;
  m.Agility = m.Luck = 8;
  m.Attacks = 1;
  m.DamageDice = {1, 4, 0};
  m.Exp = 50;
  m.Gold = 10;
  m.Multiplier.fill(1.0f);
  m.Action.fill(1);
  return m;
}

void FillField(Game& game, int32_t hp) {
  for (int group = 1; group <= kBattleGroups; ++group) {
    for (int slot = 0; slot <= battle::kLastFighter; ++slot) {
      *battle::Monster(game, group, slot) = Monster(hp);
    }
  }
}

void Party(Game& game, int32_t cls) {
  game.PartyCount = 6;
  game.PartyLevel = 1;
  for (int slot = 1; slot <= 6; ++slot) {
    CharaRecord& c = *game.Roster(slot);
    c = CharaRecord{};
    c.Id = slot;
    c.Name = "メンバー" + std::to_string(slot);
    c.Level = 12;
    c.Class = cls;
    c.Sex = kMale;
    c.HP = c.MaxHP = 120;
    c.AC = c.BaseAC = 2;
    c.Str = c.IQ = c.Piety = c.Vitality = c.Agility = c.Luck = 15;
    c.Attacks = 2;
    c.Multiplier.fill(1.0f);
    c.SpellKnown[0 + 3 * 2 + 30 * 1] = 1;
    c.SpellLeft[0 + 3 * 2] = c.SpellMax[0 + 3 * 2] = 99;
    c.PartyPos = static_cast<int16_t>(slot);
    game.PartyMembers.Set(slot, static_cast<int16_t>(slot));
  }
}

// Seconds per call of work, as the median of runs of `count` calls.
double Time(int runs, int count, const std::function<void()>& work) {
  const auto batch = [&] {
    for (int k = 0; k < count; ++k) work();
  };
  return bench::MedianSeconds(runs, batch) / count;
}

// One battle to the end: every member casts the group spell at a group in
// turn, or fights, until the field is empty (50 rounds at most).
void FightOnce(Game& game, CountingUi& ui, NullHost& host, bool casters) {
  FillField(game, 12);
  for (int slot = 1; slot <= 6; ++slot) {
    CharaRecord& c = *game.Roster(slot);
    c.HP = c.MaxHP;
    c.Status = 0;
    c.SpellLeft[6] = 99;
  }
  game.Battle.Phase = BattlePhase::kCommandEntry;
  game.Battle.Gold = game.Battle.Exp = game.Battle.LevelSum = game.Battle.Kills = 0;
  for (int round = 0; round < 50 && game.Battle.Phase != BattlePhase::kNone; ++round) {
    battle::RebuildMonsterList(game);
    const auto& groups = game.Battle.MonsterLineGroups;
    if (groups.empty()) break;
    for (int slot = 1; slot <= 6; ++slot) {
      CharaRecord& c = *game.Roster(slot);
      c.Command = casters ? battle::kCommandSpell : battle::kCommandFight;
      c.SpellChosen = kGroupSpell;
      c.Target = groups[static_cast<size_t>(slot - 1) % groups.size()];
    }
    battle::RollPartyInitiative(game);
    battle::RollMonsterInitiative(game);
    if (battle::ResolveRound(game, ui, host) != battle::RoundEnd::kGoesOn) break;
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
  Game game(7);
  CountingUi ui("0", "0");
  NullHost host;
  SpellRow(game, kFieldSpell, "DALNI", 3, 2, battle::kTargetAllMonsters, {10, 10, 0});
  SpellRow(game, kGroupSpell, "GLAYLA", 2, 2, battle::kTargetGroup, {2, 4, 0});
  Party(game, kClassWizard);
  CharaRecord& caster = *game.Roster(1);
  game.Battle.Phase = BattlePhase::kRound;
  FillField(game, 1000000000);

  // 1. The whole-field spell beside its raw dice and texts.
  constexpr int kCasts = 200;
  const std::string line = battle::CastLine(caster, game.Spell.Get(kFieldSpell));
  auto castField = [&] { battle::PartySpellEffect(game, ui, caster, kFieldSpell); };
  auto rawWork = [&] {
    for (int group = 1; group <= kBattleGroups; ++group) {
      for (int slot = battle::kFirstFighter; slot <= battle::kLastFighter; ++slot) {
        CharaRecord& m = *battle::Monster(game, group, slot);
        const int32_t d = Dice(game, 10, 10, 0);
        ResistCheck(game, 0, 0);
        m.HP -= d;
        ui.ShowMessage(line + "\n" + m.Name + "は\n" + FullWidthNumber(d) + "のダメージをうけた");
      }
    }
  };
  // The runs alternate, so that a busy moment of the machine falls on both.
  std::vector<double> spellRuns;
  std::vector<double> rawRuns;
  const long long before = ui.messages;
  for (int run = 0; run < runs; ++run) {
    spellRuns.push_back(Time(1, kCasts, castField));
    rawRuns.push_back(Time(1, kCasts, rawWork));
  }
  const long long perCast = (ui.messages - before) / (2LL * runs * kCasts);
  const double spell = Median(spellRuns);
  const double raw = Median(rawRuns);
  std::printf(
      "whole-field spell (%lld messages): %.0f casts/s; raw dice and texts %.0f/s; ratio %.2f\n",
      perCast, 1.0 / spell, 1.0 / raw, spell / raw);

  if (std::getenv("BENCH_SPELLS_FIELD_ONLY") != nullptr) return 0;

  // 2. Battles per second, casters beside fighters.
  constexpr int kBattles = 20;
  Party(game, kClassWizard);
  const double cast = Time(runs, kBattles, [&] { FightOnce(game, ui, host, true); });
  Party(game, kClassFighter);
  const double fight = Time(runs, kBattles, [&] { FightOnce(game, ui, host, false); });
  std::printf("battles of six casters: %.0f/s; of six fighters: %.0f/s; ratio %.2f\n", 1.0 / cast,
              1.0 / fight, cast / fight);
  return 0;
}
