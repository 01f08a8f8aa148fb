// qzc sim as a process on the bundled tower: the same seed writes the same
// CSV byte for byte, the heat map is a PNG, and a wrong command line is
// refused before anything is fought.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/qzc_runner.h"
#include "support/temp_folder.h"

namespace qz {
namespace {

using testing::ReadFileBytes;
using testing::RunQzc;
using testing::TempFolder;

std::string Bundled() {
  return (std::filesystem::path(QZ_BINARY_DIR) / "data" / "QZ2.DAT").string();
}

std::vector<std::string> Short(const std::string& seed, const std::filesystem::path& csv) {
  return {"sim",       Bundled(),
          "--seed",    seed,
          "--battles", "30",
          "--floors",  "7-8",
          "--levels",  "-2,0",
          "--csv",     csv.string(),
          "--png",     (csv.parent_path() / "map.png").string()};
}

TEST(QzcSim, TheSameSeedWritesTheSameCsv) {
  TempFolder temp;
  const auto first = RunQzc(Short("3", temp / "a.csv"), temp.path());
  ASSERT_EQ(first.exitCode, 0) << first.err;
  const auto again = RunQzc(Short("3", temp / "b.csv"), temp.path());
  ASSERT_EQ(again.exitCode, 0) << again.err;
  const auto other = RunQzc(Short("4", temp / "c.csv"), temp.path());
  ASSERT_EQ(other.exitCode, 0) << other.err;

  const std::string csv = ReadFileBytes(temp / "a.csv");
  EXPECT_EQ(csv.rfind("kind,floor,level,encounter,battles,win_rate,", 0), 0u) << csv;
  // Two floors at two levels, and floor 8's fixed battle.
  EXPECT_NE(csv.find("\nrandom,7,6,0,30,"), std::string::npos) << csv;
  EXPECT_NE(csv.find("\nrandom,8,9,0,30,"), std::string::npos) << csv;
  EXPECT_NE(csv.find("\nfixed,8,9,"), std::string::npos) << csv;
  EXPECT_EQ(ReadFileBytes(temp / "b.csv"), csv);
  EXPECT_NE(ReadFileBytes(temp / "c.csv"), csv);
  EXPECT_EQ(ReadFileBytes(temp / "map.png").substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  // The speed is told on the terminal, never in the CSV.
  EXPECT_NE(first.out.find("毎秒"), std::string::npos) << first.out;
}

TEST(QzcSim, AWrongCommandLineIsAUsageError) {
  TempFolder temp;
  const std::vector<std::vector<std::string>> wrong = {
      {"--floors", "0-3"}, {"--floors", "5-2"}, {"--floors", "22"},
      {"--levels", "1,x"}, {"--levels", ""},    {"--battles", "0"},
      {"--jobs", "0"},     {"--seed"},          {"--speed", "9"},
  };
  for (const auto& options : wrong) {
    std::vector<std::string> args = {"sim", Bundled()};
    args.insert(args.end(), options.begin(), options.end());
    const auto run = RunQzc(args, temp.path());
    EXPECT_EQ(run.exitCode, 2) << options[0];
    EXPECT_NE(run.err.find("qzc sim: 使い方は"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
  const auto missing = RunQzc({"sim", (temp / "none.DAT").string()}, temp.path());
  EXPECT_EQ(missing.exitCode, 1);
}

}  // namespace
}  // namespace qz
