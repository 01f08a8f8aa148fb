// How fast the monsters' special actions and the chests run, each beside the
// raw cost of the same dice and texts in the same run:
//   - one sweep: every special action 29..136 once, each against a full field
//     (six members, four groups of nine monsters), set up anew before each;
//   - one chest opened safely: the scan of the 846 items for candidates, the
//     finds handed out (the save file is closed, so nothing is written; the
//     save's own cost is bench_files' figure).
// The raw cost of a sweep is as many dice and as many messages of the same
// lengths as the sweep made, counted in a first pass, and the same setting up
// of the field before each action; that of a chest is one
// pass over the item table and the same dice and messages. Target: 3x.
//
// Usage: bench_specials [RUNS]   (timed runs per figure, default 200; median shown)

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "battle/chest.h"
#include "battle/encounter.h"
#include "battle/monster_special.h"
#include "battle/traps.h"
#include "core/dice.h"
#include "core/game.h"
#include "core/party_panel.h"
#include "core/ui.h"
#include "counting_ui.h"
#include "median.h"

namespace {

using namespace qz;

using bench::CountingUi;
using bench::MedianSeconds;

class NoPorts : public battle::ChestPorts {
 public:
  bool PartyLostAtDestination() override { return false; }
  void EndProgram() override {}
};

void Field(Game& game) {
  for (int slot = 1; slot <= 6; ++slot) {
    CharaRecord& c = *game.Roster(slot);
    c = CharaRecord{};
    c.Id = slot;
    c.Name = "メンバー" + std::to_string(slot);
    c.Level = 20;
    c.HP = c.MaxHP = 100000;
    c.Class = 1;
    c.Sex = 1;
    c.Alignment = 1;
    c.Str = c.IQ = c.Piety = c.Vitality = c.Agility = c.Luck = 12;
    c.Multiplier.fill(1.0f);
    c.PartyNo = 1;
    c.PartyPos = static_cast<int16_t>(slot);
    c.LocLevel = 3;
    c.SpellLeft.fill(3);
  }
  game.PartyLevel = 3;
  game.CurrentPartyNumber = 1;
  game.CurrentMember = 1;
  RebuildParty(game);
  for (int group = 1; group <= kBattleGroups; ++group) {
    for (int slot = 0; slot <= 9; ++slot) battle::FillSlot(game, group, slot, 7);
  }
  game.Battle.ActingGroup = 1;
  game.Battle.ActingSlot = 1;
}

// The number of engine draws between two copies of the random source.
long long DrawsBetween(RandomSource before, RandomSource after) {
  const double next = after.Unit();
  long long draws = 0;
  while (before.Unit() != next && draws < 100000000) ++draws;
  return draws;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
  Game game{7};
  CharaRecord& kind = *game.Monster.Find(7);
  kind.Id = 7;
  kind.Name = kind.Name2 = "ベンチマーカー";
  kind.Sex = 4;
  kind.Level = 12;
  kind.HpDice = {4, 10, 20};
  kind.GroupDice = {1, 9, 0};
  kind.DamageDice = {3, 8, 2};
  kind.Attacks = 3;
  kind.Multiplier.fill(1.0f);
  for (int entry = 75; entry <= 110; ++entry) game.CallTable.Set(entry, 7);
  CountingUi ui("0", "0");
  const Game pristine = [&] {
    Field(game);
    return game;
  }();

  // ---- The special actions ----
  // The field set up anew, before each action and in the yardstick alike.
  auto reset = [&] {
    game.Battle.Groups = pristine.Battle.Groups;
    for (int slot = 1; slot <= 6; ++slot) *game.Roster(slot) = *pristine.Roster(slot);
    game.Battle.PartyHazards = pristine.Battle.PartyHazards;
    game.PartyMembers = pristine.PartyMembers;
    game.PartyCount = pristine.PartyCount;
  };
  auto sweep = [&] {
    for (int16_t code = 29; code <= 136; ++code) {
      reset();
      battle::RunMonsterSpecial(game, ui, *game.Battle.Groups.Find(BattleState::GroupIndex(1, 1)),
                                code);
    }
  };
  ui.keepLengths = true;
  const RandomSource before = game.Random;
  sweep();
  const long long dice = DrawsBetween(before, game.Random);
  ui.keepLengths = false;
  const std::vector<size_t> lengths = ui.lengths;
  const std::string filler(4096, 'x');
  auto raw = [&](long long rolls, const std::vector<size_t>& texts) {
    long long sum = 0;
    for (long long k = 0; k < rolls; ++k) sum += Dice(game, 1, 6, 0);
    for (size_t length : texts) {
      std::string text =
          std::string("ベンチマーカー") + filler.substr(0, std::min(length, filler.size()));
      ui.characters += static_cast<long long>(text.size());
    }
    ui.characters += sum;
  };
  const double sweepSeconds = MedianSeconds(runs, sweep);
  const double sweepRaw = MedianSeconds(runs, [&] {
    for (int16_t code = 29; code <= 136; ++code) reset();
    raw(dice, lengths);
  });
  const double setup = MedianSeconds(runs, [&] {
    for (int16_t code = 29; code <= 136; ++code) reset();
  });
  std::printf("special actions: %.0f sweeps/s (%d actions each; %lld dice, %zu messages)\n",
              1 / sweepSeconds, 136 - 29 + 1 - 2, dice, lengths.size());
  std::printf("  raw dice and texts: %.0f /s; ratio %.2fx (target 3x)\n", 1 / sweepRaw,
              sweepSeconds / sweepRaw);
  std::printf(
      "  without setting up the field (%.0f us a sweep): actions %.0f us, raw %.0f us; "
      "ratio %.2fx\n",
      setup * 1e6, (sweepSeconds - setup) * 1e6, (sweepRaw - setup) * 1e6,
      (sweepSeconds - setup) / std::max(sweepRaw - setup, 1e-9));

  // ---- The chests ----
  for (int item = 1; item <= 846; ++item) {
    ItemRecord& record = *game.Item.Find(item);
    record.ItemNo = static_cast<int16_t>(item);
    record.ChestLevel = static_cast<int16_t>(item % 36);
    record.Name = record.UnidentifiedName = "アイテム" + std::to_string(item);
  }
  NoPorts ports;
  battle::Chest chest(game, ui, ports);
  game.Battle.ChestLevel = 20;
  game.Battle.ChestTrap.Values = {1, 3, 0};
  auto open = [&] {
    for (int slot = 1; slot <= 6; ++slot) *game.Roster(slot) = *pristine.Roster(slot);
    game.Battle.Phase = BattlePhase::kChest;
    chest.Open(true);
  };
  ui.lengths.clear();
  ui.keepLengths = true;
  const RandomSource chestBefore = game.Random;
  open();
  const long long chestDice = DrawsBetween(chestBefore, game.Random);
  ui.keepLengths = false;
  const std::vector<size_t> chestTexts = ui.lengths;
  const double openSeconds = MedianSeconds(runs, open);
  const double openRaw = MedianSeconds(runs, [&] {
    std::vector<int16_t> items;
    for (int item = 1; item <= 846; ++item) {
      const int16_t level = game.Item.Get(item).ChestLevel;
      if (level > 0 && level <= game.Battle.ChestLevel) items.push_back(static_cast<int16_t>(item));
    }
    ui.characters += static_cast<long long>(items.size());
    raw(chestDice, chestTexts);
  });
  std::printf("chests: %.0f opens/s (%lld dice, %zu messages)\n", 1 / openSeconds, chestDice,
              chestTexts.size());
  std::printf("  raw item pass, dice and texts: %.0f /s; ratio %.2fx (target 3x)\n", 1 / openRaw,
              openSeconds / openRaw);
  return ui.characters == 0 ? 1 : 0;
}
