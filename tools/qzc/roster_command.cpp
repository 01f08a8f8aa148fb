// qzc roster QZ1.DAT: the characters of a save file, one line per used slot.

#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>

#include "commands.h"
#include "core/chara_rules.h"
#include "core/status.h"
#include "save_file.h"
#include "text_table.h"

namespace qz::qzc {

// Gold and experience are stored as floats; whole values (the usual case)
// print as plain integers, anything else as the float it is.
static std::string FloatText(float v) {
  char buffer[64];
  if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e15f) {
    std::snprintf(buffer, sizeof buffer, "%.0f", static_cast<double>(v));
  } else {
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(v));
  }
  return buffer;
}

// A name as read from a file may hold any code, line feeds and tabs too;
// control characters are shown as U+FFFD so that each character keeps its
// one line and the columns stay in place.
static std::string Printable(const std::string& text) {
  std::string out;
  for (char ch : text) {
    auto byte = static_cast<unsigned char>(ch);
    if (byte < 0x20 || byte == 0x7F) {
      out += "\uFFFD";
    } else {
      out += ch;
    }
  }
  return out;
}

// Shown in the condition column of a character without a named condition.
static constexpr const char* kNoCondition = "正常";

int RunRoster(const CommandIo& io) {
  std::filesystem::path path(io.arguments[0]);
  Game game;
  if (Status loaded = LoadSaveFile(path, game); !loaded) {
    io.err << "qzc: " << loaded.error() << '\n';
    return kExitFailed;
  }

  using Align = TextTable::Align;
  TextTable table;
  table.AddColumn("番号", Align::kRight);
  table.AddColumn("名前", Align::kLeft);
  table.AddColumn("Lv", Align::kRight);
  table.AddColumn("種族", Align::kLeft);
  table.AddColumn("職業", Align::kLeft);
  table.AddColumn("HP", Align::kRight);
  table.AddColumn("状態", Align::kLeft);
  table.AddColumn("ゴールド", Align::kRight);
  table.AddColumn("経験値", Align::kRight);
  table.AddColumn("場所(階,X,Y)", Align::kLeft);
  table.AddColumn("パーティー", Align::kRight);

  for (int slot = 1; slot <= kMaxRoster; ++slot) {
    const CharaRecord& c = *game.Roster(slot);
    if (c.Id == 0) continue;
    std::string status = StatusName(c.Status);
    table.AddRow({
        std::to_string(slot),
        Printable(c.Name),
        std::to_string(c.Level),
        RaceAbbrev(c.Race),
        ClassAbbrev(c.Alignment, c.Class),
        std::to_string(c.HP) + "/" + std::to_string(c.MaxHP),
        status.empty() ? kNoCondition : status,
        FloatText(c.Gold),
        FloatText(c.Exp),
        std::to_string(c.LocLevel) + "," + std::to_string(c.LocX) + "," + std::to_string(c.LocY),
        std::to_string(c.PartyNo),
    });
  }
  table.Print(io.out);
  return kExitOk;
}

}  // namespace qz::qzc
