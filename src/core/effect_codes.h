#pragma once
// The effect codes: the index of a record's resistances and multipliers, the
// element of a spell or a breath, and the condition a hit or a trap inflicts.

namespace qz {

inline constexpr int kFirstEffect = 1;
inline constexpr int kEffectPhysical = 1;
inline constexpr int kEffectMagic = 2;
inline constexpr int kEffectBreath = 3;
inline constexpr int kEffectFire = 4;
inline constexpr int kEffectWater = 5;
inline constexpr int kEffectWind = 6;
inline constexpr int kEffectEarth = 7;
inline constexpr int kEffectCold = 8;
inline constexpr int kEffectLightning = 9;
inline constexpr int kEffectPoisonDamage = 10;
inline constexpr int kEffectMind = 11;
inline constexpr int kEffectLight = 12;
inline constexpr int kEffectDarkness = 13;
inline constexpr int kEffectMystic = 14;
inline constexpr int kEffectSleep = 15;
inline constexpr int kEffectParalysis = 16;
inline constexpr int kEffectFear = 17;
inline constexpr int kEffectConfusion = 18;
inline constexpr int kEffectFrozen = 19;
inline constexpr int kEffectShocked = 20;
inline constexpr int kEffectCharmed = 21;
inline constexpr int kEffectPoison = 22;
inline constexpr int kEffectSilence = 23;
inline constexpr int kEffectBlind = 24;
inline constexpr int kEffectFly = 25;
inline constexpr int kEffectCarrot = 26;
inline constexpr int kEffectDisease = 27;
inline constexpr int kEffectDrain = 28;
inline constexpr int kEffectPetrify = 29;
inline constexpr int kEffectLevelDrain = 30;
inline constexpr int kEffectDeath = 31;
inline constexpr int kEffectAshes = 32;
inline constexpr int kEffectLost = 33;
inline constexpr int kLastEffect = 33;

}  // namespace qz
