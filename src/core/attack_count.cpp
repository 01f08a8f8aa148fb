#include "core/attack_count.h"

#include <algorithm>

#include "core/chara_record.h"
#include "core/chara_rules.h"

namespace qz {

// Gives attacks per round as level / divisor + 1, capped by class, with skill 83 raising each cap.
// Ninjas use level / 5 + 2 instead.
int16_t AttacksByLevel(const CharaRecord& c) {
  constexpr int kSkillMoreAttacks = 83;
  const bool more = c.HasSkill(kSkillMoreAttacks);
  // A level from a damaged save may be anything: the count stays in 1..cap.
  const long long level = std::max<long long>(c.Level, 0);
  if (c.Class == kClassNinja) {
    return static_cast<int16_t>(std::min<long long>(level / 5 + 2, more ? 17 : 12));
  }
  // Classes not listed below keep divisor 5 and cap 10, or 12 with the skill.
  int divisor = 5;
  int cap = more ? 12 : 10;
  switch (c.Class) {
    case kClassFighter:
    case kClassThief:
    case kClassValkyrie:
    case kClassLord:
    case kClassSpellblade:
    case kClassMonk:
      cap = more ? 13 : 10;
      break;
    case kClassWizard:
    case kClassSage:
    case kClassAlchemist:
      // Example: a level-20 wizard gets 20 / 7 + 1 = 3. At level 50, 50 / 7 + 1 = 8 is held to 6
      // without the skill.
      divisor = 7;
      cap = more ? 8 : 6;
      break;
    case kClassCleric:
    case kClassBard:
    case kClassOnmyoji:
      divisor = 6;
      cap = more ? 9 : 7;
      break;
    case kClassSamurai:
      cap = more ? 15 : 12;
      break;
    default:
      break;
  }
  return static_cast<int16_t>(std::min<long long>(level / divisor + 1, cap));
}

}  // namespace qz
