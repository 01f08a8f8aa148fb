#pragma once
// Casting outside battle: a spell named by a character from its book, or
// cast from an item (no points spent), and what each kind of spell does in
// camp. What needs the window or the maze comes back for the caller to do.

#include <cstdint>
#include <string>

namespace qz {
struct CharaRecord;
struct Game;
class Ui;
}  // namespace qz

namespace qz::town {

class CampHost;

enum class CampCast {
  kDone,       // the spell did its work (or failed and said so)
  kMovePanel,  // the coordinate teleport: the move panel is to be shown
  kReturn,     // the party was sent to the castle's door: the window closes
  kAppraise,   // the appraisal prompt is to open
};

// Refusal of a typed name the save file could not hold (too long, or a
// character outside code page 932); empty when the name is fine.
std::string CheckSpellName(const std::string& typed);

// The spell of the table with this number (1..100) cast by the character of
// roster slot caster. byCharacter: from the book, with its checks and its
// cost; else from an item or a recipe, free.
CampCast CastInCamp(Game& game, Ui& ui, CampHost& host, int spell, int16_t caster,
                    bool byCharacter);

// Every party member stands on level 1 at the castle's door (the return
// spell and the wish that sends the party home).
void SendPartyToCastleDoor(Game& game);

// The effect alone, once the spell is paid for.
CampCast CampEffect(Game& game, Ui& ui, CampHost& host, int spell, int16_t caster);

}  // namespace qz::town
