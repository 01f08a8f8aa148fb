// An expedition taken up again in the bundled tower, through the real program:
// the first floor seen in each of the three view styles.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>

#include "core/config.h"
#include "core/data_files.h"
#include "core/game.h"
#include "support/qz_play.h"
#include "support/temp_folder.h"

namespace qz {
namespace {

namespace fs = std::filesystem;
using testing::Play;
using testing::RunScript;
using testing::TempFolder;

// The bundled scenario and its view pictures, beside a save whose one
// character waits at the entrance of the first floor.
void PrepareExpedition(const TempFolder& folder, int16_t viewMode) {
  fs::path data = fs::path(QZ_BINARY_DIR) / "data";
  fs::copy_file(data / kContentFileName, folder / kContentFileName);
  for (const char* picture : {"w0", "w1", "w2", "w3", "w4", "d0", "d1", "d2", "d3", "d4", "b1",
                              "b2"}) {
    fs::copy_file(data / (std::string(picture) + ".jpg"), folder / (std::string(picture) + ".jpg"));
  }
  Game game;
  CharaRecord& c = *game.Roster(1);
  c.Id = 1;
  c.Name = "ギルガメシュ";
  c.Level = 1;
  c.Race = 1;
  c.Class = 1;
  c.Sex = 1;
  c.Alignment = 1;
  c.HP = c.MaxHP = 12;
  c.LocLevel = 1;
  c.PartyNo = 1;
  c.PartyPos = 1;
  folder.Write(kSaveFileName, BuildSaveImage(game));
  Config config;
  config.ViewMode = viewMode;
  ASSERT_TRUE(SaveConfig(folder / kConfigFileName, config));
}

TEST(MazePlayTest, TheFirstFloorInEachViewStyle) {
  std::vector<QImage> shots;
  for (int16_t mode : {kViewLines, kViewSurfaces, kViewTextures}) {
    TempFolder folder;
    PrepareExpedition(folder, mode);
    std::string shot = (folder / "maze.png").string();
    Play play = RunScript(folder, {"Return", "E", "O", "Return", "Right",
                                   "shot:" + shot});
    ASSERT_EQ(play.exitCode, 0) << play.errors << play.transcript;
    EXPECT_NE(play.transcript.find("[place: maze]"), std::string::npos) << play.transcript;
    QImage image(QString::fromStdString(shot));
    ASSERT_FALSE(image.isNull()) << "view mode " << mode;
    shots.push_back(image);
    if (const char* keep = std::getenv("QZ_SCREENSHOT_DIR")) {
      image.save(QString("%1/maze-view-%2.png").arg(keep).arg(mode));
    }
    // Left in the maze: the character's place is written back on the way out.
    Game saved;
    ASSERT_TRUE(ReadSaveImage(saved, *ReadWholeFile(folder / kSaveFileName)));
    EXPECT_EQ(saved.Chara.Get(1).LocLevel, 1);
  }
  EXPECT_NE(shots[0], shots[1]);
  EXPECT_NE(shots[1], shots[2]);
}

}  // namespace
}  // namespace qz
