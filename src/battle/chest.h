#pragma once
// The chest the monsters leave: the roll for it after a victory, and the
// chest as a place of its own. Its list offers to inspect it, divine its trap
// with the divination spell, disarm it by naming the trap, leave it or open
// it; every entry but leaving is carried out by a member the player picks on
// the party list. An opened chest yields items; a sprung trap has its effect
// first.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/place_request.h"

namespace qz {
struct CharaRecord;
struct Game;
class Ui;
}  // namespace qz

namespace qz::battle {

class ChestPorts;

// The chest list's entries, in their order when all are there.
inline constexpr const char* kChestInspect = "I)調べる";
inline constexpr const char* kChestDivine = "D)ＤＩＳＢＡ";
inline constexpr const char* kChestDisarm = "P)罠を外す";
inline constexpr const char* kChestLeave = "L)立ち去る";
inline constexpr const char* kChestOpen = "O)開ける";

inline constexpr int32_t kMostChestLevel = 35;
inline constexpr int kTrapRowsInChests = 50;
// The trap rows the divination spell's lies name.
inline constexpr int kDivinationLieRows = 38;

// The chest roll at the end of a victory: true when the monsters left a
// chest (told to the player); its level and trap row are drawn and the
// battle's phase becomes kChest. Otherwise nothing changes.
bool RollChest(Game& game, Ui& ui);

// The items a chest of that level can hold: every item with a chest level
// from 1 up to it, in number order.
std::vector<int16_t> ChestCandidates(const Game& game, int32_t chestLevel);

class Chest {
 public:
  Chest(Game& game, Ui& ui, ChestPorts& ports) : game_(game), ui_(ui), ports_(ports) {}

  // The chest of the last victory is shown: "I)調べる" back at the top of
  // the list, the first line selected, the list enabled.
  void Appear();

  const std::vector<std::string>& Lines() const { return lines_; }
  int Selected() const { return selected_; }
  // The list takes no input while the party list waits for a member or the
  // trap label shows.
  bool ListEnabled() const { return !pickingMember_ && !labelShown_; }
  bool PickingMember() const { return pickingMember_; }
  bool LabelShown() const { return labelShown_; }

  // Enter or a click on a line (0-based).
  PlaceRequest Choose(int index);
  // A key in the list: the access letters, Esc and Backspace (leave). No
  // value for any other key.
  std::optional<PlaceRequest> Key(int keyCode);
  // The line a key chooses (its access letter; Esc and Backspace leave), or
  // -1 when it chooses none or the list takes no input.
  int LineOfKey(int keyCode) const;
  // The member picked on the party list (its roster slot) performs the
  // chosen entry.
  PlaceRequest PickMember(int rosterSlot);
  // Esc on the party list: back to the chest list, nothing done.
  void CancelPick();
  // The chest timer: the trap label goes and the list takes input again.
  void LabelTimerFired();

  // What the chest does, by a member (public for the tests; the front end
  // goes through Choose and PickMember).
  PlaceRequest Open(bool safe);

 private:
  PlaceRequest Leave();
  PlaceRequest Act(CharaRecord& member, const std::string& entry);
  PlaceRequest Inspect(CharaRecord& member);
  void Divine(CharaRecord& member);
  PlaceRequest Disarm(CharaRecord& member);
  std::string NameTheTrap();
  void ShowLabel(const std::string& text);
  std::string TrapName(int row) const;

  Game& game_;
  Ui& ui_;
  ChestPorts& ports_;
  std::vector<std::string> lines_{kChestInspect, kChestDivine, kChestDisarm, kChestLeave,
                                  kChestOpen};
  int selected_ = 0;
  std::string chosen_;  // the entry the picked member performs
  bool pickingMember_ = false;
  bool labelShown_ = false;
};

}  // namespace qz::battle
