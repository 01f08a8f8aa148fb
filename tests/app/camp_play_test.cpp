// The camp through the real program: in the tower a fighter puts on the
// weapon it carries, a cleric heals it with a spell typed in lower case,
// opens the map and moves the party by coordinates, and the game is saved on
// leaving; in the tavern a party member's status window opens.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/config.h"
#include "core/data_files.h"
#include "core/game.h"
#include "core/items.h"
#include "support/qz_play.h"
#include "support/temp_folder.h"

namespace qz {
namespace {

using testing::Play;
using testing::RunScript;
using testing::TempFolder;
using testing::WriteBundledScenario;

constexpr int16_t kHammer = 270;     // a weapon of the bundled scenario
constexpr int16_t kMasterKey = 825;  // lets the coordinate teleport go anywhere

// Two characters in the castle: a wounded fighter with a weapon and the
// master key, and a cleric who knows a heal, the map and the teleport.
void PrepareGame(const TempFolder& folder) {
  WriteBundledScenario(folder);
  Game game;
  auto make = [&game](int slot, const char* name, int32_t cls) -> CharaRecord& {
    CharaRecord& c = *game.Roster(slot);
    c.Id = slot;
    c.Name = name;
    c.Level = 3;
    c.Race = 1;
    c.Class = cls;
    c.Sex = 1;
    c.Alignment = 1;
    c.MaxHP = 20;
    c.HP = 20;
    c.BaseAC = c.AC = 10;
    return c;
  };
  CharaRecord& fighter = make(1, "シドゥリ", 1);
  fighter.HP = 3;
  fighter.Items[1] = kHammer;
  fighter.Items[2] = kMasterKey;
  CharaRecord& cleric = make(2, "ウトナ", 4);
  cleric.SpellKnown[1 + 3 * 1 + 30 * 1] = -1;  // BRES, cleric level 1
  cleric.SpellKnown[0 + 3 * 1 + 30 * 3] = -1;  // MAPKIT, wizard level 1
  cleric.SpellKnown[0 + 3 * 8 + 30 * 2] = -1;  // the coordinate teleport, wizard level 8
  cleric.SpellLeft[1 + 3] = cleric.SpellMax[1 + 3] = 2;
  cleric.SpellLeft[0 + 3] = cleric.SpellMax[0 + 3] = 1;
  cleric.SpellLeft[0 + 24] = cleric.SpellMax[0 + 24] = 1;
  folder.Write(kSaveFileName, BuildSaveImage(game));
}

void Keep(const TempFolder& folder, const char* name) { testing::KeepShot(folder, "camp-", name); }

TEST(CampPlayTest, EquipHealMapAndMoveByCoordinatesInTheTower) {
  TempFolder folder;
  PrepareGame(folder);
  const std::string sheet = (folder / "sheet.png").string();
  const std::string equip = (folder / "equip.png").string();
  const std::string map = (folder / "map.png").string();
  const std::string move = (folder / "move.png").string();
  const std::string book = (folder / "book.png").string();
  const std::string after = (folder / "after.png").string();
  const std::vector<std::string> steps{
      // Title, tavern, both join, castle, edge of town, into the tower.
      "Return", "G", "A", "Return", "Return", "Escape", "C", "E", "D",
      // The fighter's status window.
      "I", "Return", "window:" + sheet, "E", "window:" + equip,
      "Return",  // the hammer, the only weapon
      // The cleric, who heals the fighter with a spell typed in lower case.
      "N", "S", "text:bres", "Return", "Return", "Return",
      // The map, then the spell book.
      "S", "text:mapkit", "Return", "window:" + map, "Escape", "R", "window:" + book,
      // Four squares south by coordinates.
      "S", "text:transito", "Return", "Tab", "Tab", "text:4", "window:" + move, "Return",
      "shot:" + after,
      // Camp again, and leave: the game is saved.
      "I", "Return", "L"};
  Play play = RunScript(folder, steps);
  ASSERT_EQ(play.exitCode, 0) << play.errors << play.transcript;
  EXPECT_NE(play.transcript.find("シドゥリは\n"), std::string::npos) << play.transcript;
  Keep(folder, "sheet.png");
  Keep(folder, "equip.png");
  Keep(folder, "map.png");
  Keep(folder, "book.png");
  Keep(folder, "move.png");
  Keep(folder, "after.png");

  Game saved;
  ASSERT_TRUE(ReadSaveImage(saved, *ReadWholeFile(folder / kSaveFileName)));
  const CharaRecord& fighter = saved.Chara.Get(1);
  EXPECT_EQ(fighter.ItemFlags[1] & kEquipSlotMask, kEquipMainHand);
  EXPECT_GT(fighter.HP, 3);
  EXPECT_EQ(saved.Chara.Get(2).SpellLeft[1 + 3], 1);
  EXPECT_EQ(saved.Chara.Get(2).SpellLeft[0 + 24], 0);
  EXPECT_EQ(fighter.LocLevel, 1);
  EXPECT_EQ(fighter.LocX, 0);
  EXPECT_EQ(fighter.LocY, 4);
}

// With the settings' spell picker on, the camp's S) opens the picker the
// battle uses instead of asking for a typed name.
TEST(CampPlayTest, TheSettingsSpellPickerCastsInCampToo) {
  TempFolder folder;
  PrepareGame(folder);
  Config config;
  config.SpellSelect = 1;
  ASSERT_TRUE(SaveConfig(folder / kConfigFileName, config));
  const std::string picker = (folder / "picker.png").string();
  const std::vector<std::string> steps{
      // Title, tavern, both join, into the tower; the fighter's window, then the cleric's.
      "Return", "G", "A", "Return", "Return", "Escape", "C", "E", "D", "I", "Return", "N",
      // The cleric's school, level 1, its first spell; the fighter heals.
      "S", "C", "1", "window:" + picker, "1", "Return", "Return", "L"};
  const Play play = RunScript(folder, steps);
  ASSERT_EQ(play.exitCode, 0) << play.errors << play.transcript;
  EXPECT_NE(play.transcript.find("シドゥリは\n"), std::string::npos) << play.transcript;
  Keep(folder, "picker.png");
  Game saved;
  ASSERT_TRUE(ReadSaveImage(saved, *ReadWholeFile(folder / kSaveFileName)));
  EXPECT_GT(saved.Chara.Get(1).HP, 3);
  EXPECT_EQ(saved.Chara.Get(2).SpellLeft[1 + 3], 1);
}

TEST(CampPlayTest, TheTavernsInspectOpensAMembersStatusWindow) {
  TempFolder folder;
  PrepareGame(folder);
  const std::string sheet = (folder / "tavern.png").string();
  const Play play = RunScript(folder, {"Return", "G", "A", "Return", "Return", "Escape", "I",
                                       "Down", "Return", "window:" + sheet, "P", "L"});
  ASSERT_EQ(play.exitCode, 0) << play.errors << play.transcript;
  EXPECT_NE(play.transcript.find("お金を集めました"), std::string::npos) << play.transcript;
  Keep(folder, "tavern.png");
}

}  // namespace
}  // namespace qz
