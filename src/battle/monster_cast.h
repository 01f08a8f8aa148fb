#pragma once
// A monster's spell: the draw among the spells of the action's school and
// level, its effect on the party or on the monster's own side, and the
// party's answers to a damage spell.

#include <cstdint>
#include <vector>

namespace qz {
struct CharaRecord;
struct Game;
struct SpellRecord;
}  // namespace qz

namespace qz::battle {

// The school and level a spell action (2..28) names: 2..10 Wizard levels
// 1..9, 11..19 Cleric, 20..28 Alchemist. School -1 for any other action.
struct SpellAction {
  int school = -1;
  int level = 0;
};
SpellAction SpellOfAction(int16_t action);

// The rows 1..81 of that school and level that monsters may cast.
std::vector<int16_t> MonsterSpellChoices(const Game& game, int school, int level);

// The party members a monster's spell of this target kind falls on, as
// roster slots: kind 1 one party position drawn (nobody when that member is
// hidden, lost, ashes or dead); kind 2 a row, the back one (positions 4 up)
// when Dice(1, IQ) >= 7 and the party has four or more, else the front
// three; kind 3 and 5 every member that can be hit; kind 4 one member that
// can be hit, drawn as a blow's target is. Members that are hidden, lost,
// ashes or dead are never among them.
std::vector<int> MonsterSpellTargets(Game& game, const CharaRecord& monster, int kind);

}  // namespace qz::battle
