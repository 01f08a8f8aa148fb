// The real program, started with a key script on the offscreen platform.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <filesystem>

#include "core/data_files.h"
#include "core/game.h"
#include "support/temp_folder.h"

namespace qz {
namespace {

using testing::TempFolder;

struct Play {
  int exitCode = -1;
  std::string transcript;
  std::string errors;
};

// Runs qz on the data folder with the script; config and lock live in the
// folder too, so parallel tests and the user's own settings stay apart.
Play RunScript(const TempFolder& folder, const std::string& script) {
  folder.Write("play.txt", script);
  QProcess qz;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("XDG_CONFIG_HOME", QString::fromStdString((folder / "config").string()));
  env.insert("XDG_RUNTIME_DIR", QString::fromStdString((folder / "run").string()));
  std::filesystem::create_directories(folder / "run");
  std::filesystem::permissions(folder / "run", std::filesystem::perms::owner_all);
  qz.setProcessEnvironment(env);
  qz.start(QZ_PATH, {"--data-dir", QString::fromStdString(folder.path().string()), "--seed", "1",
                     "--script", QString::fromStdString((folder / "play.txt").string()),
                     "--transcript", QString::fromStdString((folder / "transcript.txt").string())});
  Play play;
  if (!qz.waitForFinished(60000)) {
    qz.kill();
    ADD_FAILURE() << "qz did not finish";
    return play;
  }
  play.exitCode = qz.exitStatus() == QProcess::NormalExit ? qz.exitCode() : -1;
  play.transcript = folder.Read("transcript.txt");
  play.errors = qz.readAllStandardError().toStdString();
  return play;
}

// A content file of the right shape with nothing in it: enough to start.
void WriteEmptyScenario(const TempFolder& folder) {
  Game game;
  folder.Write(kContentFileName, *BuildContentImage(game));
}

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

TEST(ScriptedPlayTest, AStepNoWindowCanTakeEndsWithItsLine) {
  TempFolder folder;
  WriteEmptyScenario(folder);
  Play play = RunScript(folder, "Return\nNoSuchKey\n");
  EXPECT_NE(play.exitCode, 0);
  EXPECT_NE(play.transcript.find("script line 2"), std::string::npos) << play.transcript;
}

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
