// qzc build DIR -o QZ2.DAT: compiles the scenario sources into a content file.
// Nothing is written unless every source is right. The shop's starting stock
// goes into the new-game file beside the content file (QZ1NEW.DAT).

#include <ostream>
#include <system_error>

#include "content_source.h"
#include "core/data_files.h"
#include "scenario_commands.h"
#include "scenario_load.h"

namespace qz::qzc {

int RunBuild(const CommandIo& io) {
  if (io.arguments[1] != "-o") {
    io.err << "qzc build: 使い方は qzc build フォルダ -o QZ2.DAT です\n";
    return kExitUsage;
  }
  std::filesystem::path folder(io.arguments[0]);
  std::filesystem::path output(io.arguments[2]);
  Game game;
  Diagnostics diagnostics;
  ReadContentSources(folder, game, diagnostics);
  if (!diagnostics.empty()) {
    diagnostics.Print(io.err);
    io.err << "qzc build: " << diagnostics.problems().size()
           << " 件の誤りがあります。何も書きませんでした\n";
    return kExitFailed;
  }
  Result<std::string> image = BuildContentImage(game);
  if (!image) {
    io.err << "qzc build: " << image.error() << '\n';
    return kExitFailed;
  }
  std::error_code ec;
  if (output.has_parent_path()) std::filesystem::create_directories(output.parent_path(), ec);
  // The new game first: a content file never stands beside the new game of
  // another scenario.
  Status written = WriteNewGameFile(output, game);
  if (written) written = WriteFileAtomically(output, *image);
  if (!written) {
    io.err << "qzc build: " << written.error() << '\n';
    return kExitFailed;
  }
  return kExitOk;
}

}  // namespace qz::qzc
