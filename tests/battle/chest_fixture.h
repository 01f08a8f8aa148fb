#pragma once
// A won battle with a chest: three members, a trap table of our own and the
// chest place, with ports that record what the traps asked of the maze.

#include <string>

#include "battle/chest.h"
#include "battle/traps.h"
#include "battle_fixture.h"
#include "core/data_files.h"

namespace qz::testing {

class RecordingChestPorts : public battle::ChestPorts {
 public:
  bool lostAtDestination = false;
  int destinationChecks = 0;
  int programEnds = 0;
  bool PartyLostAtDestination() override {
    ++destinationChecks;
    return lostAtDestination;
  }
  void EndProgram() override { ++programEnds; }
};

struct ChestFixture : BattleFixture {
  ChestFixture() {
    for (int slot = 1; slot <= 3; ++slot) {
      CharaRecord& c = Member(slot, kNames[slot - 1]);
      c.HP = c.MaxHP = 100;
      c.Luck = 0;  // no luck roll ever saves
    }
    Gather();
    game.CurrentMember = 1;
    for (int row = 1; row <= 50; ++row) {
      TrapRecord& t = *game.Trap.Find(row);
      t.Values = {1, static_cast<int16_t>(row % 5 + 1), 0};
      t.Name = "罠" + std::to_string(row);
    }
    game.Trap.Find(7)->Name = "ＡＢＣ";
    game.Battle.Phase = BattlePhase::kChest;
    game.Battle.ChestLevel = 3;
    SetTrap(4);
  }

  void SetTrap(int row) {
    game.Battle.ChestTrapRow = static_cast<int16_t>(row);
    game.Battle.ChestTrap = game.Trap.Get(row);
  }
  void SetTrapEffect(int16_t effect) { game.Battle.ChestTrap.Values[0] = effect; }

  // An item of our own that a chest of that level can hold.
  void ChestItem(int no, const std::string& name, int16_t level) {
    ItemRecord& item = *game.Item.Find(no);
    item.ItemNo = static_cast<int16_t>(no);
    item.ChestLevel = level;
    item.Name = name;
    item.UnidentifiedName = "？" + name;
  }

  CharaRecord& member(int slot) { return *game.Roster(slot); }

  // The game as the save file holds it now.
  Game Saved() const {
    Game saved;
    Result<std::string> image = ReadWholeFile(folder.path() / kSaveFileName);
    EXPECT_TRUE(image.ok()) << "nothing was saved";
    if (image.ok()) {
      EXPECT_TRUE(ReadSaveImage(saved, *image).ok());
    }
    return saved;
  }

  static constexpr const char* kNames[] = {"アリス", "ボブ", "キャロル"};
  RecordingChestPorts ports;
  battle::Chest chest{game, ui, ports};
};

}  // namespace qz::testing
