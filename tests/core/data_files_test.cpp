#include "core/data_files.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>

#include "core/binary_io.h"
#include "core/name_check.h"
#include "core/text_encoding.h"
#include "support/temp_folder.h"

namespace qz {
namespace {

using testing::TempFolder;

std::vector<int16_t> Codes(std::string_view text) {
  Result<std::vector<int16_t>> codes = ScrambleText(text);
  EXPECT_TRUE(codes.ok()) << text;
  return codes.ok() ? *codes : std::vector<int16_t>{};
}

template <size_t N>
void PutCodes(std::array<int16_t, N>& array, std::string_view text) {
  std::vector<int16_t> codes = Codes(text);
  std::copy(codes.begin(), codes.end(), array.begin() + 1);
}

// A save with two characters and a counter of each kind.
void FillSave(Game& game) {
  CharaRecord& a = *game.Roster(1);
  a.Id = 1;
  a.Name = "アッシュール";
  a.Level = 5;
  a.HP = 33;
  a.Gold = 1234.5f;
  a.Items[1] = 17;
  CharaRecord& b = *game.Roster(7);
  b.Id = 7;
  b.Name = "Enkidu";
  b.Status = 16384;
  game.MonsterKills.Set(824, 3);
  game.ItemFound.Set(846, 2);
  game.ShopStock.Set(1, -1);
  game.GameState.Set(19, 2);
  game.SeenWall.Set(8799, 15);
  game.SeenDoor.Set(0, 4);
}

// A small content image: a monster and an item with names, a spell with a
// readable name, and a value at the far end of every plain table.
Game ContentFixture() {
  Game game;
  game.BoxReward.Set(142, 5);
  game.CallTable.Set(110, 9);
  game.MazeWall.Set(8799, 15);
  game.MazeDoor.Set(1, 2);
  game.MazeFeature.Set(440, 1);
  game.Spell.Find(1)->Name = "ファイア";
  game.Trap.Find(50)->Name = "石つぶて";
  game.EncounterTable.Set(7440, 824);
  CharaRecord& m = *game.Monster.Find(824);
  m.Id = 824;
  PutCodes(m.NameCode, "バビロンの竜");
  PutCodes(m.Name2Code, "竜");
  ItemRecord& item = *game.Item.Find(846);
  item.ItemNo = 846;
  PutCodes(item.NameCode, "ﾏｽﾀｰｷｰ");
  game.Recipe.Set(967, 1);
  game.FusionTable.Set(548, 2);
  game.NpcWares.Find(20)->Values[13] = 3;
  game.Skill.Find(100)->Name = "見切り";
  return game;
}

TEST(SaveFileTest, SaveThenLoadReproducesEveryTableAndKeepsSlotZeroFromMemory) {
  TempFolder folder;
  Game game;
  game.DataDir = folder.path();
  game.SaveFileOpen = true;
  FillSave(game);
  game.Roster(1)->NameCode[50] = 999;  // stale code beyond the name: cleared by the save
  ASSERT_TRUE(SaveGame(game));
  std::string image = folder.Read(kSaveFileName);
  ASSERT_EQ(image.size(), static_cast<size_t>(kSaveFileSize));
  // Tables of the same size could trade places in reader and writer alike and
  // still load back: each value is pinned where the file keeps it.
  struct Pinned {
    const char* what;
    size_t offset;
    int size;
    int32_t value;
  };
  const Pinned pinned[] = {
      {"MonsterKills[824]", 824 * 4, 4, 3},        {"ItemFound[846]", 3300 + 846 * 4, 4, 2},
      {"ShopStock[1]", 6688 + 1 * 4, 4, -1},       {"GameState[19]", 10076 + 19 * 4, 4, 2},
      {"SeenWall[8799]", 10480 + 8799 * 2, 2, 15}, {"SeenDoor[0]", 28080, 2, 4},
      {"Roster(7).Id", 45680 + 7 * 1302, 4, 7},
  };
  for (const Pinned& p : pinned) {
    ByteReader at(std::string_view(image).substr(p.offset));
    EXPECT_EQ(p.size == 4 ? at.I32() : at.I16(), p.value) << p.what;
  }
  EXPECT_EQ(game.Roster(1)->Name, "アッシュール");  // names are put back after the save
  EXPECT_EQ(game.Roster(1)->NameCode[50], 0);

  Game loaded;
  loaded.Chara.Find(0)->Name = "slot zero";
  ASSERT_TRUE(ReadSaveImage(loaded, image));
  EXPECT_EQ(loaded.Chara.Get(0).Name, "slot zero");
  EXPECT_EQ(loaded.Roster(1)->Name, "アッシュール");
  EXPECT_EQ(loaded.Roster(7)->Name, "Enkidu");
  EXPECT_EQ(*loaded.Roster(1), *game.Roster(1));
  EXPECT_EQ(*loaded.Roster(7), *game.Roster(7));
  EXPECT_EQ(loaded.MonsterKills, game.MonsterKills);
  EXPECT_EQ(loaded.ItemFound, game.ItemFound);
  EXPECT_EQ(loaded.ShopStock, game.ShopStock);
  EXPECT_EQ(loaded.GameState, game.GameState);
  EXPECT_EQ(loaded.SeenWall, game.SeenWall);
  EXPECT_EQ(loaded.SeenDoor, game.SeenDoor);

  // Saving again, and saving the loaded game, give the same bytes.
  ASSERT_TRUE(SaveGame(game));
  EXPECT_EQ(folder.Read(kSaveFileName), image);
  EXPECT_EQ(BuildSaveImage(loaded), image);
}

TEST(SaveFileTest, NamesAreStoredAsOneCodePerCharacter) {
  Game game;
  CharaRecord& c = *game.Roster(3);
  c.Id = 3;
  c.Name = "ｱ剣A";  // single-byte kana, double-byte kanji, ASCII
  std::string image = BuildSaveImage(game);
  Game loaded;
  ASSERT_TRUE(ReadSaveImage(loaded, image));
  const CharaRecord& back = *loaded.Roster(3);
  EXPECT_EQ(back.NameCode[1], static_cast<int16_t>(0xB1 ^ kNameCodeKey));
  EXPECT_EQ(back.NameCode[2], static_cast<int16_t>(static_cast<int16_t>(0x8C95) ^ kNameCodeKey));
  EXPECT_EQ(back.NameCode[3], static_cast<int16_t>(0x41 ^ kNameCodeKey));
  EXPECT_EQ(back.NameCode[4], 0);
  EXPECT_EQ(back.Name, "ｱ剣A");
}

TEST(SaveFileTest, ShorterNameClearsOldCodesAndAnEmptyNameKeepsThem) {
  Game game;
  CharaRecord& renamed = *game.Roster(1);
  renamed.Id = 1;
  renamed.Name = "ニンギルス";
  renamed.NameCode[0] = 77;  // not part of the name: carried through
  CharaRecord& deleted = *game.Roster(2);
  PutCodes(deleted.NameCode, "イシュタル");  // a deleted character: Id 0, name empty
  BuildSaveImage(game);
  renamed.Name = "ニン";
  Game loaded;
  ASSERT_TRUE(ReadSaveImage(loaded, BuildSaveImage(game)));
  EXPECT_EQ(loaded.Roster(1)->Name, "ニン");
  EXPECT_EQ(loaded.Roster(1)->NameCode[3], 0);
  EXPECT_EQ(loaded.Roster(1)->NameCode[0], 77);
  EXPECT_EQ(loaded.Roster(2)->NameCode, deleted.NameCode);
  EXPECT_EQ(loaded.Roster(2)->Name, "イシュタル");
}

TEST(SaveFileTest, SavesAreRefusedOnceTheFileIsClosed) {
  TempFolder folder;
  Game game;
  game.DataDir = folder.path();
  game.SaveFileOpen = true;
  CloseSaveFile(game);
  EXPECT_FALSE(SaveGame(game));
  EXPECT_FALSE(std::filesystem::exists(folder / kSaveFileName));
}

TEST(ContentFileTest, RoundTripsBitForBitAndRebuildsNames) {
  Game source = ContentFixture();
  Result<std::string> image = BuildContentImage(source);
  ASSERT_TRUE(image.ok()) << image.error();

  Game loaded;
  ASSERT_TRUE(ReadContentImage(loaded, *image));
  EXPECT_EQ(loaded.Monster.Get(824).Name, "バビロンの竜");
  EXPECT_EQ(loaded.Monster.Get(824).Name2, "竜");
  EXPECT_EQ(loaded.Item.Get(846).Name, "ﾏｽﾀｰｷｰ");
  EXPECT_EQ(loaded.Item.Get(846).UnidentifiedName, "");
  EXPECT_EQ(loaded.Monster.Get(1).Name, "");
  EXPECT_EQ(loaded.Spell.Get(1).Name, "ファイア");
  EXPECT_EQ(loaded.Skill.Get(100).Name, "見切り");
  EXPECT_EQ(loaded.NpcWares.Get(20).Values[13], 3);
  EXPECT_EQ(loaded.FusionTable.Get(548), 2);
  EXPECT_EQ(loaded.EncounterTable.Get(7440), 824);

  // Rebuilt names are in memory only; the image written back carries codes.
  for (CharaRecord& m : loaded.Monster) m.Name.clear(), m.Name2.clear();
  for (ItemRecord& i : loaded.Item) i.Name.clear(), i.UnidentifiedName.clear();
  Result<std::string> again = BuildContentImage(loaded);
  ASSERT_TRUE(again.ok());
  EXPECT_EQ(*again, *image);
}

TEST(ContentFileTest, ZeroCodeInTheMiddleIsSkipped) {
  Game source;
  CharaRecord& m = *source.Monster.Find(1);
  std::vector<int16_t> codes = Codes("竜王");
  m.NameCode[1] = codes[0];
  m.NameCode[3] = codes[1];
  m.NameCode[31] = codes[0];  // beyond a monster's 30 codes: kept, not read
  Game loaded;
  ASSERT_TRUE(ReadContentImage(loaded, *BuildContentImage(source)));
  EXPECT_EQ(loaded.Monster.Get(1).Name, "竜王");
  EXPECT_EQ(loaded.Monster.Get(1).NameCode[31], codes[0]);
}

// The content file's limit is what its layout allows: the image of an empty
// scenario with every text at the longest a 16-bit length can say.
TEST(ContentFileTest, TheSizeLimitIsTheLargestImageTheLayoutAllows) {
  auto strings = [](auto write, const auto& record) {
    ByteWriter out;
    write(out, record);
    return out.strings();
  };
  Game empty;
  size_t texts = empty.Spell.size() * strings(WriteSpell, SpellRecord{}) +
                 empty.Trap.size() * strings(WriteTrap, TrapRecord{}) +
                 empty.Monster.size() * strings(WriteChara, CharaRecord{}) +
                 empty.Item.size() * strings(WriteItem, ItemRecord{}) +
                 empty.NpcWares.size() * strings(WriteWares, WaresRecord{}) +
                 empty.Skill.size() * strings(WriteSkill, SkillRecord{});
  EXPECT_EQ(kContentFileMaxSize, BuildContentImage(empty)->size() + texts * 0xFFFF);
}

// The player reads every message in Japanese: outside the names of files
// (quoted in 「」) no word of latin letters.
bool SaysItInJapanese(const std::string& message) {
  bool quoted = false;
  int letters = 0;
  for (size_t i = 0; i < message.size(); ++i) {
    if (message.compare(i, 3, "「") == 0) quoted = true;
    if (message.compare(i, 3, "」") == 0) quoted = false;
    bool letter = !quoted && std::isalpha(static_cast<unsigned char>(message[i]));
    letters = letter ? letters + 1 : 0;
    if (letters == 2) return false;
  }
  return true;
}

struct DamagedFile {
  const char* what;
  std::string content;  // the content file's bytes; "-" for none
  std::string save;     // the save file's bytes; "-" for none
  LoadProblem problem;
};

void PrintTo(const DamagedFile& file, std::ostream* os) { *os << file.what; }

class LoadGameDataTest : public ::testing::TestWithParam<DamagedFile> {};

std::string GoodContent() { return *BuildContentImage(ContentFixture()); }
std::string GoodSave() {
  Game game;
  FillSave(game);
  return BuildSaveImage(game);
}

TEST_P(LoadGameDataTest, ReportsTheProblemAndKeepsTheSaveWhole) {
  const DamagedFile& c = GetParam();
  TempFolder folder;
  if (c.content != "-") folder.Write(kContentFileName, c.content);
  if (c.save != "-") folder.Write(kSaveFileName, c.save);
  Game game;
  game.DataDir = folder.path();
  LoadOutcome outcome = LoadGameData(game);
  EXPECT_EQ(outcome.problem, c.problem) << outcome.message;
  if (c.problem != LoadProblem::kNone) {
    EXPECT_FALSE(outcome.message.empty());
    EXPECT_TRUE(SaysItInJapanese(outcome.message)) << outcome.message;
  }
  // Whatever happened, the save file on disk is as it was.
  if (c.save != "-") {
    EXPECT_EQ(folder.Read(kSaveFileName), c.save);
  }
  if (c.problem == LoadProblem::kSaveDamaged) {
    ASSERT_FALSE(outcome.keptCopy.empty());
    EXPECT_EQ(folder.Read(outcome.keptCopy.filename().string()), c.save);
    // The game goes on as a new one; saving is safe now that a copy exists.
    EXPECT_EQ(game.Roster(1)->Id, 0);
    EXPECT_TRUE(game.SaveFileOpen);
  }
  if (c.problem == LoadProblem::kContentMissing || c.problem == LoadProblem::kContentDamaged) {
    EXPECT_FALSE(game.SaveFileOpen);
    EXPECT_FALSE(std::filesystem::exists(folder / kContentFileName) && c.content == "-");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, LoadGameDataTest,
    ::testing::Values(DamagedFile{"both good", GoodContent(), GoodSave(), LoadProblem::kNone},
                      DamagedFile{"no save: a new game", GoodContent(), "-", LoadProblem::kNone},
                      DamagedFile{"empty save: a new game", GoodContent(), "", LoadProblem::kNone},
                      DamagedFile{"no content", "-", GoodSave(), LoadProblem::kContentMissing},
                      DamagedFile{"empty content", "", "-", LoadProblem::kContentDamaged},
                      DamagedFile{"content short by one", GoodContent().substr(1), "-",
                                  LoadProblem::kContentDamaged},
                      DamagedFile{"content one byte long", GoodContent() + "x", "-",
                                  LoadProblem::kContentDamaged},
                      DamagedFile{"save short by one", GoodContent(), GoodSave().substr(1),
                                  LoadProblem::kSaveDamaged},
                      DamagedFile{"save one byte long", GoodContent(), GoodSave() + "x",
                                  LoadProblem::kSaveDamaged},
                      DamagedFile{"content with text that is not CP932",
                                  [] {
                                    // The first byte of the spell name becomes 0x80, which
                                    // no CP932 character starts with; the size stays right.
                                    std::string s = GoodContent();
                                    size_t at = s.find(*EncodeCp932("ファイア"));
                                    s[at] = '\x80';
                                    return s;
                                  }(),
                                  "-", LoadProblem::kContentDamaged}),
    [](const ::testing::TestParamInfo<DamagedFile>& file) {
      std::string name;
      for (char ch : std::string(file.param.what)) name += std::isalnum(ch) ? ch : '_';
      return name;
    });

TEST(LoadGameDataTest, GoodFilesGiveTheGameAndAnOpenSaveFile) {
  TempFolder folder;
  folder.Write(kContentFileName, GoodContent());
  folder.Write(kSaveFileName, GoodSave());
  Game game;
  game.DataDir = folder.path();
  ASSERT_TRUE(LoadGameData(game).ok());
  EXPECT_TRUE(game.SaveFileOpen);
  EXPECT_EQ(game.Roster(1)->Name, "アッシュール");
  EXPECT_EQ(game.Monster.Get(824).Name, "バビロンの竜");
  ASSERT_TRUE(SaveGame(game));
  EXPECT_EQ(folder.Read(kSaveFileName), GoodSave());
}

// A game begins with the scenario's starting stock from the new-game file
// beside the content; a saved game keeps the stock it had.
TEST(LoadGameDataTest, ANewGameTakesTheStartingStockAndASavedGameKeepsItsOwn) {
  Game stocked;
  stocked.ShopStock.Set(1, 5);
  stocked.ShopStock.Set(2, -1);
  stocked.ShopStock.Set(846, 3);
  stocked.Roster(1)->Id = 9;  // never read: only the stock is
  const std::string newGame = BuildSaveImage(stocked);
  struct Case {
    const char* what;
    std::string save;              // "-": no save file
    std::string newGame;           // "-": no new-game file
    std::array<int32_t, 3> stock;  // of items 1, 2 and 846 after the load
  };
  const Case cases[] = {
      {"no save", "-", newGame, {5, -1, 3}},
      {"an empty save", "", newGame, {5, -1, 3}},
      {"a damaged save, replaced by a new game", GoodSave().substr(1), newGame, {5, -1, 3}},
      {"a saved game", GoodSave(), newGame, {-1, 0, 0}},
      {"no new-game file", "-", "-", {0, 0, 0}},
      {"a new-game file of the wrong size", "-", newGame.substr(1), {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    folder.Write(kContentFileName, GoodContent());
    if (c.save != "-") folder.Write(kSaveFileName, c.save);
    if (c.newGame != "-") folder.Write(kNewGameFileName, c.newGame);
    Game game;
    game.DataDir = folder.path();
    LoadOutcome outcome = LoadGameData(game);
    EXPECT_NE(outcome.problem, LoadProblem::kContentDamaged) << outcome.message;
    EXPECT_EQ(game.ShopStock.Get(1), c.stock[0]);
    EXPECT_EQ(game.ShopStock.Get(2), c.stock[1]);
    EXPECT_EQ(game.ShopStock.Get(846), c.stock[2]);
    // Nothing else of the new-game file reaches the game.
    EXPECT_EQ(game.Roster(1)->Id, c.save == GoodSave() ? 1 : 0);
  }
}

// A file of the given size that takes no room on the disk.
void WriteHoleFile(const std::filesystem::path& path, uintmax_t size) {
  { std::ofstream(path, std::ios::binary); }
  std::filesystem::resize_file(path, size);
}

// Files far larger than any data file, and files that cannot be read: the
// size is checked before anything is read (a terabyte would not fit in
// memory), the player is told in Japanese, and a damaged save is kept.
TEST(LoadGameDataTest, AHugeOrUnreadableFileIsRefusedBeforeItIsRead) {
  constexpr uintmax_t kTerabyte = uintmax_t{1} << 40;
  struct Case {
    const char* what;
    std::function<void(const TempFolder&)> make;
    LoadProblem problem;
    const char* says;
  };
  const Case cases[] = {
      {"a terabyte save",
       [](const TempFolder& f) {
         f.Write(kContentFileName, GoodContent());
         WriteHoleFile(f / kSaveFileName, kTerabyte);
       },
       LoadProblem::kSaveDamaged, "1099511627776 バイトあります（正しくは 112082 バイト）"},
      {"a terabyte scenario",
       [](const TempFolder& f) { WriteHoleFile(f / kContentFileName, kTerabyte); },
       LoadProblem::kContentDamaged, "1099511627776 バイトあります（多くても 240580200 バイト）"},
      {"a scenario one byte over the limit",
       [](const TempFolder& f) { WriteHoleFile(f / kContentFileName, kContentFileMaxSize + 1); },
       LoadProblem::kContentDamaged, "240580201 バイトあります"},
      {"a save that never ends",
       [](const TempFolder& f) {
         f.Write(kContentFileName, GoodContent());
         std::filesystem::create_symlink("/dev/zero", f / kSaveFileName);
       },
       LoadProblem::kSaveDamaged, "112083 バイトあります（正しくは 112082 バイト）"},
      {"a save that links to itself",
       [](const TempFolder& f) {
         f.Write(kContentFileName, GoodContent());
         std::filesystem::create_symlink(kSaveFileName, f / kSaveFileName);
       },
       LoadProblem::kUnreadable, "を開けません: リンクが循環しています"},
      {"a scenario that is a folder",
       [](const TempFolder& f) { std::filesystem::create_directory(f / kContentFileName); },
       LoadProblem::kUnreadable, "はファイルではなくフォルダです"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    c.make(folder);
    Game game;
    game.DataDir = folder.path();
    LoadOutcome outcome = LoadGameData(game);
    EXPECT_EQ(outcome.problem, c.problem) << outcome.message;
    EXPECT_NE(outcome.message.find(c.says), std::string::npos) << outcome.message;
    EXPECT_TRUE(SaysItInJapanese(outcome.message)) << outcome.message;
    if (c.problem == LoadProblem::kSaveDamaged) {
      // Kept whole beside the save, which stays as it was (never read, so
      // never written); the game is a new one.
      ASSERT_FALSE(outcome.keptCopy.empty());
      EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(outcome.keptCopy)));
      if (std::filesystem::is_regular_file(folder / kSaveFileName)) {
        EXPECT_TRUE(std::filesystem::equivalent(outcome.keptCopy, folder / kSaveFileName));
        EXPECT_EQ(std::filesystem::file_size(folder / kSaveFileName), kTerabyte);
      }
      EXPECT_TRUE(game.SaveFileOpen);
    }
  }
}

// A damaged save whose copy cannot be written beside it (here the copy's
// temporary name is taken by a folder; a read-only folder does the same):
// the save file must not be written at all, and the message says so.
TEST(LoadGameDataTest, ADamagedSaveThatCannotBeCopiedClosesTheSaveFile) {
  TempFolder folder;
  folder.Write(kContentFileName, GoodContent());
  folder.Write(kSaveFileName, GoodSave().substr(1));
  std::filesystem::create_directory(folder / "QZ1.DAT.damaged-1.tmp");
  Game game;
  game.DataDir = folder.path();
  LoadOutcome outcome = LoadGameData(game);
  EXPECT_EQ(outcome.problem, LoadProblem::kSaveDamaged);
  EXPECT_TRUE(outcome.keptCopy.empty());
  EXPECT_NE(outcome.message.find("写しを残せませんでした"), std::string::npos) << outcome.message;
  EXPECT_FALSE(game.SaveFileOpen);
  EXPECT_FALSE(SaveGame(game).ok());
  EXPECT_EQ(folder.Read(kSaveFileName), GoodSave().substr(1));
}

// Content and a save unlike the fixtures in every table and name.
Game OtherContent() {
  Game game;
  for (auto* table : {&game.BoxReward, &game.CallTable, &game.MazeWall, &game.MazeDoor,
                      &game.MazeFeature, &game.EncounterTable, &game.Recipe, &game.FusionTable}) {
    for (int16_t& v : *table) v = 7;
  }
  for (SpellRecord& r : game.Spell) r.Head.fill(1), r.Name = "ブレス", r.Tail.fill(2);
  for (TrapRecord& r : game.Trap) r.Values.fill(3), r.Name1 = "毒針", r.Name = "爆弾";
  for (CharaRecord& m : game.Monster) {
    m.Id = 5, m.HP = 9, m.Skills.fill(1), m.SpellKnown.fill(-1);
    PutCodes(m.NameCode, "スライム");
    PutCodes(m.Name2Code, "何か");
  }
  for (ItemRecord& i : game.Item) {
    i.ItemNo = 3, i.Data.fill(0xEE);
    PutCodes(i.NameCode, "ロングソード");
    PutCodes(i.UnidentifiedNameCode, "剣");
  }
  for (WaresRecord& r : game.NpcWares) r.Values.fill(4);
  for (SkillRecord& r : game.Skill) r.Value = 2, r.Name = "忍び足", r.Data.fill(9);
  return game;
}

std::string OtherSave() {
  Game game;
  for (auto* table : {&game.MonsterKills, &game.ItemFound, &game.ShopStock, &game.GameState}) {
    for (int32_t& v : *table) v = 6;
  }
  for (auto* table : {&game.SeenWall, &game.SeenDoor}) {
    for (int16_t& v : *table) v = 6;
  }
  for (int slot = 1; slot <= kMaxRoster; ++slot) {
    CharaRecord& c = *game.Roster(slot);
    c.Id = slot, c.Name = "ワードナ", c.Level = 9, c.Items.fill(5);
  }
  return BuildSaveImage(game);
}

// Compared table by table, so that a failure names the table instead of
// printing the whole game.
void ExpectSameTables(const Game& a, const Game& b) {
  EXPECT_TRUE(a.BoxReward == b.BoxReward) << "BoxReward";
  EXPECT_TRUE(a.CallTable == b.CallTable) << "CallTable";
  EXPECT_TRUE(a.MazeWall == b.MazeWall) << "MazeWall";
  EXPECT_TRUE(a.MazeDoor == b.MazeDoor) << "MazeDoor";
  EXPECT_TRUE(a.MazeFeature == b.MazeFeature) << "MazeFeature";
  EXPECT_TRUE(a.Spell == b.Spell) << "Spell";
  EXPECT_TRUE(a.Trap == b.Trap) << "Trap";
  EXPECT_TRUE(a.EncounterTable == b.EncounterTable) << "EncounterTable";
  EXPECT_TRUE(a.Monster == b.Monster) << "Monster";
  EXPECT_TRUE(a.Item == b.Item) << "Item";
  EXPECT_TRUE(a.Recipe == b.Recipe) << "Recipe";
  EXPECT_TRUE(a.FusionTable == b.FusionTable) << "FusionTable";
  EXPECT_TRUE(a.NpcWares == b.NpcWares) << "NpcWares";
  EXPECT_TRUE(a.Skill == b.Skill) << "Skill";
  EXPECT_TRUE(a.MonsterKills == b.MonsterKills) << "MonsterKills";
  EXPECT_TRUE(a.ItemFound == b.ItemFound) << "ItemFound";
  EXPECT_TRUE(a.ShopStock == b.ShopStock) << "ShopStock";
  EXPECT_TRUE(a.GameState == b.GameState) << "GameState";
  EXPECT_TRUE(a.SeenWall == b.SeenWall) << "SeenWall";
  EXPECT_TRUE(a.SeenDoor == b.SeenDoor) << "SeenDoor";
  EXPECT_TRUE(a.Chara == b.Chara) << "Chara";
}

// A game loaded a second time keeps nothing of the first load, however the
// second one ends: each table is read whole or cleared, and names are rebuilt,
// not added to.
TEST(LoadGameDataTest, ASecondLoadKeepsNothingOfTheFirst) {
  TempFolder first;
  first.Write(kContentFileName, *BuildContentImage(OtherContent()));
  first.Write(kSaveFileName, OtherSave());
  struct Case {
    const char* what;
    std::string content;  // "-" for none
    std::string save;     // "-" for none
  };
  const Case cases[] = {
      {"both good", GoodContent(), GoodSave()},
      {"no save", GoodContent(), "-"},
      {"damaged save", GoodContent(), GoodSave().substr(1)},
      {"no content", "-", GoodSave()},
      {"damaged content", GoodContent().substr(1), GoodSave()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder second;
    if (c.content != "-") second.Write(kContentFileName, c.content);
    if (c.save != "-") second.Write(kSaveFileName, c.save);
    Game game;
    game.DataDir = first.path();
    ASSERT_TRUE(LoadGameData(game).ok());
    ASSERT_EQ(game.Monster.Get(1).Name, "スライム");
    game.DataDir = second.path();
    LoadOutcome again = LoadGameData(game);
    Game fresh;
    fresh.DataDir = second.path();
    LoadOutcome once = LoadGameData(fresh);
    EXPECT_EQ(again.problem, once.problem) << again.message;
    EXPECT_EQ(again.ok(),
              c.content != "-" && c.content == GoodContent() && c.save != GoodSave().substr(1));
    ExpectSameTables(game, fresh);
  }
}

// A write cut short leaves `<file>.tmp` behind: the next write takes it over,
// emptied whatever it held, and leaves no temporary file.
TEST(WriteFileAtomicallyTest, TakesOverALeftoverTemporaryFile) {
  const std::string leftovers[] = {"-", "", std::string(5000, 'x')};  // "-" for none
  for (const std::string& leftover : leftovers) {
    SCOPED_TRACE(leftover.size());
    TempFolder folder;
    folder.Write(kSaveFileName, "old");
    if (leftover != "-") folder.Write(std::string(kSaveFileName) + ".tmp", leftover);
    ASSERT_TRUE(WriteFileAtomically(folder / kSaveFileName, "new bytes"));
    EXPECT_EQ(folder.Read(kSaveFileName), "new bytes");
    EXPECT_FALSE(std::filesystem::exists(folder / (std::string(kSaveFileName) + ".tmp")));
  }
}

// A write that cannot replace its target leaves the target as it was and
// takes its temporary file away.
TEST(WriteFileAtomicallyTest, AFailedWriteLeavesNoTemporaryFile) {
  TempFolder folder;
  std::filesystem::create_directory(folder / "target");
  folder.Write("target/inside", "kept");
  Status written = WriteFileAtomically(folder / "target", "bytes");
  EXPECT_FALSE(written.ok());
  EXPECT_EQ(folder.Read("target/inside"), "kept");
  EXPECT_FALSE(std::filesystem::exists(folder / "target.tmp"));
}

// The rename puts a new file in place of the old one: it takes the old one's
// permissions, so a save the player made read-only stays read-only.
TEST(WriteFileAtomicallyTest, TheNewFileKeepsTheOldFilesPermissions) {
  namespace fs = std::filesystem;
  for (fs::perms mode : {fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
                         fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read,
                         fs::perms::owner_all}) {
    SCOPED_TRACE(static_cast<int>(mode));
    TempFolder folder;
    folder.Write(kSaveFileName, "old");
    fs::permissions(folder / kSaveFileName, mode);
    ASSERT_TRUE(WriteFileAtomically(folder / kSaveFileName, "new"));
    EXPECT_EQ(folder.Read(kSaveFileName), "new");
    EXPECT_EQ(fs::status(folder / kSaveFileName).permissions(), mode);
  }
  TempFolder fresh;  // no old file: the usual mode
  ASSERT_TRUE(WriteFileAtomically(fresh / kSaveFileName, "new"));
  EXPECT_TRUE((fs::status(fresh / kSaveFileName).permissions() & fs::perms::owner_write) !=
              fs::perms::none);
}

// A write that fails says why in Japanese (the system's own texts are English).
TEST(WriteFileAtomicallyTest, AFailedWriteSaysWhyInJapanese) {
  TempFolder folder;
  std::filesystem::create_directory(folder / "QZ1.DAT.tmp");
  Status written = WriteFileAtomically(folder / kSaveFileName, "bytes");
  ASSERT_FALSE(written.ok());
  EXPECT_NE(written.error().find("ファイルではなくフォルダです"), std::string::npos)
      << written.error();
  EXPECT_TRUE(SaysItInJapanese(written.error())) << written.error();
}

TEST(NameCheckTest, RefusesWhatTheSaveFileCannotHold) {
  EXPECT_EQ(CheckName("アッシュール"), std::nullopt);
  EXPECT_EQ(CheckName(std::string(50, 'a')), std::nullopt);
  std::string fifty;
  for (int i = 0; i < 50; ++i) fifty += "剣";
  EXPECT_EQ(CheckName(fifty), std::nullopt);
  EXPECT_NE(CheckName(std::string(51, 'a')), std::nullopt);
  EXPECT_NE(CheckName(fifty + "a"), std::nullopt);
  EXPECT_NE(CheckName("Zoë"), std::nullopt);
  EXPECT_NE(CheckName("竜🐉"), std::nullopt);
}

}  // namespace
}  // namespace qz
