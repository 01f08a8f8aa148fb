#pragma once
// Runs the real program with a key script on the offscreen platform, in a
// data folder of the test's own: config and the instance lock live there too,
// so parallel tests and the user's own settings stay apart.

#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/config.h"
#include "core/data_files.h"
#include "core/game.h"
#include "support/bundled_scenario.h"
#include "support/temp_folder.h"

namespace qz::testing {

// A strong fighter waiting in the castle in the roster slot: enough to win
// the first floors' battles a play walks into. Callers change what differs.
inline CharaRecord& PutStrongFighter(Game& game, int16_t slot, const std::string& name) {
  CharaRecord& c = *game.Roster(slot);
  c.Id = slot;
  c.Name = name;
  c.Level = 10;
  c.Race = 1;
  c.Class = 1;
  c.Sex = 1;
  c.Alignment = 1;
  c.MaxHP = c.HP = 200;
  c.Str = 25;
  c.Agility = 15;
  c.Luck = 10;
  c.Attacks = 3;
  c.Multiplier.fill(1.0f);
  return c;
}

// The game's save and a configuration with the plain line view, whose
// pictures are quick to draw.
inline void WriteSaveAndLineView(const TempFolder& folder, Game& game) {
  folder.Write(kSaveFileName, BuildSaveImage(game));
  Config config;
  config.ViewMode = kViewLines;
  ASSERT_TRUE(SaveConfig(folder / kConfigFileName, config));
}

// Where part stands in a play's transcript at or after from; a failure that
// shows the whole transcript when it is missing (then the end, so that the
// following look-ups fail too instead of matching earlier text).
inline size_t After(const std::string& text, const std::string& part, size_t from) {
  const size_t at = text.find(part, from);
  EXPECT_NE(at, std::string::npos) << "no " << part << " after " << from << " in\n" << text;
  return at == std::string::npos ? text.size() : at;
}

// A content file of the right shape with nothing in it: enough to start.
inline void WriteEmptyScenario(const TempFolder& folder) {
  folder.Write(kContentFileName, *BuildContentImage(Game{}));
}

// The bundled scenario and its new game, written to the folder with the
// random encounters of the first `quietFloors` floors taken away and one row
// of `monster` (none for 0) met on the first floor, so that a play meets only
// what it expects.
inline void WriteBundledScenario(const TempFolder& folder, int16_t monster = 0,
                                 int quietFloors = 1) {
  constexpr int kRow = 900;
  constexpr int kLevelColumn = 2;
  Game content;
  LoadBundledScenario(content);
  for (int row = 1; row < kEncounterRows; ++row) {
    const int16_t level = content.EncounterTable.Get(EncounterIndex(row, kLevelColumn));
    if (level >= 1 && level <= quietFloors) {
      content.EncounterTable.Set(EncounterIndex(row, kLevelColumn), 0);
    }
  }
  if (monster > 0) {
    content.EncounterTable.Set(EncounterIndex(kRow, 1), kRow);
    content.EncounterTable.Set(EncounterIndex(kRow, kLevelColumn), 1);
    content.EncounterTable.Set(EncounterIndex(kRow, 3), monster);
  }
  // The names were rebuilt from their codes at the load; the file keeps only
  // the codes.
  for (CharaRecord& m : content.Monster) m.Name = m.Name2 = "";
  for (ItemRecord& item : content.Item) item.Name = item.UnidentifiedName = "";
  Result<std::string> built = BuildContentImage(content);
  ASSERT_TRUE(built.ok());
  folder.Write(kContentFileName, *built);
  // The new game beside it: the shop's starting stock.
  Result<std::string> newGame =
      ReadWholeFile(std::filesystem::path(QZ_BINARY_DIR) / "data" / kNewGameFileName);
  ASSERT_TRUE(newGame.ok()) << "the bundled scenario is not built";
  folder.Write(kNewGameFileName, *newGame);
}

// A shot a play took: it must be a picture; with QZ_SCREENSHOT_DIR set it is
// kept there as <prefix><name> for a person to look at.
inline void KeepShot(const TempFolder& folder, const std::string& prefix, const std::string& name) {
  EXPECT_FALSE(QImage(QString::fromStdString((folder / name).string())).isNull()) << name;
  if (const char* keep = std::getenv("QZ_SCREENSHOT_DIR")) {
    std::filesystem::copy_file(folder / name, std::filesystem::path(keep) / (prefix + name),
                               std::filesystem::copy_options::overwrite_existing);
  }
}

struct Play {
  int exitCode = -1;
  std::string transcript;
  std::string errors;
};

inline Play RunScript(const TempFolder& folder, const std::string& script) {
  folder.Write("play.txt", script);
  QProcess qz;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("XDG_CONFIG_HOME", QString::fromStdString((folder / "config").string()));
  env.insert("XDG_RUNTIME_DIR", QString::fromStdString((folder / "run").string()));
  std::filesystem::create_directories(folder / "run");
  std::filesystem::permissions(folder / "run", std::filesystem::perms::owner_all);
  qz.setProcessEnvironment(env);
  qz.start(QZ_PATH, {"--data-dir", QString::fromStdString(folder.path().string()), "--seed", "1",
                     "--script", QString::fromStdString((folder / "play.txt").string()),
                     "--transcript", QString::fromStdString((folder / "transcript.txt").string())});
  Play play;
  if (!qz.waitForFinished(120000)) {
    qz.kill();
    ADD_FAILURE() << "qz did not finish";
    return play;
  }
  play.exitCode = qz.exitStatus() == QProcess::NormalExit ? qz.exitCode() : -1;
  play.transcript = folder.Read("transcript.txt");
  play.errors = qz.readAllStandardError().toStdString();
  return play;
}

inline Play RunScript(const TempFolder& folder, const std::vector<std::string>& steps) {
  std::string script;
  for (const std::string& step : steps) script += step + "\n";
  return RunScript(folder, script);
}

// ---- Making characters and keeping pictures, for plays on a new game ----

inline std::vector<std::string> Keys(const std::string& key, int times) {
  return std::vector<std::string>(static_cast<size_t>(times), key);
}

inline void Append(std::vector<std::string>& steps, const std::vector<std::string>& more) {
  steps.insert(steps.end(), more.begin(), more.end());
}

struct Spend {
  int line;    // attribute 0..5: 力, 知恵, 信仰心, 生命力, 素早さ, 運
  int points;  // right presses; those beyond the bonus or the maximum do nothing
};

// One character through the training grounds' wizard, from its menu: its
// name, the lines of the race, alignment (-1 when the race decides it) and
// sex lists, where the bonus goes, and the line of the class list. Whatever
// the roll, the points spent this way leave exactly the wanted class on that
// line.
inline std::vector<std::string> Create(const std::string& name, int race, int alignment, int sex,
                                       const std::vector<Spend>& spends, int cls) {
  std::vector<std::string> steps{"C", "text:" + name, "Return"};
  Append(steps, Keys("Down", race));
  steps.push_back("Return");
  if (alignment >= 0) {
    Append(steps, Keys("Down", alignment));
    steps.push_back("Return");
  }
  Append(steps, Keys("Down", sex));
  steps.push_back("Return");
  int line = 0;
  for (const Spend& spend : spends) {
    Append(steps, Keys(spend.line > line ? "Down" : "Up", std::abs(spend.line - line)));
    line = spend.line;
    Append(steps, Keys("Right", spend.points));
  }
  steps.push_back("Return");  // every point spent: on to the class list
  Append(steps, Keys("Down", cls));
  steps.push_back("Return");
  steps.push_back("Return");  // はい
  return steps;
}

}  // namespace qz::testing
