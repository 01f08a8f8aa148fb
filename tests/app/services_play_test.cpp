// An evening in the castle town's services, through the real program and its
// windows: a sword bought at the shop, a night at the inn that brings a
// level, a dead friend raised at the temple; then, in a second sitting, a
// class change at the training grounds. The save holds each outcome.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/chara_rules.h"
#include "core/data_files.h"
#include "core/game.h"
#include "core/item_record.h"
#include "core/items.h"
#include "core/status.h"
#include "core/text_encoding.h"
#include "support/qz_play.h"
#include "support/temp_folder.h"

namespace qz {
namespace {

using testing::Play;
using testing::RunScript;
using testing::TempFolder;

constexpr int16_t kSword = 1;
constexpr int16_t kMail = 2;
constexpr int16_t kRobe = 3;  // for wizards only

void NameItem(ItemRecord& item, const std::string& name) {
  item = ItemRecord{};
  const std::vector<int16_t> codes = *ScrambleText(name);
  std::copy(codes.begin(), codes.end(), item.NameCode.begin() + 1);
  const std::vector<int16_t> unknown = *ScrambleText("？" + name);
  std::copy(unknown.begin(), unknown.end(), item.UnidentifiedNameCode.begin() + 1);
}

// The bundled scenario with three wares of our own, and a save with a living
// fighter who has just enough experience for level 2 and a dead cleric.
void PrepareTown(const TempFolder& folder) {
  Game content;
  testing::LoadBundledScenario(content);
  for (CharaRecord& m : content.Monster) m.Name = m.Name2 = "";
  for (ItemRecord& item : content.Item) item.Name = item.UnidentifiedName = "";
  struct Ware {
    int16_t number;
    const char* name;
    int16_t kind;
    int32_t price;
    int32_t classMask;
  };
  for (const Ware& w :
       {Ware{kSword, "ロングソード", kKindWeapon, 120, 0},
        Ware{kMail, "鎖帷子", kKindArmour, 90, 0}, Ware{kRobe, "魔導衣", kKindArmour, 300, 2}}) {
    ItemRecord& item = *content.Item.Find(w.number);
    NameItem(item, w.name);
    item.SetI16(item_field::kKind.at, w.kind);
    item.SetI32(item_field::kPrice.at, w.price);
    item.SetI32(item_field::kClassMask.at, w.classMask);
  }
  Result<std::string> built = BuildContentImage(content);
  ASSERT_TRUE(built.ok());
  folder.Write(kContentFileName, *built);

  Game game;
  game.ShopStock.Set(kSword, 1);
  game.ShopStock.Set(kMail, 5);
  game.ShopStock.Set(kRobe, 2);
  const char* names[] = {"アッシュ", "ベル"};
  for (int slot = 1; slot <= 2; ++slot) {
    CharaRecord& c = *game.Roster(slot);
    c.Id = slot;
    c.Name = names[slot - 1];
    c.Level = 1;
    c.Race = kRaceHuman;
    c.Sex = kMale;
    c.Class = slot == 1 ? kClassFighter : kClassCleric;
    c.Alignment = slot == 1 ? kNeutral : kLawful;
    c.MaxHP = 14;
    c.HP = slot == 1 ? 3 : 0;
    c.Str = 16;
    c.IQ = 12;
    c.Piety = 12;
    c.Vitality = 14;
    c.Agility = 12;
    c.Luck = 9;
    c.Age = 18;
    c.BaseAC = c.AC = 10;
    c.Gold = 600;
    c.Exp = slot == 1 ? 1200 : 0;
    c.Attacks = 1;
    c.Multiplier.fill(1.0F);
    if (slot == 2) c.Status = kDead;
  }
  folder.Write(kSaveFileName, BuildSaveImage(game));
}

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(ServicesPlayTest, ShopInnAndTempleThenAClassChange) {
  TempFolder folder;
  PrepareTown(folder);
  const std::vector<std::string> evening{
      // Both join at the tavern, then back to the castle.
      "Return", "G", "A", "Return", "Return", "Escape", "C",
      // The shop: アッシュ buys the only sword, looks at the armour (the robe
      // is marked), and leaves.
      "M", "Return", "B", "W", "Return", "Return", "B", "A", "Escape", "Escape", "L", "Escape",
      // The inn: a week on a cot brings level 2; then out.
      "T", "Return", "2", "text:１", "Return", "Return", "Return", "Return", "6", "Escape",
      // The temple: ベル raised, paid by アッシュ.
      "A", "Return", "rolls: 5", "Return", "Return"};
  const Play first = RunScript(folder, evening);
  ASSERT_EQ(first.exitCode, 0) << first.errors << first.transcript;
  EXPECT_TRUE(Has(first.transcript, "まいどありっ\nこれが最後の一つですよ")) << first.transcript;
  EXPECT_TRUE(Has(first.transcript, "アッシュはＬＶが上がった")) << first.transcript;
  EXPECT_TRUE(Has(first.transcript, "ベルは\n回復した")) << first.transcript;

  Game saved;
  ASSERT_TRUE(ReadSaveImage(saved, *ReadWholeFile(folder / kSaveFileName)).ok());
  const CharaRecord& ash = saved.Chara.Get(1);
  EXPECT_EQ(ash.Items[1], kSword);
  EXPECT_EQ(ash.Level, 2);
  EXPECT_EQ(ash.Gold, 600 - 120 - 10 - 250);
  EXPECT_EQ(saved.ShopStock.Get(kSword), 0);
  EXPECT_EQ(saved.Chara.Get(2).Status, 0);
  EXPECT_EQ(saved.Chara.Get(2).HP, 14);

  // The next evening アッシュ becomes a thief: third line of the class list.
  const Play second = RunScript(
      folder, {"Return", "E", "T", "G", "Return", "Down", "Down", "Return", "Y", "Return"});
  ASSERT_EQ(second.exitCode, 0) << second.errors << second.transcript;
  EXPECT_TRUE(Has(second.transcript, "盗賊に転職しました")) << second.transcript;
  Game changed;
  ASSERT_TRUE(ReadSaveImage(changed, *ReadWholeFile(folder / kSaveFileName)).ok());
  EXPECT_EQ(changed.Chara.Get(1).Class, kClassThief);
  EXPECT_EQ(changed.Chara.Get(1).Level, 1);
  EXPECT_EQ(changed.Chara.Get(1).Items[1], kSword) << "items stay, only taken off";
}

}  // namespace
}  // namespace qz
