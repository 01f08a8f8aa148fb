/*
 * Tests the tab-separated string table parser, the lookups into the table built into the program,
 * and a scanner that checks every ID the source asks for is in that table. ParseStringTable
 * returns texts keyed by ID together with problems that carry line numbers. A malformed line is
 * reported and skipped, and the good lines around it are kept. ReferencedIds pulls IDs from
 * literal ResText and ResTexts calls and from "ResText ids:" marker comments. The coverage test
 * runs it over every .cpp and .h file under src and fails for any ID that HasResText lacks.
 */
#include "core/res_text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace qz {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// --- The table format ---

TEST(StringTableParse, ReadsEntriesCommentsAndEscapes) {
  // The last line has no line feed; the trailing full-width space of 14 must survive.
  const std::string source =
      "# comment\n"
      "\n"
      "   \n"
      "1066\tは\\n死んだ・・・\n"
      "7\tC:\\\\QZ\\\\\n"
      "14\tに\u3000\n"
      "65535\tlast";
  StringTable table = ParseStringTable(source);
  EXPECT_THAT(table.problems, IsEmpty());
  // Four entries for seven lines means none of the three skipped lines counted as an entry.
  ASSERT_EQ(table.texts.size(), 4u);
  EXPECT_EQ(table.texts[1066], "は\n死んだ・・・");
  EXPECT_EQ(table.texts[7], "C:\\QZ\\");
  EXPECT_EQ(table.texts[14], "に\u3000");
  // 65535 is the largest ID accepted; 65536 is rejected below.
  EXPECT_EQ(table.texts[65535], "last");
}

TEST(StringTableParse, ReportsEachMalformedLineAndKeepsTheRest) {
  struct Case {
    const char* name;
    std::string line;
    const char* expected;
  };
  // IDs are strict decimal: no sign, no leading space and nothing past 65535. The message quotes
  // the ID field as written, so a missing ID shows as "".
  const std::vector<Case> cases = {
      {"no tab", "1066 死んだ", "no tab"},
      {"spaces instead of a tab", "1066    死んだ", "no tab"},
      {"letters in the ID", "10a6\tx", "\"10a6\" is not a number"},
      {"negative ID", "-1\tx", "\"-1\" is not a number"},
      {"ID beyond 16 bits", "65536\tx", "\"65536\" is not a number"},
      {"missing ID", "\tx", "\"\" is not a number"},
      {"space before the ID", " 12\tx", "\" 12\" is not a number"},
      {"empty text", "12\t", "empty text"},
      {"unknown escape", "12\ta\\tb", "unknown escape \\t"},
      {"backslash at the end", "12\tab\\", "backslash ends the text"},
      {"carriage return", "12\tx\r", "carriage return"},
      {"not UTF-8", "12\t\xff\xfe", "not valid UTF-8"},
      {"truncated UTF-8", "12\t\xe3\x81", "not valid UTF-8"},
      {"UTF-8 surrogate", "12\t\xed\xa0\x80", "not valid UTF-8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StringTable table = ParseStringTable("1\tgood\n" + c.line + "\n2\talso good\n");
    ASSERT_EQ(table.problems.size(), 1u);
    EXPECT_THAT(table.problems[0], HasSubstr("line 2: "));
    EXPECT_THAT(table.problems[0], HasSubstr(c.expected));
    // The bad line adds no entry, so only IDs 1 and 2 remain.
    EXPECT_EQ(table.texts.size(), 2u);
  }
}

TEST(StringTableParse, DuplicateIdKeepsTheFirstText) {
  StringTable table = ParseStringTable("# t\n1066\tfirst\n1066\tsecond\n");
  EXPECT_THAT(table.problems, ElementsAre("line 3: ID 1066 again (first on line 2)"));
  EXPECT_EQ(table.texts[1066], "first");
}

// --- The compiled-in table ---

TEST(ResText, CompiledTableHasNoMalformedLines) {
  // Each problem becomes its own failure, so every bad line in the built-in table shows up in one
  // run.
  for (const std::string& problem : StringTableProblems()) {
    ADD_FAILURE() << "resources/strings.txt " << problem;
  }
}

TEST(ResText, TextsAreExact) {
  struct Case {
    int id;
    const char* text;
  };
  // Trailing full-width spaces and line feeds are part of the text and must not be trimmed.
  const Case cases[] = {
      {1066, "は\n死んだ・・・"},
      {1072, "は\nくびをはねられた！"},
      {500,
       "ようこそティアマトの宿へ\n誰が入りますか？\n番号を選んで下さい\nＥＳＣ or ＢＳでぬける"},
      {1024, "は\n"},
      {3014, "に\u3000"},                                // ends in a full-width space
      {4055, "からアイテムを盗み\nそして逃げ出した\n"},  // ends in a line feed
      {4050, "は\n－Ｉｒｏｎ\u3000Ｌａｎｔｅｒｎ－を行使した"},
      {20005, "天岩戸は、閉ざされている"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ResText(c.id), c.text) << "ID " << c.id;
    EXPECT_TRUE(HasResText(c.id)) << "ID " << c.id;
  }
}

TEST(ResText, UnknownIdGivesAnEmptyText) {
  // These cover a negative ID, zero, an ID absent from the table, the 16-bit maximum and a value
  // beyond it. ResText gives "" for all of them, so only HasResText tells a missing ID apart.
  for (int id : {-1, 0, 1009, 65535, 70000}) {
    EXPECT_EQ(ResText(id), "") << "ID " << id;
    EXPECT_FALSE(HasResText(id)) << "ID " << id;
  }
}

// --- Every ID the code asks for is in the table ---

// The IDs a source file uses: literal ResText(n) calls, ShowResTexts with
// literal numbers, and the ranges of "ResText ids:" comments.
std::set<int> ReferencedIds(const std::string& source, std::vector<std::string>& problems) {
  std::set<int> ids;
  // The pattern is a search, not an anchored match, so ShowResTexts( matches too. It allows an
  // optional brace and a comma list of plain decimal numbers, and \s also spans line feeds. An
  // argument such as 1004 + PartyDir or a name fails the match and adds nothing, which is why the
  // markers exist.
  static const std::regex call(R"(ResTexts?\s*\(\s*\{?\s*(\d+(?:\s*,\s*\d+)*)\s*\}?\s*\))");
  static const std::regex number(R"(\d+)");
  for (std::sregex_iterator it(source.begin(), source.end(), call), end; it != end; ++it) {
    const std::string list = (*it)[1].str();
    for (std::sregex_iterator n(list.begin(), list.end(), number); n != end; ++n) {
      ids.insert(std::stoi(n->str()));
    }
  }
  // The capture must start with a digit and may hold only digits, commas, spaces, tabs and
  // hyphens, so text after the list such as "(facing)" is ignored. A marker followed by "-5" or by
  // words captures nothing and is reported.
  static const std::regex marker(R"(ResText ids:[ \t]*([0-9][0-9, \t-]*)?)");
  static const std::regex single(R"(\s*(\d+)\s*)");
  static const std::regex range(R"(\s*(\d+)\s*-\s*(\d+)\s*)");
  for (std::sregex_iterator it(source.begin(), source.end(), marker), end; it != end; ++it) {
    const std::string list = (*it)[1].str();
    if (list.empty()) {
      problems.push_back("\"ResText ids:\" without IDs");
      continue;
    }
    std::stringstream items(list);
    std::string item;
    while (std::getline(items, item, ',')) {
      std::smatch m;
      // An item of only spaces or tabs, as between two commas, is skipped rather than reported.
      if (item.find_first_not_of(" \t") == std::string::npos) continue;
      if (std::regex_match(item, m, single)) {
        ids.insert(std::stoi(m[1].str()));
      } else if (std::regex_match(item, m, range) &&
                 std::stoi(m[1].str()) <= std::stoi(m[2].str())) {
        // Ranges are inclusive: 1004-1005 adds both ends. A falling range such as 1007-1004 fails
        // the condition above and is reported.
        for (int id = std::stoi(m[1].str()); id <= std::stoi(m[2].str()); ++id) ids.insert(id);
      } else {
        problems.push_back("\"ResText ids:\" item \"" + item + "\" is not an ID or a rising range");
      }
    }
  }
  return ids;
}

TEST(ResTextCoverage, ScannerFindsLiteralCallsListsAndMarkers) {
  // ResText(1004 + PartyDir), textId and kSomething add nothing through the call pattern. The
  // marker on that line adds 1004, 1005 and 4204. ShowResTexts(200,\n201) is found across the line
  // break.
  const std::string source = R"(
    Show(ResText(1066));
    Show(ResText( 3020 ) + ResText(1093));
    ShowResTexts({800, 801});
    ShowResTexts(200,
                 201);
    Show(ResText(1004 + PartyDir));  // ResText ids: 1004-1005, 4204 (facing)
    Show(ResText(textId));
    Show(ResText(kSomething));
  )";
  std::vector<std::string> problems;
  std::set<int> ids = ReferencedIds(source, problems);
  EXPECT_THAT(problems, IsEmpty());
  EXPECT_EQ(ids, (std::set<int>{200, 201, 800, 801, 1004, 1005, 1066, 1093, 3020, 4204}));
}

TEST(ResTextCoverage, ScannerRejectsMalformedMarkers) {
  // Each source holds one bad marker: a falling range, a three-part range, a hyphen before any
  // digit, and words. Each must give exactly one problem.
  for (const char* source : {"// ResText ids: 1007-1004", "// ResText ids: 1-2-3",
                             "// ResText ids: -5", "// ResText ids: see above"}) {
    std::vector<std::string> problems;
    ReferencedIds(source, problems);
    EXPECT_EQ(problems.size(), 1u) << source;
  }
}

TEST(ResTextCoverage, EveryIdTheCodeUsesIsInTheTable) {
  namespace fs = std::filesystem;
  // QZ_SOURCE_DIR must be defined when the test is compiled; only the src tree is scanned.
  const fs::path root = fs::path(QZ_SOURCE_DIR) / "src";
  ASSERT_TRUE(fs::is_directory(root)) << root;
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const auto ext = entry.path().extension();
    if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h")) files.push_back(entry.path());
  }
  // Directory iteration order is unspecified, and sorting makes the failures come out in a stable
  // order.
  std::sort(files.begin(), files.end());
  ASSERT_FALSE(files.empty());

  for (const fs::path& file : files) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    std::vector<std::string> problems;
    const std::set<int> ids = ReferencedIds(content.str(), problems);
    const std::string where = fs::relative(file, QZ_SOURCE_DIR).string();
    for (const std::string& problem : problems) ADD_FAILURE() << where << ": " << problem;
    std::string missing;
    // ids is a std::set, so the missing IDs are listed in rising order without repeats.
    for (int id : ids) {
      if (!HasResText(id)) missing += " " + std::to_string(id);
    }
    EXPECT_TRUE(missing.empty()) << where
                                 << " uses IDs missing from resources/strings.txt:" << missing;
  }
}

}  // namespace
}  // namespace qz
