#pragma once
// A tower of one floor with one encounter of one monster, and a party of
// one member made to measure, so that the simulator's figures can be known
// by hand: both sides hit every blow (armour class 60, and skill 33 turns a
// fumble into a hit), so with 1 hit point each the first blow decides.

#include <cstdint>

#include "battle/combatants.h"
#include "core/chara_rules.h"
#include "core/game.h"
#include "sim_runner.h"

namespace qz::testing {

inline constexpr int16_t kSimMonster = 10;
inline constexpr int16_t kSimEncounter = 5;
inline constexpr int kSimFloor = 1;
inline constexpr int kSureBlows = 33;

struct Duel {
  int32_t memberHp = 1;
  int32_t monsterHp = 1;
  int16_t agility = 1;  // both sides: initiative is 1d(agility)
  int16_t memberLuck = 10;
  int16_t monsterLuck = 10;  // the luckier side acts first on a tie
};

inline Game DuelScenario(const Duel& duel) {
  Game g;
  CharaRecord& m = *g.Monster.Find(kSimMonster);
  m.Id = kSimMonster;
  m.Name = "決闘の相手";
  m.Name2 = "何かの影";
  m.Sex = kMonsterSex;
  m.Level = 1;
  m.Gold = 60;
  m.Exp = 600;
  m.GroupDice = {0, 0, 1};
  m.HpDice = {0, 0, duel.monsterHp};
  m.DamageDice = {0, 0, 1};
  m.AC = m.BaseAC = 60;
  m.Agility = duel.agility;
  m.Luck = duel.monsterLuck;
  m.Attacks = 1;
  m.Multiplier.fill(1.0f);
  m.Action.fill(1);  // every action is a blow
  m.Skills[kSureBlows] = 1;
  g.EncounterTable.Set(EncounterIndex(kSimEncounter, 1), kSimEncounter);
  g.EncounterTable.Set(EncounterIndex(kSimEncounter, 2), kSimFloor);
  g.EncounterTable.Set(EncounterIndex(kSimEncounter, 3), kSimMonster);
  return g;
}

// The party maker of a duel: one fighter in slot 1, slots 2..6 empty.
inline qzc::PartyMaker DuelParty(const Duel& duel) {
  return [duel](Game& game, int level, int floor, int16_t partyNo, int /*draw*/) {
    for (int slot = 1; slot <= kMaxParty; ++slot) *game.Roster(slot) = CharaRecord{};
    CharaRecord& c = *game.Roster(1);
    c.Id = 1;
    c.Name = "決闘者";
    c.Level = level;
    c.Class = kClassFighter;
    c.Race = kRaceHuman;
    c.Sex = kMale;
    c.Alignment = kNeutral;
    c.HP = c.MaxHP = duel.memberHp;
    c.AC = c.BaseAC = 60;
    c.Str = 18;
    c.IQ = c.Piety = c.Vitality = 10;
    c.Agility = duel.agility;
    c.Luck = duel.memberLuck;
    c.Attacks = 1;
    c.Multiplier.fill(1.0f);
    c.Skills[kSureBlows] = 1;
    c.PartyNo = partyNo;
    c.PartyPos = 1;
    c.LocLevel = static_cast<int16_t>(floor);
  };
}

}  // namespace qz::testing
