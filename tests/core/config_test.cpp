#include "core/config.h"

#include <gtest/gtest.h>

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
  EXPECT_EQ(config.BgmFile.size(), 51);
}

TEST(ConfigTest, OptionsTakeTheLeadingNumber) {
  struct Case {
    const char* text;
    int16_t value;
  };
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
  EXPECT_EQ(LoadConfig(ini), config);
  // The tavern key stays where it was, first in its section.
  EXPECT_EQ(ini.Entries("ＢＧＭ").front().first, "酒場");
}

TEST(ConfigTest, PicturesAreFoundByTheMonstersName) {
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
  SetMonsterPicture(changed, "orc", "/p/orc2.bmp");
  SetMonsterPicture(changed, "ドラゴン", "/p/dragon.gif");
  EXPECT_EQ(MonsterPicture(changed, "Orc"), "/p/orc2.bmp");
  EXPECT_EQ(MonsterPicture(changed, "ドラゴン"), "/p/dragon.gif");
  EXPECT_EQ(changed.Pictures.size(), 4u);
}

TEST(ConfigTest, AMonsterNameThatCannotBeAKeyDoesNotStopTheSave) {
  TempFolder folder;
  Config config;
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
  ASSERT_FALSE(IniFile::Load(folder / kConfigFileName).Problem().empty());
  ASSERT_TRUE(SaveConfig(folder / kConfigFileName, Config{}).ok());
  EXPECT_EQ(folder.Read("QZ.ini.bak"), damaged);
  EXPECT_EQ(LoadConfig(IniFile::Load(folder / kConfigFileName)), Config{});
}

TEST(ConfigTest, APathCodePage932CannotHoldIsAnErrorAndNothingIsWritten) {
  TempFolder folder;
  Config config;
  config.BgmFile.Set(kSceneCastle, "/home/Zoë/town.mid");
  const Status saved = SaveConfig(folder / kConfigFileName, config);
  ASSERT_FALSE(saved.ok());
  EXPECT_NE(saved.error().find("ë"), std::string::npos) << saved.error();
  EXPECT_FALSE(std::filesystem::exists(folder / kConfigFileName));
}

}  // namespace
}  // namespace qz
