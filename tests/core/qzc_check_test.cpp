// qzc check on small fixtures: a scenario that keeps every rule passes, and
// each kind of broken rule is named with its level, square and rule.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/data_files.h"
#include "core/game.h"
#include "qzc_runner.h"
#include "support/temp_folder.h"

namespace qz {
namespace {

using testing::QzcResult;
using testing::RunQzc;
using testing::TempFolder;
using testing::WriteFileBytes;

enum Dir { kN, kE, kS, kW };
constexpr int kDx[4] = {0, 1, 0, -1};
constexpr int kDy[4] = {-1, 0, 1, 0};

// One side of one square: its wall and door bits.
void SetSide(Game& g, int level, int x, int y, int dir, bool wall, bool door) {
  int at = MazeWallIndex(level, x, y);
  int bit = 1 << dir;
  int16_t w = g.MazeWall.Get(at), d = g.MazeDoor.Get(at);
  g.MazeWall.Set(at, static_cast<int16_t>(wall ? (w | bit) : (w & ~bit)));
  g.MazeDoor.Set(at, static_cast<int16_t>(door ? (d | bit) : (d & ~bit)));
}

void MakeRock(Game& g, int level, int x, int y) {
  g.MazeWall.Set(MazeWallIndex(level, x, y), 15);
  g.MazeDoor.Set(MazeWallIndex(level, x, y), 0);
}

// Walls on the neighbours' sides that face (x, y), but not on the square's
// own sides: one-way walls that let a party out but never in. `except` names a
// side left as it is.
void ShutIn(Game& g, int level, int x, int y, int except = -1) {
  for (int dir = 0; dir < 4; ++dir) {
    if (dir == except) continue;
    int nx = (x + kDx[dir] + 20) % 20, ny = (y + kDy[dir] + 20) % 20;
    SetSide(g, level, nx, ny, (dir + 2) % 4, true, false);
  }
}

// Open levels everywhere (so every rule square is reachable), the special
// items, one monster, and every encounter that an event starts.
Game PassingScenario() {
  Game g;
  std::vector<int> items = {65, 830, 37, 23, 670, 658, 215, 543, 270, 275, 142, 56};
  for (int n = 804; n <= 825; ++n) items.push_back(n);
  for (int n : items) g.Item.Find(n)->ItemNo = static_cast<int16_t>(n);
  CharaRecord& monster = *g.Monster.Find(1);
  monster.Id = 1;
  monster.Sex = 4;
  monster.GroupDice = {1, 3, 0};
  std::vector<int> encounters = {955, 956, 957, 958, 959, 994, 1000, 1001, 1002, 1003, 1004};
  for (int n = 981; n <= 991; ++n) encounters.push_back(n);
  for (int n = 1010; n <= 1017; ++n) encounters.push_back(n);
  for (int n = 1037; n <= 1049; ++n) encounters.push_back(n);
  for (int n = 1052; n <= 1061; ++n) encounters.push_back(n);
  for (int n : encounters) {
    g.EncounterTable.Set(EncounterIndex(n, 1), static_cast<int16_t>(n));
    g.EncounterTable.Set(EncounterIndex(n, 3), 1);
  }
  return g;
}

// Level 21 cut in two along y 5 | 6, the only way north being the gate's
// door at (9, 6); the wrap at y 19 | 0 is walled too.
void WallOffTheNorthOfTheTop(Game& g) {
  for (int x = 0; x < 20; ++x) {
    bool gate = x == 9;
    SetSide(g, 21, x, 5, kS, true, gate);
    SetSide(g, 21, x, 6, kN, true, gate);
    SetSide(g, 21, x, 19, kS, true, false);
    SetSide(g, 21, x, 0, kN, true, false);
  }
}

struct Fixture {
  std::string what;
  std::function<void(Game&)> change;
  std::string failure;  // the first line qzc check prints
  int failures;         // how many lines it prints
};

const std::vector<Fixture> kBroken = {
    {"one-way walls keep the party off an event square", [](Game& g) { ShutIn(g, 2, 12, 2); },
     "2層 (12,2) メッセージ: 歩いて西向きで着けません", 1},
    {"a search square out of reach", [](Game& g) { ShutIn(g, 2, 17, 6); },
     "2層 (17,6) 鍵: 歩いてどの向きで立てません（調べられません）", 1},
    {"the elevator lands in rock", [](Game& g) { MakeRock(g, 2, 1, 10); },
     "2層 (1,10) 到着点: エレベーターで着く升目が岩です", 1},
    {"stairs land in rock", [](Game& g) { MakeRock(g, 2, 18, 18); },
     "2層 (18,18) 到着点: 1層 (4,16) の上り階段で着く升目が岩です", 1},
    {"a teleport lands in rock", [](Game& g) { MakeRock(g, 8, 17, 2); },
     "8層 (17,2) 到着点: (16,0) のテレポートで着く升目が岩です", 1},
    {"a lock on a plain wall", [](Game& g) { SetSide(g, 7, 17, 9, kE, true, false); },
     "7層 (17,9) 施錠: 東の辺が壁なので、この規則は働きません。扉（D）にしてください", 1},
    {"an invisible wall on a door", [](Game& g) { SetSide(g, 12, 9, 9, kS, true, true); },
     "12層 (9,9) 見えない壁: 南の辺に壁か扉があります", 1},
    {"an invisible wall is the only way in", [](Game& g) { ShutIn(g, 12, 19, 19, kW); },
     "12層 (19,19) 見えない壁: 歩いて西向きで立てません（進もうとできません）", 1},
    {"a guardian only behind the gates", WallOffTheNorthOfTheTop,
     "21層 (9,1) 守護者: 歩いてどの向きで着けません", 1},
    {"a special item missing", [](Game& g) { g.Item.Find(830)->ItemNo = 0; },
     "特別なアイテム: アイテム 830 がありません", 1},
    {"an event encounter missing",
     [](Game& g) {
       for (int c = 0; c < 7; ++c) g.EncounterTable.Set(EncounterIndex(1004, c), 0);
     },
     "イベントの遭遇: 遭遇 1004: number が 0 です", 2},
    {"an event encounter among the random ones",
     [](Game& g) { g.EncounterTable.Set(EncounterIndex(955, 2), 1); },
     "イベントの遭遇: 遭遇 955: level が 1 なので", 1},
    {"an event encounter with a missing monster",
     [](Game& g) { g.EncounterTable.Set(EncounterIndex(956, 4), 2); },
     "イベントの遭遇: 遭遇 956: groups の魔物 2 がありません", 1},
    {"a group of more than nine",
     [](Game& g) {
       g.Monster.Find(1)->GroupDice = {2, 6, 0};
     },
     "魔物の組: 魔物 1: group_dice [2, 6, 0] は 2〜12 体です", 1},
    {"a group that may be empty",
     [](Game& g) {
       g.Monster.Find(1)->GroupDice = {1, 4, -1};
     },
     "魔物の組: 魔物 1: group_dice [1, 4, -1] は 0〜3 体です", 1},
};

const std::vector<Fixture> kKept = {
    {"open levels", [](Game&) {}, "", 0},
    {"a door into a shut square",
     [](Game& g) {
       ShutIn(g, 2, 12, 2);
       SetSide(g, 2, 13, 2, kW, true, true);
     },
     "", 0},
    {"a hidden door into a shut square",
     [](Game& g) {
       ShutIn(g, 2, 12, 2);
       SetSide(g, 2, 12, 3, kN, false, true);
     },
     "", 0},
    {"a lock on a door", [](Game& g) { SetSide(g, 7, 17, 9, kE, true, true); }, "", 0},
    {"the gates open once the guardians are beaten",
     [](Game& g) {
       WallOffTheNorthOfTheTop(g);
       SetSide(g, 21, 3, 5, kS, false, false);  // another way north
       SetSide(g, 21, 3, 6, kN, false, false);
     },
     "", 0},
};

size_t Lines(const std::string& text) {
  return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

QzcResult Check(const Game& g, const TempFolder& temp) {
  Result<std::string> image = BuildContentImage(g);
  EXPECT_TRUE(image.ok());
  WriteFileBytes(temp / "QZ2.DAT", image.ok() ? *image : "");
  return RunQzc({"check", (temp / "QZ2.DAT").string()}, temp.path());
}

TEST(QzcCheck, EachBrokenRuleIsNamedWithLevelSquareAndRule) {
  TempFolder temp;
  for (const Fixture& f : kBroken) {
    SCOPED_TRACE(f.what);
    Game g = PassingScenario();
    f.change(g);
    QzcResult run = Check(g, temp);
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(run.out.rfind(f.failure, 0), 0u) << run.out;
    EXPECT_EQ(Lines(run.out), static_cast<size_t>(f.failures)) << run.out;
  }
}

TEST(QzcCheck, ScenariosThatKeepTheRulesPass) {
  TempFolder temp;
  for (const Fixture& f : kKept) {
    SCOPED_TRACE(f.what);
    Game g = PassingScenario();
    f.change(g);
    QzcResult run = Check(g, temp);
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  }
}

TEST(QzcCheck, ChecksASourceFolderToo) {
  TempFolder temp;
  Game g = PassingScenario();
  MakeRock(g, 2, 1, 10);
  Result<std::string> image = BuildContentImage(g);
  ASSERT_TRUE(image.ok());
  WriteFileBytes(temp / "in.dat", *image);
  ASSERT_EQ(
      RunQzc({"dump", (temp / "in.dat").string(), (temp / "src").string()}, temp.path()).exitCode,
      0);
  QzcResult run = RunQzc({"check", (temp / "src").string()}, temp.path());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, "2層 (1,10) 到着点: エレベーターで着く升目が岩です\n");
}

}  // namespace
}  // namespace qz
