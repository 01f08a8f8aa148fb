/*
 * Tests RecomputeCharacter and MarkUnequippable against a one-item-table Game whose records are
 * written field by field in the fixture. Each test puts items in slots with testing::PutInSlot,
 * giving equip flags or none. It then checks the derived armour class, regeneration and
 * resistances, or the not-equippable flag bits. Only worn items count toward the derived values,
 * and values from earlier recomputes are replaced, not added to.
 */
#include "core/derived_stats.h"

#include <gtest/gtest.h>

#include "core/chara_rules.h"
#include "core/game.h"
#include "core/item_record.h"
#include "core/items.h"
#include "support/chara_items.h"

namespace qz {
namespace {

constexpr int16_t kMail = 10;   // armour 4, regeneration 1, resists fire 50
constexpr int16_t kHelm = 11;   // armour 2, cursed, lawful only
constexpr int16_t kRing = 12;   // regeneration 2, resists fire 20, sleep 100
constexpr int16_t kBlade = 13;  // fighters and samurai only

class DerivedStatsTest : public ::testing::Test {
 protected:
  // The class mask is written as a 32-bit field and every other item field as 16 bits, matching
  // how item_field lays them out.
  DerivedStatsTest() {
    ItemRecord& mail = *game.Item.Find(kMail);
    mail.SetI16(item_field::kArmour.at, 4);
    mail.SetI16(item_field::kRegen.at, 1);
    mail.SetI16(ItemResistField(kFire).at, 50);
    ItemRecord& helm = *game.Item.Find(kHelm);
    helm.SetI16(item_field::kArmour.at, 2);
    helm.SetI16(item_field::kAlignmentMask.at, kLawful);
    ItemRecord& ring = *game.Item.Find(kRing);
    ring.SetI16(item_field::kRegen.at, 2);
    ring.SetI16(ItemResistField(kFire).at, 20);
    ring.SetI16(ItemResistField(kSleep).at, 100);
    game.Item.Find(kBlade)->SetI32(item_field::kClassMask.at, kClassFighter | kClassSamurai);

    chara.Race = kRaceHuman;  // base armour class 10
    chara.Class = kClassFighter;
    chara.Alignment = kNeutral;
    chara.Sex = 1;
    chara.Level = 9;
  }

  static constexpr int kFire = 4;
  static constexpr int kSleep = 15;
  Game game{1};
  CharaRecord chara;
};

TEST_F(DerivedStatsTest, WornItemsLowerTheArmourClassAndLendRegenerationAndResistances) {
  testing::PutInSlot(chara, 1, kMail, 1, kEquipArmour);
  testing::PutInSlot(chara, 2, kRing, 1, kEquipAccessory);
  testing::PutInSlot(chara, 3, kHelm);  // carried, not worn: counts for nothing
  chara.Regen = 7;                      // left over from what was worn before
  RecomputeCharacter(game, chara);
  // Only the worn mail's 4 comes off the human base of 10; the carried helm's 2 is ignored.
  EXPECT_EQ(chara.BaseAC, 10 - 4);
  EXPECT_EQ(chara.AC, 6);
  // Rebuilt from the worn items, 1 from the mail plus 2 from the ring, not added to the stale 7.
  EXPECT_EQ(chara.Regen, 3);
  EXPECT_EQ(chara.Resist[kFire], 50) << "the better of what the items lend";
  EXPECT_EQ(chara.Resist[kSleep], 100);

  chara.ItemFlags[1] = 0;  // the mail comes off
  // Clearing the slot's flags leaves the mail carried but not worn; the party effect value 128
  // then takes AC to 5 while BaseAC is back at 10.
  game.PartyEffects = 128;
  RecomputeCharacter(game, chara);
  EXPECT_EQ(chara.BaseAC, 10);
  EXPECT_EQ(chara.AC, 5) << "the party's strong protection still holds";
  // With only the ring worn, fire resistance drops to the ring's own 20.
  EXPECT_EQ(chara.Resist[kFire], 20);
}

TEST_F(DerivedStatsTest, ANinjaWearingNothingHasTheBareHandedBase) {
  chara.Class = kClassNinja;
  const struct {
    int32_t level;
    bool wearing;
    int32_t base;
  } cases[] = {{1, false, 8}, {30, false, -2}, {30, true, 10 - 4}, {900, false, -255}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    chara.Level = c.level;
    // Slot 1 is rewritten each round, so whether the mail is worn depends only on the current
    // case.
    testing::PutInSlot(chara, 1, kMail, 1, c.wearing ? kEquipArmour : 0);
    RecomputeCharacter(game, chara);
    EXPECT_EQ(chara.BaseAC, c.base);
  }
}

TEST_F(DerivedStatsTest, TheNotEquippableMarkFollowsTheMasks) {
  testing::PutInSlot(chara, 1, kBlade, 1, kItemUnidentified);
  testing::PutInSlot(chara, 2, kHelm, 1, kItemNotEquippable);
  testing::PutInSlot(chara, 3, kRing);
  chara.Items[4] = 900;  // a number of no table keeps its flags
  chara.ItemFlags[4] = 0x20;
  chara.Class = kClassWizard;
  chara.Alignment = kLawful;
  // Bits already set, such as kItemUnidentified, are kept. The not-equippable bit is set where a
  // mask refuses the character: the blade's class mask refuses a wizard. It is cleared where the
  // masks allow: the helm's mark goes for a lawful wizard. An item number with no table record
  // keeps its flags untouched.
  MarkUnequippable(game, chara);
  EXPECT_EQ(chara.ItemFlags[1], kItemUnidentified | kItemNotEquippable);
  EXPECT_EQ(chara.ItemFlags[2], 0) << "a lawful wizard may wear the helm";
  EXPECT_EQ(chara.ItemFlags[3], 0);
  EXPECT_EQ(chara.ItemFlags[4], 0x20);
  // The ring sets no class or alignment mask, so anyone may equip it.
  EXPECT_TRUE(MayEquip(game.Item.Get(kRing), chara));
}

}  // namespace
}  // namespace qz
