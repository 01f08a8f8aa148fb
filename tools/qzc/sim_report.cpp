/*
 * Turns the simulator's per-cell figures into three outputs: an aligned terminal table, a CSV
 * text, and a palette image of win rates. Random-encounter cells (encounter 0) and fixed battles
 * are told apart by IsFixed, and every per-battle figure divides a running total by the cell's
 * battle count. The table opens its fixed section at the first fixed cell and never switches back,
 * so a random cell listed after a fixed one would print under the fixed heading. The map colours
 * each win rate with one of 21 palette steps that follow four plain colours.
 */
#include "sim_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string_view>

#include "canvas.h"

namespace qz::qzc {

namespace {

// A 64-byte buffer is ample for the short numeric formats used here; longer output would be cut
// off.
std::string Format(const char* format, double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

// A cell with no battles gives 0 instead of dividing by zero.
double PerBattle(const SimFigures& f, double total) {
  return f.battles == 0 ? 0.0 : total / static_cast<double>(f.battles);
}

// A count of battles, or "" (CSV) / "-" (table) when there is none.
std::string Battles(double n, std::string_view none) {
  // Negative means never or not applicable, as BattlesFor reports; zero still prints as "0.0".
  return n < 0 ? std::string(none) : Format("%.1f", n);
}

// Random cells carry encounter 0; any other value is a fixed battle's encounter row.
bool IsFixed(const SimFigures& f) { return f.cell.encounter != 0; }

}  // namespace

void PrintFigures(std::ostream& out, const std::vector<SimFigures>& figures) {
  struct Column {
    const char* title;
    int width;  // in terminal columns: a Japanese character takes two
  };
  static constexpr Column kColumns[] = {
      {"階", 3},     {"LV", 3},     {"遭遇", 5},     {"戦闘", 6}, {"勝率", 7},
      {"逃走率", 7}, {"全滅率", 7}, {"死者/戦", 8},  {"回合", 6}, {"経験値/人", 11},
      {"金/人", 9},  {"次LV迄", 8}, {"次の階迄", 9},
  };
  // Counts width from UTF-8 bytes: an ASCII byte counts one, a lead byte two, continuation bytes
  // nothing; "勝率" is six bytes with two lead bytes, so width 4.
  auto shownWidth = [](std::string_view text) {
    int width = 0;
    for (unsigned char ch : text) {
      if (ch < 0x80)
        width += 1;
      else if (ch >= 0xC0)
        width += 2;  // the lead byte of a wide character
    }
    return width;
  };
  // Right-aligns each cell by padding with spaces; a cell wider than its column gets no padding
  // and shifts the rest of the row right.
  auto row = [&](const std::vector<std::string>& cells) {
    for (size_t i = 0; i < cells.size(); ++i) {
      out << std::string(static_cast<size_t>(std::max(0, kColumns[i].width - shownWidth(cells[i]))),
                         ' ')
          << cells[i];
    }
    out << '\n';
  };
  std::vector<std::string> titles;
  for (const Column& c : kColumns) titles.emplace_back(c.title);
  bool wroteFixed = false;
  out << "ランダムな戦闘\n";
  row(titles);
  for (const SimFigures& f : figures) {
    if (IsFixed(f) && !wroteFixed) {
      out << "\n固定の戦闘（その階の想定レベルで）\n";
      row(titles);
      wroteFixed = true;
    }
    row({std::to_string(f.cell.floor), std::to_string(f.cell.level),
         std::to_string(f.cell.encounter), std::to_string(f.battles),
         Format("%.1f%%", 100 * f.Rate(f.won)), Format("%.1f%%", 100 * f.Rate(f.escaped)),
         Format("%.1f%%", 100 * f.Rate(f.destroyed)),
         Format("%.3f", PerBattle(f, static_cast<double>(f.deaths))),
         Format("%.2f", PerBattle(f, static_cast<double>(f.rounds))),
         Format("%.1f", PerBattle(f, f.expPerMember)),
         Format("%.1f", PerBattle(f, f.goldPerMember)), Battles(f.battlesToNextLevel, "-"),
         Battles(f.battlesToNextFloor, "-")});
  }
}

// Unlike the table, rates are fractions at four decimals, not percentages.
std::string FiguresCsv(const std::vector<SimFigures>& figures) {
  std::string csv =
      "kind,floor,level,encounter,battles,win_rate,escape_rate,destroyed_rate,deaths_per_battle,"
      "rounds_per_battle,exp_per_battle,gold_per_battle,battles_to_next_level,"
      "battles_to_next_floor\n";
  for (const SimFigures& f : figures) {
    csv += IsFixed(f) ? "fixed" : "random";
    csv += "," + std::to_string(f.cell.floor) + "," + std::to_string(f.cell.level) + "," +
           std::to_string(f.cell.encounter) + "," + std::to_string(f.battles);
    csv += "," + Format("%.4f", f.Rate(f.won)) + "," + Format("%.4f", f.Rate(f.escaped)) + "," +
           Format("%.4f", f.Rate(f.destroyed));
    csv += "," + Format("%.4f", PerBattle(f, static_cast<double>(f.deaths))) + "," +
           Format("%.3f", PerBattle(f, static_cast<double>(f.rounds)));
    csv += "," + Format("%.1f", PerBattle(f, f.expPerMember)) + "," +
           Format("%.1f", PerBattle(f, f.goldPerMember));
    csv += "," + Battles(f.battlesToNextLevel, "") + "," + Battles(f.battlesToNextFloor, "") + "\n";
  }
  return csv;
}

namespace {

enum Colour : uint8_t { kWhite, kBlack, kNoData, kGrid, kFirstStep };
constexpr int kSteps = 21;  // 0 %, 5 %, ..., 100 %
constexpr int kCellW = 40;
constexpr int kCellH = 30;
constexpr int kLeft = 60;
constexpr int kTop = 46;

// The scale's colours at a few win rates, with the design's marks (75 %
// and 90 %) where the colour turns, so that a square that misses its mark
// shows it; the steps between are blended.
struct ScaleStop {
  double rate;
  Rgb colour;
};
constexpr ScaleStop kScale[] = {
    {0.0, {190, 30, 30}},  {0.5, {235, 130, 50}}, {0.75, {245, 220, 60}},
    {0.9, {160, 215, 90}}, {1.0, {40, 160, 70}},
};

// The first four entries line up with the Colour enum, so kFirstStep indexes the first blended
// step.
std::vector<Rgb> HeatPalette() {
  std::vector<Rgb> palette = {{255, 255, 255}, {0, 0, 0}, {200, 200, 200}, {120, 120, 120}};
  for (int step = 0; step < kSteps; ++step) {
    const double t = static_cast<double>(step) / (kSteps - 1);
    // Finds the scale stops around t; with t = 0.75 (step 15), k stops at 2 because 0.75 < 0.75
    // fails, so low is 0.5, high 0.75, f = 1 and the colour is exactly the yellow stop.
    size_t k = 1;
    while (k + 1 < std::size(kScale) && kScale[k].rate < t) ++k;
    const ScaleStop& low = kScale[k - 1];
    const ScaleStop& high = kScale[k];
    const double f = (t - low.rate) / (high.rate - low.rate);
    Rgb blended{};
    for (size_t c = 0; c < 3; ++c) {
      blended[c] =
          static_cast<uint8_t>(std::lround(low.colour[c] + f * (high.colour[c] - low.colour[c])));
    }
    palette.push_back(blended);
  }
  return palette;
}

// Rounds to the nearest 5 % step after clamping: 0.874 gives 17.48, step 17, palette index
// kFirstStep + 17.
uint8_t StepOf(double rate) {
  const long step = std::lround(std::clamp(rate, 0.0, 1.0) * (kSteps - 1));
  return static_cast<uint8_t>(kFirstStep + step);
}

// Relative choices show a signed offset ("+2", "-1", and zero as "+0"); absolute ones show "LV7".
std::string LevelChoiceLabel(const SimLevels& levels, size_t i) {
  const int v = levels.values[i];
  if (!levels.relative[i]) return "LV" + std::to_string(v);
  return (v < 0 ? "-" : "+") + std::to_string(std::abs(v));
}

// Missing figures leave the square grey with only the small label; otherwise the rounded percent
// is centred near the top.
void Square(Canvas& c, int x, int y, std::optional<double> rate, const std::string& small) {
  c.Fill(x, y, kCellW, kCellH, rate ? StepOf(*rate) : uint8_t{kNoData});
  if (rate) {
    const std::string percent = std::to_string(std::lround(*rate * 100));
    c.Text(x + (kCellW - Canvas::TextWidth(percent, 2)) / 2, y + 4, percent, kBlack, 2);
  }
  c.Text(x + (kCellW - Canvas::TextWidth(small, 1)) / 2, y + kCellH - 8, small, kBlack, 1);
}

}  // namespace

PaletteImage RenderWinRateMap(const std::vector<SimFigures>& figures, const SimLevels& levels,
                              int firstFloor, int lastFloor) {
  const int floors = lastFloor - firstFloor + 1;
  // One row per level choice plus the row of fixed battles.
  const int rows = static_cast<int>(levels.values.size()) + 1;
  const int width = std::max(kLeft + floors * kCellW + 10, 360);
  const int height = kTop + rows * kCellH + 50;
  Canvas c(width, height, HeatPalette());
  c.Text(6, 6, "WIN RATE (%) BY FLOOR AND PARTY LEVEL", kBlack, 2);
  c.Text(6, kTop - 14, "FLOOR", kBlack, 2);
  for (int floor = firstFloor; floor <= lastFloor; ++floor) {
    const std::string n = std::to_string(floor);
    const int x = kLeft + (floor - firstFloor) * kCellW;
    c.Text(x + (kCellW - Canvas::TextWidth(n, 2)) / 2, kTop - 24 + 10, n, kBlack, 2);
  }
  // Only random cells that fought at least one battle count, so a cell with none shows as no data.
  auto find = [&](int floor, int level) -> const SimFigures* {
    for (const SimFigures& f : figures) {
      if (!IsFixed(f) && f.cell.floor == floor && f.cell.level == level && f.battles > 0) return &f;
    }
    return nullptr;
  };
  for (size_t i = 0; i < levels.values.size(); ++i) {
    const int y = kTop + static_cast<int>(i) * kCellH;
    c.Text(6, y + 10, LevelChoiceLabel(levels, i), kBlack, 2);
    for (int floor = firstFloor; floor <= lastFloor; ++floor) {
      // Several choices may give the same level on a floor and then share one cell's figures.
      const int level = levels.LevelOn(i, floor);
      const SimFigures* f = find(floor, level);
      Square(c, kLeft + (floor - firstFloor) * kCellW, y,
             f ? std::optional<double>(f->Rate(f->won)) : std::nullopt,
             "LV" + std::to_string(level));
    }
  }
  // The weakest fixed battle of each floor.
  const int fixedY = kTop + (rows - 1) * kCellH;
  c.Text(6, fixedY + 10, "FIXED", kBlack, 2);
  for (int floor = firstFloor; floor <= lastFloor; ++floor) {
    // Keeps the lowest win rate among the floor's fixed cells; on a tie the first listed stays. A
    // floor with none gets a grey square and no label.
    std::optional<double> weakest;
    int encounter = 0;
    for (const SimFigures& f : figures) {
      if (!IsFixed(f) || f.cell.floor != floor || f.battles == 0) continue;
      if (!weakest || f.Rate(f.won) < *weakest) {
        weakest = f.Rate(f.won);
        encounter = f.cell.encounter;
      }
    }
    Square(c, kLeft + (floor - firstFloor) * kCellW, fixedY, weakest,
           weakest ? "E" + std::to_string(encounter) : "");
  }
  // Grid lines are drawn after the squares so they lie on top of the fills.
  for (int i = 0; i <= floors; ++i) {
    c.Line(kLeft + i * kCellW, kTop, kLeft + i * kCellW, kTop + rows * kCellH, kGrid);
  }
  for (int j = 0; j <= rows; ++j) {
    c.Line(kLeft, kTop + j * kCellH, kLeft + floors * kCellW, kTop + j * kCellH, kGrid);
  }
  // The colour scale.
  const int scaleY = kTop + rows * kCellH + 14;
  for (int step = 0; step < kSteps; ++step) {
    c.Fill(kLeft + step * 12, scaleY, 12, 12, static_cast<uint8_t>(kFirstStep + step));
  }
  for (int mark : {0, 50, 75, 90}) {
    const std::string label = std::to_string(mark);
    // Centres each label under its swatch: for 75, 75 × 20 × 12 / 100 = 180, plus 6 to the swatch
    // middle, minus half the text width.
    const int x = kLeft + mark * (kSteps - 1) * 12 / 100 + 6 - Canvas::TextWidth(label, 2) / 2;
    c.Text(x, scaleY + 16, label, kBlack, 2);
  }
  // "100%" sits after the last swatch rather than under it.
  c.Text(kLeft + kSteps * 12 + 6, scaleY + 2, "100%", kBlack, 2);
  return std::move(c.image());
}

}  // namespace qz::qzc
