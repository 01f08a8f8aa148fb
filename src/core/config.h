#pragma once
// The player's configuration: a music file for every scene, a picture for
// every monster and a few play options, kept in QZ.ini beside the data files.
// The file is read once at start-up and rewritten by the configuration window.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/ini_file.h"
#include "core/result.h"
#include "core/table.h"

namespace qz {

struct Game;

inline constexpr const char* kConfigFileName = "QZ.ini";

inline constexpr const char* kBgmSection = "ＢＧＭ";
inline constexpr const char* kDungeonSection = "ダンジョン";
inline constexpr const char* kPictureSection = "画像";

// Scenes: the index of BgmFile that a place plays. Scene 0 is always empty,
// so playing it stops the music.
inline constexpr int16_t kSceneNone = 0;
inline constexpr int16_t kSceneTitle = 1;
inline constexpr int16_t kSceneCastle = 2;
inline constexpr int16_t kSceneEdgeOfTown = 3;
inline constexpr int16_t kSceneShop = 4;
inline constexpr int16_t kSceneTavern = 5;
inline constexpr int16_t kSceneTemple = 6;
inline constexpr int16_t kSceneInn = 7;
inline constexpr int16_t kSceneRanking = 8;
inline constexpr int16_t kSceneTraining = 9;
inline constexpr int16_t kSceneMaze1 = 10;    // levels 1-20
inline constexpr int16_t kSceneMaze2 = 11;    // level 21
inline constexpr int16_t kSceneBattle1 = 12;  // random battles
inline constexpr int16_t kSceneBattle2 = 13;  // event battles
inline constexpr int16_t kSceneBoss1 = 14;
inline constexpr int16_t kSceneBoss2 = 15;
inline constexpr int16_t kSceneVictory = 16;  // victory and chest
inline constexpr int16_t kSceneWipedOut = 17;
inline constexpr int16_t kSceneCamp = 18;
inline constexpr int16_t kSceneEncounter = 19;

inline constexpr int kBgmSlots = 51;      // BgmFile 0..50
inline constexpr int kConfigScenes = 19;  // scenes 1..19 are configurable

// A configurable scene: its key in section "ＢＧＭ" and its name in the
// configuration window's scene list.
struct SceneKey {
  int16_t scene;
  const char* iniKey;
  const char* listText;
};

inline constexpr std::array<SceneKey, kConfigScenes> kSceneKeys{{
    {kSceneTitle, "タイトル", "タイトル"},
    {kSceneCastle, "城下", "城下町"},
    {kSceneEdgeOfTown, "町外れ", "町外れ"},
    {kSceneShop, "商店", "商店"},
    {kSceneTavern, "酒場", "酒場"},
    {kSceneTemple, "寺院", "寺院"},
    {kSceneInn, "宿屋", "宿屋"},
    {kSceneRanking, "星占所", "星占所"},
    {kSceneTraining, "訓練場", "訓練場"},
    {kSceneMaze1, "迷宮１", "迷宮1"},
    {kSceneMaze2, "迷宮２", "迷宮2"},
    {kSceneBattle1, "戦闘１", "戦闘1"},
    {kSceneBattle2, "戦闘２", "戦闘2"},
    {kSceneBoss1, "ボス１", "ボス1"},
    {kSceneBoss2, "ボス２", "ボス2"},
    {kSceneVictory, "勝利＆宝箱", "勝利＆宝箱"},
    {kSceneWipedOut, "全滅", "全滅"},
    {kSceneCamp, "キャンプ", "キャンプ"},
    {kSceneEncounter, "エンカウント", "エンカウント"},
}};

// Keys of section "ダンジョン".
inline constexpr const char* kViewModeKey = "描画";
inline constexpr const char* kShowFindNothingKey = "何かを探す";
inline constexpr const char* kBattleHelpKey = "戦闘中ヘルプウィンド";
inline constexpr const char* kSpellSelectKey = "呪文選択";
inline constexpr const char* kTrapSelectKey = "ワナ選択";

// ViewMode values.
inline constexpr int16_t kViewLines = 0;     // 線画
inline constexpr int16_t kViewSurfaces = 1;  // 面画
inline constexpr int16_t kViewTextures = 2;  // テクスチャ

struct Config {
  // Full path of each scene's MIDI file; "" plays nothing.
  Table<std::string> BgmFile{kBgmSlots};
  int16_t ViewMode = kViewLines;
  int16_t ShowFindNothing = 0;  // 1: searching reports when nothing is found
  int16_t BattleHelp = 0;       // 1: the help panel shows in battle
  int16_t SpellSelect = 0;      // 1: spells are picked from a list
  int16_t TrapSelect = 0;       // 1: chest traps are picked from a list
  // Section "画像": monster true name -> picture file, in file order, one
  // entry per name (the first one of the file).
  std::vector<std::pair<std::string, std::string>> Pictures;

  bool operator==(const Config&) const = default;
};

// The configuration held in a settings file; missing keys give empty paths
// and options 0.
Config LoadConfig(const IniFile& ini);

// What SaveConfig kept: the configuration as the file now holds it, and a
// note (Japanese, naming section, key and why) for every value left out.
struct SavedConfig {
  Config config;
  std::vector<std::string> leftOut;
};

// Rewrites the settings file with the configuration, keeping every other
// section and key: the options of "ダンジョン" ("何かを探す", "描画",
// "戦闘中ヘルプウィンド", "呪文選択", "ワナ選択"), then the 19 scene keys in
// scene order, then the pictures. A value the file cannot hold (a line break,
// a character code page 932 lacks) is left out and named, and the rest is
// saved. A file that could not be read as text is kept beside it as
// QZ.ini.bak before it is replaced. An error only when nothing was written.
Result<SavedConfig> SaveConfig(const std::filesystem::path& path, const Config& config);

// The true names of the monsters the player may give a picture: those the
// party has defeated, in monster order, each name once, and only names that
// can be a key of the settings file.
std::vector<std::string> MonstersOfferedAPicture(const Game& game);

// The picture file configured for a monster's true name; "" when none.
std::string MonsterPicture(const Config& config, std::string_view name);
// Sets a monster's picture file (adds the name when it is new).
void SetMonsterPicture(Config& config, std::string_view name, std::string_view path);

// A file's path as the settings window shows it: relative to the data folder
// when the file lies inside it, else as stored.
std::string PathForDisplay(std::string_view path, const std::filesystem::path& dataDir);
// A path as the player typed it, for the file: one relative to the data
// folder made full again, since the file keeps full paths.
std::string PathFromDisplay(std::string_view text, const std::filesystem::path& dataDir);

// The leading whole number of a text ("12abc" -> 12, "-3" -> -3); 0 when the
// text does not start with one.
long long LeadingNumber(std::string_view text);

}  // namespace qz
