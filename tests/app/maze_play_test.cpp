// An expedition taken up again in the bundled tower, through the real program:
// a walk over the first floor in each of the three view styles.
#include <gtest/gtest.h>

#include <QImage>
#include <array>
#include <filesystem>

#include "core/config.h"
#include "core/data_files.h"
#include "core/game.h"
#include "core/status.h"
#include "support/qz_play.h"
#include "support/temp_folder.h"

namespace qz {
namespace {

namespace fs = std::filesystem;
using testing::Play;
using testing::RunScript;
using testing::TempFolder;
using testing::WriteBundledScenario;

// The bundled scenario without random encounters and its view pictures, beside a save whose one
// character waits in the castle.
void PrepareGame(const TempFolder& folder, int16_t viewMode, int32_t status = 0, int32_t hp = 12) {
  fs::path data = fs::path(QZ_BINARY_DIR) / "data";
  WriteBundledScenario(folder);  // a walk that meets no monsters
  for (const char* picture :
       {"w0", "w1", "w2", "w3", "w4", "d0", "d1", "d2", "d3", "d4", "b1", "b2"}) {
    fs::copy_file(data / (std::string(picture) + ".jpg"), folder / (std::string(picture) + ".jpg"));
  }
  Game game;
  CharaRecord& c = *game.Roster(1);
  c.Id = 1;
  c.Name = "アッシュール";
  c.Level = 1;
  c.Race = 1;
  c.Class = 1;
  c.Sex = 1;
  c.Alignment = 1;
  c.MaxHP = 12;
  c.HP = hp;
  c.Status = status;
  folder.Write(kSaveFileName, BuildSaveImage(game));
  Config config;
  config.ViewMode = viewMode;
  ASSERT_TRUE(SaveConfig(folder / kConfigFileName, config));
}

std::vector<std::string> Repeat(int times, const std::string& key) {
  return std::vector<std::string>(static_cast<size_t>(times), key);
}

// From the gate at (0, 0), facing south as a party enters the tower: a bump
// into the gate's east wall, the procession road east, the door south of it,
// down to the corridor and its door, west to the great hall's door, then
// through the hidden door in the hall's corner and back up the one-way lane
// to the gate, walking into it northward. Each shot faces a door.
std::vector<std::string> FirstFloorRoute(const std::string& doorShot,
                                         const std::string& hiddenDoorShot) {
  std::vector<std::vector<std::string>> legs = {
      {"I", "Return", "L"},      // a member's status window from the party panel, and left
      {"Left", "Up", "Return"},  // いてっ！ and the message closed
      {"Right"},
      Repeat(4, "Up"),  // down to the road
      {"Left"},
      Repeat(10, "Up"),                               // east along it to (10, 4)
      {"Right", "Up", "shot:" + doorShot, "Return"},  // through the door to (10, 6)
      {"Right", "Up", "Left"},
      Repeat(5, "Up"),                    // (9, 11)
      {"Left", "Up", "Right", "Return"},  // the corridor's door to (10, 12)
      {"Right"},
      Repeat(7, "Up"),                          // west to (3, 12)
      {"Left", "Return", "Right", "Up", "Up"},  // into the hall, to (1, 13)
      {"Right", "shot:" + hiddenDoorShot},      // the hidden door looks like a wall
      {"Up", "Return"},                         // いてっ！: walking does not open it
      {"Return"},                               // pushing does: (1, 12)
      {"Left", "Up", "Right"},
      Repeat(12, "Up"),  // up the lane into the gate
      {"Y"},             // 城へ戻りますか？
  };
  // From the title to the tavern, where the one character joins; then to
  // the edge of town and into the tower.
  std::vector<std::string> steps = {"Return", "G", "A", "Return", "Escape", "C", "E", "D"};
  for (const auto& leg : legs) steps.insert(steps.end(), leg.begin(), leg.end());
  return steps;
}

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(MazePlayTest, AWalkThroughTheFirstFloorInEachViewStyleAndBackToTheCastle) {
  std::vector<QImage> doors;
  for (int16_t mode : {kViewLines, kViewSurfaces, kViewTextures}) {
    SCOPED_TRACE(::testing::Message() << "view mode " << mode);
    TempFolder folder;
    PrepareGame(folder, mode);
    const std::string door = (folder / "door.png").string();
    const std::string hidden = (folder / "hidden.png").string();
    Play play = RunScript(folder, FirstFloorRoute(door, hidden));
    ASSERT_EQ(play.exitCode, 0) << play.errors << play.transcript;
    EXPECT_EQ(Count(play.transcript, "いてっ！"), 2u) << play.transcript;
    EXPECT_EQ(Count(play.transcript, "城へ戻りますか？"), 1u) << play.transcript;
    // The status window opened, not the message that it was not built yet.
    EXPECT_EQ(Count(play.transcript, "ステータス画面"), 0u) << play.transcript;
    const size_t maze = play.transcript.find("[place: maze]");
    ASSERT_NE(maze, std::string::npos) << play.transcript;
    EXPECT_NE(play.transcript.find("[place: castle]", maze), std::string::npos) << play.transcript;

    QImage doorImage(QString::fromStdString(door));
    QImage hiddenImage(QString::fromStdString(hidden));
    ASSERT_FALSE(doorImage.isNull());
    ASSERT_FALSE(hiddenImage.isNull());
    EXPECT_NE(doorImage, hiddenImage);
    doors.push_back(doorImage);
    if (const char* keep = std::getenv("QZ_SCREENSHOT_DIR")) {
      doorImage.save(QString("%1/maze-door-%2.png").arg(keep).arg(mode));
      hiddenImage.save(QString("%1/maze-hidden-door-%2.png").arg(keep).arg(mode));
    }
    // Back in town, and the game left there: the member is free in the
    // castle, not standing in the maze.
    Game saved;
    ASSERT_TRUE(ReadSaveImage(saved, *ReadWholeFile(folder / kSaveFileName)));
    EXPECT_EQ(saved.Chara.Get(1).LocLevel, 0);
    EXPECT_EQ(saved.Chara.Get(1).PartyNo, 0);
  }
  EXPECT_NE(doors[0], doors[1]);
  EXPECT_NE(doors[1], doors[2]);
}

TEST(MazePlayTest, TheWindowClosedOnAStepsMessageEndsTheGameThere) {
  // The one member, poisoned with a hit point left, dies on the first step;
  // the script ends while that message is on screen, so the window closes
  // over it. The step must not go on to destroy the party and go home.
  TempFolder folder;
  PrepareGame(folder, kViewLines, kPoison, 1);
  Play play = RunScript(folder, {"Return", "G", "A", "Return", "Escape", "C", "E", "D", "Up"});
  ASSERT_EQ(play.exitCode, 0) << play.errors << play.transcript;
  EXPECT_NE(play.transcript.find("死んだ"), std::string::npos) << play.transcript;
  EXPECT_EQ(play.transcript.find("全滅"), std::string::npos) << play.transcript;
  const size_t maze = play.transcript.find("[place: maze]");
  ASSERT_NE(maze, std::string::npos) << play.transcript;
  EXPECT_EQ(play.transcript.find("[place: castle]", maze), std::string::npos) << play.transcript;
  EXPECT_EQ(play.errors.find("閉じられています"), std::string::npos) << play.errors;
  // The game was saved as the window closed: the body lies on the step's square.
  Game saved;
  ASSERT_TRUE(ReadSaveImage(saved, *ReadWholeFile(folder / kSaveFileName)));
  const CharaRecord& body = saved.Chara.Get(1);
  EXPECT_NE(body.Status & kDead, 0);
  EXPECT_EQ((std::array<int16_t, 3>{body.LocLevel, body.LocX, body.LocY}),
            (std::array<int16_t, 3>{1, 0, 1}));
}

}  // namespace
}  // namespace qz
