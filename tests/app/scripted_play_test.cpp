// The real program, started with a key script on the offscreen platform.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/data_files.h"
#include "core/game.h"
#include "support/qz_play.h"
#include "support/temp_folder.h"

namespace qz {
namespace {

using testing::Play;
using testing::RunScript;
using testing::TempFolder;
using testing::WriteEmptyScenario;


// The script's first line is a "#" remark; after it, Return clicks the title, Down moves on and
// the shot line writes the window to castle.png. The save must come out at exactly kSaveFileSize
// bytes, and a screenshot over 1000 bytes shows a real image was written.
TEST(ScriptedPlayTest, StartsReachesTheCastleTownAndSavesOnTheWayOut) {
  TempFolder folder;
  WriteEmptyScenario(folder);
  std::string shot = (folder / "castle.png").string();
  Play play = RunScript(folder, "# click the title\nReturn\nDown\nshot:" + shot + "\n");
  EXPECT_EQ(play.exitCode, 0) << play.errors;
  EXPECT_NE(play.transcript.find("[place: castle]"), std::string::npos) << play.transcript;
  EXPECT_EQ(std::filesystem::file_size(folder / kSaveFileName),
            static_cast<uintmax_t>(kSaveFileSize));
  EXPECT_GT(std::filesystem::file_size(shot), 1000u);
}

// "NoSuchKey" is refused on the second script line, so the run must end with a non-zero code and
// the transcript must name that line.
TEST(ScriptedPlayTest, AStepNoWindowCanTakeEndsWithItsLine) {
  TempFolder folder;
  WriteEmptyScenario(folder);
  Play play = RunScript(folder, "Return\nNoSuchKey\n");
  EXPECT_NE(play.exitCode, 0);
  EXPECT_NE(play.transcript.find("script line 2"), std::string::npos) << play.transcript;
}

// No scenario is written here, so the run ends with code 1 and names QZ2.DAT, with neither the
// content file nor the save left behind.
TEST(ScriptedPlayTest, AMissingScenarioIsNamedAndNothingIsCreated) {
  TempFolder folder;
  Play play = RunScript(folder, "Return\n");
  EXPECT_EQ(play.exitCode, 1);
  EXPECT_NE(play.transcript.find("QZ2.DAT"), std::string::npos) << play.transcript;
  EXPECT_FALSE(std::filesystem::exists(folder / kContentFileName));
  EXPECT_FALSE(std::filesystem::exists(folder / kSaveFileName));
}

}  // namespace
}  // namespace qz
