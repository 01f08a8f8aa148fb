#include "save_file.h"

#include "core/data_files.h"

namespace qz::qzc {

static std::string Quoted(const std::filesystem::path& path) { return "「" + path.string() + "」"; }

Result<std::string> ReadSaveFileBytes(const std::filesystem::path& path) {
  Result<std::string> bytes = ReadWholeFile(path, static_cast<size_t>(kSaveFileSize));
  if (!bytes) return bytes;
  // The save file never changes size, so any other size is a file that was
  // cut short, grew, or is no save file at all. Unlike the game, which starts
  // a new game from an empty file, a tool that was handed an empty file has
  // nothing to show and says so.
  if (static_cast<long long>(bytes->size()) != kSaveFileSize) {
    return Error{"セーブファイル" + Quoted(path) +
                 "が壊れています: " + std::to_string(bytes->size()) + " バイトあります（正しくは " +
                 std::to_string(kSaveFileSize) + " バイト）"};
  }
  return bytes;
}

Status LoadSaveFile(const std::filesystem::path& path, Game& game) {
  Result<std::string> bytes = ReadSaveFileBytes(path);
  if (!bytes) return Error{bytes.error()};
  Status read = ReadSaveImage(game, *bytes);
  if (!read) return Error{"セーブファイル" + Quoted(path) + "が壊れています: " + read.error()};
  return Ok();
}

}  // namespace qz::qzc
