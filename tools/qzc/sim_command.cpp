// qzc sim QZ2.DAT [options]: the balance simulator. Fresh reference parties
// fight each floor's random encounters and the fixed battles on the real
// battle engine; the figures go to the terminal, a CSV and a heat map.

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <ostream>
#include <string>

#include "core/data_files.h"
#include "png_writer.h"
#include "scenario_commands.h"
#include "scenario_load.h"
#include "sim_party.h"
#include "sim_report.h"
#include "sim_runner.h"
#include "yaml_fields.h"

namespace qz::qzc {

namespace {

// Defaults: seed 1, 200 battles per cell, every floor, one job and no trace.
struct SimOptions {
  std::string scenario;
  uint64_t seed = 1;
  int battles = 200;
  int firstFloor = 1;
  int lastFloor = kSimFloors;
  SimLevels levels;
  std::string csv;
  std::string png;
  int jobs = 1;
  int parties = kSimParties;
  bool trace = false;
};

constexpr const char* kUsage =
    "qzc sim: 使い方は qzc sim QZ2.DAT [--seed N] [--battles N] [--floors A-B] "
    "[--levels -3,0,+3|5,10] [--parties N] [--csv FILE] [--png FILE] [--jobs N] [--trace] "
    "です\n";

// Parses a whole number, then requires it to lie within low and high inclusive.
bool Whole(std::string_view text, long long low, long long high, long long& value) {
  return ParseWholeNumber(text, value) && value >= low && value <= high;
}

// "-3,0,+3": offsets from each floor's intended level (a sign or 0);
// "5,10": those levels on every floor.
bool ParseLevels(std::string_view text, SimLevels& levels) {
  // Both vectors are cleared first. A part counts as relative when it is written with a sign or is
  // 0. For example, "-3,0,5" gives values {-3,0,5} and relative {true,true,false}. "5," ends the
  // loop once the text is empty, so it is accepted as just {5}.
  levels = {{}, {}};
  while (!text.empty()) {
    const size_t comma = text.find(',');
    const std::string_view part = text.substr(0, comma);
    long long v = 0;
    if (!Whole(part, -99, 99, v)) return false;
    const bool relative = part[0] == '-' || part[0] == '+' || v == 0;
    levels.values.push_back(static_cast<int>(v));
    levels.relative.push_back(relative);
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return !levels.values.empty();
}

// "3" gives floors 3 to 3. "3-7" gives 3 to 7. The second number must be at least the first and no
// more than kSimFloors.
bool ParseFloors(std::string_view text, int& first, int& last) {
  const size_t dash = text.find('-');
  long long a = 0, b = 0;
  if (!Whole(text.substr(0, dash), 1, kSimFloors, a)) return false;
  b = a;
  if (dash != std::string_view::npos && !Whole(text.substr(dash + 1), a, kSimFloors, b)) {
    return false;
  }
  first = static_cast<int>(a);
  last = static_cast<int>(b);
  return true;
}

// Expects the scenario path first. Every option except --trace takes the next argument as its
// value, and a repeated option overrides the earlier one. --seed stops at the largest signed
// 64-bit value because it is parsed as long long. An unknown name, a missing value or a bad value
// fails the whole parse.
bool ParseOptions(std::span<const std::string_view> args, SimOptions& o) {
  o.scenario = std::string(args[0]);
  size_t i = 1;
  while (i < args.size()) {
    const std::string_view name = args[i++];
    if (name == "--trace") {
      o.trace = true;
      continue;
    }
    if (i >= args.size()) return false;
    const std::string_view value = args[i++];
    long long n = 0;
    if (name == "--seed" && Whole(value, 0, 0x7FFFFFFFFFFFFFFFll, n)) {
      o.seed = static_cast<uint64_t>(n);
    } else if (name == "--battles" && Whole(value, 1, 1000000, n)) {
      o.battles = static_cast<int>(n);
    } else if (name == "--jobs" && Whole(value, 1, 64, n)) {
      o.jobs = static_cast<int>(n);
    } else if (name == "--parties" && Whole(value, 1, 64, n)) {
      o.parties = static_cast<int>(n);
    } else if (name == "--csv" && !value.empty()) {
      o.csv = std::string(value);
    } else if (name == "--png" && !value.empty()) {
      o.png = std::string(value);
    } else if (!(name == "--floors" && ParseFloors(value, o.firstFloor, o.lastFloor)) &&
               !(name == "--levels" && ParseLevels(value, o.levels))) {
      return false;
    }
  }
  return true;
}

// A bar on the terminal while the cells are fought; nothing when stderr is
// a file or a pipe.
class ProgressBar {
 public:
  // The bar is drawn only when the stream is std::cerr and stderr is a terminal.
  ProgressBar(std::ostream& err, size_t total)
      : err_(err), total_(total), shown_(&err == &std::cerr && isatty(STDERR_FILENO) != 0) {}
  void Show(size_t done) {
    if (!shown_ || total_ == 0) return;
    constexpr size_t kWidth = 40;
    // For example, 50 of 200 done gives 10 '#' characters and 30 '.' characters. \r redraws the
    // bar on the same line.
    const size_t filled = done * kWidth / total_;
    err_ << "\r[" << std::string(filled, '#') << std::string(kWidth - filled, '.') << "] " << done
         << '/' << total_ << std::flush;
    // Ends the bar's line once everything is done, so later output starts on a fresh line.
    if (done == total_) err_ << '\n';
  }

 private:
  std::ostream& err_;
  size_t total_;
  bool shown_;
};

bool Write(const std::string& path, const std::string& bytes, std::ostream& err) {
  if (Status written = WriteFileAtomically(path, bytes, false); !written) {
    err << "qzc sim: " << written.error() << '\n';
    return false;
  }
  return true;
}

}  // namespace

// Runs in this order: parse options, load the scenario, plan cells, fight, print, then write the
// CSV and the PNG. Usage errors and load errors return different exit codes.
int RunSim(const CommandIo& io) {
  SimOptions o;
  if (!ParseOptions(io.arguments, o)) {
    io.err << kUsage;
    return kExitUsage;
  }
  Game scenario;
  if (!LoadScenario(o.scenario, scenario, io.err, "sim")) return kExitFailed;

  const std::vector<SimCell> cells = PlanCells(scenario, o.firstFloor, o.lastFloor, o.levels);
  ProgressBar bar(io.err, cells.size());
  const auto start = std::chrono::steady_clock::now();
  // Trace output goes to the same stream as the figures.
  const SimRun run{o.battles, o.seed, PutReferenceParty, o.jobs, o.trace ? &io.out : nullptr,
                   o.parties};
  const std::vector<SimFigures> figures =
      RunCells(scenario, cells, run, [&](size_t done) { bar.Show(done); });
  // Only the fighting is timed; loading and the reports are left out.
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  PrintFigures(io.out, figures);
  long long battles = 0;
  for (const SimFigures& f : figures) battles += f.battles;
  char line[160];
  // The rate falls back to 0 when no time was measured, which avoids a division by zero. When
  // tracing, the summary reports 1 thread whatever --jobs was given.
  std::snprintf(line, sizeof line, "\n%lld 戦闘 %.2f 秒（毎秒 %.0f 戦闘、%d スレッド）\n", battles,
                seconds, seconds > 0 ? static_cast<double>(battles) / seconds : 0.0,
                o.trace ? 1 : o.jobs);
  io.out << line;

  // The figures are already printed by this point. A failed CSV write returns before the PNG is
  // tried.
  if (!o.csv.empty() && !Write(o.csv, FiguresCsv(figures), io.err)) return kExitFailed;
  if (!o.png.empty() &&
      !Write(o.png, EncodePng(RenderWinRateMap(figures, o.levels, o.firstFloor, o.lastFloor)),
             io.err)) {
    return kExitFailed;
  }
  return kExitOk;
}

}  // namespace qz::qzc
