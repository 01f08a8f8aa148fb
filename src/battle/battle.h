#pragma once
// The battle as a place: it begins with the monsters' appearance and the
// surprise roll, asks each member for an order (its command lines, like the
// town's menus, first character the access letter), resolves the rounds and
// ends in a victory, an escape or the party's destruction. The front end
// shows the lines, the monster list and the labels, and passes on Enter,
// clicks and keys; what the battle asks of the place flow comes back as a
// request.

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "battle/round.h"
#include "core/game.h"
#include "core/place_request.h"

namespace qz {
class Ui;
}

namespace qz::battle {

class BattleHost;

// Command lines of the physical and general orders.
inline constexpr const char* kLineStart = "G)戦　闘　開　始";
inline constexpr const char* kLineBack = "B)戻　る";
inline constexpr const char* kLineRestart = "C)や　り　直　す";
inline constexpr const char* kLineFight = "F)戦　う";
inline constexpr const char* kLineDefend = "P)身　を　守　る";
inline constexpr const char* kLineRun = "R)逃　げ　る";
inline constexpr const char* kLineReorder = "E)再　編　成";
inline constexpr const char* kLineStatus = "T)ス　テ　ー　タ　ス";
inline constexpr const char* kLineAuto = "O)ノ　ー　マ　ル　オ　ー　ト";
// Command lines of the spells, the items and the special commands.
inline constexpr const char* kLineSurprise = "A)奇　襲";
inline constexpr const char* kLineSteal = "K)盗　む";
inline constexpr const char* kLineHide = "H)隠　れ　る";
inline constexpr const char* kLineSearch = "J)探る";
inline constexpr const char* kLineSeeThrough = "W)み　ぬ　く";
inline constexpr const char* kLineThrowMoney = "Z)ぜ　に　な　げ";
inline constexpr const char* kLineBreath = "I)ブ　レ　ス";
inline constexpr const char* kLineSpell = "S)呪　文　を　唱　え　る";
inline constexpr const char* kLineDispel = "D)呪　い　を　解　く";
inline constexpr const char* kLineItem = "U)ア　イ　テ　ム　を　使　う";
inline constexpr const char* kNoUsableItem = "使えるアイテムをもっていません";

// What the keys of the battle panel answer while orders are given.
enum class Entry {
  kCommands,   // the command list
  kGroup,      // the monster list: a target group
  kSpellName,  // the spell text box
  kItem,       // the item panel
  kMember,     // the party list: a member for a spell
};

// The first strike and its kinds, as the surprise roll decides.
enum class Opening { kNormal, kMonstersFirst, kPartyFirst, kFriendly, kBackAttack };

class Battle {
 public:
  Battle(Game& game, Ui& ui, BattleHost& host) : game_(game), ui_(ui), host_(host) {}

  // Begins the battle of an encounter number (0: one of the level's). kStay
  // while the orders are asked; kBattleOver when no battle came of it or it
  // is already over; kBackToTown when the free round destroyed the party.
  PlaceRequest Start(int16_t encounter);
  // The two halves of Start: the groups of the encounter are filled (false
  // when no battle comes of it: nothing was shown), then the monsters appear.
  bool Prepare(int16_t encounter);
  PlaceRequest Begin();

  // Which list takes the keys: the orders, or the monster list for a target.
  bool ChoosingTarget() const { return entry_ == Entry::kGroup; }
  Entry EntryMode() const { return entry_; }
  const std::vector<std::string>& CommandLines() const;
  const std::vector<std::string>& MonsterLines() const { return game_.Battle.MonsterLines; }
  // "<name>はどうしますか？", or "" when everyone has an order.
  const std::string& Caption() const { return caption_; }
  // A member's state label, by marching position 1..6.
  std::string StateLabel(int position) const;
  // The help panel's lines for the member asked; empty when the help is off
  // or nobody is asked.
  std::vector<std::string> HelpLines() const;

  // Enter or a click on a command line.
  PlaceRequest Choose(int index);
  // A key in the command list: a line's access letter chooses it.
  PlaceRequest Key(int keyCode);
  // Enter on a line of the monster list while a target is chosen.
  void ChooseTarget(int index);
  // Esc in the monster list, the spell text box, the item panel or the
  // party list: back to the orders.
  void BackToOrders();
  // The marching-order panel closed: the orders are asked anew.
  void Reordered();

  // The spell text box: Enter with what was typed (the picker's choice comes
  // the same way).
  void EnterSpellName(const std::string& typed);
  // The item panel's lines: the usable items of the member asked.
  const std::vector<std::string>& ItemLines() const { return itemLines_; }
  void ChooseItem(int index);
  // A member (marching position) chosen from the party list for a spell.
  void ChooseMember(int position);

  // Fills the command list for AskedMember: direction 1 passes forward over
  // members who cannot act, 2 backward.
  void PrepareCommandMenu(int direction);

 private:
  Opening RollOpening();
  // The free round of the monsters; false when the party was destroyed.
  bool FreeRound();
  bool BackAttack();
  // The friendly monsters; true when the party fights them.
  bool Friendly();
  void OpenCommandEntry();
  void Target(int16_t command, const char* word);
  void Order(int16_t command, const char* word);
  void Automatic();
  void StartSpell();
  void OpenItems();
  // After a spell or an item was chosen: its target, by the spell's kind.
  void AimSpell();
  void NextMember();
  PlaceRequest StartRound();
  PlaceRequest RunAway();
  PlaceRequest AfterRound(RoundEnd end);
  CharaRecord* Asked();
  // The command lines offered, by their constants above, in order; the rest null.
  using OfferedLines = std::array<const char*, 20>;
  void ShowLines(const OfferedLines& offered, size_t count);

  Game& game_;
  Ui& ui_;
  BattleHost& host_;
  // Each list of command lines offered, written out and kept: the list is
  // made for every member at every round, and a party is offered a handful
  // of lists. The one shown, or -1 for none (while a round is resolved).
  struct LineSet {
    OfferedLines offered{};
    size_t count = 0;
    std::vector<std::string> lines;
  };
  std::array<LineSet, 8> lineSets_{};
  size_t lineSetsUsed_ = 0;
  size_t nextLineSet_ = 0;
  int shownSet_ = -1;
  std::string caption_;
  std::array<std::string, kMaxParty + 1> stateLabels_{};
  Entry entry_ = Entry::kCommands;
  std::vector<std::string> itemLines_;
  std::vector<std::pair<int16_t, int16_t>> itemSlots_;  // item and slot of each line
};

}  // namespace qz::battle
