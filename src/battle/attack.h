#pragma once
// The blows of a battle and what follows them: the hit roll, the damage of
// a physical attack, conditions inflicted by a hit or a spell, elemental
// damage, and the death of a monster with what it is worth.
//
// Every routine shows its messages through the Ui itself, one dialog each.

#include <cstdint>
#include <string>

#include "core/attack_count.h"
#include "core/effect_codes.h"

namespace qz {
struct CharaRecord;
struct Game;
class Ui;
}  // namespace qz

namespace qz::battle {

// HitRoll results.
inline constexpr int kHit = 1;
inline constexpr int kSureHit = 2;
inline constexpr int kMiss = 4;
inline constexpr int kFumble = 8;

// 0 up to 12; 1 for 13..15; 2 for 16 and 17; v - 15 from 18 upwards.
int StatBonus(int v);
// Attacks per round by class and level: a rule of the character, shared with the inn.
using qz::AttacksByLevel;

// A's resistance roll against an effect code, 0 when affected.
int16_t Resists(Game& game, const CharaRecord& c, int effect);

// kHit, kSureHit, kMiss or kFumble; a hidden attacker's surprise is shown.
int HitRoll(Game& game, Ui& ui, CharaRecord& attacker, const CharaRecord& target, int16_t weapon);

struct Damage {
  int32_t amount = 0;  // never below 0
  int16_t hits = 0;
};
Damage ComputeDamage(Game& game, const CharaRecord& attacker, const CharaRecord& target,
                     int16_t weapon);

// One attack of attacker on target with a weapon (0 bare-handed; monsters
// always 0). killer is the roster slot credited with a monster's death (0
// for a monster attacker).
void PhysicalAttack(Game& game, Ui& ui, CharaRecord& attacker, CharaRecord& target, int16_t weapon);

// A condition (effect code) with a chance in percent, the luck save allowed
// when luckSave. The message, when not empty, leads the text on its own line.
void InflictStatus(Game& game, Ui& ui, const std::string& message, CharaRecord& target, int effect,
                   int chance, bool luckSave);

// Damage of an element on a target; the ResistCheck result, or -1 when the
// target was out of reach.
int ElementalDamage(Game& game, Ui& ui, const std::string& message, int32_t amount,
                    CharaRecord& source, CharaRecord& target, int code, int secondCode,
                    int statusCode, bool noReflect);

// A monster's death with what it is worth; the killer's count rises when it
// is a party member. The text is returned when withText is set.
std::string MonsterKilled(Game& game, CharaRecord& monster, CharaRecord* killer, bool withText);

// The death of any combatant: MonsterKilled for a monster, else KillCombatant.
std::string Kill(Game& game, CharaRecord& target, CharaRecord* killer, bool withText);

}  // namespace qz::battle
