/*
 * Checks the status helpers against fixed tables. StatusName picks one label from a bit set by
 * rank, and StatusBitOf maps effect codes to bits. SetStatus and ClearStatus change a status
 * passed by reference and return the message to show.
 */
#include "core/status.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace qz {
namespace {

// The cases fix the ranking. Lost outranks ashes, which outranks dead, and poison outranks hidden.
// The reflection and guard bits name a state only when no condition is set. The curse mark and the
// decapitation and level-drain guards, alone, give an empty name.
TEST(StatusName, TheHighestRankingConditionNamesTheState) {
  struct Case {
    int32_t status;
    const char* name;
  };
  const Case cases[] = {
      {0, ""},
      {kDead | kPoison, "死"},
      {kHidden, "隠れている"},
      {kLost | kAshes | kDead, "消滅"},
      {kAshes | kDead, "灰燼"},
      {kStone | kDisease, "石化"},
      {kParalysis | kSleep | kFear, "麻痺"},
      {kSleep | kBlind, "睡眠"},
      {kFear | kPoison, "恐怖"},
      {kPoison | kSilence | kHidden, "毒"},
      {kCurseMark, ""},  // a mark, not a condition
      {kCurseMark | kSilence, "沈黙"},
      {kPhysicalReflection | kMagicReflection | kConditionGuard, "物理攻撃反射"},
      {kMagicReflection | kConditionGuard, "魔法攻撃反射"},
      {kConditionGuard, "状態変化防御"},
      {kNoDecapitation | kNoLevelDrain, ""},
  };
  // The cases carry no labels, so the status value is streamed to identify a failing row.
  for (const Case& c : cases) EXPECT_EQ(StatusName(c.status), c.name) << "status " << c.status;
}

// Codes 15 to 33 map to one bit each, except 28 and 30, which give 0. Every code outside that
// range also gives 0, down to the int extremes, so 0 means there is no condition to set.
TEST(StatusBitOf, EffectCodesMapToConditionsAndTheDrainsToNone) {
  struct Case {
    int effect;
    int32_t bit;
  };
  const Case cases[] = {
      {15, kSleep},   {16, kParalysis}, {17, kFear},    {18, kConfusion}, {19, kFrozen},
      {20, kShocked}, {21, kCharmed},   {22, kPoison},  {23, kSilence},   {24, kBlind},
      {25, kFly},     {26, kCarrot},    {27, kDisease}, {28, 0},          {29, kStone},
      {30, 0},        {31, kDead},      {32, kAshes},   {33, kLost},      {14, 0},
      {34, 0},        {0, 0},           {-1, 0},        {INT_MIN, 0},     {INT_MAX, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(StatusBitOf(c.effect), c.bit) << "effect " << c.effect;
}

// Each case starts from the curse mark plus poison, so the check also proves that bits already set
// survive. Adding kPoison again still returns its message.
TEST(SetStatus, AddsTheBitAndReturnsItsMessage) {
  struct Case {
    int32_t bit;
    const char* message;
  };
  const Case cases[] = {
      {kSleep, "は\n眠らされた"},
      {kParalysis, "は\n麻痺した"},
      {kFear, "は\n恐怖に犯された"},
      {kConfusion, "は\n混乱した"},
      {kFrozen, "は\n凍りついた"},
      {kShocked, "は\n感電した"},
      {kCharmed, "は\n魅了された"},
      {kPoison, "は\n毒に犯された"},
      {kSilence, "は\n沈黙した"},
      {kBlind, "は\n目が見えなくなった"},
      {kFly, "は\n蝿と化した"},
      {kCarrot, "は\nニンジンと化した"},
      {kDisease, "は\n病気に冒された"},
      {kStone, "は\n石化した"},
      {kDead, "は\nくびをはねられた！"},
      {kAshes, "は\n灰燼と化した！！"},
      {kLost, "は\nロストした！！！"},
      {kHidden, ""},
      {kCurseMark, ""},
      {kConditionGuard, ""},
  };
  for (const Case& c : cases) {
    // Reset on every pass because SetStatus changes status in place.
    int32_t status = kCurseMark | kPoison;
    EXPECT_EQ(SetStatus(status, c.bit), c.message) << "bit " << c.bit;
    EXPECT_EQ(status, kCurseMark | kPoison | c.bit) << "bit " << c.bit;
  }
}

// kSleep is in the mask but not set, and clearing it does no harm. Bits outside the mask (curse
// mark, hidden) stay, and one recovery message comes back for the whole mask.
TEST(ClearStatus, ClearsOnlyTheGivenBits) {
  int32_t status = kCurseMark | kDead | kPoison | kHidden;
  EXPECT_EQ(ClearStatus(status, kDead | kPoison | kSleep), "回復した");
  EXPECT_EQ(status, kCurseMark | kHidden);
}

}  // namespace
}  // namespace qz
