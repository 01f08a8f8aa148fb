#pragma once
// The effect types of the spell table (SpellRecord::Effect()): what a spell
// does once cast. Battle, camp and the simulator read the same numbers; a
// type that both sides cast means the same for each, seen from the caster
// (the monsters' "foes" are the party).
//
// The types that put a condition on their targets (sleep, fear, confusion,
// charm, silence, blindness, loss) are numbered as the condition's effect
// code in effect_codes.h.

namespace qz {

inline constexpr int kSpellRevive = 1;  // a dead member back with 1 hit point
inline constexpr int kSpellDamage = 2;
inline constexpr int kSpellMap = 3;
inline constexpr int kSpellFoesAC = 4;  // the caster's foes' armour class rises
inline constexpr int kSpellOwnAC = 5;   // the caster's side's armour class falls
inline constexpr int kSpellLevitate = 6;
inline constexpr int kSpellHealOne = 7;
inline constexpr int kSpellLocate = 8;
inline constexpr int kSpellResurrect = 9;  // from death or ashes, with full hit points
inline constexpr int kSpellCureParalysis = 10;
inline constexpr int kSpellIdentify = 11;    // the party's identifying aura
inline constexpr int kSpellDivination = 41;  // a chest's trap
inline constexpr int kSpellCurePoison = 43;
inline constexpr int kSpellNoEffect = 44;
inline constexpr int kSpellAppraise = 45;
inline constexpr int kSpellMagicShield = 46;
inline constexpr int kSpellBreathShield = 47;
inline constexpr int kSpellBreakShields = 48;  // the foes' shields
inline constexpr int kSpellCompass = 49;
inline constexpr int kSpellDrain = 50;
inline constexpr int kSpellBanish = 51;
inline constexpr int kSpellHealParty = 52;  // every member of the caster's side
inline constexpr int kSpellFullCure = 53;
inline constexpr int kSpellReturn = 54;  // to the castle
inline constexpr int kSpellUnpredictable = 55;
inline constexpr int kSpellChanceWish = 56;  // in battle: the dice pick what is granted
inline constexpr int kSpellLevelCheck = 57;
inline constexpr int kSpellSureEscape = 58;
inline constexpr int kSpellStoneAhead = 59;
inline constexpr int kSpellCureMind = 60;
inline constexpr int kSpellGuardNeck = 61;
inline constexpr int kSpellGuardLevels = 62;
inline constexpr int kSpellNearDeath = 63;
inline constexpr int kSpellWishList = 64;  // in camp: the caster picks what is granted
inline constexpr int kSpellLingering = 65;
inline constexpr int kSpellTeleport = 66;
inline constexpr int kSpellHalveDamage = 67;
inline constexpr int kSpellReflectSpells = 68;
inline constexpr int kSpellReflectBlows = 69;
inline constexpr int kSpellGuardConditions = 70;
inline constexpr int kSpellSureRevive = 71;     // costs the caster a level
inline constexpr int kSpellRestorePoints = 72;  // spell points
inline constexpr int kSpellCureStone = 73;
inline constexpr int kSpellRestoreParty = 74;  // full hit points and no conditions

}  // namespace qz
