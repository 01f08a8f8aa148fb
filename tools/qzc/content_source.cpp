/*
 * Reads a scenario source folder into a Game and writes a Game back out as such a folder. One
 * registry of table descriptions drives both ways: each entry's visit closure moves one row
 * between a Game table and a field visitor, so reading passes a YAML reader and a target Game
 * while writing passes the source Game and a YAML writer. Reading goes settings, tables, maze,
 * then the reference and battle-rule checks. The line of each row's key is kept so that those
 * later problems point at the right file and line.
 */
#include "content_source.h"

#include <yaml-cpp/yaml.h>

#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <system_error>

#include "bestiary_check.h"
#include "core/content_fields.h"
#include "core/data_files.h"
#include "maze_text.h"
#include "record_fields.h"
#include "yaml_fields.h"

namespace qz::qzc {

namespace fs = std::filesystem;

namespace {

constexpr const char* kScenarioFile = "scenario.yaml";
constexpr const char* kMazeFolder = "maze";

// One table file: its rows are YAML maps keyed by `rowKey`.
struct TableSource {
  // File name inside the folder, also the key under which row lines and later row problems are
  // matched.
  std::string file;
  // Written as the first comment line of the dumped file.
  std::string heading;
  std::string rowKey;
  // Count of row numbers; a row key must lie in 0 to rows - 1.
  int rows;
  // Visits row `no`: loads it from `from` (a blank row without it), passes it
  // through the visitor (when given) and stores it into `to` (when given).
  // True when the loaded row is blank.
  std::function<bool(const Game* from, Game* to, int no, FieldVisitor* v)> visit;
};

// The closure copies load, store and visit, so the table outlives this call. A row counts as blank
// when it equals a default-constructed Row.
template <class Row, class Load, class Store, class Visit>
TableSource MakeTable(std::string file, std::string heading, std::string rowKey, int rows,
                      Load load, Store store, Visit visit) {
  return {std::move(file), std::move(heading), std::move(rowKey), rows,
          [=](const Game* from, Game* to, int no, FieldVisitor* v) {
            // Without a source Game the row is default-constructed, which is how reading starts
            // every row blank before the reader fills its fields.
            Row row = from ? load(*from, no) : Row{};
            bool blank = row == Row{};
            if (v) visit(*v, row, no);
            if (to) store(*to, no, row);
            return blank;
          }};
}

// For a Game member with Get and Set by row number; the row key is always no.
template <class Row, class Member>
TableSource RecordTable(std::string file, std::string heading, int rows, Member member,
                        void (*visit)(FieldVisitor&, Row&, int)) {
  return MakeTable<Row>(
      std::move(file), std::move(heading), "no", rows,
      [member](const Game& g, int no) { return (g.*member).Get(no); },
      [member](Game& g, int no, const Row& r) { (g.*member).Set(no, r); }, visit);
}

// A row of a flat 16-bit table whose column c lies at index(no, c).
template <class Row, class Index>
TableSource FlatTable(std::string file, std::string heading, std::string rowKey, int rows,
                      Table<int16_t> Game::*member, Index index,
                      void (*visit)(FieldVisitor&, Row&, int)) {
  // Gathers every column of row no from the flat table, so the Row type's columns array decides
  // how many columns each row has.
  return MakeTable<Row>(
      std::move(file), std::move(heading), std::move(rowKey), rows,
      [=](const Game& g, int no) {
        Row r;
        for (size_t c = 0; c < r.columns.size(); ++c) {
          r.columns[c] = (g.*member).Get(index(no, static_cast<int>(c)));
        }
        return r;
      },
      [=](Game& g, int no, const Row& r) {
        for (size_t c = 0; c < r.columns.size(); ++c) {
          (g.*member).Set(index(no, static_cast<int>(c)), r.columns[c]);
        }
      },
      visit);
}

const std::vector<TableSource>& Tables() {
  // Built once on first use and kept; the order here is the order the files are read, written and
  // named by SourceFileNames.
  static const std::vector<TableSource> tables = [] {
    std::vector<TableSource> t;
    t.push_back(RecordTable<SpellRecord>("spells.yaml", "呪文（行 1〜100）", kSpellRows,
                                         &Game::Spell, VisitSpell));
    t.push_back(RecordTable<TrapRecord>("traps.yaml", "宝箱の罠（行 1〜50）", kTrapRows,
                                        &Game::Trap, VisitTrap));
    t.push_back(RecordTable<SkillRecord>("skills.yaml", "スキル（行 1〜100）", kSkillRows,
                                         &Game::Skill, VisitSkill));
    t.push_back(RecordTable<ItemRecord>("items.yaml", "アイテム（行 1〜846）", kItemRows,
                                        &Game::Item, VisitItem));
    t.push_back(RecordTable<CharaRecord>("monsters.yaml", "魔物（行 1〜824）", kMonsterRows,
                                         &Game::Monster, VisitMonster));
    t.push_back(FlatTable<EncounterRow>("encounters.yaml", "遭遇表（行 1〜1062）", "no",
                                        kEncounterRows, &Game::EncounterTable, EncounterIndex,
                                        VisitEncounter));
    t.push_back(FlatTable<RecipeRow>("recipes.yaml", "錬金術のレシピ（行 1〜120）", "no",
                                     kRecipeRows, &Game::Recipe, RecipeIndex, VisitRecipe));
    t.push_back(FlatTable<FusionRow>("fusion.yaml", "武具合体（行 1〜60）", "no", kFusionRows,
                                     &Game::FusionTable, FusionIndex, VisitFusion));
    t.push_back(RecordTable<WaresRecord>("wares.yaml", "迷宮の住人の品（種類 0〜20）", kWaresRows,
                                         &Game::NpcWares, VisitWares));
    // Box rewards lie in 11 strided runs: roll r of set s is entry s + 13 * r, so set 2 reads
    // entries 2, 15, 28 and so on up to 132. The row count of 13 lets set keys run from 0 to 12.
    t.push_back(MakeTable<BoxSet>(
        "box_rewards.yaml", "謎の箱の中身（組 1〜12、各 10 品）", "set", 13,
        [](const Game& g, int s) {
          BoxSet b;
          for (int r = 0; r < 11; ++r)
            b.rolls[static_cast<size_t>(r)] = g.BoxReward.Get(s + 13 * r);
          return b;
        },
        [](Game& g, int s, const BoxSet& b) {
          for (int r = 0; r < 11; ++r) g.BoxReward.Set(s + 13 * r, b.rolls[static_cast<size_t>(r)]);
        },
        VisitBoxSet));
    t.push_back(MakeTable<CallEntry>(
        "call_table.yaml", "呼び出し表（75〜110 は仲間を呼ぶ行動の魔物）", "no", kCallTableValues,
        [](const Game& g, int no) { return CallEntry{g.CallTable.Get(no)}; },
        [](Game& g, int no, const CallEntry& c) { g.CallTable.Set(no, c.value); }, VisitCallEntry));
    // Not part of the content file: qzc build writes it into the new-game
    // file beside it.
    t.push_back(MakeTable<StockEntry>(
        "shop_stock.yaml", "店の品揃え（新しいゲームの在庫、アイテム 1〜846）", "no", kItemRows,
        [](const Game& g, int no) { return StockEntry{g.ShopStock.Get(no)}; },
        [](Game& g, int no, const StockEntry& s) { g.ShopStock.Set(no, s.stock); },
        VisitStockEntry));
    return t;
  }();
  return tables;
}

std::string Display(const fs::path& folder, const std::string& name) {
  return (folder / name).string();
}

using RowLines = std::map<std::pair<std::string, int>, int>;

// A missing file is an error, but a file that parses to null adds nothing and leaves the Game's
// rows as they were.
void ReadTableFile(const TableSource& t, const fs::path& folder, Game& game, Diagnostics& d,
                   RowLines& rowLines) {
  std::string file = Display(folder, t.file);
  std::error_code ec;
  if (!fs::is_regular_file(folder / t.file, ec)) {
    d.Add(file, 0, "ファイルがありません");
    return;
  }
  YAML::Node root;
  try {
    root = YAML::LoadFile((folder / t.file).string());
  } catch (const YAML::ParserException& e) {
    // yaml-cpp counts lines from 0, hence the + 1.
    d.Add(file, static_cast<int>(e.mark.line) + 1, "YAML として読めません: " + e.msg);
    return;
  } catch (const YAML::Exception& e) {
    d.Add(file, 0, std::string("読めません: ") + e.what());
    return;
  }
  if (root.IsNull()) return;
  if (!root.IsSequence()) {
    d.Add(file, LineOf(root), "表は「- " + t.rowKey + ": 番号」で始まる行の並びにしてください");
    return;
  }
  // Maps a row number to the line that first used it; a repeated number is reported and its later
  // row skipped, so the first one wins.
  std::map<long long, int> seen;
  for (const YAML::Node& row : root) {
    if (!row.IsMap()) {
      d.Add(file, LineOf(row), "行は「" + t.rowKey + ": 番号」などの項目の集まりにしてください");
      continue;
    }
    YamlFieldReader reader(row, file, d, {t.rowKey});
    YAML::Node key = row[t.rowKey];
    long long no = 0;
    if (!key.IsDefined()) {
      reader.Problem(row, "「" + t.rowKey + "」がありません");
      continue;
    }
    // A number that is out of range or not whole has been reported by the reader, and the row is
    // skipped.
    if (!reader.WholeNumber(key, t.rowKey, 0, t.rows - 1, no)) continue;
    if (auto it = seen.find(no); it != seen.end()) {
      reader.Problem(key, t.rowKey + " " + std::to_string(no) + " は " +
                              std::to_string(it->second) + " 行目でも使われています");
      continue;
    }
    seen.emplace(no, LineOf(key));
    // Remembers where the row's key stands so that reference and battle-rule problems found later
    // can name this line.
    rowLines[{t.file, static_cast<int>(no)}] = LineOf(key);
    // The row starts blank; defaults come from the fields.
    t.visit(nullptr, &game, static_cast<int>(no), &reader);
    reader.Finish();
  }
}

// Returns whether reference checks are strict. A missing file, one that cannot be parsed and one
// that is not a map all leave strict on, the last two with a diagnostic.
bool ReadScenarioSettings(const fs::path& folder, Diagnostics& d) {
  std::error_code ec;
  fs::path path = folder / kScenarioFile;
  if (!fs::exists(path, ec)) return true;
  std::string file = Display(folder, kScenarioFile);
  YAML::Node root;
  try {
    root = YAML::LoadFile(path.string());
  } catch (const YAML::ParserException& e) {
    d.Add(file, static_cast<int>(e.mark.line) + 1, "YAML として読めません: " + e.msg);
    return true;
  } catch (const YAML::Exception& e) {
    d.Add(file, 0, std::string("読めません: ") + e.what());
    return true;
  }
  if (root.IsNull()) return true;
  if (!root.IsMap()) {
    d.Add(file, LineOf(root), "「references: strict」のような項目を書いてください");
    return true;
  }
  bool strict = true;
  for (const auto& entry : root) {
    std::string key = entry.first.Scalar();
    if (key == "references" && entry.second.IsScalar() &&
        (entry.second.Scalar() == "strict" || entry.second.Scalar() == "loose")) {
      strict = entry.second.Scalar() == "strict";
    } else if (key == "references") {
      d.Add(file, LineOf(entry.second), "references は strict か loose です");
    } else {
      d.Add(file, LineOf(entry.first), "知らない項目「" + key + "」です");
    }
  }
  return strict;
}

// The file for level 0 is optional and every other level's file must exist. Any file in the maze
// folder that is not a level's file is reported too.
void ReadMaze(const fs::path& folder, Game& game, Diagnostics& d) {
  std::error_code ec;
  fs::path maze = folder / kMazeFolder;
  if (!fs::is_directory(maze, ec)) {
    d.Add(Display(folder, kMazeFolder), 0, "迷宮の階のフォルダがありません");
    return;
  }
  std::set<std::string> known;
  for (int level = 0; level < kMazeLevels; ++level) {
    std::string name = LevelFileName(level);
    // LevelFileName includes the maze folder, so only the file name part is kept for matching the
    // directory listing.
    known.insert(fs::path(name).filename().string());
    fs::path path = folder / name;
    if (!fs::exists(path, ec)) {
      if (level > 0) d.Add(Display(folder, name), 0, "ファイルがありません");
      continue;
    }
    Result<std::string> text = ReadWholeFile(path);
    if (!text) {
      d.Add(Display(folder, name), 0, text.error());
      continue;
    }
    ReadLevelText(*text, Display(folder, name), level, game, d);
  }
  for (const fs::directory_entry& entry : fs::directory_iterator(maze, ec)) {
    std::string name = entry.path().filename().string();
    if (known.count(name) == 0) {
      d.Add(entry.path().string(), 0, "知らないファイルです（階は level01.txt〜level21.txt）");
    }
  }
}

// Renders only non-blank rows, each as a list item with its key first: row 5 becomes "- no: 5"
// followed by its fields indented two spaces.
std::string TableText(const TableSource& t, const Game& game) {
  std::string out = "# " + t.heading + "。項目は content/README.md にある。\n";
  bool any = false;
  for (int no = 0; no < t.rows; ++no) {
    YamlFieldWriter writer;
    bool blank = t.visit(&game, nullptr, no, &writer);
    if (blank) continue;
    out += "\n- " + t.rowKey + ": " + std::to_string(no) + "\n";
    for (const auto& [key, value] : writer.fields()) out += "  " + key + ": " + value + "\n";
    any = true;
  }
  // An all-blank table is written as an empty sequence, which reading accepts without setting any
  // row.
  if (!any) out += "[]\n";
  return out;
}

}  // namespace

std::vector<std::string> SourceFileNames() {
  std::vector<std::string> names;
  for (const TableSource& t : Tables()) names.push_back(t.file);
  return names;
}

// For level 7 this yields maze/level07.txt; levels below 10 get a leading zero.
std::string LevelFileName(int level) {
  char name[32];
  std::snprintf(name, sizeof name, "%s/level%02d.txt", kMazeFolder, level);
  return name;
}

void ReadContentSources(const fs::path& folder, Game& game, Diagnostics& d) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    d.Add(folder.string(), 0, "シナリオのフォルダがありません");
    return;
  }
  bool strict = ReadScenarioSettings(folder, d);
  RowLines rowLines;
  for (const TableSource& t : Tables()) ReadTableFile(t, folder, game, d, rowLines);
  ReadMaze(folder, game, d);
  // Loose settings skip both checks, and any earlier problem skips them as well, since the tables
  // may then be incomplete.
  if (!strict || !d.empty()) return;
  for (const RowProblem& r : FindDanglingReferences(game)) {
    auto it = rowLines.find({r.table, r.row});
    d.Add(Display(folder, r.table), it == rowLines.end() ? 0 : it->second, r.reason);
  }
  // Battle rules are checked only once every reference resolves.
  if (!d.empty()) return;
  for (const RowProblem& r : FindBattleRuleBreaks(game)) {
    auto it = rowLines.find({r.table, r.row});
    d.Add(Display(folder, r.table), it == rowLines.end() ? 0 : it->second, r.reason);
  }
}

Status WriteContentSources(const Game& game, const fs::path& folder) {
  std::error_code ec;
  // Creating the maze folder also creates the scenario folder itself.
  fs::create_directories(folder / kMazeFolder, ec);
  if (ec) return Error{"「" + (folder / kMazeFolder).string() + "」を作れません: " + ec.message()};
  auto write = [&](const std::string& name, const std::string& text) -> Status {
    return WriteFileAtomically(folder / name, text, false);
  };
  for (const TableSource& t : Tables()) {
    if (Status s = write(t.file, TableText(t, game)); !s) return s;
  }
  for (int level = 0; level < kMazeLevels; ++level) {
    // Level 0 is written only when it holds something, which matches reading, where its file may
    // be absent.
    if (level == 0 && LevelIsEmpty(game, 0)) {
      // A level 0 left from an earlier dump would come back in the build.
      fs::remove(folder / LevelFileName(0), ec);
      continue;
    }
    if (Status s = write(LevelFileName(level), WriteLevelText(game, level)); !s) return s;
  }
  // A file from elsewhere may break the battle's rules as well as lead
  // nowhere; either way its sources must still rebuild it.
  bool resolved = FindDanglingReferences(game).empty() && FindBattleRuleBreaks(game).empty();
  std::string settings =
      "# シナリオ全体の設定。\n"
      "# references: strict なら、ない魔物・アイテム・呪文を指す値と、戦闘の規則に合わない\n"
      "# 魔物・遭遇の行を誤りとする。\n"
      "# loose は、そうした値をそのまま持つ他所のデータファイルを逆変換したときのもの。\n";
  // Strict only when both checks pass, so a folder dumped from data that breaks them still reads
  // back and rebuilds.
  settings += resolved ? "references: strict\n" : "references: loose\n";
  return write(kScenarioFile, settings);
}

}  // namespace qz::qzc
