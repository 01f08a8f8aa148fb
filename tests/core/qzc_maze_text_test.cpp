// The maze grid means what its symbols say: built into a content file, each
// edge and mark gives the wall, door and feature bits the game moves by.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/data_files.h"
#include "core/game.h"
#include "qzc_runner.h"
#include "support/temp_folder.h"

namespace qz {
namespace {

using testing::QzcResult;
using testing::ReadFileBytes;
using testing::RunQzc;
using testing::TempFolder;
using testing::WriteFileBytes;

constexpr int kN = 1, kE = 2, kS = 4, kW = 8;

// Writes `text` over a line of the file, from the 1-based column.
void Overwrite(std::vector<std::string>& lines, int line, int column, std::string_view text) {
  std::string& l = lines[static_cast<size_t>(line) - 1];
  size_t at = static_cast<size_t>(column) - 1;
  if (l.size() < at + text.size()) l.resize(at + text.size(), ' ');
  l.replace(at, text.size(), text);
}

TEST(QzcMazeText, EdgesAndMarksGiveTheSideAndFeatureBits) {
  TempFolder temp;
  Result<std::string> empty = BuildContentImage(Game{});
  ASSERT_TRUE(empty.ok());
  WriteFileBytes(temp / "empty.dat", *empty);
  ASSERT_EQ(RunQzc({"dump", (temp / "empty.dat").string(), (temp / "src").string()}, temp.path())
                .exitCode,
            0);

  // The empty level: line 6 is the top edge, line 7 the squares of row 0,
  // line 8 the edge under row 0; x's west edge is at column 5 + 4x.
  std::istringstream in(ReadFileBytes(temp / "src/maze/level03.txt"));
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  Overwrite(lines, 7, 5, "|");      // west rim of row 0 ...
  Overwrite(lines, 7, 85, "|");     // ... drawn again on the east rim
  Overwrite(lines, 7, 9, ">");      // (0,0) | (1,0): east only
  Overwrite(lines, 7, 13, "D");     // (1,0) | (2,0): door
  Overwrite(lines, 7, 17, "H");     // (2,0) | (3,0): hidden door
  Overwrite(lines, 7, 22, "d t");   // (4,0): dark, refuses teleports
  Overwrite(lines, 8, 6, "-v-");    // (0,0) over (0,1): south only
  Overwrite(lines, 8, 10, "-^-");   // (1,0) over (1,1): north only
  Overwrite(lines, 6, 26, "---");   // (5,19) over (5,0), the wrapped top ...
  Overwrite(lines, 46, 26, "---");  // ... and bottom rim
  Overwrite(lines, 7, 29, "?");     // (5,0) | (6,0): given below
  lines.push_back("sides 6,0 wall=0x8008 door=0");
  lines.push_back("feature 8,8 256");
  std::string text;
  for (const std::string& l : lines) text += l + "\n";
  WriteFileBytes(temp / "src/maze/level03.txt", text);

  QzcResult build =
      RunQzc({"build", (temp / "src").string(), "-o", (temp / "QZ2.DAT").string()}, temp.path());
  ASSERT_EQ(build.exitCode, 0) << build.err;
  Game g;
  ASSERT_TRUE(ReadContentImage(g, ReadFileBytes(temp / "QZ2.DAT")).ok());
  auto wall = [&](int x, int y) { return g.MazeWall.Get(MazeWallIndex(3, x, y)); };
  auto door = [&](int x, int y) { return g.MazeDoor.Get(MazeWallIndex(3, x, y)); };
  auto feature = [&](int x, int y) { return g.MazeFeature.Get(MazeFeatureIndex(3, x, y)); };

  EXPECT_EQ(wall(0, 0), kW);  // its east and south stay open: the way out
  EXPECT_EQ(door(0, 0), 0);
  EXPECT_EQ(wall(19, 0), kE);
  EXPECT_EQ(wall(1, 0), kW | kE | kS);
  EXPECT_EQ(door(1, 0), kE);
  EXPECT_EQ(wall(0, 1), kN);
  EXPECT_EQ(wall(1, 1), 0);
  EXPECT_EQ(wall(2, 0), kW);
  EXPECT_EQ(door(2, 0), kW | kE);
  EXPECT_EQ(wall(3, 0), 0);
  EXPECT_EQ(door(3, 0), kW);
  EXPECT_EQ(feature(4, 0), 3);
  EXPECT_EQ(wall(5, 19), kS);
  EXPECT_EQ(wall(5, 0), kN);
  EXPECT_EQ(static_cast<uint16_t>(wall(6, 0)), 0x8008);
  EXPECT_EQ(feature(8, 8), 256);
  EXPECT_EQ(wall(7, 7), 0);
}

}  // namespace
}  // namespace qz
