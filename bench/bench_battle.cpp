// How many whole battles the logic resolves per second with no window: a
// party of six on automatic orders against four full groups of level-5
// monsters, to victory or destruction, beside the raw cost of the same dice
// draws and the same message strings in the same run. The balance simulator
// runs this engine, so its speed is the simulator's.
//
// Usage: bench_battle [BATTLES] [RUNS]
//   BATTLES  battles per timed batch (default 200)
//   RUNS     timed batches per figure (default 15); the median is shown.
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
#include "core/chara_rules.h"
#include "core/game.h"
#include "core/party_panel.h"
#include "core/status.h"
#include "core/ui.h"
#include "counting_ui.h"

namespace {

using qz::CharaRecord;
using qz::Game;
using Clock = std::chrono::steady_clock;
using qz::bench::CountingUi;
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

// Six members of the classes that fight and guard, level 10, in the maze.
std::array<CharaRecord, kParty + 1> MakeParty() {
  const std::array<int16_t, kParty> classes = {qz::kClassFighter, qz::kClassSamurai,
                                               qz::kClassFighter, qz::kClassThief,
                                               qz::kClassCleric,  qz::kClassWizard};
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
  }
  return party;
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
            const std::array<CharaRecord, kParty + 1>& party, int battles, uint64_t seed) {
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
      request = battle.Key('O');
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

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  const int battles = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 200;
  const int runs = argc >= 3 ? std::max(1, std::atoi(argv[2])) : 15;

  Game game(1);
  MakeMonsters(game);
  game.PartyEffects = 1;  // the monsters are known: no identification rolls
  game.SaveFileOpen = false;
  const auto party = MakeParty();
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
    const Tally recorded = Fight(game, ui, host, party, battles, seed);
    ui.keepMessages = false;
    if (run == 0) fingerprint = Fingerprint(ui.kept, game);

    auto start = Clock::now();
    const Tally t = Fight(game, ui, host, party, battles, seed);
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
  constexpr double kTarget = 3.0;
  std::printf(
      "Whole battles, headless: a party of six on automatic orders against 4 x 9 level-%d "
      "monsters\n",
      kLevel);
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
  return 0;
}
