#pragma once
// A level gained at the inn: hit points, attacks, the six attributes and the
// spells of the class, each with the message the guest is shown.

#include <string>

namespace qz {
struct CharaRecord;
struct Game;
class Ui;
}  // namespace qz

namespace qz::town {

// Rolls the hit points of the (already raised) level: a roll above the
// maximum becomes the new maximum and heals the difference; any other roll
// still gives one point. Returns "最大ＨＰがnポイントあがった".
std::string LevelUpHitPoints(Game& game, CharaRecord& chara);

// The spells a class studies at its level, by LearnSpells. A 忍者 learns
// none; wearing nothing, its armour improves with its level instead.
// Returns the number of spells newly known.
int StudySpells(Game& game, CharaRecord& chara);

// One level more, with everything that comes with it, each part shown.
void GainLevel(Game& game, Ui& ui, CharaRecord& chara);

}  // namespace qz::town
