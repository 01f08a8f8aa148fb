#include "core/config.h"

#include <limits>
#include <system_error>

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

Status SaveConfig(const std::filesystem::path& path, const Config& config) {
  IniFile ini = IniFile::Load(path);
  if (!ini.Problem().empty()) {
    std::error_code ec;
    std::filesystem::copy_file(path, path.string() + ".bak",
                               std::filesystem::copy_options::overwrite_existing, ec);
  }

  const std::pair<const char*, int16_t> options[] = {
      {kShowFindNothingKey, config.ShowFindNothing}, {kViewModeKey, config.ViewMode},
      {kBattleHelpKey, config.BattleHelp},           {kSpellSelectKey, config.SpellSelect},
      {kTrapSelectKey, config.TrapSelect},
  };
  for (const auto& [key, value] : options) {
    if (Status set = ini.Set(kDungeonSection, key, std::to_string(value)); !set) return set;
  }
  for (const SceneKey& scene : kSceneKeys) {
    if (Status set = ini.Set(kBgmSection, scene.iniKey, config.BgmFile.Get(scene.scene)); !set) {
      return set;
    }
  }
  for (const auto& [name, picture] : config.Pictures) {
    // A monster whose name cannot be a key can have no picture; it does not
    // stop the rest of the configuration from being saved.
    if (!IniFile::IsValidKey(name)) continue;
    if (Status set = ini.Set(kPictureSection, name, picture); !set) return set;
  }
  return ini.Save(path);
}

std::string MonsterPicture(const Config& config, std::string_view name) {
  for (const auto& [key, path] : config.Pictures) {
    if (IniFile::SameName(key, name)) return path;
  }
  return "";
}

void SetMonsterPicture(Config& config, std::string_view name, std::string_view path) {
  if (std::string* value = FindPicture(config.Pictures, name)) {
    *value = path;
  } else {
    config.Pictures.emplace_back(name, path);
  }
}

}  // namespace qz
