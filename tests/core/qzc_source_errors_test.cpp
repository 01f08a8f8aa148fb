// qzc build on broken sources: each mistake is named with its file, line and
// reason, and no content file is written.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/data_files.h"
#include "core/game.h"
#include "qzc_runner.h"
#include "support/temp_folder.h"

namespace qz {
namespace {

namespace fs = std::filesystem;
using testing::QzcResult;
using testing::ReadFileBytes;
using testing::RunQzc;
using testing::TempFolder;
using testing::WriteFileBytes;

using Breaker = std::function<void(const fs::path& sources)>;

// Replaces the whole dumped file with `text`, so the sources hold only the rows given; the lambda
// keeps its own copies of both strings.
Breaker Put(std::string file, std::string text) {
  return [file, text](const fs::path& sources) { WriteFileBytes(sources / file, text); };
}

// Replaces one character of a level's text: `line` and `column` are 1-based.
Breaker Poke(std::string file, int line, int column, char c) {
  // A line shorter than `column` is first padded with spaces. Every line is written back ending in
  // "\n", and if the file has fewer than `line` lines it is rewritten unchanged.
  return [=](const fs::path& sources) {
    std::istringstream in(ReadFileBytes(sources / file));
    std::string text, l;
    for (int n = 1; std::getline(in, l); ++n) {
      if (n == line) {
        l.resize(std::max<size_t>(l.size(), static_cast<size_t>(column)), ' ');
        l[static_cast<size_t>(column) - 1] = c;
      }
      text += l + "\n";
    }
    WriteFileBytes(sources / file, text);
  };
}

// Gives an empty string when n is 0 or negative. The tests use it to make names one character
// longer than the limit, counted in characters, not bytes: 31 "あ" is 93 bytes in UTF-8, yet the
// message says 31.
std::string Repeat(std::string_view s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// `what` labels the trace, `breakIt` damages a fresh copy of the dumped sources, and `message`
// only has to appear somewhere in qzc's standard error.
struct BrokenSource {
  std::string what;
  Breaker breakIt;
  std::string message;  // "file:line: reason" as qzc prints it, after the folder
};

// In the empty level files the grid's first edge line is line 6, so the
// squares of row 0 are on line 7, with the west edge of x at column 5 + 4x.
const std::vector<BrokenSource> kBroken = {
    {"unknown field", Put("spells.yaml", "- no: 1\n  nmae: \"HYDE\"\n"),
     "spells.yaml:2: 知らない項目「nmae」です"},
    {"16-bit value too large", Put("spells.yaml", "- no: 1\n  level: 32768\n"),
     "spells.yaml:2: 「level」の値 32768 は範囲外です（-32768〜32767）"},
    {"32-bit value too large", Put("items.yaml", "- no: 1\n  price: 2147483648\n"),
     "items.yaml:2: 「price」の値 2147483648 は範囲外です（-2147483648〜2147483647）"},
    {"not a number", Put("traps.yaml", "- no: 1\n  effect: 三\n"),
     "traps.yaml:2: 「effect」の値「三」は整数ではありません"},
    {"unknown word of a mask", Put("items.yaml", "- no: 1\n  classes: [戦士, 勇者]\n"),
     "items.yaml:2: 「勇者」は「classes」に書ける語ではありません"},
    {"scrambled name outside code page 932", Put("items.yaml", "- no: 1\n  name: \"剣😀\"\n"),
     "items.yaml:2: 「name」: 「😀」（U+1F600）は使えない文字です"},
    {"readable name outside code page 932", Put("spells.yaml", "- no: 1\n  name: \"¥\"\n"),
     "spells.yaml:2: 「name」: 「¥」（U+00A5）は使えない文字です"},
    {"item name too long", Put("items.yaml", "- no: 1\n  name: \"" + Repeat("あ", 31) + "\"\n"),
     "items.yaml:2: 「name」が長すぎます（31 文字、30 文字まで）"},
    {"unidentified name too long",
     Put("monsters.yaml", "- no: 1\n  unidentified_name: \"" + Repeat("x", 21) + "\"\n"),
     "monsters.yaml:2: 「unidentified_name」が長すぎます（21 文字、20 文字まで）"},
    {"duplicate number", Put("encounters.yaml", "- no: 7\n  level: 1\n- no: 7\n  level: 2\n"),
     "encounters.yaml:3: no 7 は 1 行目でも使われています"},
    {"row number outside the table", Put("spells.yaml", "- no: 101\n"),
     "spells.yaml:1: 「no」の値 101 は範囲外です（0〜100）"},
    {"row without its number", Put("traps.yaml", "- name: \"毒針\"\n"),
     "traps.yaml:1: 「no」がありません"},
    {"list too long", Put("encounters.yaml", "- no: 3\n  groups: [1, 1, 1, 1, 1]\n"),
     "encounters.yaml:2: 「groups」は 4 個までです（5 個あります）"},
    {"both spell and item", Put("recipes.yaml", "- no: 1\n  spell: 3\n  item: 4\n"),
     "recipes.yaml:3: 「spell」と「item」は片方だけ書いてください"},
    {"bytes over a named field", Put("items.yaml", "- no: 1\n  bytes: {0: \"01\"}\n"),
     "items.yaml:2: 「bytes」の +0 は名前のある項目の場所です"},
    {"not YAML", Put("spells.yaml", "- no: 1\n  name: [\"HYDE\"\n"),
     "spells.yaml:3: YAML として読めません"},
    {"missing monster", Put("encounters.yaml", "- no: 955\n  groups: [5]\n"),
     "encounters.yaml:1: 遭遇 955 の groups: 魔物 5 がありません"},
    {"monster group above nine",
     Put("monsters.yaml", "- no: 1\n  name: \"塔ネズミ\"\n  group_dice: [2, 5, 0]\n"),
     "monsters.yaml:1: 魔物 1: group_dice [2, 5, 0] は 2〜10 体です（1〜9 体にしてください）"},
    {"monster without its hit dice", Put("monsters.yaml", "- no: 1\n  name: \"塔ネズミ\"\n"),
     "monsters.yaml:1: 魔物 1: hp_dice [0, 0, 0] では HP が 0 以下になることがあります"},
    {"random encounter without monsters", Put("encounters.yaml", "- no: 4\n  level: 2\n"),
     "encounters.yaml:1: 遭遇 4: 魔物の組がありません"},
    {"missing item", Put("box_rewards.yaml", "- set: 1\n  items: [0, 9]\n"),
     "box_rewards.yaml:1: 組 1 の items の 2 番: アイテム 9 がありません"},
    {"missing ingredient", Put("recipes.yaml", "- no: 1\n  ingredients: [0, 9]\n"),
     "recipes.yaml:1: レシピ 1 の ingredients: アイテム 9 がありません"},
    {"missing fusion result", Put("fusion.yaml", "- no: 3\n  result: 9\n"),
     "fusion.yaml:1: 武具合体 3: アイテム 9 がありません"},
    {"missing ware", Put("wares.yaml", "- no: 2\n  goods: [9]\n"),
     "wares.yaml:1: 住人 2 の goods: アイテム 9 がありません"},
    {"stock of a missing item", Put("shop_stock.yaml", "- {no: 9, stock: 5}\n"),
     "shop_stock.yaml:1: 在庫 5: アイテム 9 がありません"},
    {"missing spell", Put("recipes.yaml", "- no: 1\n  ingredients: []\n  spell: 3\n"),
     "recipes.yaml:1: レシピ 1 の spell: 呪文 3 がありません"},
    {"missing alchemist spell of an item", Put("items.yaml", "- no: 1\n  spell: 2003\n"),
     "items.yaml:1: アイテム 1 の spell: 呪文 3 がありません"},
    {"unknown edge symbol", Poke("maze/level01.txt", 7, 9, 'X'),
     "maze/level01.txt:7: 9 桁目: 「X」は縦の辺の記号ではありません"},
    {"wrapped border drawn twice differently", Poke("maze/level01.txt", 7, 5, '|'),
     "maze/level01.txt:7: 85 桁目: 右端の辺は左端と同じにしてください"},
    {"rock mark on an open square", Poke("maze/level02.txt", 7, 6, '#'),
     "maze/level02.txt:7: 「#」の升目 (0,0) は四方が壁（扉なし）の岩になっていません"},
    {"irregular edge without sides", Poke("maze/level03.txt", 7, 9, '?'),
     "maze/level03.txt:7: 「?」の辺は、隣り合う升目の sides 行で決めてください"},
    {"missing level", [](const fs::path& s) { fs::remove(s / "maze/level05.txt"); },
     "maze/level05.txt: ファイルがありません"},
    {"unknown line after the grid",
     [](const fs::path& s) {
       WriteFileBytes(s / "maze/level04.txt", ReadFileBytes(s / "maze/level04.txt") + "door 1,2\n");
     },
     "maze/level04.txt:47: 升目の図のあとに書けるのは sides と feature の行とコメントだけです"},
};

// One empty game is dumped once into "base". Each case then starts from a fresh copy of it, so
// only that case's single mistake is present when build runs.
TEST(QzcSourceErrors, EachMistakeIsNamedWithFileLineAndReasonAndNothingIsWritten) {
  TempFolder temp;
  Result<std::string> empty = BuildContentImage(Game{});
  ASSERT_TRUE(empty.ok());
  WriteFileBytes(temp / "empty.dat", *empty);
  QzcResult dump =
      RunQzc({"dump", (temp / "empty.dat").string(), (temp / "base").string()}, temp.path());
  ASSERT_EQ(dump.exitCode, 0) << dump.err;

  for (const BrokenSource& b : kBroken) {
    SCOPED_TRACE(b.what);
    fs::path sources = temp / "sources";
    // The previous case's damaged copy is removed first; fs::copy with the recursive option then
    // creates the folder anew.
    fs::remove_all(sources);
    fs::copy(temp / "base", sources, fs::copy_options::recursive);
    b.breakIt(sources);
    fs::path output = temp / "out.dat";
    // Any output left by an earlier case is removed, so the exists check below concerns this build
    // alone.
    fs::remove(output);
    QzcResult build = RunQzc({"build", sources.string(), "-o", output.string()}, temp.path());
    EXPECT_EQ(build.exitCode, 1);
    EXPECT_NE(build.err.find(b.message), std::string::npos) << build.err;
    EXPECT_FALSE(fs::exists(output));
    // A failed build must not leave a new-game file in the scratch folder either.
    EXPECT_FALSE(fs::exists(temp / kNewGameFileName));
  }
}

}  // namespace
}  // namespace qz
