#pragma once
// The party's spells in battle, items used as spells, and what spells of
// either side share: their damage, the shields and the change of armour
// class. The monsters' own casting is in monster_cast.h.

#include <cstdint>
#include <string>

namespace qz {
struct CharaRecord;
struct Game;
struct SpellRecord;
class Ui;
}  // namespace qz

namespace qz::battle {

// Member commands that cast.
inline constexpr int16_t kCommandSpell = 2;
inline constexpr int16_t kCommandItem = 4;
inline constexpr int16_t kCommandDoubleCast = 1024;

// Spell target kinds.
inline constexpr int kTargetMonster = 1;
inline constexpr int kTargetGroup = 2;
inline constexpr int kTargetAllMonsters = 3;
inline constexpr int kTargetMember = 4;
inline constexpr int kTargetParty = 5;

// A shield count stops growing here: five points keep every spell or breath
// of that kind off, and more would turn the damage into healing.
inline constexpr int kMaxShield = 5;
// What is left of damage behind a shield of `count` points.
double ShieldFactor(int count);

// The condition a spell of this element leaves on whom it hurts: lightning
// shocks, cold freezes; 0 for the other elements.
int SpellElementStatus(int element);

// The member's item chosen for command 4 and the slot it was chosen from,
// kept in the record's two battle fields that the end of a battle clears.
int16_t ChosenItem(const CharaRecord& c);
int16_t ChosenItemSlot(const CharaRecord& c);
void SetChosenItem(CharaRecord& c, int16_t item, int16_t slot);

// The first row 1..100 whose identifier the item's spell number names (a
// number above 2000 names an Alchemist spell with 2000 added); 0 when none.
int16_t ItemSpell(const Game& game, int16_t item);

// "<name>は\n<SPELL>の呪文を唱えた". Kept for the caster's next cast, which
// is mostly of the same spell: valid until that cast.
const std::string& CastLine(const CharaRecord& caster, const SpellRecord& spell);

// The damage of a spell from caster on target, behind a shield of that many
// points: the caster's skills multiply it, the target's skill 20 lowers it
// by its IQ in percent.
int32_t SpellDamage(Game& game, const CharaRecord& caster, const CharaRecord& target,
                    const SpellRecord& spell, int shieldCount);

// The target's armour class changes by n unless its magic resistance stops
// it; a reflection changes the caster's instead.
void ChangeAC(Game& game, Ui& ui, const std::string& message, CharaRecord& caster,
              CharaRecord& target, int n);

// Command 2, 4 or 1024 of CurrentMember: every gate (the item, the spell, its
// use in battle, the Alchemist's level and materials, silence, knowledge and
// points), then the spell's effect.
void CastSpell(Game& game, Ui& ui);

// The effect of a spell cast by a party member, past its gates: targets by
// the spell's kind, the chosen group (c.Target) or member (the marching
// position in c.Target).
void PartySpellEffect(Game& game, Ui& ui, CharaRecord& caster, int16_t spellRow);

// Whether a second cast of the member's chosen spell still finds something
// to aim at.
bool SpellStillHasTarget(Game& game, const CharaRecord& c);

}  // namespace qz::battle
