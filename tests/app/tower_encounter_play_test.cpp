// Random encounters of the bundled tower as it is built, met through the real
// windows with the dice of --seed 1: a party left on a floor is taken up
// again at the edge of town, walks to and fro until the floor's own monsters
// appear, and fights them (orders given by hand, then automatic ones) or runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "core/data_files.h"
#include "core/game.h"
#include "dungeon/event_squares.h"
#include "support/bundled_scenario.h"
#include "support/qz_play.h"
#include "support/temp_folder.h"

namespace qz {
namespace {

namespace fs = std::filesystem;
using testing::After;
using testing::Play;
using testing::RunScript;
using testing::TempFolder;

constexpr int kNorth = 0;
constexpr int kSouth = 2;

// Two squares of a floor, the second north of the first, with an open side
// between them and no event on either as the party walks to and fro.
struct Beat {
  int x = 0;
  int y = 0;
};

bool QuietStep(const Game& content, int level, int x, int y, int facing, int toY) {
  const int16_t side = static_cast<int16_t>(1 << facing);
  const int at = MazeWallIndex(level, x, y);
  if ((content.MazeWall.Get(at) & side) != 0 || (content.MazeDoor.Get(at) & side) != 0) {
    return false;
  }
  return FindEventSquare(level, x, y, facing, EventTrigger::kBeforeStep) == nullptr &&
         FindEventSquare(level, x, toY, facing, EventTrigger::kArrive) == nullptr;
}

Beat FindBeat(const Game& content, int level) {
  for (int y = 1; y < 19; ++y) {
    for (int x = 1; x < 19; ++x) {
      if (QuietStep(content, level, x, y, kNorth, y - 1) &&
          QuietStep(content, level, x, y - 1, kSouth, y)) {
        return {x, y};
      }
    }
  }
  ADD_FAILURE() << "level " << level << " has no two quiet squares to walk between";
  return {};
}

// The bundled scenario as built, the monsters' pictures beside it, and a
// party of `members` strong fighters left on `level` at a quiet square.
void PrepareGame(const TempFolder& folder, const Game& content, int level, int members) {
  fs::copy_file(fs::path(QZ_BINARY_DIR) / "data" / kContentFileName, folder / kContentFileName);
  fs::create_directory_symlink(fs::path(QZ_BINARY_DIR) / "data" / "monsters", folder / "monsters");
  const Beat beat = FindBeat(content, level);
  Game game;
  const char* names[] = {"アッシュール", "エンキドゥ", "シャムハト",
                         "ニンスン",     "ウルク",     "ルガル"};
  for (int slot = 1; slot <= members; ++slot) {
    CharaRecord& c = *game.Roster(slot);
    c.Id = static_cast<int16_t>(slot);
    c.Name = names[slot - 1];
    c.Level = 30;
    c.Race = 1;
    c.Class = 1;
    c.Sex = 1;
    c.Alignment = 1;
    c.MaxHP = c.HP = 900;
    c.AC = c.BaseAC = -10;
    c.Str = 25;
    c.Agility = 18;
    c.Luck = 15;
    c.Attacks = 4;
    c.Multiplier.fill(1.0f);
    c.LocLevel = static_cast<int16_t>(level);
    c.LocX = static_cast<int16_t>(beat.x);
    c.LocY = static_cast<int16_t>(beat.y);
    c.PartyNo = 1;
    c.PartyPos = static_cast<int16_t>(slot);
  }
  folder.Write(kSaveFileName, BuildSaveImage(game));
}

// From the title to the edge of town, where the party is taken up again.
std::vector<std::string> TakeUpTheParty() { return {"Return", "E", "O", "Return"}; }

// Steps forward and back between the two quiet squares.
void Walk(std::vector<std::string>& steps, int pairs) {
  for (int i = 0; i < pairs; ++i) steps.insert(steps.end(), {"Up", "Down"});
}

// Walks until the floor's monsters appear (with --seed 1, at the third step
// forward) and closes the message that says so.
void WalkIntoMonsters(std::vector<std::string>& steps) {
  Walk(steps, 2);
  steps.insert(steps.end(), {"Up", "Backspace"});
}

// Automatic orders until the battle is over: the deeper floors' monsters
// stand up to a dozen rounds of bare fists. Keys that mean nothing where
// they land are let be: O and Y in a message, Backspace in the orders or the
// maze; Y fights friendly monsters.
void FightOn(std::vector<std::string>& steps) {
  for (int round = 0; round < 16; ++round) {
    steps.insert(steps.end(), {"Y", "O"});
    for (int i = 0; i < 12; ++i) steps.push_back("Backspace");
  }
}

// The encounter number of the battle the transcript tells of, after `from`.
int BattleIn(const std::string& transcript, size_t from = 0) {
  static const std::regex kBattle(R"(\[battle: (\d+)\])");
  std::smatch match;
  const std::string rest = transcript.substr(from);
  return std::regex_search(rest, match, kBattle) ? std::stoi(match[1]) : 0;
}

// Whether encounter `row` is one of the floor's own random encounters.
bool RandomEncounterOf(const Game& content, int row, int level) {
  return row > 0 && content.EncounterTable.Get(EncounterIndex(row, 1)) == row &&
         content.EncounterTable.Get(EncounterIndex(row, 2)) == level;
}

void Keep(const TempFolder& folder, const std::string& name) {
  testing::KeepShot(folder, "tower-encounter-", name);
}

Game SavedGame(const TempFolder& folder) {
  Game saved;
  EXPECT_TRUE(ReadSaveImage(saved, *ReadWholeFile(folder / kSaveFileName)));
  return saved;
}

class TowerEncounterPlayTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::LoadBundledScenario(content); }
  Game content;
};

TEST_F(TowerEncounterPlayTest, FloorsOneFiveAndTenEachMeetTheirOwnMonstersAndTheyFall) {
  struct Case {
    int level;
    bool maximised;  // the window made as large as the screen first
  };
  for (const Case& c : {Case{1, false}, Case{5, false}, Case{10, false}, Case{10, true}}) {
    const std::string name =
        "level" + std::to_string(c.level) + (c.maximised ? "-maximised" : "") + ".png";
    SCOPED_TRACE(name);
    TempFolder folder;
    PrepareGame(folder, content, c.level, 6);
    std::vector<std::string> steps = TakeUpTheParty();
    if (c.maximised) steps.push_back("X");
    WalkIntoMonsters(steps);
    steps.push_back("shot:" + (folder / name).string());
    FightOn(steps);
    const Play play = RunScript(folder, steps);
    ASSERT_EQ(play.exitCode, 0) << play.errors << play.transcript;
    const std::string& t = play.transcript;
    size_t at = After(t, "[place: maze]", 0);
    const int encounter = BattleIn(t, at);
    EXPECT_TRUE(RandomEncounterOf(content, encounter, c.level))
        << "encounter " << encounter << " is not one of level " << c.level << "'s";
    at = After(t, "[place: battle]", at);
    at = After(t, "モンスターが現れた", at);
    at = After(t, "モンスターを倒した", at);
    After(t, "[place: maze]", at);
    const Game saved = SavedGame(folder);
    EXPECT_GT(saved.Chara.Get(1).Exp, 0.0f);
    EXPECT_GT(saved.Chara.Get(1).Gold, 0.0f);
    Keep(folder, name);
  }
}

TEST_F(TowerEncounterPlayTest, OrdersByHandThenAutomaticOnesWinAndTheRosterHoldsTheSpoils) {
  TempFolder folder;
  PrepareGame(folder, content, 1, 2);
  std::vector<std::string> steps = TakeUpTheParty();
  WalkIntoMonsters(steps);
  steps.push_back("shot:" + (folder / "orders.png").string());
  // Each member strikes the first group, chosen in the monster list.
  steps.insert(steps.end(), {"F", "shot:" + (folder / "target.png").string(), "Return", "F",
                             "Return", "shot:" + (folder / "start.png").string(), "G"});
  FightOn(steps);
  const Play play = RunScript(folder, steps);
  ASSERT_EQ(play.exitCode, 0) << play.errors << play.transcript;
  const std::string& t = play.transcript;
  EXPECT_TRUE(RandomEncounterOf(content, BattleIn(t), 1)) << t;
  size_t at = After(t, "モンスターが現れた", 0);
  at = After(t, "アッシュールの攻撃！！", at);
  at = After(t, "エンキドゥの攻撃！！", at);
  at = After(t, "モンスターを倒した\n経験値", at);
  at = After(t, "パーティーはそれぞれ\n", at);
  After(t, "[place: maze]", at);
  const Game saved = SavedGame(folder);
  for (int slot : {1, 2}) {
    SCOPED_TRACE(slot);
    EXPECT_GT(saved.Chara.Get(slot).Exp, 0.0f);
    EXPECT_GT(saved.Chara.Get(slot).Gold, 0.0f);
  }
  EXPECT_EQ(saved.Chara.Get(1).Exp, saved.Chara.Get(2).Exp) << "the experience is shared";
  for (const char* shot : {"orders.png", "target.png", "start.png"}) Keep(folder, shot);
}

TEST_F(TowerEncounterPlayTest, RunningAwayEndsTheBattleOnTheSquareBeforeTheStep) {
  TempFolder folder;
  PrepareGame(folder, content, 1, 6);
  std::vector<std::string> steps = TakeUpTheParty();
  WalkIntoMonsters(steps);
  // A failed escape costs a round of the monsters' blows; then try again.
  for (int tries = 0; tries < 5; ++tries) {
    steps.push_back("R");
    for (int i = 0; i < 10; ++i) steps.push_back("Backspace");
  }
  steps.push_back("shot:" + (folder / "ran.png").string());
  const Play play = RunScript(folder, steps);
  ASSERT_EQ(play.exitCode, 0) << play.errors << play.transcript;
  const std::string& t = play.transcript;
  EXPECT_TRUE(RandomEncounterOf(content, BattleIn(t), 1)) << t;
  const size_t battle = After(t, "[place: battle]", 0);
  After(t, "[place: maze]", battle);
  EXPECT_EQ(t.find("モンスターを倒した"), std::string::npos) << t;
  const Game saved = SavedGame(folder);
  const Beat beat = FindBeat(content, 1);
  EXPECT_EQ(saved.Chara.Get(1).LocLevel, 1);
  EXPECT_EQ(saved.Chara.Get(1).LocX, beat.x);
  EXPECT_EQ(saved.Chara.Get(1).LocY, beat.y);
  EXPECT_EQ(saved.Chara.Get(1).Exp, 0.0f);
  Keep(folder, "ran.png");
}

}  // namespace
}  // namespace qz
