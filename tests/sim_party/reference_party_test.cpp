// The simulator's reference parties: who they are, what they wear at which
// level and floor, and that they come out the same every time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/chara_rules.h"
#include "core/derived_stats.h"
#include "core/game.h"
#include "core/item_record.h"
#include "core/items.h"
#include "sim_party.h"
#include "town/spell_learning.h"

namespace qz {
namespace {

// A small armoury. Numbers name what each row is there to show.
constexpr int16_t kStaff = 1;       // in stock, cheap, short reach
constexpr int16_t kBow = 2;         // in stock, long reach
constexpr int16_t kRobe = 3;        // in stock, armour 1
constexpr int16_t kGreatSword = 4;  // found from chest level 6, two-handed, strong
constexpr int16_t kPlate = 5;       // found from chest level 6, armour 6
constexpr int16_t kCursedMail = 6;  // armour 9 but cursed: never worn
constexpr int16_t kAxe = 7;         // found from chest level 6, fighters only
constexpr int16_t kPotion = 8;      // heals one, in stock
constexpr int16_t kDearShield = 9;  // in stock, more than a new purse holds
constexpr int16_t kHealSpell = 28;

constexpr int16_t kFloorOneMonster = 1;  // level 5: floor 1's chests are level 6
constexpr int16_t kFloorTwoMonster = 2;  // level 9: floor 2's are level 10

class ReferencePartyTest : public ::testing::Test {
 protected:
  Game game{7};

  void SetUp() override {
    Item(kStaff, kKindWeapon, 20, 5, 1).SetI16(item_field::kDamageSides.at, 6);
    ItemRecord& bow = Item(kBow, kKindWeapon, 30, 3, 1);
    bow.SetI16(item_field::kDamageSides.at, 6);
    bow.SetI16(item_field::kReach.at, 3);
    Item(kRobe, kKindArmour, 15, 9, 1).SetI16(item_field::kArmour.at, 1);
    ItemRecord& sword = Item(kGreatSword, kKindWeapon, 9000, 0, 6);
    sword.SetI16(item_field::kDamageCount.at, 4);
    sword.SetI16(item_field::kDamageSides.at, 10);
    sword.SetI16(item_field::kTwoHanded.at, 1);
    Item(kPlate, kKindArmour, 5000, 0, 6).SetI16(item_field::kArmour.at, 6);
    ItemRecord& cursed = Item(kCursedMail, kKindArmour, 10, -1, 1);
    cursed.SetI16(item_field::kArmour.at, 9);
    cursed.SetI16(item_field::kCursed.at, -1);
    ItemRecord& axe = Item(kAxe, kKindWeapon, 4000, 0, 6);
    axe.SetI16(item_field::kDamageCount.at, 5);
    axe.SetI16(item_field::kDamageSides.at, 10);
    axe.SetI32(item_field::kClassMask.at, kClassFighter);
    Item(kPotion, kKindItem, 20, 9, 1).SetI16(item_field::kSpell.at, kHealSpell);
    ItemRecord& shield = Item(kDearShield, kKindShield, 1000, 2, 0);
    shield.SetI16(item_field::kOffHand.at, 1);
    shield.SetI16(item_field::kArmour.at, 4);
    game.Spell.Find(kHealSpell)->Tail[0] = 7;

    Monster(kFloorOneMonster, 5);
    Monster(kFloorTwoMonster, 9);
    Encounter(1, 1, kFloorOneMonster);
    Encounter(2, 2, kFloorTwoMonster);
  }

  ItemRecord& Item(int16_t number, int16_t kind, int32_t price, int32_t stock, int16_t chest) {
    ItemRecord& item = *game.Item.Find(number);
    item.ItemNo = number;
    item.ChestLevel = chest;
    item.Name = "品" + std::to_string(number);
    item.SetI16(item_field::kKind.at, kind);
    item.SetI32(item_field::kPrice.at, price);
    item.SetI16(item_field::kDamageCount.at, 1);
    game.ShopStock.Set(number, stock);
    return item;
  }
  void Monster(int16_t number, int32_t level) {
    CharaRecord& m = *game.Monster.Find(number);
    m.Id = number;
    m.Level = level;
  }
  void Encounter(int16_t row, int16_t floor, int16_t monster) {
    game.EncounterTable.Set(EncounterIndex(row, 1), row);
    game.EncounterTable.Set(EncounterIndex(row, 2), floor);
    game.EncounterTable.Set(EncounterIndex(row, 3), monster);
  }

  // The item worn in an equip slot (flag 1..7); 0 for none.
  static int16_t Worn(const CharaRecord& c, int16_t flag) {
    for (int slot = kFirstItemSlot; slot <= kLastItemSlot; ++slot) {
      if ((c.ItemFlags[static_cast<size_t>(slot)] & kEquipSlotMask) == flag)
        return c.Items[static_cast<size_t>(slot)];
    }
    return 0;
  }
  static int Carried(const CharaRecord& c, int16_t item) {
    int count = 0;
    for (int slot = kFirstItemSlot; slot <= kLastItemSlot; ++slot) {
      if (c.Items[static_cast<size_t>(slot)] == item)
        count += c.ItemCount[static_cast<size_t>(slot)];
    }
    return count;
  }
  // Every worn piece may be worn by its wearer and is no cursed one.
  void ExpectWearable(const CharaRecord& c) {
    for (int slot = kFirstItemSlot; slot <= kLastItemSlot; ++slot) {
      const int16_t item = c.Items[static_cast<size_t>(slot)];
      if (item == 0 || (c.ItemFlags[static_cast<size_t>(slot)] & kEquipSlotMask) == 0) continue;
      EXPECT_TRUE(MayEquip(game.Item.Get(item), c)) << c.Name << " wears " << item;
      EXPECT_NE(item, kCursedMail) << c.Name;
    }
  }
};

TEST_F(ReferencePartyTest, ANewPartyWearsWhatTheShopSellsAndItsPurseAffords) {
  qzc::PutReferenceParty(game, 1, 1, 3);
  for (int position = 1; position <= kMaxParty; ++position) {
    const CharaRecord& c = *game.Member(position);
    SCOPED_TRACE(c.Name);
    ExpectWearable(c);
    for (int16_t flag = kEquipMainHand; flag <= kEquipAccessory; ++flag) {
      const int16_t item = Worn(c, flag);
      if (item != 0) {
        EXPECT_GT(game.ShopStock.Get(item), 0) << "worn item " << item;
      }
    }
    EXPECT_EQ(Worn(c, kEquipArmour), kRobe);
    EXPECT_EQ(Worn(c, kEquipOffHand), 0);  // the shield is beyond a new purse
    // The back rows fight only with a weapon of long reach.
    EXPECT_EQ(Worn(c, kEquipMainHand), position <= 3 ? kStaff : kBow);
    const bool caster = c.Class == kClassCleric || c.Class == kClassWizard || c.Class == kClassSage;
    EXPECT_EQ(Carried(c, kPotion), caster ? 3 : 0);
  }
}

TEST_F(ReferencePartyTest, WhatOneMemberBuysTheNextCannot) {
  game.ShopStock.Set(kBow, 2);
  qzc::PutReferenceParty(game, 1, 1, 1);
  EXPECT_EQ(Worn(*game.Member(4), kEquipMainHand), kBow);
  EXPECT_EQ(Worn(*game.Member(5), kEquipMainHand), kBow);
  EXPECT_EQ(Worn(*game.Member(6), kEquipMainHand), 0);
  EXPECT_EQ(game.ShopStock.Get(kBow), 2);  // the game's own stock is untouched
}

TEST_F(ReferencePartyTest, APartyHasFoundOnlyWhatTheFloorsBelowAndItsLevelGaveIt) {
  struct Case {
    int level;
    int floor;
    int16_t armour;
  };
  const Case cases[] = {
      {12, 1, kRobe},   // no floor below: nothing found yet
      {12, 2, kPlate},  // floor 1's chests are level 6
      {4, 2, kRobe},    // a level-4 party opens chests of level 5 at most
      {5, 2, kPlate},
  };
  for (const Case& k : cases) {
    qzc::PutReferenceParty(game, k.level, k.floor, 1);
    EXPECT_EQ(Worn(*game.Member(1), kEquipArmour), k.armour)
        << "level " << k.level << " floor " << k.floor;
  }
}

TEST_F(ReferencePartyTest, AStrongPartyWearsWhatTheFloorsBelowGaveIt) {
  qzc::PutReferenceParty(game, 1, 1, 1);
  int32_t newAC = 0;
  for (int position = 1; position <= kMaxParty; ++position) newAC += game.Member(position)->AC;

  qzc::PutReferenceParty(game, 12, 3, 1);
  int32_t strongAC = 0;
  for (int position = 1; position <= kMaxParty; ++position) {
    const CharaRecord& c = *game.Member(position);
    SCOPED_TRACE(c.Name);
    ExpectWearable(c);
    strongAC += c.AC;
    EXPECT_EQ(Worn(c, kEquipArmour), kPlate);
    if (position <= 3) {
      // The fighter's own axe beats the great sword, which leaves no hand for a shield.
      EXPECT_EQ(Worn(c, kEquipMainHand), c.Class == kClassFighter ? kAxe : kGreatSword);
      if (c.Class != kClassFighter) {
        EXPECT_EQ(Worn(c, kEquipOffHand), 0);
      }
    }
  }
  EXPECT_LT(strongAC, newAC);
}

TEST_F(ReferencePartyTest, SpellPointsFollowTheLevelAndAreFull) {
  struct Case {
    int level;
    int32_t cls;
    int school;
    int highest;  // the highest spell level the class studies at that level
  };
  const Case cases[] = {
      {1, kClassWizard, town::kWizardSchool, 1},  {9, kClassWizard, town::kWizardSchool, 5},
      {1, kClassCleric, town::kClericSchool, 1},  {9, kClassCleric, town::kClericSchool, 5},
      {13, kClassCleric, town::kClericSchool, 7},
  };
  for (const Case& k : cases) {
    qzc::PutReferenceParty(game, k.level, 1, 1);
    for (int position = 1; position <= kMaxParty; ++position) {
      const CharaRecord& c = *game.Member(position);
      EXPECT_EQ(c.Level, k.level);
      EXPECT_EQ(c.HP, c.MaxHP);
      if (c.Class != k.cls) continue;
      SCOPED_TRACE(c.Name + " level " + std::to_string(k.level));
      for (int level = 1; level <= town::kSpellLevels; ++level) {
        const size_t at = SpellPointIndex(k.school, level);
        EXPECT_EQ(c.SpellLeft[at], c.SpellMax[at]);
        if (level <= k.highest) {
          EXPECT_GT(c.SpellMax[at], 0) << "spell level " << level;
        } else {
          EXPECT_EQ(c.SpellMax[at], 0) << "spell level " << level;
        }
      }
    }
  }
}

TEST_F(ReferencePartyTest, ThePartyReplacesTheSlotsAndIsTheSameEveryTime) {
  CharaRecord& stranger = *game.Roster(2);
  stranger.Id = 2;
  stranger.Name = "よそ者";
  stranger.Items[1] = kCursedMail;
  const RandomSource before = game.Random;

  qzc::PutReferenceParty(game, 6, 2, 4);
  ASSERT_EQ(game.PartyCount, kMaxParty);
  for (int position = 1; position <= kMaxParty; ++position) {
    const CharaRecord& c = *game.Roster(position);
    EXPECT_EQ(game.PartyMembers.Get(position), position);
    EXPECT_EQ(c.PartyNo, 4);
    EXPECT_EQ(c.PartyPos, position);
    EXPECT_EQ(c.LocLevel, 2);
    EXPECT_NE(c.Name, "よそ者");
    EXPECT_EQ(Carried(c, kCursedMail), 0);
    EXPECT_GE(c.Exp, ExpForLevel(5, c.Class, c.Race));
  }
  // The caller's dice are where they were.
  RandomSource expected = before;
  EXPECT_EQ(game.Random.Roll(1000000), expected.Roll(1000000));

  std::vector<CharaRecord> first;
  for (int slot = 1; slot <= kMaxParty; ++slot) first.push_back(*game.Roster(slot));
  qzc::PutReferenceParty(game, 6, 2, 4);
  for (int slot = 1; slot <= kMaxParty; ++slot) {
    EXPECT_EQ(*game.Roster(slot), first[static_cast<size_t>(slot - 1)]);
  }

  // Another draw is the same six of the same level, raised with other dice.
  qzc::PutReferenceParty(game, 6, 2, 4, 1);
  bool differs = false;
  for (int slot = 1; slot <= kMaxParty; ++slot) {
    const CharaRecord& c = *game.Roster(slot);
    const CharaRecord& d0 = first[static_cast<size_t>(slot - 1)];
    EXPECT_EQ(c.Name, d0.Name);
    EXPECT_EQ(c.Class, d0.Class);
    EXPECT_EQ(c.Level, d0.Level);
    EXPECT_EQ(c.Exp, d0.Exp);  // the runner takes the first draw's experience for all
    differs = differs || c.MaxHP != d0.MaxHP || c.SpellMax != d0.SpellMax;
  }
  EXPECT_TRUE(differs) << "the second draw rolled the same hit points and spells";
}

}  // namespace
}  // namespace qz
