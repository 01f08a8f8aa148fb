#include "core/data_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <system_error>

#include "core/binary_io.h"
#include "core/text_encoding.h"

namespace qz {

namespace fs = std::filesystem;

// ---- Files -------------------------------------------------------------

static std::string Describe(const fs::path& path) { return "「" + path.string() + "」"; }

// Closes a file descriptor when it goes out of scope.
class FileHandle {
 public:
  explicit FileHandle(int fd) : fd_(fd) {}
  ~FileHandle() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// The player reads why a file failed in Japanese; the system's own texts are
// English whatever the locale.
static std::string SystemErrorText(int error) {
  switch (error) {
    case ENOENT:
      return "ファイルかフォルダがありません";
    case EACCES:
    case EPERM:
      return "許可がありません";
    case EROFS:
      return "書き込みのできない場所です";
    case ENOSPC:
    case EDQUOT:
      return "ディスクがいっぱいです";
    case EISDIR:
      return "ファイルではなくフォルダです";
    case ENOTDIR:
      return "途中にフォルダでないものがあります";
    case ENAMETOOLONG:
      return "名前が長すぎます";
    case ELOOP:
      return "リンクが循環しています";
    case EIO:
      return "装置の読み書きに失敗しました";
    case EMFILE:
    case ENFILE:
      return "開いているファイルが多すぎます";
    case ENOMEM:
      return "メモリが足りません";
    case ETXTBSY:
    case EBUSY:
      return "ほかのプログラムが使っています";
    default:
      return "システムのエラー（番号 " + std::to_string(error) + "）";
  }
}

// What a read found out besides the bytes.
struct FileFacts {
  bool missing = false;    // the file (or its folder) is not there
  uintmax_t tooLarge = 0;  // the size of a file over the limit (at least the limit + 1)
};

// The whole file, or an error naming it. A file larger than `maxSize` is not
// read at all: its size comes first, so that a huge file costs nothing.
static Result<std::string> ReadFile(const fs::path& path, size_t maxSize, FileFacts& facts) {
  facts = {};
  FileHandle file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) {
    facts.missing = errno == ENOENT || errno == ENOTDIR;
    return Error{Describe(path) + " を開けません: " + SystemErrorText(errno)};
  }
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) {
    return Error{Describe(path) + " を読めません: " + SystemErrorText(errno)};
  }
  if (S_ISDIR(info.st_mode)) return Error{Describe(path) + " はファイルではなくフォルダです。"};
  auto tooLarge = [&](uintmax_t size) -> Error {
    facts.tooLarge = size;
    return Error{Describe(path) + " は大きすぎます（" + std::to_string(size) +
                 " バイト、多くても " + std::to_string(maxSize) + " バイト）。"};
  };
  // A regular file is read at its size in one go; anything else (a pipe, a
  // device) until it ends or passes the limit.
  bool regular = S_ISREG(info.st_mode);
  if (regular && static_cast<uintmax_t>(info.st_size) > maxSize) {
    return tooLarge(static_cast<uintmax_t>(info.st_size));
  }
  std::string bytes(regular ? static_cast<size_t>(info.st_size) : 0, '\0');
  size_t done = 0;
  while (true) {
    if (done == bytes.size()) {
      if (regular) break;
      if (done > maxSize) return tooLarge(done);
      bytes.resize(done + std::min<size_t>(65535, maxSize - done) + 1);
    }
    ssize_t n = ::read(file.get(), bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Error{Describe(path) + " を読めません: " + SystemErrorText(errno)};
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  if (regular && done != bytes.size()) return Error{Describe(path) + " を最後まで読めません。"};
  bytes.resize(done);
  return bytes;
}

Result<std::string> ReadWholeFile(const fs::path& path, size_t maxSize) {
  FileFacts facts;
  return ReadFile(path, maxSize, facts);
}

static Status WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return Error{SystemErrorText(errno)};
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return Ok();
}

static void FlushFolder(const fs::path& folder) {
  FileHandle dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());
}

// The new file takes the old one's permissions: the rename replaces the old
// file by a new one, and a save the player made read-only (or shared with a
// group) must stay so. A file system that cannot keep them does not stop the
// write.
static void KeepPermissions(const fs::path& path, int fd) {
  struct stat old {};
  if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
    [[maybe_unused]] int kept = ::fchmod(fd, old.st_mode & 07777);
  }
}

Status WriteFileAtomically(const fs::path& path, std::string_view bytes, bool flush) {
  // The temporary file sits beside the target, so the rename never crosses a
  // file system and replaces the old file in one step. Its name is fixed: one
  // process writes a given file at a time (the instance lock sees to the save
  // file), and a write cut short leaves one stray file that the next write
  // takes over, not a new one each time.
  fs::path temporary = path;
  temporary += ".tmp";
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    return Error{Describe(path) +
                 " を書けません（一時ファイルを作れません）: " + SystemErrorText(errno)};
  }
  Status written = WriteAll(fd, bytes);
  KeepPermissions(path, fd);
  // The data reaches the disk before the new name does, so that a power cut
  // cannot leave the name on an empty file.
  if (written && flush && ::fsync(fd) != 0) written = Error{SystemErrorText(errno)};
  if (::close(fd) != 0 && written) written = Error{SystemErrorText(errno)};
  // The rename is atomic whether or not the folder is flushed: after a crash
  // the folder holds the old file or the new one, each complete. Flushing the
  // folder only decides how soon the new one survives a power cut, so it is
  // done once when the save file is closed, not at every write.
  if (written && ::rename(temporary.c_str(), path.c_str()) != 0) {
    written = Error{SystemErrorText(errno)};
  }
  if (!written) {
    ::unlink(temporary.c_str());
    return Error{Describe(path) + " を書けません: " + written.error()};
  }
  return Ok();
}

// ---- Names ---------------------------------------------------------------

// Appends the text of codes 1..count to the string, as the load rebuilds names.
template <size_t N>
static void AppendCodes(std::string& text, const std::array<int16_t, N>& codes, size_t count) {
  static_assert(N >= 1);
  AppendUnscrambled(text, std::span<const int16_t>(codes.data() + 1, std::min(count, N - 1)));
}

// Re-encodes a roster name into its codes before a save. A name that cannot be
// stored (it never should reach here) keeps its old codes rather than losing them.
static void EncodeName(CharaRecord& c) {
  if (c.Name.empty()) return;
  Result<std::vector<int16_t>> codes = ScrambleText(c.Name);
  if (!codes || codes->size() > static_cast<size_t>(kMaxNameLength)) return;
  // Codes 1..50 hold the name; element 0 is not part of it and is kept.
  std::fill(c.NameCode.begin() + 1, c.NameCode.end(), 0);
  std::copy(codes->begin(), codes->end(), c.NameCode.begin() + 1);
}

// ---- The save file -------------------------------------------------------

template <class Io, class G>
static void VisitSaveTables(Io& io, G& game) {
  io.I32s(game.MonsterKills.Elements());
  io.I32s(game.ItemFound.Elements());
  io.I32s(game.ShopStock.Elements());
  io.I32s(game.GameState.Elements());
  io.I16s(game.SeenWall.Elements());
  io.I16s(game.SeenDoor.Elements());
}

static void ClearSaveTables(Game& game) {
  game.MonsterKills.Clear();
  game.ItemFound.Clear();
  game.ShopStock.Clear();
  game.GameState.Clear();
  // A new game has explored nothing: -1 marks a square the map does not show.
  std::ranges::fill(game.SeenWall, int16_t{-1});
  std::ranges::fill(game.SeenDoor, int16_t{-1});
  CharaRecord slot0 = game.Chara.Get(0);
  game.Chara.Clear();
  game.Chara.Set(0, slot0);
}

static std::string Trailing(size_t extra) {
  return "余分な " + std::to_string(extra) + " バイトがあります";
}

Status ReadSaveImage(Game& game, std::string_view image) {
  CharaRecord slot0 = game.Chara.Get(0);
  ByteReader in(image);
  FieldReader r{in};
  VisitSaveTables(r, game);
  // Every stored field is read, so nothing is cleared first; a name is rebuilt
  // as soon as its record is read, while the record is still in the cache.
  for (CharaRecord& c : game.Chara) {
    ReadChara(in, c);
    AppendCodes(c.Name, c.NameCode, kMaxNameLength);
  }
  Status status = Ok();
  if (in.failed()) {
    status = Error{in.error()};
  } else if (in.remaining() != 0) {
    status = Error{Trailing(in.remaining())};
  }
  if (!status) {
    ClearSaveTables(game);
    game.Chara.Set(0, slot0);
    return status;
  }
  game.Chara.Set(0, slot0);  // slot 0 of the file is never used
  return Ok();
}

std::string BuildSaveImage(Game& game) {
  ByteWriter out;
  out.Reserve(kSaveFileSize);
  FieldWriter w{out};
  VisitSaveTables(w, game);
  // Names live only in their codes on disk; the strings are written empty and
  // put back afterwards.
  for (CharaRecord& c : game.Chara) {
    bool roster = &c != &game.Chara.Elements()[0];
    if (roster) EncodeName(c);
    std::string name = std::move(c.Name);
    c.Name.clear();
    WriteChara(out, c);
    c.Name = std::move(name);
  }
  return std::move(out.data());
}

Status SaveGame(Game& game, SaveOptions options) {
  if (!game.SaveFileOpen) return Error{"セーブファイルは閉じられています。"};
  return WriteFileAtomically(game.DataDir / kSaveFileName, BuildSaveImage(game), options.flush);
}

void CloseSaveFile(Game& game) {
  // The saves of the run renamed their files into place without flushing the
  // folder; once here makes the last of them survive a power cut.
  if (game.SaveFileOpen) FlushFolder(game.DataDir);
  game.SaveFileOpen = false;
}

// ---- The content file ----------------------------------------------------

template <class Io, class G, class Visit>
static void VisitContentTables(Io& io, G& game, Visit&& records) {
  io.I16s(game.BoxReward.Elements());
  io.I16s(game.CallTable.Elements());
  io.I16s(game.MazeWall.Elements());
  io.I16s(game.MazeDoor.Elements());
  io.I16s(game.MazeFeature.Elements());
  records(game.Spell);
  records(game.Trap);
  io.I16s(game.EncounterTable.Elements());
  records(game.Monster);
  records(game.Item);
  io.I16s(game.Recipe.Elements());
  io.I16s(game.FusionTable.Elements());
  records(game.NpcWares);
  records(game.Skill);
}

static void ReadRecord(ByteReader& in, SpellRecord& r) { ReadSpell(in, r); }
static void ReadRecord(ByteReader& in, TrapRecord& r) { ReadTrap(in, r); }
static void ReadRecord(ByteReader& in, CharaRecord& r) { ReadChara(in, r); }
static void ReadRecord(ByteReader& in, ItemRecord& r) { ReadItem(in, r); }
static void ReadRecord(ByteReader& in, WaresRecord& r) { ReadWares(in, r); }
static void ReadRecord(ByteReader& in, SkillRecord& r) { ReadSkill(in, r); }
static void WriteRecord(ByteWriter& out, const SpellRecord& r) { WriteSpell(out, r); }
static void WriteRecord(ByteWriter& out, const TrapRecord& r) { WriteTrap(out, r); }
static void WriteRecord(ByteWriter& out, const CharaRecord& r) { WriteChara(out, r); }
static void WriteRecord(ByteWriter& out, const ItemRecord& r) { WriteItem(out, r); }
static void WriteRecord(ByteWriter& out, const WaresRecord& r) { WriteWares(out, r); }
static void WriteRecord(ByteWriter& out, const SkillRecord& r) { WriteSkill(out, r); }

// The names of a monster or an item, rebuilt from their codes.
static void RebuildNames(CharaRecord& m) {
  AppendCodes(m.Name, m.NameCode, 30);
  AppendCodes(m.Name2, m.Name2Code, 20);
}
static void RebuildNames(ItemRecord& item) {
  AppendCodes(item.Name, item.NameCode, 30);
  AppendCodes(item.UnidentifiedName, item.UnidentifiedNameCode, 20);
}
static void RebuildNames(const auto&) {}

static void ClearContentTables(Game& game) {
  game.BoxReward.Clear();
  game.CallTable.Clear();
  game.MazeWall.Clear();
  game.MazeDoor.Clear();
  game.MazeFeature.Clear();
  game.Spell.Clear();
  game.Trap.Clear();
  game.EncounterTable.Clear();
  game.Monster.Clear();
  game.Item.Clear();
  game.Recipe.Clear();
  game.FusionTable.Clear();
  game.NpcWares.Clear();
  game.Skill.Clear();
}

Status ReadContentImage(Game& game, std::string_view image) {
  // Every stored field is read, so the tables need no clearing first (a
  // failed read clears them). Names are rebuilt as soon as their record is
  // read: a second pass would fetch a megabyte of records back into the cache.
  ByteReader in(image);
  FieldReader r{in};
  VisitContentTables(r, game, [&in](auto& table) {
    for (auto& record : table) {
      ReadRecord(in, record);
      RebuildNames(record);
    }
  });
  Status status = Ok();
  if (in.failed()) {
    status = Error{in.error()};
  } else if (in.remaining() != 0) {
    status = Error{Trailing(in.remaining())};
  }
  if (!status) {
    ClearContentTables(game);
    return status;
  }
  return Ok();
}

Result<std::string> BuildContentImage(const Game& game) {
  ByteWriter out;
  FieldWriter w{out};
  VisitContentTables(w, game, [&out](const auto& table) {
    for (const auto& record : table) WriteRecord(out, record);
  });
  if (!out.error().empty()) return Error{out.error()};
  return std::move(out.data());
}

// ---- The load --------------------------------------------------------------

static Status LinkTo(const fs::path& file, const fs::path& name) {
  if (::link(file.c_str(), name.c_str()) == 0) return Ok();
  return Error{Describe(name) + " を作れません: " + SystemErrorText(errno)};
}

// Keeps a copy of a damaged save beside it before anything can overwrite it:
// the bytes that were read, or, for a file too large to read, the file itself
// under a second name (a hard link: the game replaces the save by a rename
// and never writes into it, so the old file stays as it is). Where the file
// system has no links there is no copy, and the save file stays closed.
static fs::path KeepDamagedCopy(const fs::path& save, const Result<std::string>& bytes) {
  for (int n = 1; n < 1000; ++n) {
    fs::path copy = save;
    copy += ".damaged-" + std::to_string(n);
    std::error_code ec;
    if (fs::exists(copy, ec)) continue;
    Status kept = bytes ? WriteFileAtomically(copy, *bytes) : LinkTo(save, copy);
    if (kept) return copy;
    break;
  }
  return {};
}

// A new game's shop sells what the scenario stocks it with. Without a sound
// new-game file beside the content the shop starts empty.
static void InstallStartingStock(Game& game) {
  FileFacts facts;
  Result<std::string> image =
      ReadFile(game.DataDir / kNewGameFileName, static_cast<size_t>(kSaveFileSize), facts);
  if (!image || image->size() != static_cast<size_t>(kSaveFileSize)) return;
  auto newGame = std::make_unique<Game>();
  if (ReadSaveImage(*newGame, *image)) game.ShopStock = newGame->ShopStock;
}

LoadOutcome LoadGameData(Game& game) {
  game.SaveFileOpen = false;
  fs::path savePath = game.DataDir / kSaveFileName;
  fs::path contentPath = game.DataDir / kContentFileName;
  FileFacts facts;
  // No table keeps anything of an earlier load: a read fills every field of
  // its tables, and every way out that has not read a table clears it.
  auto nothingToPlay = [&game](LoadOutcome outcome) {
    ClearSaveTables(game);
    ClearContentTables(game);
    return outcome;
  };
  auto wrongSize = [](uintmax_t size) {
    return Error{std::to_string(size) + " バイトあります（正しくは " +
                 std::to_string(kSaveFileSize) + " バイト）"};
  };

  // The save file first: a missing (or never written, empty) one is a new game.
  // A damaged one is kept as a copy and the game goes on as a new one, but the
  // file is not written until the front end has asked the player.
  LoadOutcome saveOutcome;
  bool saveRead = false;
  Result<std::string> save = ReadFile(savePath, kSaveFileSize, facts);
  if (!save && !facts.missing && facts.tooLarge == 0) {
    return nothingToPlay({LoadProblem::kUnreadable, save.error(), {}});
  }
  if (facts.tooLarge != 0 || (save && !save->empty())) {
    Status read = facts.tooLarge != 0 ? Status(wrongSize(facts.tooLarge))
                  : save->size() == static_cast<size_t>(kSaveFileSize)
                      ? ReadSaveImage(game, *save)
                      : Status(wrongSize(save->size()));
    saveRead = read.ok();
    if (!read) {
      fs::path copy = KeepDamagedCopy(savePath, save);
      std::string message =
          "セーブファイル" + Describe(savePath) + "が壊れています: " + read.error();
      message += copy.empty() ? "。写しを残せませんでした。"
                              : "。元のファイルの写しを" + Describe(copy) + "に残しました。";
      saveOutcome = {LoadProblem::kSaveDamaged, message, copy};
    }
  }
  if (!saveRead) {
    ClearSaveTables(game);
    InstallStartingStock(game);
  }

  Result<std::string> content = ReadFile(contentPath, kContentFileMaxSize, facts);
  if (facts.missing) {
    return nothingToPlay({LoadProblem::kContentMissing,
                          "シナリオのデータファイル" + Describe(contentPath) +
                              "が見つかりません。データフォルダ" + Describe(game.DataDir) +
                              "を確かめて下さい。",
                          {}});
  }
  if (facts.tooLarge != 0) {
    return nothingToPlay({LoadProblem::kContentDamaged,
                          "シナリオのデータファイル" + Describe(contentPath) + "が壊れています: " +
                              std::to_string(facts.tooLarge) + " バイトあります（多くても " +
                              std::to_string(kContentFileMaxSize) + " バイト）",
                          {}});
  }
  if (!content) return nothingToPlay({LoadProblem::kUnreadable, content.error(), {}});
  Status read = ReadContentImage(game, *content);
  if (!read) {
    return nothingToPlay(
        {LoadProblem::kContentDamaged,
         "シナリオのデータファイル" + Describe(contentPath) + "が壊れています: " + read.error(),
         {}});
  }
  game.SaveFileOpen = saveOutcome.ok() || !saveOutcome.keptCopy.empty();
  return saveOutcome;
}

}  // namespace qz
