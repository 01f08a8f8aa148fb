// qzc map QZ2.DAT LEVEL -o FILE.png: draws one maze level.

#include <ostream>

#include "core/data_files.h"
#include "map_render.h"
#include "scenario_commands.h"
#include "scenario_load.h"
#include "yaml_fields.h"

namespace qz::qzc {

int RunMap(const CommandIo& io) {
  long long level = 0;
  // The command table has already checked for exactly four arguments; this checks that the level
  // is a whole number in [0, kMazeLevels) and that the third is the literal -o.
  if (!ParseWholeNumber(io.arguments[1], level) || level < 0 || level >= kMazeLevels ||
      io.arguments[2] != "-o") {
    io.err << "qzc map: 使い方は qzc map QZ2.DAT 階(0〜21) -o 画像.png です\n";
    return kExitUsage;
  }
  Game game;
  // LoadScenario is given io.err and the command name for its own messages, so only the exit code
  // is left to return here.
  if (!LoadScenario(io.arguments[0], game, io.err, "map")) return kExitFailed;
  std::string png = EncodePng(RenderLevelMap(game, static_cast<int>(level)));
  if (Status written = WriteFileAtomically(std::string(io.arguments[3]), png, false); !written) {
    io.err << "qzc map: " << written.error() << '\n';
    return kExitFailed;
  }
  return kExitOk;
}

}  // namespace qz::qzc
