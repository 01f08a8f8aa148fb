#include "core/ini_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "core/text_encoding.h"
#include "support/temp_folder.h"

namespace qz {
namespace {

using testing::TempFolder;

std::string Cp932(std::string_view utf8) {
  Result<std::string> bytes = EncodeCp932(utf8);
  EXPECT_TRUE(bytes.ok()) << utf8;
  return bytes.ok() ? *bytes : std::string{};
}

std::string Utf8(std::string_view cp932) {
  Result<std::string> text = DecodeCp932(cp932);
  EXPECT_TRUE(text.ok()) << (text.ok() ? "" : text.error());
  return text.ok() ? *text : std::string{};
}

// The text of a file as a person would have edited it: LF and CRLF mixed,
// spaces around names, a comment, junk, a quoted path, two sections of the
// same name and a key given twice.
constexpr std::string_view kEditedFile =
    "orphan=before any section\n"
    "[ＢＧＭ]\r\n"
    "  タイトル = /music/title.mid  \r\n"
    "; a comment=not a key\n"
    "this line is junk\n"
    "=no key\n"
    "城下=\"/music/with space.mid\"\n"
    "Camp=first\n"
    "camp=second\n"
    "[ＢＧＭ]\n"
    "酒場=/in/the/second/section.mid\n"
    "[ダンジョン]\n"
    "描画=2\n"
    "[broken\n"
    "last=no line end";

TEST(IniFileTest, ReadsForgivingly) {
  const IniFile ini = IniFile::Parse(Cp932(kEditedFile));
  ASSERT_EQ(ini.Problem(), "");
  struct Case {
    const char* section;
    const char* key;
    std::optional<std::string> value;
  };
  const Case cases[] = {
      {"ＢＧＭ", "タイトル", "/music/title.mid"},
      {"ＢＧＭ", "城下", "/music/with space.mid"},
      {"ＢＧＭ", "CAMP", "first"},  // ASCII case does not matter; the first key wins
      {"ＢＧＭ", "; a comment", std::nullopt},
      {"ＢＧＭ", "this line is junk", std::nullopt},
      {"ＢＧＭ", "", std::nullopt},
      {"ＢＧＭ", "酒場", std::nullopt},  // only the first section of a name counts
      {"ダンジョン", "描画", "2"},
      {"ダンジョン", "タイトル", std::nullopt},
      {"ダンジョン", "last", "no line end"},  // "[broken" is junk, not a section
      {"", "orphan", std::nullopt},
      {"画像", "anything", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ini.Find(c.section, c.key), c.value) << c.section << " / " << c.key;
  }
  EXPECT_EQ(ini.Get("画像", "anything"), "");
}

TEST(IniFileTest, ListsTheEntriesOfASection) {
  const IniFile ini = IniFile::Parse(Cp932(kEditedFile));
  using Entries = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(ini.Entries("ｂｇｍ"), Entries{});  // full-width letters do not fold
  EXPECT_EQ(ini.Entries("ＢＧＭ"), (Entries{{"タイトル", "/music/title.mid"},
                                            {"城下", "/music/with space.mid"},
                                            {"Camp", "first"},
                                            {"camp", "second"}}));
}

TEST(IniFileTest, RewritingAKeyKeepsEveryOtherLine) {
  IniFile ini =
      IniFile::Parse(Cp932("; kept\r\n"
                           "[Other]\r\n"
                           "unknown=1\r\n"
                           "[ＢＧＭ]\r\n"
                           "タイトル=/old.mid\r\n"
                           "Extra = kept as written \r\n"
                           "\r\n"
                           "[Tail]\r\n"
                           "z=9\r\n"));
  ASSERT_TRUE(ini.Set("ＢＧＭ", "タイトル", "/new.mid").ok());
  ASSERT_TRUE(ini.Set("ＢＧＭ", "城下", "/town.mid").ok());
  ASSERT_TRUE(ini.Set("画像", "スライム", "/pic/slime.jpg").ok());
  ASSERT_TRUE(ini.Set("other", "UNKNOWN", "2").ok());

  const IniFile::Bytes bytes = ini.Serialize();
  EXPECT_TRUE(bytes.leftOut.empty());
  EXPECT_EQ(bytes.bytes, Cp932("; kept\r\n"
                               "[Other]\r\n"
                               "unknown=2\r\n"
                               "[ＢＧＭ]\r\n"
                               "タイトル=/new.mid\r\n"
                               "Extra = kept as written \r\n"
                               "城下=/town.mid\r\n"
                               "\r\n"
                               "[Tail]\r\n"
                               "z=9\r\n"
                               "[画像]\r\n"
                               "スライム=/pic/slime.jpg\r\n"));
}

TEST(IniFileTest, RoundTripsThroughAFileInCodePage932) {
  TempFolder folder;
  const std::filesystem::path path = folder / "QZ.ini";
  folder.Write("QZ.ini", "[Keep]\nmine=yes\n");

  IniFile ini = IniFile::Load(path);
  ASSERT_EQ(ini.Problem(), "");
  ASSERT_TRUE(ini.Set("ＢＧＭ", "迷宮１", "/home/冒険者/迷宮①.mid").ok());
  ASSERT_TRUE(ini.Set("画像", "ｽﾗｲﾑ", "").ok());
  ASSERT_TRUE(ini.Save(path).ok());

  const std::string bytes = folder.Read("QZ.ini");
  // "[ＢＧＭ]" as code page 932 bytes, and CRLF line ends throughout.
  EXPECT_NE(bytes.find("[\x82\x61\x82\x66\x82\x6C]\r\n"), std::string::npos);
  EXPECT_EQ(bytes.find("\xEF\xBC"), std::string::npos) << "UTF-8 on disk";
  EXPECT_EQ(bytes.substr(0, 19), "[Keep]\r\nmine=yes\r\n[");

  const IniFile back = IniFile::Load(path);
  EXPECT_EQ(back.Problem(), "");
  EXPECT_EQ(back.Find("Keep", "mine"), "yes");
  EXPECT_EQ(back.Find("ＢＧＭ", "迷宮１"), "/home/冒険者/迷宮①.mid");
  EXPECT_EQ(back.Find("画像", "ｽﾗｲﾑ"), "");

  // Only the file itself is left behind: the write went through a temporary file.
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 1);
}

TEST(IniFileTest, AFileThatIsNotTextReadsAsEmptyWithAReason) {
  TempFolder folder;
  struct Case {
    const char* name;
    std::string bytes;
    bool problem;
  };
  const Case cases[] = {
      {"not cp932", "[ＢＧＭ]\r\n" + std::string("\x81\x20\xFF\xFF", 4) + "=x\r\n", true},
      {"cut in a character", Cp932("[a]\r\nb=ア") + "\x82", true},
      {"bad utf-8 after a mark", "\xEF\xBB\xBF[a]\nb=\xC3\x28\n", true},
      {"utf-8 with a mark", "\xEF\xBB\xBF[ＢＧＭ]\nタイトル=/t.mid\n", false},
      {"empty", "", false},
  };
  for (const Case& c : cases) {
    folder.Write("QZ.ini", c.bytes);
    const IniFile ini = IniFile::Load(folder / "QZ.ini");
    EXPECT_EQ(!ini.Problem().empty(), c.problem) << c.name << ": " << ini.Problem();
    if (c.problem) {
      EXPECT_NE(ini.Problem().find("QZ.ini"), std::string::npos) << c.name;
      EXPECT_EQ(ini.Entries("ＢＧＭ").size(), 0u) << c.name;
    }
  }
  folder.Write("QZ.ini", "\xEF\xBB\xBF[ＢＧＭ]\nタイトル=/t.mid\n");
  EXPECT_EQ(IniFile::Load(folder / "QZ.ini").Find("ＢＧＭ", "タイトル"), "/t.mid");

  const IniFile missing = IniFile::Load(folder / "absent.ini");
  EXPECT_EQ(missing.Problem(), "");
  EXPECT_EQ(missing.Find("ＢＧＭ", "タイトル"), std::nullopt);

  const IniFile folderInstead = IniFile::Load(folder.path());
  EXPECT_NE(folderInstead.Problem(), "");
}

TEST(IniFileTest, RefusesWhatCouldNotBeReadBack) {
  IniFile ini;
  const struct {
    const char* section;
    const char* key;
    const char* value;
  } refused[] = {
      {"ＢＧＭ", "", "x"},       {"ＢＧＭ", "  ", "x"}, {"ＢＧＭ", "a=b", "x"},
      {"ＢＧＭ", "[a]", "x"},    {"ＢＧＭ", ";a", "x"}, {"ＢＧＭ", "a\nb", "x"},
      {"ＢＧＭ", "a", "x\r\ny"}, {"", "a", "x"},        {"a]b", "a", "x"},
  };
  for (const auto& r : refused) {
    EXPECT_FALSE(ini.Set(r.section, r.key, r.value).ok()) << r.section << " / " << r.key;
  }
  EXPECT_EQ(ini.Serialize().bytes, "");
}

// A file read as UTF-8 may hold what code page 932 cannot: the rest of the
// file is still saved, and each line left out is named.
TEST(IniFileTest, WhatCodePage932CannotHoldIsLeftOutAndNamed) {
  TempFolder folder;
  folder.Write("QZ.ini",
               "\xEF\xBB\xBF[ＢＧＭ]\n"
               "タイトル=/t.mid\n"
               "城下=/home/Zoë/town.mid\n"
               "; café\n"
               "[Zoë]\n"
               "inside=1\n"
               "[Tail] ; été\n"
               "z=9\n");
  IniFile ini = IniFile::Load(folder / "QZ.ini");
  ASSERT_EQ(ini.Problem(), "");
  ASSERT_TRUE(ini.Set("ＢＧＭ", "酒場", "/home/José/tavern.mid").ok());
  ASSERT_TRUE(ini.Set("ＢＧＭ", "宿屋", "/m/inn.mid").ok());

  const Result<std::vector<std::string>> leftOut = ini.Save(folder / "QZ.ini");
  ASSERT_TRUE(leftOut.ok()) << leftOut.error();
  EXPECT_EQ(Utf8(folder.Read("QZ.ini")),
            "[ＢＧＭ]\r\n"
            "タイトル=/t.mid\r\n"
            "宿屋=/m/inn.mid\r\n"
            "[Tail]\r\n"
            "z=9\r\n");
  ASSERT_EQ(leftOut->size(), 5u);
  const std::string expectedStarts[] = {
      "[ＢＧＭ] 城下=/home/Zoë/town.mid（「ë」", "[ＢＧＭ] 酒場=/home/José/tavern.mid（「é」",
      "; café（「é」", "[Zoë] とそのキーすべて（「ë」", "[Tail] ; été の「]」より後（「é」"};
  for (size_t i = 0; i < leftOut->size(); ++i) {
    EXPECT_TRUE((*leftOut)[i].starts_with(expectedStarts[i])) << (*leftOut)[i];
  }
}

// A carriage return ends a line as a line feed does: a value holding one, as
// a damaged or hand-made file may, ends there, and the file can still be
// written (a line break is the one thing a value may not hold).
TEST(IniFileTest, ReadsCrLfAndCrLfLineEndsAlike) {
  struct Case {
    const char* name;
    std::string_view text;
  };
  const Case cases[] = {
      {"LF", "[s]\na=1\nb=2\n"},
      {"CRLF", "[s]\r\na=1\r\nb=2\r\n"},
      {"CR", "[s]\ra=1\rb=2\r"},
      {"mixed, no last end", "[s]\r\na=1\rb=2"},
      {"a lone CR inside a value", "[s]\na=1\rjunk\nb=2\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IniFile ini = IniFile::Parse(c.text);
    EXPECT_EQ(ini.Find("s", "a"), "1");
    EXPECT_EQ(ini.Find("s", "b"), "2");
    ASSERT_TRUE(ini.Set("s", "b", "3").ok());
    const IniFile::Bytes bytes = ini.Serialize();
    EXPECT_TRUE(bytes.leftOut.empty());
    EXPECT_EQ(bytes.bytes.find_first_of("\r\n"), bytes.bytes.find("\r\n"));
    EXPECT_EQ(IniFile::Parse(bytes.bytes).Find("s", "b"), "3");
  }
  // CR, LF, CRLF and the empty lines between them.
  EXPECT_EQ(IniFile::Parse("a\r\rb\n\nc\r\n\r\nd").Serialize().bytes,
            "a\r\n\r\nb\r\n\r\nc\r\n\r\nd\r\n");
}

TEST(IniFileTest, AValueReadsBackAsItWasSet) {
  const std::string values[] = {"",      "plain", "  leading", "trailing\t", " both ",
                                "\"q\"", "\"\"",  "\"",        "a\"b",       "\" x\"",
                                ";c",    "[s]",   "a=b",       "ア イ",      "\"\"\"\""};
  for (const std::string& value : values) {
    SCOPED_TRACE("[" + value + "]");
    IniFile ini = IniFile::Parse("[s]\r\nk=old\r\n");
    ASSERT_TRUE(ini.Set("s", "k", value).ok());
    ASSERT_TRUE(ini.Set("s", "new", value).ok());
    const IniFile back = IniFile::Parse(ini.Serialize().bytes);
    EXPECT_EQ(back.Find("s", "k"), value);
    EXPECT_EQ(back.Find("s", "new"), value);
  }
}

TEST(IniFileTest, AQuotedLineStaysQuotedAndAnUnchangedOneAsWritten) {
  IniFile ini = IniFile::Parse(
      "[s]\r\n"
      "quoted = \"  /with lead.mid\"\r\n"
      "spaced  =  kept as written  \r\n"
      "other=\"x\"\r\n");
  EXPECT_EQ(ini.Find("s", "quoted"), "  /with lead.mid");
  ASSERT_TRUE(ini.Set("s", "quoted", "  /with lead.mid").ok());
  ASSERT_TRUE(ini.Set("s", "spaced", "kept as written").ok());
  ASSERT_TRUE(ini.Set("s", "other", "y").ok());
  EXPECT_EQ(ini.Serialize().bytes,
            "[s]\r\n"
            "quoted = \"  /with lead.mid\"\r\n"
            "spaced  =  kept as written  \r\n"
            "other=\"y\"\r\n");
}

// Files of random lines (sections, entries and junk made of blanks, quotes,
// brackets, '=', ';' and characters code page 932 lacks, ended by CR, LF or
// CRLF): whatever a file holds, a value set in it is saved and reads back,
// and so does every entry that was there, but for those code page 932 cannot
// hold, which are named as left out.
TEST(IniFileTest, AnyFileTakesAValueAndKeepsItsEntries) {
  const std::string_view bits[] = {" ", "\t", "\"", "[", "]", "=", ";", "a", "B", "s", "ア", "é"};
  const std::string_view ends[] = {"\r", "\n", "\r\n"};
  const std::string_view sections[] = {"s", "a", "B"};
  std::mt19937 random(20261213);
  const auto pick = [&random](const auto& from) { return from[random() % std::size(from)]; };
  const auto text = [&](unsigned most) {
    std::string t;
    for (unsigned n = static_cast<unsigned>(random() % most); n > 0; --n) t += pick(bits);
    return t;
  };
  int entriesKept = 0;
  int leftOut = 0;
  for (int round = 0; round < 300; ++round) {
    std::string file;
    for (unsigned line = static_cast<unsigned>(random() % 12); line > 0; --line) {
      switch (random() % 4) {
        case 0:
          file += text(2) + "[" + std::string(pick(sections)) + "]" + text(2);
          break;
        case 3:
          file += text(8);
          break;
        default:
          file += text(2) + "k" + text(3) + "=" + text(8);
          break;
      }
      file += pick(ends);
    }
    // Half of the files in code page 932, where it can hold them.
    Result<std::string> cp932 = EncodeCp932(file);
    const std::string bytes = round % 2 == 1 && cp932 ? *cp932 : "\xEF\xBB\xBF" + file;
    SCOPED_TRACE(::testing::PrintToString(bytes));

    IniFile ini = IniFile::Parse(bytes);
    ASSERT_EQ(ini.Problem(), "");
    std::vector<std::tuple<std::string, std::string, std::string>> before;
    for (std::string_view section : sections) {
      for (auto& [key, value] : ini.Entries(section)) {
        if (ini.Find(section, key) == value) before.emplace_back(section, key, value);
      }
    }
    ASSERT_TRUE(ini.Set("s", "set", " value ").ok());
    const IniFile::Bytes written = ini.Serialize();
    leftOut += static_cast<int>(written.leftOut.size());
    const IniFile back = IniFile::Parse(written.bytes);
    ASSERT_EQ(back.Problem(), "");
    EXPECT_EQ(back.Find("s", "set"), " value ");
    for (const auto& [section, key, value] : before) {
      if ((key + value).find("é") != std::string::npos) continue;
      EXPECT_EQ(back.Find(section, key), value) << section << " / " << key;
      ++entriesKept;
    }
  }
  // The files held enough of both to have shown a fault.
  EXPECT_GT(entriesKept, 100);
  EXPECT_GT(leftOut, 50);
}

}  // namespace
}  // namespace qz
