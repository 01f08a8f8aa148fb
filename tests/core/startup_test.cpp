/*
 * Tests how a session starts and ends, and the helpers for the window rectangle. StartSession
 * saves when the stored version differs, sets game-state defaults and mends a damaged roster.
 * LeaveGame writes party positions back, clears some flags, saves and asks whether to retry a
 * failed save. Session bundles a temporary data folder, a Game pointed at it with the save file
 * marked open, fake settings, a fixed clock and a scripted Ui, so each test can check the save
 * file on disk.
 */
#include "core/startup.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "core/data_files.h"
#include "support/fake_ports.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"

namespace qz {
namespace {

using testing::FakeSettings;
using testing::FixedClock;
using testing::ScriptedUi;
using testing::TempFolder;

struct Session {
  TempFolder folder;
  Game game{1};
  FakeSettings settings;
  FixedClock clock;
  ScriptedUi ui;
  Session() {
    game.DataDir = folder.path();
    game.SaveFileOpen = true;
  }
  // This checks only that the save file exists, not what it holds.
  bool Saved() const { return std::filesystem::exists(folder / kSaveFileName); }
  void StoreVersion(const std::string& major, const std::string& minor,
                    const std::string& revision) {
    settings.Set("QZ", "Version", "Major", major);
    settings.Set("QZ", "Version", "Minor", minor);
    settings.Set("QZ", "Version", "Revision", revision);
  }
};

TEST(StartSessionTest, SavesOnceOnlyWhenTheStoredVersionDiffers) {
  struct Case {
    const char* what;
    std::string major, minor, revision;
    bool saves;
  };
  // The same-version case stores 1.0.0 and expects no save, so these cases assume the running
  // version is 1.0.0. The revision here is derived so that it differs whatever the running
  // revision is.
  std::string revision = std::to_string(kRunningVersion.Revision + 1);
  for (const Case& c : {
           Case{"same version", "1", "0", "0", false},
           Case{"only the revision differs", "1", "0", revision, true},
           Case{"malformed text counts as 0", "x1", "0", "0", true},
       }) {
    Session s;
    s.StoreVersion(c.major, c.minor, c.revision);
    // saved reports success, not that a file was written; it is true in the same-version case too.
    ASSERT_TRUE(StartSession(s.game, s.settings, s.clock).saved);
    EXPECT_EQ(s.Saved(), c.saves) << c.what;
    // Whatever was stored, start-up leaves the running version in the settings.
    EXPECT_EQ(ReadStoredVersion(s.settings), kRunningVersion) << c.what;
  }
  Session fresh;  // nothing stored at all: an upgrade from 0.0.0
  ASSERT_TRUE(StartSession(fresh.game, fresh.settings, fresh.clock).saved);
  EXPECT_TRUE(fresh.Saved());
}

TEST(StartSessionTest, SetsTheGameStateDefaultsAndTheSessionStart) {
  Session s;
  s.StoreVersion("1", "0", "0");
  s.game.PartyLevel = 5;
  // The fixed clock's time becomes SessionStart, and a PartyLevel of 5 is reset to -1. With a roll
  // of 1 fed in, flag 27 becomes 1.
  s.game.Random.FeedRolls({1});
  ASSERT_TRUE(StartSession(s.game, s.settings, s.clock).saved);
  EXPECT_EQ(s.game.GameState.Get(19), 2);
  EXPECT_EQ(s.game.GameState.Get(27), 1);
  EXPECT_EQ(s.game.PartyLevel, -1);
  EXPECT_EQ(s.game.SessionStart, 3600);

  Session other;
  // A flag 19 already holding 7 is not overwritten. With a roll of 2, flag 27 stays 0, so flag 27
  // follows the roll.
  other.game.GameState.Set(19, 7);
  other.game.Random.FeedRolls({2});
  ASSERT_TRUE(StartSession(other.game, other.settings, other.clock).saved);
  EXPECT_EQ(other.game.GameState.Get(19), 7);
  EXPECT_EQ(other.game.GameState.Get(27), 0);
}

TEST(LeaveGameTest, WritesPositionsBackClearsGuardiansSavesAndCloses) {
  Session s;
  // Members 3 and 5 are in the party (LocLevel -1, PartyNo 2) with AC -3 below their BaseAC of 4.
  for (int slot : {3, 5}) {
    CharaRecord& c = *s.game.Roster(slot);
    c.Id = slot;
    c.Name = "M" + std::to_string(slot);
    c.LocLevel = -1;
    c.PartyNo = 2;
    c.BaseAC = 4;
    c.AC = -3;
  }
  // Slot 9 is marked as away with a party but is not in PartyMembers.
  CharaRecord& stray = *s.game.Roster(9);  // marked as led from town, not in the party
  stray.Id = 9;
  stray.LocLevel = -1;
  stray.PartyNo = 1;
  s.game.PartyCount = 2;
  s.game.PartyMembers.Set(1, 3);
  s.game.PartyMembers.Set(2, 5);
  s.game.PartyLevel = 7;
  s.game.PartyX = 11;
  s.game.PartyY = 19;
  // Flags 33 to 38 are all set; leaving must clear only 34 to 37.
  for (int flag = 33; flag <= 38; ++flag) s.game.GameState.Set(flag, 1);

  ASSERT_TRUE(LeaveGame(s.game, s.ui));
  const CharaRecord& m = *s.game.Roster(3);
  // A member takes the party's level and coordinates (7, 11, 19), keeps PartyNo 2 and has AC put
  // back to BaseAC.
  EXPECT_EQ(m.LocLevel, 7);
  EXPECT_EQ(m.LocX, 11);
  EXPECT_EQ(m.LocY, 19);
  EXPECT_EQ(m.PartyNo, 2);
  EXPECT_EQ(m.AC, 4);
  // With the party away at level 7, the party list is cleared. Compare the town case below, where
  // the list stays.
  EXPECT_EQ(s.game.PartyMembers.Get(1), 0);
  // The stray has its place and party number reset even though it was in no party.
  EXPECT_EQ(stray.LocLevel, 0);
  EXPECT_EQ(stray.PartyNo, 0);
  EXPECT_EQ(s.game.GameState.Get(33), 1);
  for (int flag = 34; flag <= 37; ++flag) EXPECT_EQ(s.game.GameState.Get(flag), 0);
  EXPECT_EQ(s.game.GameState.Get(38), 1);
  EXPECT_TRUE(s.Saved());
  EXPECT_FALSE(s.game.SaveFileOpen);
}

// With the party in town (PartyLevel -1), each member's level, X and party number go to 0.
TEST(LeaveGameTest, InTownMembersAreSetFree) {
  Session s;
  CharaRecord& c = *s.game.Roster(1);
  c.Id = 1;
  c.LocLevel = -1;
  c.PartyNo = 4;
  c.LocX = 3;
  s.game.PartyCount = 1;
  s.game.PartyMembers.Set(1, 1);
  s.game.PartyLevel = -1;
  ASSERT_TRUE(LeaveGame(s.game, s.ui));
  EXPECT_EQ(c.LocLevel, 0);
  EXPECT_EQ(c.LocX, 0);
  EXPECT_EQ(c.PartyNo, 0);
  EXPECT_EQ(s.game.PartyMembers.Get(1), 1);  // the town party list stays
}

// A character as a damaged save stores it, and where start-up must leave it.
struct Stored {
  // The first four fields are what the file stores. locLevelAfter and partyNoAfter are what both
  // memory and the file must hold after start-up.
  int slot;
  int32_t id;
  std::string name;
  int16_t locLevel;
  int16_t partyNo;
  int16_t locLevelAfter;
  int16_t partyNoAfter;
};

struct DamagedRoster {
  const char* what;
  std::vector<Stored> roster;
  std::vector<std::string> told;  // the start of each line the player is told, in order
};

// Saves a crash or a hand could leave, loaded and started as the game does:
// the player hears of what was mended, every character is still in its slot
// and can be reached, and the mended roster is what the file holds afterwards.
TEST(StartSessionTest, MendsADamagedRosterAndKeepsEveryCharacter) {
  // A free slot (Id 0) keeps even an out-of-range place of 50 and produces no message. Any other
  // wrong Id or place is mended and told.
  const DamagedRoster cases[] = {
      {"a sound roster",
       {{1, 1, "アリア", 0, 0, 0, 0}, {2, 2, "セラフ", 5, 1, 5, 1}, {3, 3, "ピピン", 21, 2, 21, 2}},
       {}},
      {"slot 1 holds the Id of slot 2",
       {{1, 2, "アリア", 0, 0, 0, 0}, {2, 2, "セラフ", 0, 0, 0, 0}},
       {"アリアの番号（２）が壊れていたので、１に直しました"}},
      {"an Id below zero", {{4, -3, "ノム", 0, 0, 0, 0}}, {"ノムの番号"}},
      {"a party still forming in town when the game stopped",
       {{1, 1, "アリア", -1, 3, 0, 0}, {2, 2, "セラフ", -1, 3, 0, 0}, {3, 3, "ピピン", 0, 0, 0, 0}},
       {}},
      {"a place above the top floor",
       {{1, 1, "アリア", 22, 1, 0, 0}},
       {"アリアの居場所（２２）が壊れていたので、城に戻しました"}},
      {"a place below the town", {{1, 1, "アリア", -2, 1, 0, 0}}, {"アリアの居場所"}},
      {"a nameless character far away",
       {{3, 3, "", 30000, 0, 0, 0}},
       {"名簿の３番目のキャラクターの居場所"}},
      {"a wrong Id and a wrong place together",
       {{2, 5, "セラフ", 99, 2, 0, 0}},
       {"セラフの番号", "セラフの居場所"}},
      {"a free slot's leftovers are no character", {{5, 0, "", 50, 0, 50, 0}}, {}},
  };
  for (const DamagedRoster& c : cases) {
    SCOPED_TRACE(c.what);
    Session s;
    // A separate Game builds the damaged save image. That image and a content image from an empty
    // Game are written to disk and then loaded as at start-up.
    Game fixture;
    for (const Stored& stored : c.roster) {
      CharaRecord& r = *fixture.Roster(stored.slot);
      r.Id = stored.id;
      r.Name = stored.name;
      r.LocLevel = stored.locLevel;
      r.PartyNo = stored.partyNo;
      r.LocX = 7;
    }
    const std::string image = BuildSaveImage(fixture);
    s.folder.Write(kSaveFileName, image);
    s.folder.Write(kContentFileName, *BuildContentImage(Game{}));
    ASSERT_TRUE(LoadGameData(s.game).ok());
    // The loader reads faithfully: what it read saves back byte for byte.
    EXPECT_EQ(BuildSaveImage(s.game), image);

    s.StoreVersion("1", "0", "0");
    StartOutcome started = StartSession(s.game, s.settings, s.clock);
    ASSERT_TRUE(started.saved) << started.saved.error();
    // Messages are compared by their start only: rfind at position 0 is a prefix test.
    ASSERT_EQ(started.told.size(), c.told.size());
    for (size_t i = 0; i < c.told.size(); ++i) {
      EXPECT_EQ(started.told[i].rfind(c.told[i], 0), 0u) << started.told[i];
    }

    Game onDisk;
    // The roster is read back from the saved file to prove the mended values were written, not
    // only held in memory.
    ASSERT_TRUE(ReadSaveImage(onDisk, s.folder.Read(kSaveFileName)));
    for (const Stored& stored : c.roster) {
      SCOPED_TRACE(stored.slot);
      for (const Game* game : {&s.game, &onDisk}) {
        const CharaRecord& r = game->Chara.Get(stored.slot);
        EXPECT_EQ(r.Name, stored.name);
        // A nonzero Id is mended to its slot number; 0 marks a free slot and stays 0.
        EXPECT_EQ(r.Id, stored.id == 0 ? 0 : stored.slot);
        EXPECT_EQ(r.LocLevel, stored.locLevelAfter);
        EXPECT_EQ(r.PartyNo, stored.partyNoAfter);
      }
    }
  }
}

// A failing blocker: a folder where the save's temporary file must go.
struct BlockedSave : Session {
  // A folder at the temporary file's path makes every save fail until Unblock removes it.
  BlockedSave() { std::filesystem::create_directory(folder / "QZ1.DAT.tmp"); }
  void Unblock() const { std::filesystem::remove(folder / "QZ1.DAT.tmp"); }
};

// The player clears the way when first asked, as one who made room would.
class ClearingUi : public ScriptedUi {
 public:
  explicit ClearingUi(const BlockedSave& save) : save_(save) {}
  std::string ShowInpBox(const std::string& title, const std::string& message, int16_t mode,
                         const std::string& defaultText = "") override {
    // Removes the blocking folder before answering, so a save retried after this prompt can
    // succeed. The answer itself still comes from the queue.
    save_.Unblock();
    return ScriptedUi::ShowInpBox(title, message, mode, defaultText);
  }

 private:
  const BlockedSave& save_;
};

TEST(LeaveGameTest, AFailedLastSaveIsToldAndThePlayerChoosesToRetryOrLeave) {
  struct Case {
    const char* what;
    std::deque<bool> answers;  // to "try again?"
    bool clearsTheWay;
    bool saved;
  };
  for (const Case& c : {
           Case{"leaves without saving", {false}, false, false},
           Case{"tries again, fails again, leaves", {true, false}, false, false},
           Case{"makes room and tries again", {true}, true, true},
       }) {
    SCOPED_TRACE(c.what);
    BlockedSave s;
    ClearingUi clearing(s);
    // Only the last case uses the clearing Ui; the others keep the plain scripted Ui, so every
    // retry fails again.
    ScriptedUi& ui = c.clearsTheWay ? clearing : s.ui;
    ui.yesNo = c.answers;
    Status left = LeaveGame(s.game, ui);
    EXPECT_EQ(left.ok(), c.saved);
    EXPECT_EQ(s.Saved(), c.saved);
    // Leaving closes the save file even when the save failed.
    EXPECT_FALSE(s.game.SaveFileOpen);
    // Each failed save asks once, so there is one message per queued answer.
    ASSERT_EQ(ui.messages.size(), c.answers.size());
    for (const std::string& asked : ui.messages) {
      EXPECT_EQ(asked.rfind("セーブできませんでした\n", 0), 0u) << asked;
      EXPECT_NE(asked.find("ファイルではなくフォルダです"), std::string::npos) << asked;
      EXPECT_NE(asked.find("もう一度セーブしますか"), std::string::npos) << asked;
    }
  }
}

TEST(WindowGeometryTest, DefaultsAndStoredValues) {
  FakeSettings settings;
  // With nothing stored, the defaults are Left 100 and Width 10000.
  WindowGeometry g = ReadWindowGeometry(settings);
  EXPECT_EQ(g.Left, 100);
  EXPECT_EQ(g.Width, 10000);
  // The fields are given in the order Left, Top, Width, Height, as the checks below show.
  StoreWindowGeometry(settings, {1500, 3000, 13200, 9900});
  g = ReadWindowGeometry(settings);
  EXPECT_EQ(g.Top, 3000);
  EXPECT_EQ(g.Height, 9900);
  settings.Set("QZ", kMainCaption, "Width", "garbage");
  // A value that does not parse falls back to the default rather than to 0.
  EXPECT_EQ(ReadWindowGeometry(settings).Width, 10000);
}

// A damaged store must not lose the window: it opens within the screen's
// free area, no smaller than the window can be.
TEST(WindowGeometryTest, TheWindowOpensOnTheScreen) {
  // Rectangles are left, top, width, height, so this screen's free area runs from y 30 to 1080.
  // Off to the right and below: left 1920-600=1320 and top 1080-500=580. The farthest numbers:
  // width INT32_MIN rises to 440 and height INT32_MAX falls to 1050. Then left INT32_MAX becomes
  // 1920-440=1480 and top INT32_MIN becomes 30.
  const PixelRect screen{0, 30, 1920, 1050};
  struct Case {
    const char* name;
    PixelRect stored;
    PixelRect opened;
  };
  const Case cases[] = {
      {"fits", {6, 40, 666, 666}, {6, 40, 666, 666}},
      {"16777215 pixels", {6, 6, 16777215, 16777215}, {0, 30, 1920, 1050}},
      {"off to the right and below", {5000, 4000, 600, 500}, {1320, 580, 600, 500}},
      {"off to the left and above", {-900, -50, 600, 500}, {0, 30, 600, 500}},
      {"hanging over the edge", {1500, 900, 600, 500}, {1320, 580, 600, 500}},
      {"too small", {10, 40, 0, -20}, {10, 40, 440, 440}},
      {"farthest numbers", {INT32_MAX, INT32_MIN, INT32_MIN, INT32_MAX}, {1480, 30, 440, 1050}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FitOnScreen(c.stored, screen, 440, 440), c.opened) << c.name;
  }
  // A screen smaller than the smallest window: the window starts at its corner.
  EXPECT_EQ(FitOnScreen({50, 50, 800, 300}, {0, 0, 400, 300}, 440, 200),
            (PixelRect{0, 0, 440, 300}));
}

// Twips divided into pixels and multiplied back drift (100 -> 90): the stored
// values stay unless the window was moved, resized or put back on the screen.
TEST(WindowGeometryTest, StoredValuesStayUnlessTheWindowMoved) {
  const WindowGeometry stored{100, 100, 10000, 10000};
  const PixelRect opened = InPixels(stored);
  // 100 and 10000 twips become 6 and 666 pixels (15 twips per pixel, rounded down). Multiplying
  // back would store 90 and 9990.
  EXPECT_EQ(opened, (PixelRect{6, 6, 666, 666}));
  EXPECT_EQ(GeometryToStore(stored, opened).Left, 100);
  EXPECT_EQ(GeometryToStore(stored, opened).Width, 10000);

  // Moving one pixel makes every field come from the pixels: 7*15=105, 6*15=90 and 666*15=9990,
  // though Top and Width did not change.
  const WindowGeometry moved = GeometryToStore(stored, {7, 6, 666, 666});
  EXPECT_EQ(moved.Left, 105);
  EXPECT_EQ(moved.Top, 90);
  EXPECT_EQ(moved.Width, 9990);

  const WindowGeometry damaged{90, 90, 16777215 * kTwipsPerPixel, 16777215 * kTwipsPerPixel};
  const PixelRect fitted = FitOnScreen(InPixels(damaged), {0, 0, 1024, 768}, 440, 440);
  // The fitted 1024x768 window differs from the stored size, so the stored values become the
  // fitted pixels times kTwipsPerPixel.
  const WindowGeometry mended = GeometryToStore(damaged, fitted);
  EXPECT_EQ(mended.Width, 1024 * kTwipsPerPixel);
  EXPECT_EQ(mended.Height, 768 * kTwipsPerPixel);
  // Converting the extreme values to twips saturates: they stay at INT32_MAX and INT32_MIN instead
  // of overflowing.
  EXPECT_EQ(InTwips({INT32_MAX, INT32_MIN, 0, 1}).Left, INT32_MAX);
  EXPECT_EQ(InTwips({INT32_MAX, INT32_MIN, 0, 1}).Top, INT32_MIN);
}

}  // namespace
}  // namespace qz
