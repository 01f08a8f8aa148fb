// qzc resave QZ1.DAT: reads a save file as the game does and writes it back
// the way the game saves. A save file in the game's own form comes back
// byte for byte; anything else shows where the game would change it.

#include <algorithm>
#include <ostream>
#include <string>

#include "commands.h"
#include "core/data_files.h"
#include "save_file.h"

namespace qz::qzc {

int RunResave(const CommandIo& io) {
  std::filesystem::path path(io.arguments[0]);
  Result<std::string> before = ReadSaveFileBytes(path);
  if (!before) {
    io.err << "qzc: " << before.error() << '\n';
    return kExitFailed;
  }
  Game game;
  if (Status read = ReadSaveImage(game, *before); !read) {
    io.err << "qzc: セーブファイル「" << path.string() << "」が壊れています: " << read.error()
           << '\n';
    return kExitFailed;
  }
  std::string after = BuildSaveImage(game);
  if (static_cast<long long>(after.size()) != kSaveFileSize) {
    // Never replace a good file with one the game could not read back.
    io.err << "qzc: 「" << path.string() << "」を書き直せません: 書き出しが " << after.size()
           << " バイトになりました（正しくは " << kSaveFileSize << " バイト）\n";
    return kExitFailed;
  }
  if (Status written = WriteFileAtomically(path, after); !written) {
    io.err << "qzc: " << written.error() << '\n';
    return kExitFailed;
  }

  auto firstDifference = std::mismatch(before->begin(), before->end(), after.begin());
  if (firstDifference.first == before->end()) {
    io.out << path.string() << ": 書き直しました（内容は同一）\n";
  } else {
    long changed = 0;
    for (size_t i = 0; i < after.size(); ++i) changed += (*before)[i] != after[i];
    io.out << path.string() << ": 書き直しました（" << changed << " バイトが変わりました。最初は "
           << (firstDifference.first - before->begin()) << " バイト目）\n";
  }
  return kExitOk;
}

}  // namespace qz::qzc
