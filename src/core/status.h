#pragma once
// The condition bits of CharaRecord::Status, their names and the messages
// shown when one is set. Conditions are single bits so that sets are masks.

#include <cstdint>
#include <string>

namespace qz {

inline constexpr int32_t kSleep = 1;
inline constexpr int32_t kParalysis = 2;
inline constexpr int32_t kFear = 4;
inline constexpr int32_t kConfusion = 8;
inline constexpr int32_t kFrozen = 16;
inline constexpr int32_t kShocked = 32;
inline constexpr int32_t kCharmed = 64;
inline constexpr int32_t kPoison = 128;
inline constexpr int32_t kSilence = 256;
inline constexpr int32_t kBlind = 512;
inline constexpr int32_t kFly = 1024;
inline constexpr int32_t kCarrot = 2048;
inline constexpr int32_t kDisease = 4096;
inline constexpr int32_t kStone = 8192;
inline constexpr int32_t kDead = 16384;
inline constexpr int32_t kAshes = 32768;
inline constexpr int32_t kLost = 65536;
inline constexpr int32_t kHidden = 262144;
// Kept by every revival that clears the other conditions; only the uncurse
// service removes it.
inline constexpr int32_t kCurseMark = 524288;
// Battle-only protections.
inline constexpr int32_t kNoDecapitation = 1048576;
inline constexpr int32_t kNoLevelDrain = 2097152;
inline constexpr int32_t kDamageReduction = 4194304;
inline constexpr int32_t kMagicReflection = 8388608;
inline constexpr int32_t kPhysicalReflection = 16777216;
inline constexpr int32_t kConditionGuard = 33554432;

// Dead, ashes or lost: healing and damage have no effect.
inline constexpr int32_t kNoHealOrDamage = kDead | kAshes | kLost;  // 0x1C000
// The same plus disease: healing has no effect.
inline constexpr int32_t kNoHeal = kNoHealOrDamage | kDisease;  // 0x1D000
// Hidden, dead, ashes or lost: cannot be chosen as a target.
inline constexpr int32_t kUntargetable = kNoHealOrDamage | kHidden;  // 0x5C000
// What a full cure clears: every condition from sleep to blindness, and stone.
inline constexpr int32_t kCurable = kSleep | kParalysis | kFear | kConfusion | kFrozen | kShocked |
                                    kCharmed | kPoison | kSilence | kBlind | kStone;  // 0x23FF
// The conditions of the mind that a calming spell clears.
inline constexpr int32_t kMindConditions =
    kSleep | kFear | kConfusion | kCharmed | kBlind;  // 0x24D
// With this skill a full cure clears disease too (in camp the caster's skill,
// in battle the healed member's).
inline constexpr int kSkillCuresDisease = 52;
// Paralysed, carrot, stone, dead, ashes or lost: counts as down in the
// party-wipe test and disables the camp commands.
inline constexpr int32_t kIncapacitated =
    kParalysis | kCarrot | kStone | kNoHealOrDamage;  // 0x1E802
// Incapacitated, asleep, afraid, frozen or shocked: cannot act in a round.
inline constexpr int32_t kOutOfAction =
    kIncapacitated | kSleep | kFear | kFrozen | kShocked;  // 0x1E837

static_assert(kNoHealOrDamage == 0x1C000 && kNoHeal == 0x1D000 && kUntargetable == 0x5C000);
static_assert(kIncapacitated == 0x1E802 && kOutOfAction == 0x1E837 && kCurable == 0x23FF);
static_assert(kMindConditions == 0x24D);

// Name of the highest-ranking condition in the set; empty when none has a name.
std::string StatusName(int32_t status);

// Condition bit caused by an effect code 15..33; 0 for codes that cause no
// condition (hit-point drain 28, level drain 30) and any other value.
int32_t StatusBitOf(int effect);

// Sets the bit and returns its message, to be shown after the creature's
// name; it begins with "は" and a line feed. Empty for bits without a message.
std::string SetStatus(int32_t& status, int32_t bit);

// Clears the bits and returns the cure message "回復した".
std::string ClearStatus(int32_t& status, int32_t bits);

}  // namespace qz
