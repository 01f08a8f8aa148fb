#include "core/status.h"

#include <array>

#include "core/res_text.h"

namespace qz {

namespace {

struct NamedCondition {
  int32_t bit;
  const char* name;
};

// Ranked: the first one set names the whole state, so a dead and poisoned
// character reads "死" and a petrified one never reads "毒".
constexpr std::array<NamedCondition, 22> kConditionRanking{{
    {kLost, "消滅"},
    {kAshes, "灰燼"},
    {kDead, "死"},
    {kStone, "石化"},
    {kFly, "蝿"},
    {kCarrot, "ニンジン"},
    {kDisease, "病気"},
    {kParalysis, "麻痺"},
    {kConfusion, "混乱"},
    {kCharmed, "誘惑"},
    {kSleep, "睡眠"},
    {kBlind, "盲目"},
    {kFrozen, "氷結"},
    {kShocked, "感電"},
    {kFear, "恐怖"},
    {kPoison, "毒"},
    {kSilence, "沈黙"},
    {kHidden, "隠れている"},
    {kDamageReduction, "攻撃軽減"},
    {kPhysicalReflection, "物理攻撃反射"},
    {kMagicReflection, "魔法攻撃反射"},
    {kConditionGuard, "状態変化防御"},
}};

struct ConditionMessage {
  int32_t bit;
  int textId;
};

// The texts begin with "は" and a line feed, to follow the name.
// ResText ids: 1067-1072, 1081-1089, 1021, 3002
constexpr std::array<ConditionMessage, 17> kConditionMessages{{
    {kSleep, 1070},
    {kParalysis, 1068},
    {kFear, 1069},
    {kConfusion, 1083},
    {kFrozen, 1084},
    {kShocked, 1085},
    {kCharmed, 1086},
    {kPoison, 1067},
    {kSilence, 1082},
    {kBlind, 1081},
    {kFly, 1087},
    {kCarrot, 1088},
    {kDisease, 1089},
    {kStone, 1071},
    {kDead, 1072},
    {kAshes, 1021},
    {kLost, 3002},
}};

constexpr int kCuredTextId = 1020;  // ResText ids: 1020

struct EffectCondition {
  int effect;
  int32_t bit;
};

// Effect codes 28 (hit-point drain) and 30 (level drain) work on hit points
// and levels and cause no condition, so they are not listed.
constexpr std::array<EffectCondition, 17> kConditionOfEffect{{
    {15, kSleep},
    {16, kParalysis},
    {17, kFear},
    {18, kConfusion},
    {19, kFrozen},
    {20, kShocked},
    {21, kCharmed},
    {22, kPoison},
    {23, kSilence},
    {24, kBlind},
    {25, kFly},
    {26, kCarrot},
    {27, kDisease},
    {29, kStone},
    {31, kDead},
    {32, kAshes},
    {33, kLost},
}};

}  // namespace

std::string StatusName(int32_t status) {
  for (const NamedCondition& c : kConditionRanking) {
    if ((status & c.bit) != 0) return c.name;
  }
  return {};
}

int32_t StatusBitOf(int effect) {
  for (const EffectCondition& e : kConditionOfEffect) {
    if (e.effect == effect) return e.bit;
  }
  return 0;
}

std::string SetStatus(int32_t& status, int32_t bit) {
  status |= bit;
  for (const ConditionMessage& m : kConditionMessages) {
    if (m.bit == bit) return ResText(m.textId);
  }
  return {};
}

std::string ClearStatus(int32_t& status, int32_t bits) {
  status &= ~bits;
  return ResText(kCuredTextId);
}

}  // namespace qz
