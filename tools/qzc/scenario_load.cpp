#include "scenario_load.h"

#include <filesystem>
#include <system_error>

#include "content_source.h"
#include "core/data_files.h"

namespace qz::qzc {

bool LoadScenario(std::string_view path, Game& game, std::ostream& err, std::string_view command) {
  std::filesystem::path p(path);
  std::error_code ec;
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
  return true;
}

}  // namespace qz::qzc
