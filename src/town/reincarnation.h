#pragma once
// Reincarnation: a character of an earlier scenario's roster file, placed in
// the data folder, is re-created here at level 1 in the first free roster
// slot, keeping its name, race, class, sex, alignment, kills, attributes and
// (capped) experience. The old files come in five layouts; only the fields
// the import keeps are read, and a file cut short or holding odd values
// never reaches the roster as garbage.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qz {
struct Game;
class Ui;
}  // namespace qz

namespace qz::town {

enum class OldLayout { kA, kB, kC, kD, kE };

struct ImportSource {
  const char* listText;  // the line of the scenario list
  const char* fileName;  // in the data folder
  OldLayout layout;
};
// The sources in the order of the scenario list (choice 1..6).
extern const std::array<ImportSource, 6> kImportSources;

// Experience an old character brings at most.
inline constexpr int32_t kMostImportedExp = 100000;

// One character of an old roster as read: the fields the import keeps, as
// stored but for an artificial human that the layout makes human. Only the
// name has been checked; the other values may be anything.
struct OldCharacter {
  int record = 0;  // 1..50
  std::string name;
  int32_t race = 0;
  int32_t cls = 0;
  int32_t sex = 0;
  int32_t alignment = 0;
  double exp = 0;
  double kills = 0;
  std::array<int32_t, 6> attributes{};  // 力, 知恵, 信仰心, 生命力, 素早さ, 運
  int32_t flags = 0;                    // the Flags bits the old record earns here
};

struct OldRoster {
  std::vector<OldCharacter> characters;  // in use and named, in record order
  bool cutShort = false;                 // the roster table ended inside a record
};

// The characters of an old roster file's image. Records in use whose names
// cannot be stored here (empty, undecodable, too long) are left out; a file
// cut short yields the records read whole before the cut.
OldRoster ReadOldRoster(std::string_view image, OldLayout layout);

// The training grounds' "T)" entry: the scenario list, then the import.
void ReincarnateMenu(Game& game, Ui& ui);
// Imports a character of source 1..6: the player picks one, and it is
// written into the first free roster slot and saved.
void ImportCharacter(Game& game, Ui& ui, int source);

}  // namespace qz::town
