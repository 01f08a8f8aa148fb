// Spells and items in battle through the real program on the bundled tower,
// with the dice of --seed 1: a cleric types a healing spell in full-width
// lower case on a wounded member picked from the party list; a mage picks a
// group spell from the picker; a staff is used as a spell.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/config.h"
#include "core/data_files.h"
#include "core/game.h"
#include "support/qz_play.h"
#include "support/temp_folder.h"

namespace qz {
namespace {

using testing::After;
using testing::Play;
using testing::RunScript;
using testing::TempFolder;
using testing::WriteBundledScenario;

constexpr int16_t kTowerRat = 1;
constexpr int kSkillManyEncounters = 53;
constexpr int16_t kHealingStaff = 543;  // a bundled staff that heals one member

CharaRecord& Character(Game& game, int slot, const std::string& name, int32_t cls) {
  CharaRecord& c = testing::PutStrongFighter(game, static_cast<int16_t>(slot), name);
  c.Class = cls;
  c.IQ = c.Piety = 15;
  return c;
}

// A wounded fighter who meets monsters often, a cleric who knows the
// first healing spell, and a mage who knows the fire on a group.
void PrepareCasters(const TempFolder& folder, bool picker) {
  WriteBundledScenario(folder, kTowerRat);
  Game game;
  CharaRecord& fighter = Character(game, 1, "アッシュール", 1);
  fighter.HP = 100;
  fighter.Skills[kSkillManyEncounters] = 1;
  CharaRecord& cleric = Character(game, 2, "ニンスン", 4);
  cleric.SpellKnown[1 + 3 * 1 + 30 * 1] = 1;  // cleric level 1 slot 1
  cleric.SpellLeft[1 + 3 * 1] = cleric.SpellMax[1 + 3 * 1] = 3;
  cleric.Items[1] = kHealingStaff;
  cleric.ItemCount[1] = 1;
  CharaRecord& mage = Character(game, 3, "エンキドゥ", 2);
  mage.SpellKnown[0 + 3 * 1 + 30 * 2] = 1;  // wizard level 1 slot 2
  mage.SpellKnown[0 + 3 * 2 + 30 * 1] = 1;  // wizard level 2 slot 1
  mage.SpellLeft[0 + 3 * 2] = mage.SpellMax[0 + 3 * 2] = 2;
  folder.Write(kSaveFileName, BuildSaveImage(game));
  Config config;
  config.ViewMode = kViewLines;
  config.SpellSelect = picker ? 1 : 0;
  ASSERT_TRUE(SaveConfig(folder / kConfigFileName, config));
}

// From the title to the tavern, where the three join; into the tower and one
// step south, where the rats wait.
std::vector<std::string> IntoBattle() {
  return {"Return", "G", "A", "Return", "A",  "Return", "A",     "Return",
          "Escape", "C", "E", "D",      "Up", "Return", "Return"};
}

void ExpectShots(const TempFolder& folder, std::initializer_list<const char*> shots) {
  for (const char* shot : shots) testing::KeepShot(folder, "spell-play-", shot);
}

TEST(SpellPlayTest, AClericTypesAHealingSpellOnAMemberFromThePartyList) {
  TempFolder folder;
  PrepareCasters(folder, false);
  std::vector<std::string> steps = IntoBattle();
  steps.insert(steps.end(), {"F", "Return",  // the fighter strikes the first group
                             "S", "text:ｂｒｅｓ", "shot:" + (folder / "typed.png").string(),
                             "Return", "shot:" + (folder / "party.png").string(),
                             "Return",  // the fighter, first in the party list
                             "P",       // the mage defends
                             "Return",  // G)戦闘開始
                             "Return", "Return", "Return", "Return", "Return", "Return",
                             "shot:" + (folder / "healed.png").string()});
  Play play = RunScript(folder, steps);
  ASSERT_EQ(play.exitCode, 0) << play.errors << play.transcript;
  const size_t at = After(play.transcript, "[place: battle]", 0);
  After(play.transcript, "ニンスンは\nＢＲＥＳの呪文を唱えた\nアッシュールは\n", at);
  ExpectShots(folder, {"typed.png", "party.png", "healed.png"});
}

TEST(SpellPlayTest, AMagePicksAGroupSpellFromThePicker) {
  TempFolder folder;
  PrepareCasters(folder, true);
  std::vector<std::string> steps = IntoBattle();
  steps.insert(steps.end(), {"P", "P",  // the fighter and the cleric defend
                             "S", "shot:" + (folder / "schools.png").string(), "W", "2",
                             "shot:" + (folder / "spells.png").string(), "1",
                             "Return",  // the first group
                             "Return",  // G)戦闘開始
                             "Return", "Return", "Return", "Return", "Return", "Return",
                             "shot:" + (folder / "burnt.png").string()});
  Play play = RunScript(folder, steps);
  ASSERT_EQ(play.exitCode, 0) << play.errors << play.transcript;
  const size_t at = After(play.transcript, "[place: battle]", 0);
  After(play.transcript, "エンキドゥは\nＧＬＡＹＬＡの呪文を唱えた", at);
  ExpectShots(folder, {"schools.png", "spells.png", "burnt.png"});
}

TEST(SpellPlayTest, AStaffIsUsedAsASpell) {
  TempFolder folder;
  PrepareCasters(folder, false);
  std::vector<std::string> steps = IntoBattle();
  steps.insert(steps.end(), {"P",  // the fighter defends
                             "U", "shot:" + (folder / "items.png").string(),
                             "Return",  // the staff
                             "Return",  // the fighter, first in the party list
                             "P",       // the mage defends
                             "Return",  // G)戦闘開始
                             "Return", "Return", "Return", "Return", "Return", "Return"});
  Play play = RunScript(folder, steps);
  ASSERT_EQ(play.exitCode, 0) << play.errors << play.transcript;
  const size_t at = After(play.transcript, "[place: battle]", 0);
  After(play.transcript, "ニンスンは\nＤＡＢＲＥＳの呪文を唱えた\nアッシュールは\n", at);
  ExpectShots(folder, {"items.png"});
}

}  // namespace
}  // namespace qz
