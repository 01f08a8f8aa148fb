#pragma once
// A small tower built in memory: a party of named members on a level whose
// walls, doors and features each test sets for the squares it needs.

#include <string>

#include "core/data_files.h"
#include "core/game.h"
#include "core/party_panel.h"
#include "dungeon/maze.h"
#include "dungeon/movement.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"

namespace qz::testing {

inline constexpr int16_t kPartyNo = 3;

struct MazeFixture {
  MazeFixture() {
    game.DataDir = folder.path();
    game.SaveFileOpen = true;
  }

  TempFolder folder;
  Game game{7};
  ScriptedUi ui;
  Maze maze{game, ui};

  // Whether the save file holds the game as it is now.
  bool Saved() { return folder.Read(kSaveFileName) == BuildSaveImage(game); }

  void Walls(int level, int x, int y, int16_t mask) {
    game.MazeWall.Set(MazeWallIndex(level, x, y), mask);
  }
  void Doors(int level, int x, int y, int16_t mask) {
    game.MazeDoor.Set(MazeWallIndex(level, x, y), mask);
  }
  void Feature(int level, int x, int y, int16_t bits) {
    game.MazeFeature.Set(MazeFeatureIndex(level, x, y), bits);
  }

  // A healthy character in roster slot `slot`, standing with the party when
  // `inParty` (its location is set by Enter), else nowhere.
  CharaRecord& Chara(int slot, const std::string& name, bool inParty = true) {
    CharaRecord& c = *game.Roster(slot);
    c = CharaRecord{};
    c.Id = slot;
    c.Name = name;
    c.HP = c.MaxHP = 10;
    c.AC = c.BaseAC = 5;
    c.Alignment = 1;
    c.Class = 1;
    if (inParty) {
      c.PartyNo = kPartyNo;
      c.PartyPos = static_cast<int16_t>(slot);
      c.LocLevel = -1;
    }
    return c;
  }

  // The party stands at (x, y) of the level facing `dir`, as the town sends it.
  void Enter(int level, int x, int y, int dir) {
    game.CurrentPartyNumber = kPartyNo;
    for (int slot = 1; slot <= kMaxRoster; ++slot) {
      CharaRecord& c = *game.Roster(slot);
      if (c.Id != 0 && c.PartyNo == kPartyNo) {
        c.LocLevel = static_cast<int16_t>(level);
        c.LocX = static_cast<int16_t>(x);
        c.LocY = static_cast<int16_t>(y);
      }
    }
    game.PartyLevel = static_cast<int16_t>(level);
    game.PartyX = static_cast<int16_t>(x);
    game.PartyY = static_cast<int16_t>(y);
    game.PartyDir = static_cast<int16_t>(dir);
    RebuildParty(game);
    EnterLevel(game);
  }
};

}  // namespace qz::testing
