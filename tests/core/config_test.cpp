/*
 * Tests how the game's settings move between a Config and its ini file. Test text written in UTF-8
 * is converted to code page 932 bytes with Cp932, parsed by IniFile::Parse or Load, and mapped
 * onto a Config by LoadConfig. SaveConfig goes the other way and reports any values it had to
 * leave out. Cases cover the BGM scene keys and the five options, and saving in a fixed key order
 * while keeping unknown keys and damaged files. Others cover monster pictures looked up by name,
 * the monsters offered a picture, and how paths under the data folder are shown.
 */
#include "core/config.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/game.h"
#include "core/text_encoding.h"
#include "support/temp_folder.h"

namespace qz {
namespace {

using testing::TempFolder;

// Encodes test text to code page 932, as the file stores it; a failure is reported and gives an
// empty string so the test can go on.
std::string Cp932(std::string_view utf8) {
  Result<std::string> bytes = EncodeCp932(utf8);
  EXPECT_TRUE(bytes.ok()) << utf8;
  return bytes.ok() ? *bytes : std::string{};
}

// Decodes a saved file back to UTF-8, so the expected contents can be written as readable text.
std::string Utf8(std::string_view cp932) {
  Result<std::string> text = DecodeCp932(cp932);
  EXPECT_TRUE(text.ok()) << (text.ok() ? "" : text.error());
  return text.ok() ? *text : std::string{};
}

Config LoadText(std::string_view utf8) { return LoadConfig(IniFile::Parse(Cp932(utf8))); }

// Every scene key as the players' existing QZ.ini files spell it.
constexpr std::string_view kAllScenes =
    "[ＢＧＭ]\r\n"
    "タイトル=/m/01.mid\r\n"
    "城下=/m/02.mid\r\n"
    "町外れ=/m/03.mid\r\n"
    "商店=/m/04.mid\r\n"
    "酒場=/m/05.mid\r\n"
    "寺院=/m/06.mid\r\n"
    "宿屋=/m/07.mid\r\n"
    "星占所=/m/08.mid\r\n"
    "訓練場=/m/09.mid\r\n"
    "迷宮１=/m/10.mid\r\n"
    "迷宮２=/m/11.mid\r\n"
    "戦闘１=/m/12.mid\r\n"
    "戦闘２=/m/13.mid\r\n"
    "ボス１=/m/14.mid\r\n"
    "ボス２=/m/15.mid\r\n"
    "勝利＆宝箱=/m/16.mid\r\n"
    "全滅=/m/17.mid\r\n"
    "キャンプ=/m/18.mid\r\n"
    "エンカウント=/m/19.mid\r\n";

TEST(ConfigTest, ReadsEverySceneFromItsKey) {
  const Config config = LoadText(kAllScenes);
  for (int scene = 1; scene <= 19; ++scene) {
    const std::string expected =
        std::string("/m/") + (scene < 10 ? "0" : "") + std::to_string(scene) + ".mid";
    EXPECT_EQ(config.BgmFile.Get(scene), expected) << "scene " << scene;
  }
  EXPECT_EQ(config.BgmFile.Get(0), "");
  EXPECT_EQ(config.BgmFile.Get(20), "");
  // BgmFile has 51 slots, though only 1 to 19 have keys; scene 0, scene 20 and the rest read as
  // empty.
  EXPECT_EQ(config.BgmFile.size(), 51);
}

TEST(ConfigTest, OptionsTakeTheLeadingNumber) {
  struct Case {
    const char* text;
    int16_t value;
  };
  // Leading spaces and a sign are allowed, and the digits stop at the first other character, so
  // 1.9 gives 1 and 0x10 gives 0; full-width digits do not count. A number outside int16, such as
  // 99999, makes the key skipped, leaving the default 0.
  const Case cases[] = {
      {"2", 2},
      {"12abc", 12},
      {"", 0},
      {"abc", 0},
      {"  1  ", 1},
      {"-1", -1},
      {"+3", 3},
      {"1.9", 1},
      {"0x10", 0},
      {"２", 0},  // full-width digit
      {"32767", 32767},
      {"99999", 0},  // does not fit: the key is skipped
      {"99999999999999999999999", 0},
  };
  for (const Case& c : cases) {
    const Config config = LoadText(std::string("[ダンジョン]\r\n描画=") + c.text + "\r\n");
    EXPECT_EQ(config.ViewMode, c.value) << '"' << c.text << '"';
  }
}

TEST(ConfigTest, ReadsTheFiveOptions) {
  const Config config = LoadText(
      "[ダンジョン]\r\n"
      "描画=1\r\n何かを探す=1\r\n戦闘中ヘルプウィンド=0\r\n呪文選択=1\r\nワナ選択=1\r\n");
  EXPECT_EQ(config.ViewMode, 1);
  EXPECT_EQ(config.ShowFindNothing, 1);
  EXPECT_EQ(config.BattleHelp, 0);
  EXPECT_EQ(config.SpellSelect, 1);
  EXPECT_EQ(config.TrapSelect, 1);
}

TEST(ConfigTest, AMissingFileGivesNoMusicAndOptionsZero) {
  TempFolder folder;
  // Loading a path that does not exist gives an IniFile that LoadConfig turns into the default
  // Config.
  const Config config = LoadConfig(IniFile::Load(folder / kConfigFileName));
  EXPECT_EQ(config, Config{});
}

TEST(ConfigTest, SavesAFreshFileInTheWindowsOrder) {
  TempFolder folder;
  Config config;
  config.ViewMode = 2;
  config.ShowFindNothing = 1;
  config.SpellSelect = 1;
  config.BgmFile.Set(kSceneTitle, "/m/title.mid");
  config.BgmFile.Set(kSceneEncounter, "/m/encounter.mid");
  SetMonsterPicture(config, "スライム", "/p/slime.jpg");
  SetMonsterPicture(config, "オーク", "");
  ASSERT_TRUE(SaveConfig(folder / kConfigFileName, config).ok());

  // The save writes the options in a fixed order that is not their field order, writes all 19 BGM
  // keys even when empty, and writes pictures in the order they were set, keeping an empty value.
  EXPECT_EQ(Utf8(folder.Read(kConfigFileName)),
            "[ダンジョン]\r\n"
            "何かを探す=1\r\n描画=2\r\n戦闘中ヘルプウィンド=0\r\n呪文選択=1\r\nワナ選択=0\r\n"
            "[ＢＧＭ]\r\n"
            "タイトル=/m/title.mid\r\n城下=\r\n町外れ=\r\n商店=\r\n酒場=\r\n寺院=\r\n宿屋=\r\n"
            "星占所=\r\n訓練場=\r\n迷宮１=\r\n迷宮２=\r\n戦闘１=\r\n戦闘２=\r\nボス１=\r\n"
            "ボス２=\r\n勝利＆宝箱=\r\n全滅=\r\nキャンプ=\r\nエンカウント=/m/encounter.mid\r\n"
            "[画像]\r\n"
            "スライム=/p/slime.jpg\r\nオーク=\r\n");
}

TEST(ConfigTest, SavingKeepsWhatItDoesNotKnowAndReadsBackTheSame) {
  TempFolder folder;
  // The file holds a key and a section that Config does not know, and a picture this test never
  // sets; all of them must survive the save.
  folder.Write(kConfigFileName, Cp932("[ＢＧＭ]\r\n"
                                      "酒場=/m/old.mid\r\n"
                                      "mine=kept\r\n"
                                      "[Window]\r\n"
                                      "Left=120\r\n"
                                      "[画像]\r\n"
                                      "ドラゴン=/p/dragon.gif\r\n"));
  Config config = LoadConfig(IniFile::Load(folder / kConfigFileName));
  config.BgmFile.Set(kSceneTavern, "/m/new.mid");
  config.BattleHelp = 1;
  SetMonsterPicture(config, "スライム", "/p/slime.bmp");
  ASSERT_TRUE(SaveConfig(folder / kConfigFileName, config).ok());

  const IniFile ini = IniFile::Load(folder / kConfigFileName);
  EXPECT_EQ(ini.Find("ＢＧＭ", "mine"), "kept");
  EXPECT_EQ(ini.Find("Window", "Left"), "120");
  EXPECT_EQ(ini.Find("ＢＧＭ", "酒場"), "/m/new.mid");
  // The reloaded file gives back the whole Config, including the picture that came from the old
  // file.
  EXPECT_EQ(LoadConfig(ini), config);
  // The tavern key stays where it was, first in its section.
  EXPECT_EQ(ini.Entries("ＢＧＭ").front().first, "酒場");
}

TEST(ConfigTest, PicturesAreFoundByTheMonstersName) {
  // Picture keys match regardless of ASCII case, so ORC finds Orc. A repeated key keeps its first
  // value and is stored once, which makes three entries, and an empty value reads the same as a
  // missing monster.
  const Config config = LoadText(
      "[画像]\r\n"
      "スライム=/p/slime.jpg\r\n"
      "Orc=/p/orc.bmp\r\n"
      "スライム=/p/other.jpg\r\n"
      "ゴースト=\r\n");
  EXPECT_EQ(MonsterPicture(config, "スライム"), "/p/slime.jpg");  // the first of two wins
  EXPECT_EQ(MonsterPicture(config, "ORC"), "/p/orc.bmp");
  EXPECT_EQ(MonsterPicture(config, "ゴースト"), "");
  EXPECT_EQ(MonsterPicture(config, "ドラゴン"), "");
  EXPECT_EQ(config.Pictures.size(), 3u);

  Config changed = config;
  // Setting a name in another case replaces the matching entry instead of adding one, while a new
  // name appends, hence four entries.
  SetMonsterPicture(changed, "orc", "/p/orc2.bmp");
  SetMonsterPicture(changed, "ドラゴン", "/p/dragon.gif");
  EXPECT_EQ(MonsterPicture(changed, "Orc"), "/p/orc2.bmp");
  EXPECT_EQ(MonsterPicture(changed, "ドラゴン"), "/p/dragon.gif");
  EXPECT_EQ(changed.Pictures.size(), 4u);
}

TEST(ConfigTest, AMonsterNameThatCannotBeAKeyDoesNotStopTheSave) {
  TempFolder folder;
  Config config;
  // A name containing = cannot be a key. It is dropped from the file without failing the save, and
  // the other picture is still written.
  SetMonsterPicture(config, "A=B", "/p/ab.jpg");
  SetMonsterPicture(config, "スライム", "/p/slime.jpg");
  ASSERT_TRUE(SaveConfig(folder / kConfigFileName, config).ok());
  const IniFile ini = IniFile::Load(folder / kConfigFileName);
  EXPECT_EQ(ini.Entries("画像").size(), 1u);
  EXPECT_EQ(ini.Find("画像", "スライム"), "/p/slime.jpg");
}

TEST(ConfigTest, SavingOverAFileThatIsNotTextKeepsACopy) {
  TempFolder folder;
  const std::string damaged = "[\x81\x20]\r\n";
  folder.Write(kConfigFileName, damaged);
  // The file's bytes do not decode as code page 932, so Load reports a problem; the save must
  // still succeed.
  ASSERT_FALSE(IniFile::Load(folder / kConfigFileName).Problem().empty());
  ASSERT_TRUE(SaveConfig(folder / kConfigFileName, Config{}).ok());
  // The unreadable original is kept byte for byte in QZ.ini.bak when the new file replaces it.
  EXPECT_EQ(folder.Read("QZ.ini.bak"), damaged);
  EXPECT_EQ(LoadConfig(IniFile::Load(folder / kConfigFileName)), Config{});
}

// One value the file cannot hold (a character code page 932 lacks, a line
// break in a chosen file's name) is left out and named; the rest is saved,
// and the configuration returned is the one the file now holds.
TEST(ConfigTest, AValueTheFileCannotHoldIsLeftOutAndTheRestSaved) {
  TempFolder folder;
  Config config;
  config.ViewMode = 2;
  config.BgmFile.Set(kSceneTitle, "/m/title.mid");
  config.BgmFile.Set(kSceneCastle, "/home/Zoë/town.mid");
  config.BgmFile.Set(kSceneInn, "/m/in\nn.mid");
  SetMonsterPicture(config, "スライム", "/p/sl\rime.jpg");
  SetMonsterPicture(config, "オーク", "/p/orc.jpg");

  const Result<SavedConfig> saved = SaveConfig(folder / kConfigFileName, config);
  ASSERT_TRUE(saved.ok()) << saved.error();
  // The two line-break problems come first, the inn key and then the picture, and the unencodable
  // castle path comes last. Its message starts with the section, key, value and the offending
  // character.
  ASSERT_EQ(saved->leftOut.size(), 3u);
  EXPECT_EQ(saved->leftOut[0], "[ＢＧＭ] キー \"宿屋\" の値に改行は書けません");
  EXPECT_EQ(saved->leftOut[1], "[画像] キー \"スライム\" の値に改行は書けません");
  EXPECT_TRUE(saved->leftOut[2].starts_with("[ＢＧＭ] 城下=/home/Zoë/town.mid（「ë」"))
      << saved->leftOut[2];

  const Config stored = LoadConfig(IniFile::Load(folder / kConfigFileName));
  // The config returned equals what the file now holds: the left-out values read as empty, and
  // everything else is saved.
  EXPECT_EQ(saved->config, stored);
  EXPECT_EQ(stored.ViewMode, 2);
  EXPECT_EQ(stored.BgmFile.Get(kSceneTitle), "/m/title.mid");
  EXPECT_EQ(stored.BgmFile.Get(kSceneCastle), "");
  EXPECT_EQ(stored.BgmFile.Get(kSceneInn), "");
  EXPECT_EQ(MonsterPicture(stored, "オーク"), "/p/orc.jpg");
  EXPECT_EQ(MonsterPicture(stored, "スライム"), "");
}

// A carriage return inside a picture's value (of a monster the settings
// window does not list, so the player could not mend it) once made every
// later save fail.
TEST(ConfigTest, ALoneCarriageReturnInTheFileNoLongerStopsSaving) {
  TempFolder folder;
  folder.Write(kConfigFileName, Cp932("[画像]\r\nゴースト=/p/gh\rost.jpg\r\n"));
  Config config = LoadConfig(IniFile::Load(folder / kConfigFileName));
  // On load the value stops at the lone carriage return, so the picture reads /p/gh and the later
  // save has nothing to leave out.
  EXPECT_EQ(MonsterPicture(config, "ゴースト"), "/p/gh");
  config.BattleHelp = 1;
  const Result<SavedConfig> saved = SaveConfig(folder / kConfigFileName, config);
  ASSERT_TRUE(saved.ok()) << saved.error();
  EXPECT_TRUE(saved->leftOut.empty());
  EXPECT_EQ(saved->config.BattleHelp, 1);
  EXPECT_EQ(MonsterPicture(saved->config, "ゴースト"), "/p/gh");
}

TEST(ConfigTest, AQuotedPathKeepsItsLeadingSpaces) {
  TempFolder folder;
  folder.Write(kConfigFileName, Cp932("[ＢＧＭ]\r\n城下=\"  /m/town.mid\"\r\n"));
  Config config = LoadConfig(IniFile::Load(folder / kConfigFileName));
  // Leading spaces survive inside double quotes, and the new title value with one leading space
  // must round-trip through the save in the same way.
  ASSERT_EQ(config.BgmFile.Get(kSceneCastle), "  /m/town.mid");
  config.BgmFile.Set(kSceneTitle, " /m/title.mid");
  ASSERT_TRUE(SaveConfig(folder / kConfigFileName, config).ok());
  EXPECT_EQ(LoadConfig(IniFile::Load(folder / kConfigFileName)), config);
}

TEST(ConfigTest, OnlyDefeatedMonstersWithAKeyableNameAreOfferedAPicture) {
  Game game;
  // Only rows with a positive kill count are offered, in row order. Empty names and names
  // containing = or brackets are skipped. A name equal to an earlier one up to ASCII case is
  // offered once, so Orc is dropped after orc while full-width ＯＲＣ stays.
  const std::pair<int, const char*> monsters[] = {
      {1, "スライム"}, {2, "オーク"}, {3, ""},    {4, "A=B"}, {5, "[ボス]"},
      {6, "スライム"}, {7, "ＯＲＣ"}, {8, "orc"}, {9, "Orc"}, {824, "ドラゴン"},
  };
  for (const auto& [row, name] : monsters) {
    game.Monster.Find(row)->Name = name;
    game.MonsterKills.Set(row, 1);
  }
  EXPECT_EQ(MonstersOfferedAPicture(game),
            (std::vector<std::string>{"スライム", "オーク", "ＯＲＣ", "orc", "ドラゴン"}));
  game.MonsterKills.Set(1, 0);  // the second スライム still counts
  game.MonsterKills.Set(824, 0);
  // A kill count of −1 counts as not defeated, so that monster leaves the list.
  game.MonsterKills.Set(2, -1);
  EXPECT_EQ(MonstersOfferedAPicture(game), (std::vector<std::string>{"スライム", "ＯＲＣ", "orc"}));
  EXPECT_TRUE(MonstersOfferedAPicture(Game{}).empty());
}

TEST(ConfigTest, PathsInsideTheDataFolderAreShownRelativeToIt) {
  const std::filesystem::path data = "/games/qz/data";
  struct Case {
    const char* stored;
    const char* shown;
  };
  // A stored path inside the data folder is shown relative to it once .. is resolved. The folder
  // itself and the sibling database, which shares its prefix, stay absolute, as do paths
  // elsewhere, relative paths and empty text. A trailing slash on the folder makes no difference.
  const Case cases[] = {
      {"/games/qz/data/music/title.mid", "music/title.mid"},
      {"/games/qz/data/../data/p.jpg", "p.jpg"},
      {"/games/qz/data", "/games/qz/data"},
      {"/games/qz/database/x.mid", "/games/qz/database/x.mid"},
      {"/games/qz/other.mid", "/games/qz/other.mid"},
      {"relative.mid", "relative.mid"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PathForDisplay(c.stored, data), c.shown) << c.stored;
    EXPECT_EQ(PathForDisplay(c.stored, "/games/qz/data/"), c.shown) << c.stored;
  }
  EXPECT_EQ(PathFromDisplay("music/title.mid", data), "/games/qz/data/music/title.mid");
  // PathFromDisplay joins a relative path to the data folder and resolves .., keeps absolute
  // paths, and returns empty or blank text unchanged.
  EXPECT_EQ(PathFromDisplay("../x.jpg", data), "/games/qz/x.jpg");
  EXPECT_EQ(PathFromDisplay("/p/x.jpg", data), "/p/x.jpg");
  EXPECT_EQ(PathFromDisplay("", data), "");
  EXPECT_EQ(PathFromDisplay("  ", data), "  ");
}

}  // namespace
}  // namespace qz
