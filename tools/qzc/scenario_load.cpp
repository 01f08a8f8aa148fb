/*
 * Loads a scenario either from a source folder, compiled in memory, or from a content file,
 * together with an optional new-game file beside it. This file also writes that new-game file. The
 * new-game file is a whole save image in which only the shop stock matters. Writing builds it from
 * a fresh Game, and reading copies only ShopStock back.
 */
#include "scenario_load.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "content_source.h"
#include "core/data_files.h"

namespace qz::qzc {

std::filesystem::path NewGameFileBeside(const std::filesystem::path& contentFile) {
  return contentFile.parent_path() / kNewGameFileName;
}

Status WriteNewGameFile(const std::filesystem::path& contentFile, const Game& game) {
  auto newGame = std::make_unique<Game>();
  // Every other table keeps the fresh Game's values, so the written image carries nothing from the
  // scenario except its stock.
  newGame->ShopStock = game.ShopStock;
  return WriteFileAtomically(NewGameFileBeside(contentFile), BuildSaveImage(*newGame));
}

Status ReadNewGameFile(const std::filesystem::path& contentFile, Game& game) {
  std::filesystem::path path = NewGameFileBeside(contentFile);
  std::error_code ec;
  // A missing file leaves the stock untouched. Because ec absorbs errors, a failed existence check
  // counts as absence too.
  if (!std::filesystem::exists(path, ec)) return Ok();
  Result<std::string> bytes = ReadWholeFile(path, static_cast<size_t>(kSaveFileSize));
  if (!bytes) return Error{bytes.error()};
  // The image is parsed into a separate Game, so a bad file never changes the caller's game.
  auto newGame = std::make_unique<Game>();
  if (bytes->size() != static_cast<size_t>(kSaveFileSize) || !ReadSaveImage(*newGame, *bytes)) {
    return Error{"「" + path.string() + "」は新しいゲームのファイルとして読めません（" +
                 std::to_string(bytes->size()) + " バイト）"};
  }
  game.ShopStock = newGame->ShopStock;
  return Ok();
}

bool LoadScenario(std::string_view path, Game& game, std::ostream& err, std::string_view command) {
  std::filesystem::path p(path);
  std::error_code ec;
  // A failed directory check returns false, so the path is then treated as a content file and the
  // read error is reported.
  if (std::filesystem::is_directory(p, ec)) {
    Diagnostics diagnostics;
    ReadContentSources(p, game, diagnostics);
    if (diagnostics.empty()) return true;
    diagnostics.Print(err);
    err << "qzc " << command << ": ソースに " << diagnostics.problems().size()
        << " 件の誤りがあります\n";
    return false;
  }
  Result<std::string> bytes = ReadWholeFile(p, kContentFileMaxSize);
  if (!bytes) {
    err << "qzc " << command << ": " << bytes.error() << '\n';
    return false;
  }
  if (Status read = ReadContentImage(game, *bytes); !read) {
    err << "qzc " << command << ": 「" << p.string()
        << "」はシナリオのデータファイルとして読めません: " << read.error() << '\n';
    return false;
  }
  // The new-game file is read after the content image, so its stock replaces whatever stock the
  // content image set.
  if (Status stock = ReadNewGameFile(p, game); !stock) {
    err << "qzc " << command << ": " << stock.error() << '\n';
    return false;
  }
  return true;
}

}  // namespace qz::qzc
