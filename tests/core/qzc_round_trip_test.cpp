// qzc dump and qzc build together must give back any content file byte for
// byte: here files whose every field holds random values, element 0 included.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/binary_io.h"
#include "core/data_files.h"
#include "core/game.h"
#include "core/text_encoding.h"
#include "qzc_runner.h"
#include "support/temp_folder.h"

namespace qz {
namespace {

using testing::QzcResult;
using testing::ReadFileBytes;
using testing::RunQzc;
using testing::TempFolder;
using testing::WriteFileBytes;

class RandomContent {
 public:
  explicit RandomContent(uint64_t seed) : rng_(seed) {}

  Game Make() {
    Game g;
    for (auto* table : {&g.BoxReward, &g.CallTable, &g.MazeWall, &g.MazeDoor, &g.MazeFeature,
                        &g.EncounterTable, &g.Recipe, &g.FusionTable}) {
      for (int16_t& v : *table) v = Maybe() ? I16() : 0;
    }
    for (SpellRecord& s : g.Spell) {
      if (!Maybe()) continue;
      for (int16_t& v : s.Head) v = I16();
      for (int16_t& v : s.Tail) v = I16();
      s.Name = Text();
    }
    for (TrapRecord& t : g.Trap) {
      if (!Maybe()) continue;
      for (int16_t& v : t.Values) v = I16();
      t.Name1 = Text();
      t.Name = Text();
    }
    for (WaresRecord& w : g.NpcWares) {
      if (Maybe()) {
        for (int16_t& v : w.Values) v = I16();
      }
    }
    for (SkillRecord& s : g.Skill) {
      if (!Maybe()) continue;
      s.Value = I16();
      s.Name = Text();
      for (uint8_t& b : s.Data) b = static_cast<uint8_t>(rng_());
    }
    for (CharaRecord& m : g.Monster) {
      if (!Maybe()) continue;
      // Random bytes for every field; the two string lengths stay 0 and the
      // strings get texts of their own.
      std::string bytes = Bytes(kCharaRecordSize, {110, 154});
      ByteReader in(bytes);
      ReadChara(in, m);
      Codes(m.NameCode, 30);
      Codes(m.Name2Code, 20);
      m.Name = Text();
      m.Name2 = Text();
    }
    for (ItemRecord& item : g.Item) {
      if (!Maybe()) continue;
      std::string bytes = Bytes(kItemRecordSize, {66, 110});
      ByteReader in(bytes);
      ReadItem(in, item);
      Codes(item.NameCode, 30);
      Codes(item.UnidentifiedNameCode, 20);
      item.Name = Text();
      item.UnidentifiedName = Text();
    }
    return g;
  }

 private:
  bool Maybe() { return rng_() % 4 != 0; }
  int16_t I16() { return static_cast<int16_t>(rng_()); }

  // Texts from characters that code page 932 holds, YAML's special ones included.
  std::string Text() {
    static const std::vector<std::string> pool = {"A",  "z", "0",  " ",  "\"",   "\\", ":",  "#",
                                                  "-",  "'", "\n", "\t", "\x01", "あ", "ア", "漢",
                                                  "剣", "①", "～", "ｱ",  "ﾟ",    "・", "ー", "＃"};
    std::string text;
    int length = static_cast<int>(rng_() % 13);
    for (int i = 0; i < length; ++i) text += pool[rng_() % pool.size()];
    return text;
  }

  std::string Bytes(int size, std::vector<int> stringLengths) {
    std::string bytes(static_cast<size_t>(size), '\0');
    for (char& b : bytes) b = static_cast<char>(rng_());
    for (int at : stringLengths)
      bytes[static_cast<size_t>(at)] = bytes[static_cast<size_t>(at) + 1] = 0;
    return bytes;
  }

  // Half of the names are plain texts, the rest keep their random codes.
  template <size_t N>
  void Codes(std::array<int16_t, N>& codes, size_t maxChars) {
    if (rng_() % 2) return;
    codes.fill(0);
    std::string text = Text();
    Result<std::vector<int16_t>> scrambled = ScrambleText(text);
    ASSERT_TRUE(scrambled.ok());
    for (size_t i = 0; i < scrambled->size() && i < maxChars; ++i) codes[i + 1] = (*scrambled)[i];
  }

  std::mt19937_64 rng_;
};

std::string FirstDifference(const std::string& a, const std::string& b) {
  size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size()) +
         ", first difference at byte " + std::to_string(i);
}

TEST(QzcRoundTrip, AnyContentFileDumpsToSourcesThatBuildTheSameBytes) {
  for (uint64_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    TempFolder temp;
    Result<std::string> image = BuildContentImage(RandomContent(seed).Make());
    ASSERT_TRUE(image.ok()) << image.error();
    WriteFileBytes(temp / "in.dat", *image);

    QzcResult dump =
        RunQzc({"dump", (temp / "in.dat").string(), (temp / "src").string()}, temp.path());
    ASSERT_EQ(dump.exitCode, 0) << dump.err;
    QzcResult build =
        RunQzc({"build", (temp / "src").string(), "-o", (temp / "out.dat").string()}, temp.path());
    ASSERT_EQ(build.exitCode, 0) << build.err;

    std::string rebuilt = ReadFileBytes(temp / "out.dat");
    EXPECT_TRUE(rebuilt == *image) << FirstDifference(rebuilt, *image);
  }
}

// Code page 932 has two codes for some characters (87 90 and 81 E0 are both
// "≒"); a text read from one is written back with the other. Such a file
// cannot come back byte for byte, and the dump says so rather than leave
// sources that build into something else.
TEST(QzcRoundTrip, ADumpThatCannotGiveTheBytesBackFails) {
  TempFolder temp;
  Game g;
  g.Spell.Find(1)->Name = "≒";
  Result<std::string> image = BuildContentImage(g);
  ASSERT_TRUE(image.ok());
  size_t at = image->find("\x81\xE0");
  ASSERT_NE(at, std::string::npos);
  image->replace(at, 2, "\x87\x90");
  WriteFileBytes(temp / "in.dat", *image);
  QzcResult dump =
      RunQzc({"dump", (temp / "in.dat").string(), (temp / "src").string()}, temp.path());
  EXPECT_EQ(dump.exitCode, 1);
  EXPECT_NE(dump.err.find("同じバイト列に戻りません"), std::string::npos) << dump.err;
}

}  // namespace
}  // namespace qz
