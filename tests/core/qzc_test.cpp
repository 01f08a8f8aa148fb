// The qzc data tool, run as a separate program on small save files.

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "core/chara_record.h"
#include "core/chara_rules.h"
#include "core/data_files.h"
#include "core/game.h"
#include "core/status.h"
#include "core/text_encoding.h"
#include "support/temp_folder.h"
#include "qzc_runner.h"

extern char** environ;

namespace qz {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

using QzcRun = testing::QzcResult;
using testing::ReadFileBytes;
using testing::WriteFileBytes;

class QzcTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directory(Work()); }

  // The working folder that holds the files under test (the captured output
  // lives beside it, so that listing the folder shows only what qzc left).
  fs::path Work() const { return temp_ / "work"; }

  QzcRun Qzc(std::vector<std::string> args) {
    testing::QzcResult result = testing::RunQzc(std::move(args), temp_.path());
    if (result.exitCode < 0) ADD_FAILURE() << "qzc did not end normally";
    return result;
  }

  std::vector<std::string> FilesInWork() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(Work())) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  testing::TempFolder temp_;
};

// Two characters with a deleted one between them: slot 2 still holds the old
// name codes but its Id is 0, so it is no longer on the roster.
std::string TwoCharacterSave() {
  Game game(1);
  CharaRecord& gil = *game.Roster(1);
  gil.Id = 1;
  gil.Name = "Gil";
  gil.Level = 5;
  gil.Race = kRaceHuman;
  gil.Alignment = kLawful;
  gil.Class = kClassFighter;
  gil.HP = 12;
  gil.MaxHP = 15;
  gil.Gold = 1234;
  gil.Exp = 5678;

  CharaRecord& gone = *game.Roster(2);
  gone.Name = "Old";

  CharaRecord& yamada = *game.Roster(3);
  yamada.Id = 3;
  yamada.Name = "山田太郎";
  yamada.Level = 13;
  yamada.Race = kRaceElf;
  yamada.Alignment = kChaotic;
  yamada.Class = kClassWizard;
  yamada.HP = 0;
  yamada.MaxHP = 40;
  yamada.Status = kDead | kPoison;
  yamada.Gold = 10.5f;
  yamada.Exp = 1000000;
  yamada.LocLevel = 3;
  yamada.LocX = 4;
  yamada.LocY = 19;
  yamada.PartyNo = 2;
  return BuildSaveImage(game);
}

TEST_F(QzcTest, RosterListsUsedSlotsInAlignedColumns) {
  fs::path save = Work() / "QZ1.DAT";
  WriteFileBytes(save, TwoCharacterSave());

  QzcRun run = Qzc({"roster", save.string()});

  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_THAT(run.err, IsEmpty());
  // Full-width characters take two places, so the columns after the
  // double-byte name and the full-width abbreviations still line up.
  EXPECT_EQ(run.out,
            "番号  名前      Lv  種族    職業           HP  状態  ゴールド   経験値  "
            "場所(階,X,Y)  パーティー\n"
            "   1  Gil        5  Ｈｕｍ  Ｌ－Ｆｉｇ  12/15  正常      1234     5678  "
            "0,0,0                  0\n"
            "   3  山田太郎  13  Ｅｌｆ  Ｃ－Ｗｉｚ   0/40  死        10.5  1000000  "
            "3,4,19                 2\n");
}

TEST_F(QzcTest, RosterKeepsOneLinePerCharacterWhateverTheNameHolds) {
  // Codes read from a file can be any character, line feeds and tabs too.
  Game game(1);
  CharaRecord& c = *game.Roster(4);
  c.Id = 4;
  const int16_t key = kNameCodeKey;
  c.NameCode = {0, static_cast<int16_t>('A' ^ key), static_cast<int16_t>('\n' ^ key),
                static_cast<int16_t>('\t' ^ key), static_cast<int16_t>('B' ^ key)};
  fs::path save = Work() / "QZ1.DAT";
  WriteFileBytes(save, BuildSaveImage(game));

  QzcRun run = Qzc({"roster", save.string()});

  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 2) << run.out;
  EXPECT_EQ(run.out.find('\t'), std::string::npos) << run.out;
  EXPECT_THAT(run.out, HasSubstr("A\uFFFD\uFFFDB"));
}

TEST_F(QzcTest, RosterOfAnEmptyRosterIsTheHeadingAlone) {
  fs::path save = Work() / "QZ1.DAT";
  Game game(1);
  WriteFileBytes(save, BuildSaveImage(game));

  QzcRun run = Qzc({"roster", save.string()});

  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
}

// The offsets of the save file: six tables of counters and automap memory,
// then 51 character records of 1302 bytes each.
constexpr size_t kCharaTableOffset = 825 * 4 + 847 * 4 + 847 * 4 + 101 * 4 + 8800 * 2 + 8800 * 2;
constexpr size_t kNameStringAt = 110;   // Name's length, within a record
constexpr size_t kName2StringAt = 154;  // Name2's length, within a record

// A save file in the game's own form whose every number carries arbitrary
// bits (float fields included, NaN patterns too), and whose two named
// characters hold their names in codes. Slot 0 stays blank, names stay
// canonical and the string fields empty, as every save the game writes.
std::string NoisySave() {
  Game game(1);
  game.Roster(7)->Name = "ヴァルキリー＝ⅠⅡ";
  game.Roster(50)->Name = "Zed";
  std::string image = BuildSaveImage(game);

  std::mt19937 noise(20261213);
  auto scribble = [&](size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) image[i] = static_cast<char>(noise());
  };
  scribble(0, kCharaTableOffset);
  for (size_t slot = 1; slot <= 50; ++slot) {
    size_t record = kCharaTableOffset + slot * kCharaRecordSize;
    // Id and Level, and element 0 of the name codes, which is no part of the
    // name; codes 1..50 hold the name (or nothing) as the game wrote them.
    scribble(record, record + 10);
    scribble(record + kNameStringAt + 2, record + kName2StringAt);
    scribble(record + kName2StringAt + 2, record + kCharaRecordSize);
  }
  return image;
}

TEST_F(QzcTest, ResaveGivesBackEveryByteOfAValidSave) {
  // Any file name: the tool is for copies and backups as much as for QZ1.DAT.
  fs::path save = Work() / "backup.dat";
  std::string before = NoisySave();
  ASSERT_EQ(before.size(), static_cast<size_t>(kSaveFileSize));
  WriteFileBytes(save, before);

  QzcRun run = Qzc({"resave", save.string()});

  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_THAT(run.out, HasSubstr("同一"));
  std::string after = ReadFileBytes(save);
  ASSERT_EQ(after.size(), before.size());
  auto [differs, unused] = std::mismatch(before.begin(), before.end(), after.begin());
  EXPECT_TRUE(differs == before.end()) << "first difference at byte " << (differs - before.begin());
  // The temporary file of the rewrite is gone.
  EXPECT_EQ(FilesInWork(), std::vector<std::string>{"backup.dat"});
}

TEST_F(QzcTest, ResaveSaysWhereAFileNotInTheGamesFormChanged) {
  // A name with a gap in its codes reads back as the name without the gap;
  // the game writes it back closed up.
  fs::path save = Work() / "QZ1.DAT";
  std::string image = TwoCharacterSave();
  size_t code3 = kCharaTableOffset + kCharaRecordSize + 8 + 3 * 2;  // slot 1, NameCode(3)
  std::string gapped = image;
  std::memcpy(&gapped[code3 + 2], &gapped[code3], 2);  // "Gil" -> "Gi", gap, "l"
  gapped[code3] = gapped[code3 + 1] = 0;
  WriteFileBytes(save, gapped);

  QzcRun run = Qzc({"resave", save.string()});

  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_THAT(run.out, HasSubstr(std::to_string(code3) + " バイト目"));
  EXPECT_EQ(ReadFileBytes(save), image);
}

struct DamagedCase {
  const char* what;
  std::function<void(const fs::path&)> make;
};

TEST_F(QzcTest, DamagedFilesAreReportedNamingTheFile) {
  const std::string good = TwoCharacterSave();
  const DamagedCase cases[] = {
      {"missing", [](const fs::path&) {}},
      {"empty", [](const fs::path& p) { WriteFileBytes(p, ""); }},
      {"one byte short", [&](const fs::path& p) { WriteFileBytes(p, good.substr(0, good.size() - 1)); }},
      {"one byte too long", [&](const fs::path& p) { WriteFileBytes(p, good + '\0'); }},
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }},
      {"a name string running past the end",
       [&](const fs::path& p) {
         // The right size, but slot 1's Name claims 65535 bytes of text.
         std::string bad = good;
         bad[kCharaTableOffset + kCharaRecordSize + kNameStringAt] = '\xFF';
         bad[kCharaTableOffset + kCharaRecordSize + kNameStringAt + 1] = '\xFF';
         WriteFileBytes(p, bad);
       }},
  };
  for (const DamagedCase& c : cases) {
    for (const char* command : {"roster", "resave"}) {
      SCOPED_TRACE(std::string(command) + " of a save file that is " + c.what);
      fs::path save = Work() / "QZ1.DAT";
      fs::remove_all(save);
      c.make(save);
      std::string before = fs::is_regular_file(save) ? ReadFileBytes(save) : "";

      QzcRun run = Qzc({command, save.string()});

      EXPECT_EQ(run.exitCode, 1);
      EXPECT_THAT(run.err, HasSubstr(save.string()));
      EXPECT_THAT(run.out, IsEmpty());
      // A damaged file is evidence: it is never rewritten, nothing is left beside it.
      if (fs::is_regular_file(save)) {
        EXPECT_EQ(ReadFileBytes(save), before);
      }
      EXPECT_EQ(FilesInWork().size(), fs::exists(save) ? 1u : 0u);
    }
  }
}

TEST_F(QzcTest, WrongCommandLinesShowTheUsage) {
  const std::vector<std::vector<std::string>> lines = {
      {},
      {"frobnicate", "QZ1.DAT"},
      {"roster"},
      {"resave", "QZ1.DAT", "QZ2.DAT"},
  };
  for (const auto& line : lines) {
    SCOPED_TRACE(::testing::PrintToString(line));
    QzcRun run = Qzc(line);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_THAT(run.err, HasSubstr("qzc roster QZ1.DAT"));
    EXPECT_THAT(run.err, HasSubstr("qzc resave QZ1.DAT"));
    EXPECT_THAT(run.out, IsEmpty());
  }
}

}  // namespace
}  // namespace qz
