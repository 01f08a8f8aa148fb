// qzc check on small fixtures: a scenario that keeps every rule passes, and
// each kind of broken rule is named with its level, square and rule.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/data_files.h"
#include "core/game.h"
#include "core/item_fields.h"
#include "core/special_items.h"
#include "core/spell_fields.h"
#include "qzc_runner.h"
#include "support/temp_folder.h"

namespace qz {
namespace {

using testing::QzcResult;
using testing::RunQzc;
using testing::TempFolder;
using testing::WriteFileBytes;

// Sides are numbered N, E, S, W, each the bit 1 << dir in the wall and door masks. y grows
// southward, so north steps -1, and (dir + 2) % 4 is the opposite side.
enum Dir { kN, kE, kS, kW };
constexpr int kDx[4] = {0, 1, 0, -1};
constexpr int kDy[4] = {-1, 0, 1, 0};

// One side of one square: its wall and door bits.
void SetSide(Game& g, int level, int x, int y, int dir, bool wall, bool door) {
  // Each square keeps its own copy of its four sides, so a wall between two squares needs both
  // squares set; only this square's side changes here.
  int at = MazeWallIndex(level, x, y);
  int bit = 1 << dir;
  int16_t w = g.MazeWall.Get(at), d = g.MazeDoor.Get(at);
  // Wall and door bits are set or cleared independently of each other and of the other three
  // sides.
  g.MazeWall.Set(at, static_cast<int16_t>(wall ? (w | bit) : (w & ~bit)));
  g.MazeDoor.Set(at, static_cast<int16_t>(door ? (d | bit) : (d & ~bit)));
}

// 15 sets all four wall bits and every door bit is cleared, so the square is solid rock.
void MakeRock(Game& g, int level, int x, int y) {
  g.MazeWall.Set(MazeWallIndex(level, x, y), 15);
  g.MazeDoor.Set(MazeWallIndex(level, x, y), 0);
}

// Walls on the neighbours' sides that face (x, y), but not on the square's
// own sides: one-way walls that let a party out but never in. `except` names a
// side left as it is.
void ShutIn(Game& g, int level, int x, int y, int except = -1) {
  // The side named by `except` is skipped, leaving that neighbour's facing side as it was.
  for (int dir = 0; dir < 4; ++dir) {
    if (dir == except) continue;
    // Levels are 20 squares wide and wrap, so adding 20 before the modulo sends x 0 westward to 19
    // rather than -1.
    int nx = (x + kDx[dir] + 20) % 20, ny = (y + kDy[dir] + 20) % 20;
    // The neighbour's side that faces back: for the east neighbour (dir 1) that is its west side,
    // (1 + 2) % 4 = 3.
    SetSide(g, level, nx, ny, (dir + 2) % 4, true, false);
  }
}

// Items 1..11 are one of each kind the shop sells (kind 11 is never sold):
// from a chest of level 1 and in a new game's shop.
constexpr int kItemsOnSale = 11;
// Items 1 to 10 are kinds 1 to 10, and item 11 is kind 12, skipping kind 11.
int KindOfItem(int n) { return n < 11 ? n : 12; }

// Open levels everywhere (so every rule square is reachable), every item row
// (the special items among them), one item of every kind on sale, one
// monster, and every encounter that an event starts.
Game PassingScenario() {
  Game g;
  // Every row gets its own number, so no gap in the list and no missing special item is reported.
  for (int n = 1; n < kItemRows; ++n) g.Item.Find(n)->ItemNo = static_cast<int16_t>(n);
  for (int n = 1; n <= kItemsOnSale; ++n) {
    ItemRecord& item = *g.Item.Find(n);
    item.SetI16(item_field::kKind.at, static_cast<int16_t>(KindOfItem(n)));
    // A shield (kind 2) with off_hand 0 fails the armoury check, so the shield starts with 1.
    if (KindOfItem(n) == 2) item.SetI16(item_field::kOffHand.at, 1);
    item.ChestLevel = 1;
    // A positive starting stock puts every kind on sale in a new game.
    g.ShopStock.Set(n, 3);
  }
  // Monster 1 is built to pass each battle rule: sex 4, level 1, a unique name, alignment 2,
  // groups of 1 to 4, at least 1 HP, real damage, one attack and action code 1 in every slot.
  CharaRecord& monster = *g.Monster.Find(1);
  monster.Id = 1;
  monster.Level = 1;
  monster.Name = "塔ネズミ";
  monster.Name2 = "小さな獣";
  monster.Sex = 4;
  monster.Alignment = 2;
  monster.GroupDice = {1, 4, 0};
  monster.HpDice = {1, 6, 0};
  monster.DamageDice = {1, 3, 0};
  monster.Attacks = 1;
  monster.Action.fill(1);
  // Codes 1 to 33 get 1.0, so no multiplier rule fails; index 0 stays 0.
  for (int code = 1; code <= 33; ++code) monster.Multiplier[static_cast<size_t>(code)] = 1.0f;
  // Each encounter an event starts gets its own number in column 1 and monster 1 in column 3.
  // Column 2, the level, stays 0, because a level of 1 makes the check report the row as mixed
  // among the random ones.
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
  // Both sides of every boundary are walled, so the cut holds both ways. At x 9 the door bit turns
  // the wall into the gate.
  for (int x = 0; x < 20; ++x) {
    bool gate = x == 9;
    SetSide(g, 21, x, 5, kS, true, gate);
    SetSide(g, 21, x, 6, kN, true, gate);
    SetSide(g, 21, x, 19, kS, true, false);
    SetSide(g, 21, x, 0, kN, true, false);
  }
}

// One case for the check: `change` turns the passing scenario into the case, `failure` must begin
// the standard output, and `failures` is its expected number of lines.
struct Fixture {
  std::string what;
  std::function<void(Game&)> change;
  std::string failure;  // the first line qzc check prints
  int failures;         // how many lines it prints
};

// Each case changes one thing in PassingScenario; the check must then exit with 1.
const std::vector<Fixture> kBroken = {
    {"one-way walls keep the party off an event square", [](Game& g) { ShutIn(g, 2, 12, 2); },
     "2層 (12,2) メッセージ: 歩いて西向きで着けません", 1},
    // The party gets in from the north and could turn west there, but a turn
    // fires nothing: the message wants a step westward into the square.
    {"an event square entered only with another facing", [](Game& g) { ShutIn(g, 2, 12, 2, kN); },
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
    // The hole it leaves in the item list is named too.
    {"a special item missing", [](Game& g) { g.Item.Find(830)->ItemNo = 0; },
     "特別なアイテム: アイテム 830 がありません", 2},
    {"an event encounter missing",
     [](Game& g) {
       // Clearing all seven columns empties the row; a second line follows the first.
       for (int c = 0; c < 7; ++c) g.EncounterTable.Set(EncounterIndex(1004, c), 0);
     },
     "イベントの遭遇: 遭遇 1004: number が 0 です", 2},
    {"an event encounter among the random ones",
     [](Game& g) { g.EncounterTable.Set(EncounterIndex(955, 2), 1); },
     "イベントの遭遇: 遭遇 955: level が 1 なので", 1},
    {"an event encounter with a missing monster",
     [](Game& g) { g.EncounterTable.Set(EncounterIndex(956, 4), 2); },
     "イベントの遭遇: 遭遇 956: groups の魔物 2 がありません", 2},
};

// What a battle needs of a monster row and an encounter row.
const std::vector<Fixture> kBrokenBattleRules = {
    {"a monster that is not marked as one", [](Game& g) { g.Monster.Find(1)->Sex = 1; },
     "monsters.yaml: 魔物 1: sex が 1 です", 1},
    {"a monster that starts the battle asleep", [](Game& g) { g.Monster.Find(1)->Status = 1; },
     "monsters.yaml: 魔物 1: status が 1 です", 1},
    {"a monster of level 0", [](Game& g) { g.Monster.Find(1)->Level = 0; },
     "monsters.yaml: 魔物 1: level が 0 です", 1},
    {"a monster without a true name", [](Game& g) { g.Monster.Find(1)->Name.clear(); },
     "monsters.yaml: 魔物 1: name がありません", 1},
    {"two monsters of one name",
     [](Game& g) { *g.Monster.Find(2) = g.Monster.Get(1), g.Monster.Find(2)->Id = 2; },
     "monsters.yaml: 魔物 2: name「塔ネズミ」は魔物 1 と同じです", 1},
    {"an alignment that is no alignment", [](Game& g) { g.Monster.Find(1)->Alignment = 3; },
     "monsters.yaml: 魔物 1: alignment が 3 です", 1},
    {"a group of more than nine", [](Game& g) { g.Monster.Find(1)->GroupDice = {2, 5, 0}; },
     "monsters.yaml: 魔物 1: group_dice [2, 5, 0] は 2〜10 体です", 1},
    {"a group that can be empty", [](Game& g) { g.Monster.Find(1)->GroupDice = {1, 4, -1}; },
     "monsters.yaml: 魔物 1: group_dice [1, 4, -1] は 0〜3 体です", 1},
    {"no group dice", [](Game& g) { g.Monster.Find(1)->GroupDice = {0, 0, 0}; },
     "monsters.yaml: 魔物 1: group_dice [0, 0, 0] では組が出ません", 1},
    {"hit points that can be 0", [](Game& g) { g.Monster.Find(1)->HpDice = {1, 6, -1}; },
     "monsters.yaml: 魔物 1: hp_dice [1, 6, -1] では HP が 0 以下", 1},
    {"no damage dice", [](Game& g) { g.Monster.Find(1)->DamageDice = {0, 0, 0}; },
     "monsters.yaml: 魔物 1: damage_dice [0, 0, 0] では攻撃が傷を負わせません", 1},
    {"no attacks", [](Game& g) { g.Monster.Find(1)->Attacks = 0; },
     "monsters.yaml: 魔物 1: attacks が 0 です", 1},
    {"an action table of nothing", [](Game& g) { g.Monster.Find(1)->Action.fill(0); },
     "monsters.yaml: 魔物 1: actions がありません", 1},
    {"an action code that does nothing", [](Game& g) { g.Monster.Find(1)->Action[3] = 70; },
     "monsters.yaml: 魔物 1: actions の 3 番 70 は何もしない行動です", 1},
    {"a spell action with no spell to cast", [](Game& g) { g.Monster.Find(1)->Action[5] = 4; },
     "monsters.yaml: 魔物 1: actions の 5 番 4（魔導士系 第3階位）で魔物が唱えられる呪文がありません",
     1},
    {"a summons from an empty call table", [](Game& g) { g.Monster.Find(1)->Action[2] = 91; },
     "monsters.yaml: 魔物 1: actions の 2 番 91 は呼び出し表 81〜86 から呼びますが、81 番に魔物がいません",
     1},
    {"an on-hit chance above 100", [](Game& g) { g.Monster.Find(1)->OnHit[22 - 15] = 120; },
     "monsters.yaml: 魔物 1: on_hit の 中毒 が 120 です", 1},
    {"a negative multiplier", [](Game& g) { g.Monster.Find(1)->Multiplier[4] = -1.0f; },
     "monsters.yaml: 魔物 1: multiplier の 炎 が -1.000000 です", 1},
    {"multipliers missing",
     [](Game& g) {
       // Zeroes every multiplier, index 0 included.
       for (float& x : g.Monster.Find(1)->Multiplier) x = 0;
     },
     "monsters.yaml: 魔物 1: multiplier が 物理〜神秘 のすべてで 0 です", 1},
    {"a monster with a skill", [](Game& g) { g.Monster.Find(1)->Skills[87] = 1; },
     "monsters.yaml: 魔物 1: skills が空ではありません", 1},
    {"a random encounter that names another row",
     [](Game& g) {
       // Row 7 has a level and a group, but column 1 names it 8.
       g.EncounterTable.Set(EncounterIndex(7, 1), 8);
       g.EncounterTable.Set(EncounterIndex(7, 2), 1);
       g.EncounterTable.Set(EncounterIndex(7, 3), 1);
     },
     "encounters.yaml: 遭遇 7: number が 8 です", 1},
    {"a random encounter without monsters",
     [](Game& g) {
       // A number and a level but no group columns.
       g.EncounterTable.Set(EncounterIndex(7, 1), 7);
       g.EncounterTable.Set(EncounterIndex(7, 2), 3);
     },
     "encounters.yaml: 遭遇 7: 魔物の組がありません", 1},
    {"an encounter above the top floor",
     [](Game& g) { g.EncounterTable.Set(EncounterIndex(7, 2), 22); },
     "encounters.yaml: 遭遇 7: level が 22 です", 1},
    {"a random encounter with a missing monster",
     [](Game& g) {
       g.EncounterTable.Set(EncounterIndex(7, 1), 7);
       g.EncounterTable.Set(EncounterIndex(7, 2), 3);
       // A group naming monster 825, which the scenario never defines.
       g.EncounterTable.Set(EncounterIndex(7, 4), 825);
     },
     "encounters.yaml: 遭遇 7 の groups: 魔物 825 がありません", 1},
    {"a monster that cannot be summoned", [](Game& g) { g.CallTable.Set(80, 3); },
     "call_table.yaml: 呼び出し表 80: 魔物 3 がありません", 1},
    {"a lingering spell of monsters outside the hazards",
     [](Game& g) {
       // Spell 57 gets a name so that the message can show it; a lingering spell cast by monsters
       // must not carry condition 22 as its element.
       SpellRecord& s = *g.Spell.Find(57);
       s.Name = "VOIS";
       s.Tail[0] = 65;  // lingering
       s.Tail[1] = 22;  // poisoned: a condition, not an element
       s.Tail[3] = 4;   // cast by monsters
     },
     "spells.yaml: 呪文 57（VOIS）: 魔物が唱える残る呪文の element が 22 です", 1},
};

// What the shop and the chests need of the items and the starting stock.
const std::vector<Fixture> kBrokenArmouryRules = {
    {"a gap in the item list",
     [](Game& g) {
       // Rows 20 to 22 make one gap, reported together with every row after it; row 40 is a second
       // hole, hence two lines.
       for (int n : {20, 21, 22, 40}) g.Item.Find(n)->ItemNo = 0;
     },
     "items.yaml: アイテム 20〜22 がないので、23 からあとは品物の一覧に出ません", 2},
    {"a row numbered as another item", [](Game& g) { g.Item.Find(21)->ItemNo = 22; },
     "items.yaml: アイテム 21 の item_no が 22 です", 1},
    {"a kind out of stock", [](Game& g) { g.ShopStock.Set(9, 0); },
     "shop_stock.yaml: 新しいゲームの店に種類 9（楽器）の品が一つもありません", 1},
    // Item 11 is the only charm; a negative stock is never on sale.
    {"a kind stocked only below zero", [](Game& g) { g.ShopStock.Set(11, -4); },
     "shop_stock.yaml: 新しいゲームの店に種類 12（護符・宝珠）の品が一つもありません", 1},
    {"the stock of a missing item",
     [](Game& g) {
       // The last item row, which the expected message numbers 846, is dropped but still stocked.
       g.Item.Find(kItemRows - 1)->ItemNo = 0;
       g.ShopStock.Set(kItemRows - 1, 2);
     },
     "shop_stock.yaml: 在庫 2: アイテム 846 がありません", 1},
    {"nothing for the lowest chests",
     [](Game& g) {
       // Every item on sale moves to chest level 4, so chests of levels 1 to 3 find nothing.
       for (int n = 1; n <= kItemsOnSale; ++n) g.Item.Find(n)->ChestLevel = 4;
     },
     "items.yaml: 宝箱のレベル 1〜3 に入る品がありません", 1},
    {"nothing for any chest",
     [](Game& g) {
       // Chest level 0 takes every item out of every chest.
       for (int n = 1; n <= kItemsOnSale; ++n) g.Item.Find(n)->ChestLevel = 0;
     },
     "items.yaml: 宝箱のレベル 1〜35 に入る品がありません", 1},
    {"a chest level no chest reaches", [](Game& g) { g.Item.Find(3)->ChestLevel = 36; },
     "items.yaml: アイテム 3 の chest_level が 36 なので宝箱から出ません", 1},
    {"a battle item with nothing to cast",
     [](Game& g) { g.Item.Find(8)->SetI16(item_field::kBattleUse.at, 1); },
     "items.yaml: アイテム 8 は戦闘で使えますが、spell がありません", 1},
    {"a battle item that casts a camp spell",
     [](Game& g) {
       // Spell 3 is usable only in camp, and item 8, marked for battle use, casts it.
       SpellRecord& map = *g.Spell.Find(3);
       map.Head[spell_field::kId] = 3;
       map.Name = "MAPKIT";
       map.Tail[spell_field::kUseMask] = kSpellInCamp;
       ItemRecord& tablet = *g.Item.Find(8);
       tablet.SetI16(item_field::kBattleUse.at, 1);
       tablet.SetI16(item_field::kSpell.at, 3);
     },
     "items.yaml: アイテム 8 は戦闘で使えますが、呪文 3（MAPKIT）は戦闘で唱えられません", 1},
    {"a shield for no hand", [](Game& g) { g.Item.Find(2)->SetI16(item_field::kOffHand.at, 0); },
     "items.yaml: アイテム 2 は盾なのに off_hand が 0 です", 1},
};

const std::vector<Fixture> kKept = {
    {"open levels", [](Game&) {}, "", 0},
    {"a door into a shut square",
     [](Game& g) {
       // The square stays shut on three sides, but the east neighbour's west side becomes a door:
       // a way in, walking west.
       ShutIn(g, 2, 12, 2);
       SetSide(g, 2, 13, 2, kW, true, true);
     },
     "", 0},
    {"a hidden door into a shut square",
     [](Game& g) {
       ShutIn(g, 2, 12, 2);
       // Even with the wall bit clear, the door bit alone counts as a way in.
       SetSide(g, 2, 13, 2, kW, false, true);  // in westward, as the message wants
     },
     "", 0},
    {"a lock on a door", [](Game& g) { SetSide(g, 7, 17, 9, kE, true, true); }, "", 0},
    {"a group of exactly one to nine, hit points of at least one",
     [](Game& g) {
       // 2d4+1 gives 3 to 9 monsters and 2d4-1 gives 1 to 7 HP, inside the limits that {2, 5, 0}
       // (2 to 10) and {1, 6, -1} (0 to 6) break.
       g.Monster.Find(1)->GroupDice = {2, 4, 1};
       g.Monster.Find(1)->HpDice = {2, 4, -1};
     },
     "", 0},
    {"a monster immune to all but magic",
     [](Game& g) {
       // Only multiplier 2 stays non-zero; the check fails only when all of them are 0.
       auto& m = g.Monster.Find(1)->Multiplier;
       std::fill(m.begin(), m.end(), 0.0f);
       m[2] = 1.0f;
     },
     "", 0},
    {"a random encounter of its own number",
     [](Game& g) {
       // Number 7 matches its own row, level 21 is within the floors, and column 6 holds monster
       // 1.
       g.EncounterTable.Set(EncounterIndex(7, 1), 7);
       g.EncounterTable.Set(EncounterIndex(7, 2), 21);
       g.EncounterTable.Set(EncounterIndex(7, 6), 1);
     },
     "", 0},
    {"the gates open once the guardians are beaten",
     [](Game& g) {
       // Opening x 3 on both sides gives a second way north, so the guardian square becomes
       // reachable.
       WallOffTheNorthOfTheTop(g);
       SetSide(g, 21, 3, 5, kS, false, false);  // another way north
       SetSide(g, 21, 3, 6, kN, false, false);
     },
     "", 0},
};

// Counts newline characters; each line qzc prints is expected to end with one.
size_t Lines(const std::string& text) {
  return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

// The new game beside the content file: a save holding the starting stock.
void WriteNewGame(const Game& g, const std::filesystem::path& file) {
  // Only the starting stock is carried over into an otherwise new game.
  Game newGame;
  newGame.ShopStock = g.ShopStock;
  WriteFileBytes(file, BuildSaveImage(newGame));
}

// Writes the content image and its new-game save into `temp` and runs qzc check there; each
// fixture overwrites the same files. A failed build is recorded, and an empty file is still
// checked.
QzcResult Check(const Game& g, const TempFolder& temp) {
  Result<std::string> image = BuildContentImage(g);
  EXPECT_TRUE(image.ok());
  // Writes an empty file if the build failed, so the run still happens and reports.
  WriteFileBytes(temp / "QZ2.DAT", image.ok() ? *image : "");
  WriteNewGame(g, temp / kNewGameFileName);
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
    // rfind from position 0 matches only at the start, so this checks that the output begins with
    // the expected line.
    EXPECT_EQ(run.out.rfind(f.failure, 0), 0u) << run.out;
    EXPECT_EQ(Lines(run.out), static_cast<size_t>(f.failures)) << run.out;
  }
}

TEST(QzcCheck, EachBrokenBattleRuleIsNamedWithItsTableAndRow) {
  TempFolder temp;
  for (const Fixture& f : kBrokenBattleRules) {
    SCOPED_TRACE(f.what);
    Game g = PassingScenario();
    f.change(g);
    QzcResult run = Check(g, temp);
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(run.out.rfind(f.failure, 0), 0u) << run.out;
    EXPECT_EQ(Lines(run.out), static_cast<size_t>(f.failures)) << run.out;
  }
}

TEST(QzcCheck, EachBrokenArmouryRuleIsNamedWithItsTableAndRow) {
  TempFolder temp;
  for (const Fixture& f : kBrokenArmouryRules) {
    SCOPED_TRACE(f.what);
    Game g = PassingScenario();
    f.change(g);
    QzcResult run = Check(g, temp);
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(run.out.rfind(f.failure, 0), 0u) << run.out;
    EXPECT_EQ(Lines(run.out), static_cast<size_t>(f.failures)) << run.out;
  }
}

// A content file without its new game has no starting stock: the shop of a
// new game would sell nothing.
TEST(QzcCheck, AContentFileWithoutItsNewGameHasNothingOnSale) {
  // No new-game file is written, so the starting stock is empty; one line per kind on sale, 11 in
  // all, is expected.
  TempFolder temp;
  Result<std::string> image = BuildContentImage(PassingScenario());
  ASSERT_TRUE(image.ok());
  WriteFileBytes(temp / "QZ2.DAT", *image);
  QzcResult run = RunQzc({"check", (temp / "QZ2.DAT").string()}, temp.path());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(Lines(run.out), static_cast<size_t>(kItemsOnSale)) << run.out;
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

// qzc dump turns the broken image into a source folder; checking that folder must print the same
// single line as checking the image.
TEST(QzcCheck, ChecksASourceFolderToo) {
  TempFolder temp;
  Game g = PassingScenario();
  MakeRock(g, 2, 1, 10);
  Result<std::string> image = BuildContentImage(g);
  ASSERT_TRUE(image.ok());
  WriteFileBytes(temp / "in.dat", *image);
  WriteNewGame(g, temp / kNewGameFileName);
  ASSERT_EQ(
      RunQzc({"dump", (temp / "in.dat").string(), (temp / "src").string()}, temp.path()).exitCode,
      0);
  QzcResult run = RunQzc({"check", (temp / "src").string()}, temp.path());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, "2層 (1,10) 到着点: エレベーターで着く升目が岩です\n");
}

}  // namespace
}  // namespace qz
