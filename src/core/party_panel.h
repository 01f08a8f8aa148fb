#pragma once
// The party as the party panel shows it, in town, in the maze and in battle:
// the party is gathered anew from the roster on every refresh, so that no
// place needs bookkeeping of its own, and each row's texts come from the
// members' records. The front end only paints the rows.

#include <string>
#include <vector>

namespace qz {

struct Game;
class Ui;

// The panel's heading line.
inline constexpr const char* kPartyPanelHeading =
    "Ｎａｍｅ　　　　　　　 　　Ｃｌａｓｓ　 Ａ．Ｃ　  Ｈ．Ｐ　 Ｓｔａｔｅ";

// Gathers the party: the roster characters, in roster order, whose location
// level is PartyLevel and whose party number is CurrentPartyNumber. Members
// that cannot act move to the back, the others keep their marching order;
// marching positions become 1, 2, ... and PartyMembers follows them. The
// labels a step wrote are dropped.
void RebuildParty(Game& game);

// RebuildParty, then the panel is redrawn.
void RefreshPartyPanel(Game& game, Ui& ui);

struct PartyPanelRow {
  int rosterSlot = 0;     // the row's data
  std::string name;       // "１：" and the name
  std::string classText;  // alignment and class, "Ｌ－Ｆｉｇ"
  std::string acText;     // the armour class
  std::string hpText;     // a marker and the hit points, full width: "＋１２"
  std::string stateText;  // the worst condition, or the maximum hit points
};

// One row per party member in marching order.
std::vector<PartyPanelRow> PartyPanelRows(const Game& game);

// The hit-point label of a member outside a step: "-" for a poisoned member
// that does not regenerate, "+" for a healthy one that regenerates (or pays
// gold to), a blank otherwise; then the hit points, all full width.
std::string HpLabelText(const Game& game, int rosterSlot);

}  // namespace qz
