/*
 * Applies one level gained at the inn. GainLevel raises the level, has LevelUpHitPoints roll and
 * apply the hit points, shows that, and resets the attack count. It then runs ChangeAttribute over
 * each attribute with a loss chance chosen by age. Last, StudySpells picks the school and the
 * count for the class and hands them to LearnSpells. ChangeAttribute works on game.CurrentMember,
 * so that value must be set to the character before the attribute loop.
 */
#include "town/level_up.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "core/attack_count.h"
#include "core/chara_record.h"
#include "core/chara_rules.h"
#include "core/derived_stats.h"
#include "core/game.h"
#include "core/text_encoding.h"
#include "core/ui.h"
#include "town/creation.h"
#include "town/spell_learning.h"

namespace qz::town {

namespace {

// Past this age attributes are lost four times as often.
constexpr int kYoungUntil = 50;
// This chance of loss is passed to ChangeAttribute for each attribute; the old-age value is four
// times as large.
constexpr float kYoungLoss = 0.1F;
constexpr float kOldLoss = 0.4F;

// Rounds half up for levels of 0 or more: level 5 gives 3 and level 4 gives 2. StudySpells clamps
// the level to 0 before calling this.
int32_t RoundedHalf(int32_t level) { return (level + 1) / 2; }  // Int(level / 2 + 0.5)

}  // namespace

std::string LevelUpHitPoints(Game& game, CharaRecord& chara) {
  const int32_t roll = HitPointRoll(game, chara.Level, chara.Class, chara.Vitality);
  int32_t gain = 1;
  // A roll not above the current maximum still adds one point to both MaxHP and HP; each stops at
  // the int32 maximum instead of overflowing.
  if (roll <= chara.MaxHP) {
    chara.MaxHP = chara.MaxHP < std::numeric_limits<int32_t>::max() ? chara.MaxHP + 1 : chara.MaxHP;
    chara.HP = chara.HP < std::numeric_limits<int32_t>::max() ? chara.HP + 1 : chara.HP;
  } else {
    // The gain is measured from the old maximum, with a negative maximum counted as 0. For
    // example, a maximum of 20 and a roll of 27 give a gain of 7, a new maximum of 27, and HP
    // healed by 7.
    gain = roll - std::max(chara.MaxHP, 0);
    chara.MaxHP = roll;
    HealHP(chara, gain, true);
  }
  return "最大ＨＰが" + FullWidthNumber(gain) + "ポイントあがった";
}

int StudySpells(Game& game, CharaRecord& chara) {
  // A negative level is treated as 0, so every division and modulo below yields a count of 0 or
  // more.
  const int32_t level = std::max(chara.Level, 0);
  switch (chara.Class) {
    case kClassWizard:
      return LearnSpells(game, chara, kWizardSchool, RoundedHalf(level));
    case kClassCleric:
      return LearnSpells(game, chara, kClericSchool, RoundedHalf(level));
    case kClassValkyrie:
      return LearnSpells(game, chara, kClericSchool, level / 3);
    case kClassSage: {
      // The sage's school alternates by level mod 4. Levels 2, 3, 6 and 7 study the wizard school;
      // levels 0, 1, 4 and 5 study the cleric school. Level 6, for example, studies the wizard
      // school with a count of 6 / 4 + 1 = 2.
      const int school = level % 4 == 2 || level % 4 == 3 ? kWizardSchool : kClericSchool;
      return LearnSpells(game, chara, school, level / 4 + 1);
    }
    case kClassSamurai:
    case kClassSpellblade:
      return LearnSpells(game, chara, kWizardSchool, level / 3);
    case kClassLord:
      return LearnSpells(game, chara, kClericSchool, level / 3);
    case kClassGroup64:
      // Both schools are studied, and the counts of newly known spells are added together.
      return LearnSpells(game, chara, kAlchemistSchool, RoundedHalf(level)) +
             LearnSpells(game, chara, kWizardSchool, level / 3);
    case kClassGroup4096:
      return LearnSpells(game, chara, kAlchemistSchool, RoundedHalf(level)) +
             LearnSpells(game, chara, kClericSchool, level / 3);
    case kClassNinja:
      // No spells: a ninja who wears nothing fights from a base its level
      // improves, which the recompute gives.
      RecomputeCharacter(game, chara);
      return 0;
    default:
      return 0;
  }
}

void GainLevel(Game& game, Ui& ui, CharaRecord& chara) {
  // The level is raised first, so the hit point roll and AttacksByLevel both see the new level. It
  // stops at the int32 maximum.
  if (chara.Level < std::numeric_limits<int32_t>::max()) ++chara.Level;
  const std::string hitPoints = LevelUpHitPoints(game, chara);
  ui.ShowInpBox("ＬＶＵＰ", chara.Name + "はＬＶが上がった\n" + hitPoints, kInpModeMessage);
  chara.Attacks = AttacksByLevel(chara);

  // ChangeAttribute acts on the current member.
  game.CurrentMember = static_cast<int16_t>(chara.Id);
  // An age of exactly 50 still uses the young rate.
  const float loss = chara.Age <= kYoungUntil ? kYoungLoss : kOldLoss;
  std::string changes;
  for (int attribute = kAttributeStr; attribute <= kAttributeLuck; ++attribute) {
    const std::string_view name = kAttributeNames[static_cast<size_t>(attribute - 1)];
    changes += ChangeAttribute(game, name, loss, *AttributeField(chara, attribute));
  }
  // The trailing line feed is dropped so the message does not end in a blank line. When no
  // attribute changed, nothing is shown.
  if (!changes.empty() && changes.back() == '\n') changes.pop_back();
  if (!changes.empty()) ui.ShowMessage(changes);

  // The spell message is shown only when at least one spell was newly learned.
  if (const int learned = StudySpells(game, chara); learned > 0) {
    ui.ShowMessage(FullWidthNumber(learned) + "個の呪文を憶えた");
  }
}

}  // namespace qz::town
