// qzc: the data tool of QZ. Each command is a row of the table below and a
// file of its own.

#include <array>
#include <iostream>
#include <span>
#include <string_view>
#include <vector>

#include "commands.h"
#include "scenario_commands.h"

namespace qz::qzc {

// Each row holds the command word, the argument synopsis shown in usage, a one-line summary, the
// inclusive least and greatest count of arguments after the command word, and the handler. Main
// tries the rows in order and takes the first whose name matches.
static constexpr std::array kCommands = {
    Command{"roster", "QZ1.DAT", "セーブファイルの名簿を一人一行で表示する", 1, 1, RunRoster},
    Command{"resave", "QZ1.DAT", "セーブファイルをゲームと同じく読み、同じく書き直す", 1, 1,
            RunResave},
    Command{"build", "フォルダ -o QZ2.DAT", "シナリオのソースをデータファイルにする", 3, 3,
            RunBuild},
    Command{"dump", "QZ2.DAT フォルダ", "データファイルを同じバイト列に戻るソースにする", 2, 2,
            RunDump},
    Command{"check", "フォルダ|QZ2.DAT", "シナリオを固定イベントの規則に照らして調べる", 1, 1,
            RunCheck},
    Command{"map", "QZ2.DAT 階 -o 画像.png", "迷宮の一つの階を PNG に描く", 4, 4, RunMap},
    Command{"sim",
            "QZ2.DAT [--seed N] [--battles N] [--floors A-B] [--levels -3,0,+3] "
            "[--csv 表.csv] [--png 図.png] [--jobs N] [--trace]",
            "参照パーティーで各階の戦闘を試し、勝率などを表・CSV・PNG にする", 1, 16, RunSim},
};

// The usage text walks kCommands, so a new row shows up here with no other change.
static void PrintUsage(std::ostream& out) {
  out << "使い方: qzc コマンド 引数...\n\nコマンド:\n";
  for (const Command& command : kCommands) {
    out << "  qzc " << command.name << ' ' << command.arguments << "\n      " << command.summary
        << '\n';
  }
  out << "\n終了コード: 0 成功、1 ファイルがない・壊れている・書けない、2 使い方の誤り\n";
}

static int Main(std::span<const std::string_view> args) {
  // Help asked for on its own goes to standard output with success; a bare qzc prints the same
  // text to standard error as a usage error.
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h" || args[0] == "help")) {
    PrintUsage(std::cout);
    return kExitOk;
  }
  if (args.empty()) {
    PrintUsage(std::cerr);
    return kExitUsage;
  }
  for (const Command& command : kCommands) {
    if (args[0] != command.name) continue;
    std::span<const std::string_view> rest = args.subspan(1);
    int count = static_cast<int>(rest.size());
    // The count leaves out the command word: for map, "QZ2.DAT 3 -o x.png" is 4, which meets both
    // bounds of 4.
    if (count < command.minArguments || count > command.maxArguments) {
      std::cerr << "qzc " << command.name << ": 引数は " << command.arguments << " です\n\n";
      PrintUsage(std::cerr);
      return kExitUsage;
    }
    // The handler gets the remaining arguments and both streams, and what it returns becomes the
    // exit code.
    return command.run({rest, std::cout, std::cerr});
  }
  std::cerr << "qzc: 知らないコマンドです: " << args[0] << "\n\n";
  PrintUsage(std::cerr);
  return kExitUsage;
}

}  // namespace qz::qzc

int main(int argc, char** argv) {
  // argv[0], the program's own name, is dropped so that args[0] is the command word.
  std::vector<std::string_view> args(argv + 1, argv + argc);
  return qz::qzc::Main(args);
}
