// What an author writes lands where the game reads it: sources built by qzc
// and loaded by the game's own reader give the values back through the
// game's accessors.

#include <gtest/gtest.h>

#include <string>

#include "core/content_fields.h"
#include "core/data_files.h"
#include "core/game.h"
#include "core/item_fields.h"
#include "core/spell_fields.h"
#include "qzc_runner.h"
#include "support/temp_folder.h"

namespace qz {
namespace {

using testing::QzcResult;
using testing::ReadFileBytes;
using testing::RunQzc;
using testing::TempFolder;
using testing::WriteFileBytes;

// One item using each item key the test reads back; the on_hit chances all differ, so a swapped
// field would show.
constexpr const char* kItems = R"(
- no: 7
  name: "聖剣"
  unidentified_name: "光る剣"
  chest_level: 3
  kind: 武器
  off_hand: 1
  two_handed: 1
  break_chance: 5
  keep: 1
  price: 100000
  hit_bonus: 2
  damage: [2, 8, 1]
  min_hits: 1
  armour: -1
  spell: 2001
  regen: 1
  on_hit: {睡眠: 10, 恐怖: 11, 混乱: 12, 氷結: 13, 感電: 14, 誘惑: 15, 沈黙: 16, HPドレイン: 17, 即死: 18}
  cursed: -1
  resist: {物理: 20, 炎: 30}
  slay_mask: 1026
  classes: [侍, ロード]
  races: [エルフ]
  sexes: [女]
  alignments: [秩序, 中立]
  skill: 13
  use_type: 2
  battle_use: 1
  reach: 3
  identify_difficulty: 4
  attacks: 2
  has_mp: 1
  has_sp: 1
)";

constexpr const char* kSpells = R"(
- no: 1
  school: 2
  level: 1
  slot: 3
  name: "VOIS"
  effect: 65
  element: 炎
  target: 2
  use: [戦闘, 魔物]
  dice: [4, 1, 3]
)";

// Sex, BaseAC and the multipliers this source does not name are filled in by the build, as the
// assertions below check.
constexpr const char* kMonsters = R"(
- no: 1
  name: "スライム"
  unidentified_name: "何か"
  level: 2
  alignment: 中立
  group_dice: [1, 3, 0]
  hp_dice: [2, 8, 0]
  damage_dice: [1, 4, 0]
  attacks: 1
  ac: 8
  common_item: 7
  rare_item: 7
  actions: [1, 1, 35]
  on_hit: {中毒: 5}
  resist: {物理: 10}
  multiplier: {炎: 2.0}
)";

TEST(QzcFields, SourceKeysReachTheGamesAccessors) {
  TempFolder temp;
  // Dumping an empty content image gives a complete source folder, so only the files written next
  // differ from an empty scenario.
  Result<std::string> empty = BuildContentImage(Game{});
  ASSERT_TRUE(empty.ok());
  WriteFileBytes(temp / "empty.dat", *empty);
  ASSERT_EQ(RunQzc({"dump", (temp / "empty.dat").string(), (temp / "src").string()}, temp.path())
                .exitCode,
            0);
  WriteFileBytes(temp / "src/items.yaml", kItems);
  WriteFileBytes(temp / "src/spells.yaml", kSpells);
  WriteFileBytes(temp / "src/monsters.yaml", kMonsters);
  WriteFileBytes(temp / "src/traps.yaml", "- {no: 1, name: \"毒針\", effect: 2, level: 1}\n");
  WriteFileBytes(temp / "src/wares.yaml",
                 "- {no: 2, goods: [7, 7, 7, 7, 7, 7, 7, 7, 7, 7], sell_factor: 0.5}\n");
  WriteFileBytes(temp / "src/skills.yaml",
                 "- {no: 3, name: \"鍵開け\", classes: {盗賊: 1, 忍者: 5}}\n");
  WriteFileBytes(
      temp / "src/recipes.yaml",
      "- {no: 1, ingredients: [7, 7], spell: 1}\n- {no: 2, ingredients: [7], item: 7}\n");
  WriteFileBytes(temp / "src/encounters.yaml", "- {no: 5, level: 3, groups: [1, 0, 1]}\n");
  WriteFileBytes(temp / "src/fusion.yaml",
                 "- {no: 1, result: 7, failure: 7, ingredients: [7, 7]}\n");
  WriteFileBytes(temp / "src/box_rewards.yaml", "- {set: 2, items: [7, 7]}\n");
  WriteFileBytes(temp / "src/call_table.yaml", "- {no: 75, value: 1}\n");
  QzcResult build =
      RunQzc({"build", (temp / "src").string(), "-o", (temp / "QZ2.DAT").string()}, temp.path());
  ASSERT_EQ(build.exitCode, 0) << build.err;
  Game g;
  // The result is read back with the game's own reader, not with qzc.
  ASSERT_TRUE(ReadContentImage(g, ReadFileBytes(temp / "QZ2.DAT")).ok());

  const ItemRecord& item = g.Item.Get(7);
  EXPECT_EQ(item.ItemNo, 7);
  EXPECT_EQ(item.ChestLevel, 3);
  EXPECT_EQ(item.Name, "聖剣");
  EXPECT_EQ(item.UnidentifiedName, "光る剣");
  EXPECT_EQ(item.Kind(), 1);
  EXPECT_EQ(item.OffHand(), 1);
  EXPECT_EQ(item.TwoHanded(), 1);
  EXPECT_EQ(item.BreakChance(), 5);
  EXPECT_EQ(item.KeepFlag(), 1);
  EXPECT_EQ(item.Price(), 100000);
  EXPECT_EQ(item.HitBonus(), 2);
  EXPECT_EQ(item.DamageCount(), 2);
  EXPECT_EQ(item.DamageSides(), 8);
  EXPECT_EQ(item.DamageBonus(), 1);
  EXPECT_EQ(item.MinHits(), 1);
  EXPECT_EQ(item.Armour(), -1);
  EXPECT_EQ(item.CampSpell(), 2001);
  EXPECT_EQ(item.Regen(), 1);
  EXPECT_EQ(item.SleepChance(), 10);
  EXPECT_EQ(item.FearChance(), 11);
  EXPECT_EQ(item.ConfusionChance(), 12);
  EXPECT_EQ(item.FreezeChance(), 13);
  EXPECT_EQ(item.ShockChance(), 14);
  EXPECT_EQ(item.CharmChance(), 15);
  EXPECT_EQ(item.SilenceChance(), 16);
  EXPECT_EQ(item.DrainChance(), 17);
  EXPECT_EQ(item.CriticalChance(), 18);
  EXPECT_TRUE(item.Cursed());
  EXPECT_EQ(item.SlayMask(), 1026);
  // The stored class mask matches the helper; 侍 and ロード give 256 | 512.
  EXPECT_EQ(item.I32(item_field::kClassMask.at), ItemClassMask(item));
  EXPECT_EQ(ItemClassMask(item), 256 | 512);
  EXPECT_EQ(ItemRaceMask(item), 2);
  EXPECT_EQ(ItemSexMask(item), 2);
  // 秩序 and 中立 give 1 | 2.
  EXPECT_EQ(ItemAlignmentMask(item), 1 | 2);
  EXPECT_EQ(ItemSkill(item), 13);
  // use_type 2 reads back as kUseItemEncyclopedia.
  EXPECT_EQ(ItemUseType(item), kUseItemEncyclopedia);
  EXPECT_TRUE(ItemBattleUse(item));
  EXPECT_EQ(ItemReach(item), 3);
  EXPECT_EQ(ItemIdentifyDifficulty(item), 4);
  EXPECT_EQ(ItemAttacks(item), 2);
  EXPECT_TRUE(ItemHasMp(item));
  EXPECT_TRUE(ItemHasSp(item));
  // Resistances are keyed by element code: 物理 is 1 and 炎 is 4.
  EXPECT_EQ(ItemResistance(item, 1), 20);
  EXPECT_EQ(ItemResistance(item, 4), 30);
  // Class 256, race 2, sex 2 and alignment 1 fit every list; class 1 is not among the classes.
  EXPECT_TRUE(ItemEquippableBy(item, 256, 2, 2, 1));
  EXPECT_FALSE(ItemEquippableBy(item, 1, 2, 2, 1));

  const SpellRecord& spell = g.Spell.Get(1);
  EXPECT_EQ(SpellId(spell), 1);
  // school 2 reads back as kSchoolAlchemist, and element 炎 as 4.
  EXPECT_EQ(spell.School(), kSchoolAlchemist);
  EXPECT_EQ(spell.SpellLevel(), 1);
  EXPECT_EQ(SpellSlot(spell), 3);
  EXPECT_EQ(spell.Name, "VOIS");
  EXPECT_EQ(spell.Effect(), 65);
  EXPECT_EQ(SpellElement(spell), 4);
  EXPECT_EQ(spell.TargetKind(), 2);
  EXPECT_EQ(SpellUseMask(spell), kSpellInBattle | kSpellByMonsters);
  EXPECT_EQ(SpellDice(spell), (std::array<int16_t, 3>{4, 1, 3}));

  const CharaRecord& m = g.Monster.Get(1);
  EXPECT_EQ(m.Id, 1);
  // Sex 4 comes from the build; the source names no sex.
  EXPECT_EQ(m.Sex, 4);
  EXPECT_EQ(m.Name, "スライム");
  EXPECT_EQ(m.Name2, "何か");
  EXPECT_EQ(m.Level, 2);
  EXPECT_EQ(m.AC, 8);
  // ac fills both AC and BaseAC.
  EXPECT_EQ(m.BaseAC, 8);
  EXPECT_EQ(MonsterCommonItem(m), 7);
  EXPECT_EQ(MonsterRareItem(m), 7);
  EXPECT_EQ(m.Action[3], 35);
  // 中毒 is on-hit code 22.
  EXPECT_EQ(m.OnHitChance(22), 5);
  EXPECT_EQ(m.Resist[1], 10);
  // Codes left out of multiplier read 1.0, and index 0 reads 0.
  EXPECT_EQ(m.Multiplier[1], 1.0f);
  EXPECT_EQ(m.Multiplier[4], 2.0f);
  EXPECT_EQ(m.Multiplier[0], 0.0f);

  EXPECT_EQ(TrapEffect(g.Trap.Get(1)), 2);
  EXPECT_EQ(g.Trap.Get(1).TrapLevel(), 1);
  EXPECT_EQ(g.Trap.Get(1).Name, "毒針");
  EXPECT_EQ(g.NpcWares.Get(2).Offer(10), 7);
  EXPECT_EQ(WaresSellFactor(g.NpcWares.Get(2)), 0.5f);
  // Masks 8 and 1024 stand for 盗賊 and 忍者, giving levels 1 and 5; mask 1 is not listed and gets 0.
  EXPECT_EQ(SkillLearnLevel(g.Skill.Get(3), 8), 1);
  EXPECT_EQ(SkillLearnLevel(g.Skill.Get(3), 1024), 5);
  EXPECT_EQ(SkillLearnLevel(g.Skill.Get(3), 1), 0);

  auto recipe = [&](int r, int c) { return g.Recipe.Get(RecipeIndex(r, c)); };
  // Recipe 1 lists two ingredients starting at column 2, with kind 0 and result spell 1; recipe 2
  // has kind 1 and result item 7.
  EXPECT_EQ(recipe(1, kRecipeCountColumn), 2);
  EXPECT_EQ(recipe(1, 2), 7);
  EXPECT_EQ(recipe(1, kRecipeKindColumn), 0);
  EXPECT_EQ(recipe(1, kRecipeResultColumn), 1);
  EXPECT_EQ(recipe(2, kRecipeCountColumn), 1);
  EXPECT_EQ(recipe(2, kRecipeKindColumn), 1);
  EXPECT_EQ(recipe(2, kRecipeResultColumn), 7);

  // Column 2 holds the level, and groups start at column 3, so [1, 0, 1] puts 1 in column 5.
  EXPECT_EQ(g.EncounterTable.Get(EncounterIndex(5, 1)), 5);
  EXPECT_EQ(g.EncounterTable.Get(EncounterIndex(5, 2)), 3);
  EXPECT_EQ(g.EncounterTable.Get(EncounterIndex(5, 5)), 1);
  EXPECT_EQ(g.FusionTable.Get(FusionIndex(1, 3)), 7);
  // Box rewards are indexed by set plus 13 per column: 2 + 13 * 2 = 28.
  EXPECT_EQ(g.BoxReward.Get(2 + 13 * 2), 7);
  // Call-table row 75 holds the value given as value: 1.
  EXPECT_EQ(g.CallTable.Get(75), 1);
}

}  // namespace
}  // namespace qz
