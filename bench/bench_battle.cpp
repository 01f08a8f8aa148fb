// How many whole battles the logic resolves per second with no window: a
// party of six on automatic orders against four full groups of level-5
// monsters, to victory or destruction, beside the raw cost of the same dice
// draws and the same message strings in the same run. The balance simulator
// runs this engine, so its speed is the simulator's.
//
// A second figure does the same with a caster-heavy party: two fighters in
// front of four casters who type their spells and aim them, every round,
// through the command entry as a player does.
//
// Usage: bench_battle [BATTLES] [RUNS] [fighters|casters]
//   BATTLES  battles per timed batch (default 200; five times as many with casters)
//   RUNS     timed batches per figure (default 15); the median is shown
//   the third word keeps one figure only.
//
// The save at each battle's end is left out (the save file stays closed, so
// each end tells its failure as a message, counted with the others):
// bench_files measures saving.

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "battle/battle.h"
#include "battle/spells.h"
#include "core/chara_rules.h"
#include "core/game.h"
#include "core/party_effects.h"
#include "core/party_panel.h"
#include "core/spell_fields.h"
#include "core/spell_names.h"
#include "core/status.h"
#include "core/ui.h"
#include "counting_ui.h"
#include "median.h"

namespace {

using qz::CharaRecord;
using qz::Game;
using Clock = std::chrono::steady_clock;
using qz::bench::CountingUi;
using qz::bench::Median;
using qz::bench::NullHost;

constexpr int kParty = 6;
constexpr int16_t kPartyNo = 1;
constexpr int kLevel = 5;
constexpr int16_t kEncounter = 50;
constexpr int kRoundsCap = 200;  // a battle that never ends is a fault

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "bench_battle: %s\n", what.c_str());
  std::exit(1);
}

// Four kinds of level-5 monster, nine to a group, and one encounter of all four.
void MakeMonsters(Game& game) {
  const std::array<const char*, 4> names = {"牙ネズミ", "灰色狼", "骨の兵", "沼の精"};
  for (int k = 0; k < 4; ++k) {
    const int no = 10 + k;
    CharaRecord& m = *game.Monster.Find(no);
    m = CharaRecord{};
    m.Id = static_cast<int16_t>(no);
    m.Name = names[static_cast<size_t>(k)];
    m.Name2 = "何かの影";
    m.Sex = qz::kMonsterSex;
    m.Level = kLevel;
    m.Alignment = qz::kNeutral;
    m.Gold = 40;
    m.Exp = 250;
    m.GroupDice = {0, 0, 9};
    m.HpDice = {2, 5, 0};
    m.DamageDice = {1, 2, 0};
    m.AC = static_cast<int16_t>(6 + k % 2);
    m.Agility = static_cast<int16_t>(8 + k);
    m.Luck = 8;
    m.Attacks = 1;
    m.Multiplier.fill(1.0f);
    m.Action.fill(1);
    game.EncounterTable.Set(qz::EncounterIndex(kEncounter, 3 + k), static_cast<int16_t>(no));
  }
  game.EncounterTable.Set(qz::EncounterIndex(kEncounter, 1), kEncounter);
}

using Classes = std::array<int16_t, kParty>;
// The classes that fight and guard, on automatic orders: the casters among
// them fight or guard too.
constexpr Classes kFighters = {qz::kClassFighter, qz::kClassSamurai, qz::kClassFighter,
                               qz::kClassThief,   qz::kClassCleric,  qz::kClassWizard};
// Two who fight in front of four who cast, each order given through the
// command entry as a player gives it.
constexpr Classes kCasters = {qz::kClassFighter, qz::kClassSamurai, qz::kClassCleric,
                              qz::kClassWizard,  qz::kClassWizard,  qz::kClassCleric};

// The casters' spells, all of the first level: a fire on a group, and for
// the clerics a healing of one member and a light on a group.
struct BenchSpell {
  int16_t row;
  const char* name;
  int16_t school;
  int16_t slot;
  int16_t effect;
  int16_t kind;
  std::array<int16_t, 3> dice;
};
constexpr int16_t kOnGroup = qz::battle::kTargetGroup;
constexpr int16_t kOnMember = qz::battle::kTargetMember;
constexpr BenchSpell kEmbers{1, "HIBANA", qz::kSchoolWizard, 1, 2, kOnGroup, {2, 6, 0}};
constexpr BenchSpell kMend{2, "IYASHI", qz::kSchoolCleric, 1, 7, kOnMember, {2, 8, 0}};
constexpr BenchSpell kGlow{3, "HIKARI", qz::kSchoolCleric, 2, 2, kOnGroup, {1, 8, 0}};
constexpr int16_t kSpellPoints = 20;  // of the first level: enough to cast every round

void MakeSpells(Game& game) {
  for (const BenchSpell& b : {kEmbers, kMend, kGlow}) {
    qz::SpellRecord& s = *game.Spell.Find(b.row);
    s.Head = {b.row, b.school, 1, b.slot};
    s.Name = b.name;
    s.Tail = {b.effect, 4, b.kind, qz::kSpellInBattle, b.dice[0], b.dice[1], b.dice[2]};
  }
}

// Six members of the given classes, level 10, in the maze.
std::array<CharaRecord, kParty + 1> MakeParty(const Classes& classes) {
  std::array<CharaRecord, kParty + 1> party{};
  for (int slot = 1; slot <= kParty; ++slot) {
    CharaRecord& c = party[static_cast<size_t>(slot)];
    c.Id = static_cast<int16_t>(slot);
    c.Name = "隊員" + std::to_string(slot);
    c.Level = 10;
    c.Class = classes[static_cast<size_t>(slot - 1)];
    c.Race = qz::kRaceHuman;
    c.Sex = qz::kMale;
    c.Alignment = qz::kNeutral;
    c.HP = c.MaxHP = static_cast<int16_t>(slot <= 3 ? 120 : 60);
    c.AC = c.BaseAC = static_cast<int16_t>(slot <= 3 ? -3 : 4);
    c.Str = 17;
    c.IQ = c.Piety = c.Vitality = 12;
    c.Agility = 14;
    c.Luck = 10;
    c.Attacks = 2;
    c.Multiplier.fill(1.0f);
    c.PartyNo = kPartyNo;
    c.PartyPos = static_cast<int16_t>(slot);
    c.LocLevel = kLevel;
    for (const BenchSpell& b : {kEmbers, kMend, kGlow}) {
      const bool mine = (c.Class == qz::kClassWizard && b.school == qz::kSchoolWizard) ||
                        (c.Class == qz::kClassCleric && b.school == qz::kSchoolCleric);
      if (!mine) continue;
      c.SpellKnown[qz::SpellKnownIndex(b.school, 1, b.slot)] = 1;
      *qz::SpellPointsLeft(c, b.school, 1) = kSpellPoints;
      c.SpellMax[qz::SpellPointIndex(b.school, 1)] = kSpellPoints;
    }
  }
  return party;
}

// The most wounded member below half their hit points (marching position),
// or 0.
int Wounded(Game& game) {
  int most = 0;
  double lowest = 0.5;
  for (int position = 1; position <= game.MemberCount(); ++position) {
    const CharaRecord& c = *game.Member(position);
    const double share = static_cast<double>(c.HP) / std::max(1, c.MaxHP);
    if ((c.Status & qz::kOutOfAction) == 0 && share < lowest) {
      lowest = share;
      most = position;
    }
  }
  return most;
}

// The spell a caster casts now, or none when out of points.
const BenchSpell* SpellOf(Game& game, CharaRecord& c) {
  const BenchSpell* spell = nullptr;
  if (c.Class == qz::kClassWizard) spell = &kEmbers;
  if (c.Class == qz::kClassCleric) spell = Wounded(game) != 0 ? &kMend : &kGlow;
  if (spell == nullptr || *qz::SpellPointsLeft(c, spell->school, 1) <= 0) return nullptr;
  return spell;
}

bool Offers(const qz::battle::Battle& battle, char key) {
  for (const std::string& line : battle.CommandLines()) {
    if (line[0] == key) return true;
  }
  return false;
}

// Orders for the round through the command entry, member by member: a
// caster types its spell and aims it, the rest fight the first group or
// guard. Then the round starts.
qz::PlaceRequest GiveOrders(Game& game, qz::battle::Battle& battle) {
  using qz::battle::Entry;
  for (int asked = 0; !battle.Caption().empty(); ++asked) {
    if (asked > 2 * kParty) Fail("the orders were never all given");
    CharaRecord& c = *game.Member(game.Battle.AskedMember);
    const BenchSpell* spell = SpellOf(game, c);
    if (spell != nullptr && Offers(battle, 'S')) {
      battle.Key('S');
      battle.EnterSpellName(spell->name);
      if (battle.EntryMode() == Entry::kGroup) battle.ChooseTarget(0);
      if (battle.EntryMode() == Entry::kMember) battle.ChooseMember(Wounded(game));
    } else if (Offers(battle, 'F')) {
      battle.Key('F');
      battle.ChooseTarget(0);
    } else {
      battle.Key('P');
    }
  }
  return battle.Key('G');
}

struct Tally {
  long long battles = 0;
  long long won = 0;
  long long rounds = 0;
  long long messages = 0;
  unsigned long long rolls = 0;
  unsigned long long units = 0;
};

// Plays `battles` whole battles from the same party, the game's dice seeded
// with `seed`, and returns what they took.
Tally Fight(Game& game, CountingUi& ui, NullHost& host,
            const std::array<CharaRecord, kParty + 1>& party, bool casters, int battles,
            uint64_t seed) {
  game.Random.Seed(seed);
  const unsigned long long rolls = game.Random.RollsTaken();
  const unsigned long long units = game.Random.UnitsTaken();
  const long long messages = ui.messages;
  Tally t;
  qz::battle::Battle battle(game, ui, host);
  for (int b = 0; b < battles; ++b) {
    for (int slot = 1; slot <= kParty; ++slot)
      *game.Roster(slot) = party[static_cast<size_t>(slot)];
    game.CurrentPartyNumber = kPartyNo;
    game.PartyLevel = kLevel;
    qz::RebuildParty(game);
    qz::PlaceRequest request = battle.Start(kEncounter);
    int rounds = 0;
    while (request == qz::PlaceRequest::kStay) {
      if (++rounds > kRoundsCap)
        Fail("a battle went on past " + std::to_string(kRoundsCap) + " rounds");
      request = casters ? GiveOrders(game, battle) : battle.Key('O');
    }
    ++t.battles;
    t.rounds += rounds;
    if (request == qz::PlaceRequest::kBattleOver) ++t.won;
  }
  t.messages = ui.messages - messages;
  t.rolls = game.Random.RollsTaken() - rolls;
  t.units = game.Random.UnitsTaken() - units;
  return t;
}

// The yardstick: the same number of draws from the same kind of engine, and
// each message string of the same battles made afresh and handed to the Ui.
double RawMs(const Tally& t, const std::vector<std::string>& messages, qz::Ui& ui, uint64_t seed) {
  std::mt19937_64 engine(seed);
  long long sum = 0;
  auto start = Clock::now();
  for (unsigned long long i = 0; i < t.rolls; ++i) {
    sum += std::uniform_int_distribution<int32_t>(1, 20)(engine);
  }
  for (unsigned long long i = 0; i < t.units; ++i) {
    sum += static_cast<long long>(std::uniform_real_distribution<double>(0.0, 1.0)(engine) * 2);
  }
  for (const std::string& message : messages) {
    std::string made(message.data(), message.size());
    ui.ShowInpBox("", made, qz::kInpModeMessage, "");
  }
  double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  if (sum == 42) std::printf(" ");  // keeps the draws from being optimised away
  return ms;
}

// FNV-1a over the messages of a batch and the party it left: a change of
// speed must leave this figure as it was.
uint64_t Fingerprint(const std::vector<std::string>& messages, Game& game) {
  uint64_t h = 14695981039346656037ULL;
  auto mix = [&h](const void* data, size_t size) {
    for (size_t i = 0; i < size; ++i) {
      h = (h ^ static_cast<const unsigned char*>(data)[i]) * 1099511628211ULL;
    }
  };
  for (const std::string& message : messages) mix(message.data(), message.size() + 1);
  for (int slot = 1; slot <= kParty; ++slot) {
    const CharaRecord& c = *game.Roster(slot);
    for (const long long v : {static_cast<long long>(c.HP), static_cast<long long>(c.Status),
                              static_cast<long long>(c.Exp), static_cast<long long>(c.Gold),
                              static_cast<long long>(c.Marks), static_cast<long long>(c.Level)}) {
      mix(&v, sizeof v);
    }
  }
  return h;
}

constexpr double kTarget = 3.0;
constexpr int kCasterBatches = 5;

// One figure: batches of battles of a party, each timed beside its raw cost.
// Returns the ratio.
double Figure(Game& game, const char* title, const Classes& classes, bool casters, int battles,
              int runs) {
  const auto party = MakeParty(classes);
  CountingUi ui;
  NullHost host;
  std::vector<double> battleMs, rawMs;
  Tally last;
  uint64_t fingerprint = 0;
  for (int run = -2; run < runs; ++run) {  // two warm-up batches first
    const auto seed = static_cast<uint64_t>(1000 + run);
    // Untimed: the same batch once more with every message kept, for the yardstick.
    ui.keepMessages = true;
    ui.kept.clear();
    const Tally recorded = Fight(game, ui, host, party, casters, battles, seed);
    ui.keepMessages = false;
    if (run == 0) fingerprint = Fingerprint(ui.kept, game);

    auto start = Clock::now();
    const Tally t = Fight(game, ui, host, party, casters, battles, seed);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (t.messages != recorded.messages || t.rolls != recorded.rolls) {
      Fail("the same seed played a different batch");
    }
    const double raw = RawMs(t, ui.kept, ui, seed);
    if (run >= 0) {
      battleMs.push_back(ms);
      rawMs.push_back(raw);
    }
    last = t;
  }

  const double ms = Median(battleMs);
  const double raw = Median(rawMs);
  const double ratio = ms / raw;
  std::printf("%s against 4 x 9 level-%d monsters\n", title, kLevel);
  std::printf("  per batch of %d battles (median of %d): %lld won, %.1f rounds, %.0f messages,\n",
              battles, runs, last.won, static_cast<double>(last.rounds) / battles,
              static_cast<double>(last.messages) / battles);
  std::printf("  %.0f dice rolls and %.0f unit draws a battle\n",
              static_cast<double>(last.rolls) / battles, static_cast<double>(last.units) / battles);
  std::printf("  messages and party of the first timed batch: fingerprint %016llx\n",
              static_cast<unsigned long long>(fingerprint));
  std::printf("%-62s %9.3f ms   %9.0f battles/s\n", "  battles resolved", ms, battles / ms * 1000);
  std::printf("%-62s %9.3f ms   ratio %.2f, target <= %.1f: %s\n",
              "  raw: the same draws and message strings", raw, ratio, kTarget,
              ratio <= kTarget ? "met" : "NOT MET");
  return ratio;
}

}  // namespace

int main(int argc, char** argv) {
  const int battles = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 200;
  const int runs = argc >= 3 ? std::max(1, std::atoi(argv[2])) : 15;

  Game game(1);
  MakeMonsters(game);
  MakeSpells(game);
  game.PartyEffects = qz::kEffectIdentify;  // the monsters are known: no identification rolls
  game.SaveFileOpen = false;
  game.Settings.SpellSelect = 0;  // spells are typed
  const std::string only = argc >= 4 ? argv[3] : "";
  if (only != "casters") {
    Figure(game, "Whole battles, headless: a party of six on automatic orders", kFighters, false,
           battles, runs);
  }
  if (only != "fighters") {
    // Their battles are some six times shorter: more of them make a batch
    // long enough to time.
    Figure(game, "The same with a caster-heavy party: four of six cast their spells", kCasters,
           true, battles * kCasterBatches, runs);
  }
  return 0;
}
