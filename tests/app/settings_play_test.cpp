// The real program with damaged settings: a QZ.ini it cannot read and a
// per-user store with a window no screen can show.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/config.h"
#include "core/data_files.h"
#include "core/game.h"
#include "core/startup.h"
#include "support/qz_play.h"
#include "support/temp_folder.h"

namespace qz {
namespace {

using testing::Play;
using testing::RunScript;
using testing::TempFolder;
using testing::WriteEmptyScenario;

// The per-user store as the program keeps it, in the play's own config folder.
const char* const kStore = "config/QZ/QZ.conf";

void WriteWindowGeometry(const TempFolder& folder, const std::string& size) {
  std::filesystem::create_directories(folder / "config" / "QZ");
  folder.Write(kStore, "[vuzi]\nHeight=" + size + "\nLeft=100\nTop=100\nWidth=" + size + "\n");
}

TEST(SettingsPlayTest, AnUnreadableSettingsFileIsToldAndLeftAsItIs) {
  struct Case {
    const char* name;
    bool folder;
    std::string bytes;
  };
  const Case cases[] = {
      {"not code page 932", false, "[BGM]\r\n\x81\x20\xFF\xFF=x\r\n"},
      {"a folder", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    WriteEmptyScenario(folder);
    if (c.folder) {
      std::filesystem::create_directory(folder / kConfigFileName);
    } else {
      folder.Write(kConfigFileName, c.bytes);
    }
    const Play play = RunScript(folder, "Return\n");
    EXPECT_EQ(play.exitCode, 0) << play.errors;
    EXPECT_NE(play.transcript.find("設定ファイル QZ.ini を読めないため"), std::string::npos)
        << play.transcript;
    EXPECT_NE(play.transcript.find("[place: castle]"), std::string::npos) << play.transcript;
    if (c.folder) {
      EXPECT_TRUE(std::filesystem::is_directory(folder / kConfigFileName));
    } else {
      EXPECT_EQ(folder.Read(kConfigFileName), c.bytes);
    }
  }
}

// The offscreen screen is 800 pixels wide: a size of 16,777,215 pixels is put
// on it and stored so; a window that fits keeps its stored twips (7501 and 100
// are no whole number of pixels).
TEST(SettingsPlayTest, TheWindowOpensOnTheScreenAndKeepsItsStoredTwips) {
  struct Case {
    const char* stored;
    const char* width;
    const char* left;
  };
  const Case cases[] = {
      {"251658225", "Width=12000", "Left="},
      {"7501", "Width=7501", "Left=100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    TempFolder folder;
    WriteEmptyScenario(folder);
    WriteWindowGeometry(folder, c.stored);
    const Play play = RunScript(folder, "Return\n");
    EXPECT_EQ(play.exitCode, 0) << play.errors;
    const std::string store = folder.Read(kStore);
    EXPECT_NE(store.find(c.width), std::string::npos) << store;
    EXPECT_NE(store.find(c.left), std::string::npos) << store;
  }
}

}  // namespace
}  // namespace qz
