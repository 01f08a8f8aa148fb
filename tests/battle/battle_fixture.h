#pragma once
// A small battle built in memory: a party of named members in the maze, a
// few monsters of our own and encounter rows naming them, the scripted Ui
// and a host that records what the battle shows.

#include <string>
#include <vector>

#include "battle/battle.h"
#include "battle/battle_host.h"
#include "battle/combatants.h"
#include "core/chara_rules.h"
#include "core/game.h"
#include "core/party_panel.h"
#include "core/status.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"

namespace qz::testing {

inline constexpr int16_t kBattlePartyNo = 2;
inline constexpr int kBattleLevel = 3;

class RecordingBattleHost : public battle::BattleHost {
 public:
  std::vector<std::string> pictures;  // "" when the picture was hidden
  int redraws = 0;
  int reorders = 0;
  void ShowMonster(const std::string& trueName) override { pictures.push_back(trueName); }
  void HideMonster() override { pictures.push_back(""); }
  void Redraw() override { ++redraws; }
  void OpenReorder() override { ++reorders; }
  // The spell picker's answer, and the members it was opened for.
  std::string picked;
  std::vector<int16_t> pickers;
  std::string PickSpell(int16_t rosterSlot) override {
    pickers.push_back(rosterSlot);
    return picked;
  }
};

struct BattleFixture {
  BattleFixture() {
    game.DataDir = folder.path();
    game.SaveFileOpen = true;
    game.PartyLevel = kBattleLevel;
    game.MazeMusic = 10;
    game.Battle.Music = 12;
  }

  TempFolder folder;
  Game game{11};
  ScriptedUi ui;
  RecordingBattleHost host;
  battle::Battle battle{game, ui, host};

  // A member in roster slot `slot`, marching at that position.
  CharaRecord& Member(int slot, const std::string& name) {
    CharaRecord& c = *game.Roster(slot);
    c = CharaRecord{};
    c.Id = slot;
    c.Name = name;
    c.Level = 5;
    c.HP = c.MaxHP = 30;
    c.AC = c.BaseAC = 5;
    c.Alignment = kLawful;
    c.Class = kClassFighter;
    c.Sex = kMale;
    c.Str = c.IQ = c.Piety = c.Vitality = c.Agility = c.Luck = 10;
    c.Attacks = 1;
    c.Multiplier.fill(1.0f);
    c.PartyNo = kBattlePartyNo;
    c.PartyPos = static_cast<int16_t>(slot);
    c.LocLevel = static_cast<int16_t>(kBattleLevel);
    return c;
  }

  // The party gathered from the roster, as the maze has it.
  void Gather() {
    game.CurrentPartyNumber = kBattlePartyNo;
    RebuildParty(game);
  }

  // Monster row `no`: a plain one that always attacks.
  CharaRecord& MonsterRow(int no, const std::string& name, const std::string& unknownName) {
    CharaRecord& m = *game.Monster.Find(no);
    m = CharaRecord{};
    m.Id = no;
    m.Name = name;
    m.Name2 = unknownName;
    m.Sex = kMonsterSex;
    m.Level = 2;
    m.Alignment = kNeutral;
    m.Gold = 10;
    m.Exp = 100;
    m.GroupDice = {1, 1, 1};  // two members
    m.HpDice = {0, 0, 5};     // five hit points
    m.DamageDice = {0, 0, 3};
    m.AC = 10;
    m.Agility = 5;
    m.Luck = 5;
    m.Attacks = 1;
    m.Multiplier.fill(1.0f);
    m.Action.fill(1);
    return m;
  }

  // Encounter row `no` with the monsters of groups 1..4.
  void EncounterRow(int no, std::vector<int16_t> monsters) {
    for (size_t g = 0; g < monsters.size(); ++g) {
      game.EncounterTable.Set(EncounterIndex(no, 3 + static_cast<int>(g)), monsters[g]);
    }
  }

  CharaRecord& InBattle(int group, int slot) { return *battle::Monster(game, group, slot); }
};

}  // namespace qz::testing
