#include "core/config.h"

#include <algorithm>
#include <limits>
#include <system_error>

#include "core/data_files.h"
#include "core/game.h"

namespace qz {

namespace {

// An option as stored: a number that does not fit the option's width is a
// key that could not be read, and the option keeps its default.
int16_t ReadOption(const IniFile& ini, const char* key) {
  const long long n = LeadingNumber(ini.Get(kDungeonSection, key));
  if (n < std::numeric_limits<int16_t>::min() || n > std::numeric_limits<int16_t>::max()) return 0;
  return static_cast<int16_t>(n);
}

std::string* FindPicture(std::vector<std::pair<std::string, std::string>>& pictures,
                         std::string_view name) {
  for (auto& [key, path] : pictures) {
    if (IniFile::SameName(key, name)) return &path;
  }
  return nullptr;
}

}  // namespace

long long LeadingNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  // Saturates far beyond any option's range, so a long row of digits cannot overflow.
  constexpr long long kCeiling = 1'000'000'000'000LL;
  long long n = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    if (n < kCeiling) n = n * 10 + (text[i] - '0');
  }
  return negative ? -n : n;
}

Config LoadConfig(const IniFile& ini) {
  Config config;
  for (const SceneKey& scene : kSceneKeys) {
    config.BgmFile.Set(scene.scene, ini.Get(kBgmSection, scene.iniKey));
  }
  config.ViewMode = ReadOption(ini, kViewModeKey);
  config.ShowFindNothing = ReadOption(ini, kShowFindNothingKey);
  config.BattleHelp = ReadOption(ini, kBattleHelpKey);
  config.SpellSelect = ReadOption(ini, kSpellSelectKey);
  config.TrapSelect = ReadOption(ini, kTrapSelectKey);
  for (auto& [name, path] : ini.Entries(kPictureSection)) {
    if (!FindPicture(config.Pictures, name)) config.Pictures.emplace_back(name, path);
  }
  return config;
}

Result<SavedConfig> SaveConfig(const std::filesystem::path& path, const Config& config) {
  IniFile ini = IniFile::Load(path);
  if (!ini.Problem().empty()) {
    std::error_code ec;
    std::filesystem::copy_file(path, path.string() + ".bak",
                               std::filesystem::copy_options::overwrite_existing, ec);
  }

  // A value the file cannot hold is left out and named; it never stops the
  // others from being saved.
  std::vector<std::string> leftOut;
  const auto set = [&ini, &leftOut](const char* section, std::string_view key,
                                    std::string_view value) {
    if (Status done = ini.Set(section, key, value); !done) {
      leftOut.push_back("[" + std::string(section) + "] " + done.error());
    }
  };
  const std::pair<const char*, int16_t> options[] = {
      {kShowFindNothingKey, config.ShowFindNothing}, {kViewModeKey, config.ViewMode},
      {kBattleHelpKey, config.BattleHelp},           {kSpellSelectKey, config.SpellSelect},
      {kTrapSelectKey, config.TrapSelect},
  };
  for (const auto& [key, value] : options) set(kDungeonSection, key, std::to_string(value));
  for (const SceneKey& scene : kSceneKeys) {
    set(kBgmSection, scene.iniKey, config.BgmFile.Get(scene.scene));
  }
  for (const auto& [name, picture] : config.Pictures) {
    // A monster whose name cannot be a key can have no picture (the window
    // does not offer one); that is no value the player has lost.
    if (IniFile::IsValidKey(name)) set(kPictureSection, name, picture);
  }

  IniFile::Bytes bytes = ini.Serialize();
  if (Status written = WriteFileAtomically(path, bytes.bytes); !written) {
    return Error{written.error()};
  }
  leftOut.insert(leftOut.end(), bytes.leftOut.begin(), bytes.leftOut.end());
  return SavedConfig{LoadConfig(IniFile::Parse(bytes.bytes)), std::move(leftOut)};
}

std::string MonsterPicture(const Config& config, std::string_view name) {
  for (const auto& [key, path] : config.Pictures) {
    if (IniFile::SameName(key, name)) return path;
  }
  return "";
}

namespace {

// The data folder as a full path without a trailing separator.
std::filesystem::path FullFolder(const std::filesystem::path& dataDir) {
  std::error_code ec;
  std::filesystem::path folder = std::filesystem::absolute(dataDir, ec).lexically_normal();
  if (!folder.has_filename() && folder.has_relative_path()) folder = folder.parent_path();
  return folder;
}

}  // namespace

std::string PathForDisplay(std::string_view path, const std::filesystem::path& dataDir) {
  const std::filesystem::path file(path);
  if (!file.is_absolute()) return std::string(path);
  const std::filesystem::path inside =
      file.lexically_normal().lexically_relative(FullFolder(dataDir));
  if (inside.empty() || inside == "." || *inside.begin() == "..") return std::string(path);
  return inside.string();
}

std::string PathFromDisplay(std::string_view text, const std::filesystem::path& dataDir) {
  const std::filesystem::path typed(text);
  if (text.find_first_not_of(" \t") == std::string_view::npos || typed.is_absolute()) {
    return std::string(text);
  }
  return (FullFolder(dataDir) / typed).lexically_normal().string();
}

std::vector<std::string> MonstersOfferedAPicture(const Game& game) {
  std::vector<std::string> names;
  for (int i = 1; i < kMonsterRows; ++i) {
    if (game.MonsterKills.Get(i) < 1) continue;
    const std::string& name = game.Monster.Get(i).Name;
    // A name that cannot be a key of the file could hold no picture, and two
    // kinds of one name share theirs: a second line would only overwrite the
    // first one's choice.
    if (!IniFile::IsValidKey(name)) continue;
    const auto same = [&name](const std::string& listed) {
      return IniFile::SameName(listed, name);
    };
    if (std::none_of(names.begin(), names.end(), same)) names.push_back(name);
  }
  return names;
}

void SetMonsterPicture(Config& config, std::string_view name, std::string_view path) {
  if (std::string* value = FindPicture(config.Pictures, name)) {
    *value = path;
  } else {
    config.Pictures.emplace_back(name, path);
  }
}

}  // namespace qz
