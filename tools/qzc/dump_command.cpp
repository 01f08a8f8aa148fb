// qzc dump QZ2.DAT DIR: turns any content file back into sources that rebuild
// to the same bytes, and proves it by rebuilding them. The shop stock of the
// new-game file beside it, when there is one, goes into shop_stock.yaml.

#include <ostream>

#include "content_source.h"
#include "core/data_files.h"
#include "core/text_encoding.h"
#include "scenario_commands.h"
#include "scenario_load.h"

namespace qz::qzc {

namespace {

// The load appends the text of a record's name codes to its stored string
// field; the sources keep the two apart, so the appended part comes off again.
template <size_t N>
void KeepStoredString(std::string& text, const std::array<int16_t, N>& codes, size_t count) {
  std::string appended = UnscrambleCodes(std::span<const int16_t>(codes.data() + 1, count));
  if (text.size() >= appended.size() &&
      text.compare(text.size() - appended.size(), appended.size(), appended) == 0) {
    text.resize(text.size() - appended.size());
  }
}

// The first byte where two images differ, as "byte N".
std::string FirstDifference(const std::string& a, const std::string& b) {
  size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  return std::to_string(i) + " バイト目";
}

}  // namespace

int RunDump(const CommandIo& io) {
  std::filesystem::path input(io.arguments[0]);
  std::filesystem::path folder(io.arguments[1]);
  Result<std::string> bytes = ReadWholeFile(input, kContentFileMaxSize);
  if (!bytes) {
    io.err << "qzc dump: " << bytes.error() << '\n';
    return kExitFailed;
  }
  Game game;
  if (Status read = ReadContentImage(game, *bytes); !read) {
    io.err << "qzc dump: 「" << input.string()
           << "」はシナリオのデータファイルとして読めません: " << read.error() << '\n';
    return kExitFailed;
  }
  if (Status stock = ReadNewGameFile(input, game); !stock) {
    io.err << "qzc dump: " << stock.error() << '\n';
    return kExitFailed;
  }
  for (CharaRecord& m : game.Monster) {
    KeepStoredString(m.Name, m.NameCode, 30);
    KeepStoredString(m.Name2, m.Name2Code, 20);
  }
  for (ItemRecord& item : game.Item) {
    KeepStoredString(item.Name, item.NameCode, 30);
    KeepStoredString(item.UnidentifiedName, item.UnidentifiedNameCode, 20);
  }
  if (Status written = WriteContentSources(game, folder); !written) {
    io.err << "qzc dump: " << written.error() << '\n';
    return kExitFailed;
  }

  // The sources must give back the very bytes they came from.
  Game rebuilt;
  Diagnostics diagnostics;
  ReadContentSources(folder, rebuilt, diagnostics);
  Result<std::string> image = diagnostics.empty() ? BuildContentImage(rebuilt)
                                                  : Result<std::string>(Error{"読み直せません"});
  if (image && rebuilt.ShopStock != game.ShopStock)
    image = Result<std::string>(Error{"店の在庫が戻りません"});
  if (!image || *image != *bytes) {
    diagnostics.Print(io.err);
    io.err << "qzc dump: 書き出したソースから同じバイト列に戻りません（"
           << (image ? FirstDifference(*image, *bytes) : image.error())
           << "）。文字列にコードページ932 の重複する文字の別の符号があると、こうなります\n";
    return kExitFailed;
  }
  return kExitOk;
}

}  // namespace qz::qzc
