#include "core/ini_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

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

  Result<std::string> bytes = ini.Serialize();
  ASSERT_TRUE(bytes.ok()) << bytes.error();
  EXPECT_EQ(*bytes, Cp932("; kept\r\n"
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
  EXPECT_EQ(ini.Serialize().value(), "");
}

TEST(IniFileTest, AValueCodePage932CannotHoldLeavesTheFileAlone) {
  TempFolder folder;
  folder.Write("QZ.ini", Cp932("[ＢＧＭ]\r\nタイトル=/t.mid\r\n"));
  IniFile ini = IniFile::Load(folder / "QZ.ini");
  ASSERT_TRUE(ini.Set("ＢＧＭ", "城下", "/home/José/town.mid").ok());
  const Status saved = ini.Save(folder / "QZ.ini");
  ASSERT_FALSE(saved.ok());
  EXPECT_NE(saved.error().find("QZ.ini"), std::string::npos) << saved.error();
  EXPECT_EQ(folder.Read("QZ.ini"), Cp932("[ＢＧＭ]\r\nタイトル=/t.mid\r\n"));
}

}  // namespace
}  // namespace qz
