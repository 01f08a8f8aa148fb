#pragma once
// The two data files: QZ2.DAT (content, read once) and QZ1.DAT (the save,
// rewritten whole after every change). Both are plain concatenations of
// whole tables with no header.

#include <cstddef>
#include <filesystem>
#include <limits>
#include <string>

#include "core/game.h"
#include "core/result.h"

namespace qz {

inline constexpr const char* kContentFileName = "QZ2.DAT";
inline constexpr const char* kSaveFileName = "QZ1.DAT";
// The save a new game starts from, written by qzc build beside the content
// file: only its shop stock is read, the scenario's starting stock.
inline constexpr const char* kNewGameFileName = "QZ1NEW.DAT";
// The largest content file there can be: every table at its fixed size and
// every text at the longest its 16-bit length allows. A larger file is not
// read at all.
inline constexpr size_t kContentFileMaxSize = 240580200;

// Why a load failed, so that the front end can offer the right way on.
enum class LoadProblem {
  kNone,
  kContentMissing,  // QZ2.DAT is not there: nothing to play
  kContentDamaged,  // QZ2.DAT has the wrong size or unreadable text
  kSaveDamaged,     // QZ1.DAT has the wrong size; a copy was kept beside it
  kUnreadable,      // a file exists but cannot be read
};

struct LoadOutcome {
  LoadProblem problem = LoadProblem::kNone;
  std::string message;             // for the player: which file, where, what is wrong
  std::filesystem::path keptCopy;  // the damaged save's copy, when one was kept
  bool ok() const { return problem == LoadProblem::kNone; }
};

// Reads the save file and then the content file from game.DataDir, rebuilds
// the names, and keeps roster slot 0 from memory. A missing save file is a
// new game, whose shop stock comes from the new-game file when there is one.
// A damaged save file is copied beside itself and the game is a new one
// (saves go ahead only when the copy could be kept); a missing or damaged
// content file leaves nothing to play. A file larger than it can be is never
// read into memory: its size alone makes it damaged. The outcome says what
// happened, in words for the player.
LoadOutcome LoadGameData(Game& game);

// The two halves of the load, for tools and tests.
Status ReadSaveImage(Game& game, std::string_view image);
Status ReadContentImage(Game& game, std::string_view image);

// The save file's image: the seven tables in file order, names re-encoded
// into their codes (an empty name keeps its codes), exactly kSaveFileSize bytes.
std::string BuildSaveImage(Game& game);
// The content file's image (for the scenario compiler and tests).
Result<std::string> BuildContentImage(const Game& game);

struct SaveOptions {
  bool flush = true;  // fsync the new file before it replaces the old one
};

// Writes the save file so that a crash at any moment leaves either the old or
// the new image: a temporary file in the same folder, flushed, renamed over.
Status SaveGame(Game& game, SaveOptions options = {});
// Ends the run's use of the save file; later saves are refused. Flushes the
// folder, so that the last save's rename survives a power cut.
void CloseSaveFile(Game& game);

// Writes bytes to a file atomically, the way SaveGame does: into
// `<path>.tmp` (created, or emptied when a write cut short left it), fsynced
// when `flush`, then renamed over `path`. The folder is not flushed.
Status WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                           bool flush = true);
// The whole file, or an error naming it; a file larger than `maxSize` is
// refused before anything of it is read.
Result<std::string> ReadWholeFile(const std::filesystem::path& path,
                                  size_t maxSize = std::numeric_limits<size_t>::max());

}  // namespace qz
