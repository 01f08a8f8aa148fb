/*
 * Tests the party's own battle commands: hide, steal, search pockets, see through, throw money,
 * dispel and the dragon breath. Most cases are rows of setup, fed rolls, expected messages and
 * after-checks, run in a loop that resets the fixture for each row. SetUp builds the standard
 * battle and gives both slimes in group 1 the same two items. It also makes Alice the acting
 * member with target group 1.
 */
#include "battle/party_commands.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "spell_fixture.h"

namespace qz {
namespace {

using namespace testing;  // the fixture
using ::testing::ElementsAreArray;

class PartyCommandsTest : public ::testing::Test, public SpellFixture {
 public:
  void SetUp() override {
    StandardBattle();
    ItemRow(60, "銅貨袋", kKindItem);
    ItemRow(61, "銀の鍵", kKindItem);
    for (int slot = 1; slot <= 2; ++slot) {
      slime(slot).Items[1] = 60;
      slime(slot).Items[2] = 61;
    }
    game.CurrentMember = 1;
    // Target 1 is group 1, which the steal, search, see-through and money cases act on.
    alice().Target = 1;
  }
  CharaRecord& alice() { return *game.Roster(1); }
  CharaRecord& slime(int slot = 1) { return InBattle(1, slot); }
};

TEST_F(PartyCommandsTest, EachCommandWithItsRollsAndMessages) {
  using Act = std::function<void(Game&, Ui&)>;
  struct Case {
    const char* what;
    Act act;
    std::function<void(PartyCommandsTest&)> before;
    std::initializer_list<int32_t> rolls;
    std::vector<std::string> messages;
    std::function<void(PartyCommandsTest&)> after;
  };
  auto none = [](PartyCommandsTest&) {};
  // Dispel takes a group number, so it is wrapped to fit the Act signature.
  const Act dispelGroup1 = [](Game& g, Ui& u) { battle::Dispel(g, u, 1); };
  const Case cases[] = {
      {"hide",
       battle::Hide,
       none,
       {20, 21},
       {"アリスは影に隠れた"},
       [](auto& t) { EXPECT_EQ(t.alice().Status, kHidden); }},
      {"hide fails",
       battle::Hide,
       none,
       {26, 21},
       {"アリスは隠れることが出来なかった"},
       [](auto& t) { EXPECT_EQ(t.alice().Status, 0); }},
      {"steal the common item",
       battle::Steal,
       [](auto& t) { t.alice().Status = kHidden; },
       {11, 1},
       {"アリスは\nふところを探った\nそしてアイテムを盗んだ！"},
       [](auto& t) {
         // A roll of 1 takes the item in the first pocket. The stolen item arrives unidentified
         // and is recorded in ItemFound.
         EXPECT_EQ(t.alice().Items[1], 60);
         EXPECT_EQ(t.alice().ItemFlags[1] & kItemUnidentified, kItemUnidentified);
         EXPECT_EQ(t.game.ItemFound.Get(60), 1);
         EXPECT_EQ(t.alice().Status, 0) << "the thief comes out";
         // The same item is also taken from slime 2.
         EXPECT_EQ(t.slime(2).Items[1], 0) << "the whole group is robbed";
       }},
      {"steal the rare item",
       battle::Steal,
       none,
       {11, 2},
       {"アリスは\nふところを探った\nそしてアイテムを盗んだ！"},
       [](auto& t) { EXPECT_EQ(t.alice().Items[1], 61); }},
      {"skill 10 steals on a lower roll",
       battle::Steal,
       [](auto& t) { t.alice().Skills[10] = 1; },
       {6, 1},
       {"アリスは\nふところを探った\nそしてアイテムを盗んだ！"},
       [](auto& t) { EXPECT_EQ(t.alice().Items[1], 60); }},
      {"a clumsy thief",
       battle::Steal,
       none,
       {10},
       {"アリスは\nふところを探った\nしかし何も持っていなかった"},
       [](auto& t) {
         EXPECT_EQ(t.alice().Items[1], 0);
         // The failed attempt still leaves the slime's first pocket empty.
         EXPECT_EQ(t.slime().Items[1], 0);
       }},
      {"nobody standing: nothing to steal from",
       battle::Steal,
       [](auto& t) { t.slime(1).Status = t.slime(2).Status = kDead; },
       {},
       {},
       [](auto& t) { EXPECT_EQ(t.slime().Items[1], 60); }},
      {"search",
       battle::SearchPockets,
       none,
       {13},
       {"アリスは\nふところを探った\n銅貨袋か\n銀の鍵を持っている可能性がある"},
       none},
      {"search in vain",
       battle::SearchPockets,
       none,
       {12},
       {"アリスは\nふところを探った\nしかし何も探ることが出来なかった"},
       none},
      {"nobody standing: nothing to search",
       battle::SearchPockets,
       [](auto& t) { t.slime(1).Status = t.slime(2).Status = kDead; },
       {},
       {},
       none},
      {"see through",
       battle::SeeThrough,
       none,
       {8},
       {"アリスはみぬいた\n名前：スライム\n攻撃：０Ｄ０＋３\nＨＰ：５\nＥＸＰ：１００\n力：０\n知恵"
        "：０\n素早さ：５\n運：５"},
       none},
      {"see through fails",
       battle::SeeThrough,
       none,
       {7},
       {"アリスはみぬくことが出来なかった"},
       none},
      {"nobody standing: nothing to see",
       battle::SeeThrough,
       [](auto& t) { t.slime(1).Status = t.slime(2).Status = kDead; },
       {},
       {},
       none},
      {"throw money while it lasts",
       battle::ThrowMoney,
       [](auto& t) {
         // Two throws follow. The first deals 8 to slime 1's 5 hit points and counts a kill. The
         // second deals 0 and leaves slime 2 at 5, with 2 gold left over.
         t.alice().Gold = 10;
         t.alice().Status = kHidden;
       },
       {2, 2, 2, 2, 1, 1, 1, 1},
       {"アリスはぜにを投げた！\nスライムは\n８のダメージをうけた",
        "アリスはぜにを投げた！\nスライムは\n０のダメージをうけた"},
       [](auto& t) {
         EXPECT_EQ(t.alice().Gold, 2.0f);
         EXPECT_EQ(t.slime(1).Status, kDead);
         EXPECT_EQ(t.game.Battle.Kills, 1);
         EXPECT_EQ(t.slime(2).HP, 5) << "nothing left to throw";
         EXPECT_EQ(t.alice().Status, 0);
       }},
      {"dispel the undead",
       dispelGroup1,
       [](auto& t) {
         t.alice().Skills[28] = 1;
         // Slot 0 holds the group's row. Class 2 with Dispellable set is destroyed by skill 28,
         // without a reward.
         t.InBattle(1, 0).Class = 2;
         t.InBattle(1, 0).Dispellable = 1;
       },
       {6, 5},
       {"アリスは\n１体のモンスターをディスペルした"},
       [](auto& t) {
         EXPECT_EQ(t.slime(1).Status, kDead);
         EXPECT_EQ(t.game.Battle.Kills, 0) << "no reward";
       }},
      {"dispel reads the type exactly",
       dispelGroup1,
       [](auto& t) {
         t.alice().Skills[28] = 1;
         // Class 2 with bit 1024 added is not accepted as class 2. The class is compared as a
         // whole, not by its bits.
         t.InBattle(1, 0).Class = 2 | 1024;
         t.InBattle(1, 0).Dispellable = 1;
       },
       {},
       {"アリスは呪いを解けなかった"},
       none},
      {"demons need skill 26",
       dispelGroup1,
       [](auto& t) {
         t.alice().Skills[28] = 1;
         t.InBattle(1, 0).Class = 1024;
         t.InBattle(1, 0).Dispellable = 1;
       },
       {},
       {"アリスは呪いを解けなかった"},
       none},
      {"a caster below the monster's level fails",
       dispelGroup1,
       [](auto& t) {
         t.alice().Skills[26] = 1;
         t.InBattle(1, 0).Class = 1024;
         t.InBattle(1, 0).Dispellable = 1;
         t.InBattle(1, 0).Level = 6;
       },
       {},
       {"アリスは呪いを解けなかった"},
       none},
  };
  // Each row gets a fresh SetUp. Its rolls are queued before the command runs, and every message
  // must match in order.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    c.before(*this);
    game.Random.FeedRolls(c.rolls);
    c.act(game, ui);
    EXPECT_THAT(ui.messages, ElementsAreArray(c.messages));
    c.after(*this);
  }
}

TEST_F(PartyCommandsTest, BreathIsHalvedThenAThirdAndRoundsHalvesToEven) {
  struct Case {
    const char* what;
    int32_t level;
    int16_t usesBefore;
    int32_t rolled;  // Dice(1, HP \ 2, vitality)
    int shield;
    int32_t damage;
  };
  // Hit points 40: one die of 1..20 plus vitality 10.
  const Case cases[] = {
      {"first breath halved", 5, 0, 25, 0, 12},             // 25 / 2 = 12.5 -> 12
      {"second a third", 5, 1, 28, 0, 9},                   // 28 / 3 = 9.33
      {"a half rounds to even upwards", 5, 0, 27, 0, 14},   // 27 / 2 = 13.5 -> 14
      {"two breath-shield points", 5, 0, 30, 2, 9},         // 30 / 2 * 0.6 = 9
      {"worn out at level 3 after three", 3, 3, 30, 0, 0},  // strength 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    alice().Race = kRaceDragon;
    alice().Level = c.level;
    alice().HP = alice().MaxHP = 40;
    alice().BreathUses = c.usesBefore;
    slime().HP = slime().MaxHP = 100;
    game.Battle.MonsterShields.Breath = static_cast<int16_t>(c.shield);
    // The die shows the rolled total minus vitality 10. The worn-out case deals 0 and is fed no
    // damage die, so the queue stays aligned.
    if (c.damage != 0 || c.level >= 10) game.Random.FeedRolls({c.rolled - 10});
    game.Random.FeedRolls({1, 50, 50});  // the luck roll, the resistance
    battle::PartyBreath(game, ui);
    EXPECT_EQ(slime().HP, 100 - c.damage) << ::testing::PrintToString(ui.messages);
    // The second slime keeps its fixture hit points.
    EXPECT_EQ(slime(2).HP, 5) << "below level 10 only the first is breathed on";
    EXPECT_EQ(alice().BreathUses, c.usesBefore + 1);
  }

  SetUp();
  // At level 12 both slimes are breathed on. Each target uses four rolls: the die, luck and two
  // resistance rolls.
  alice().Level = 12;
  alice().HP = 40;
  slime().HP = slime(2).HP = 100;
  // The first monster is lucky and takes half; the cap never reached.
  game.Random.FeedRolls({20, 11, 50, 50, 20, 1, 50, 50});
  battle::PartyBreath(game, ui);
  // 20 + 10 = 30, halved to 15 for slime 2. Lucky slime 1 takes 7.
  EXPECT_EQ(slime(1).HP, 100 - 7);  // 30 / 2 = 15, halved
  EXPECT_EQ(slime(2).HP, 100 - 15);
}

}  // namespace
}  // namespace qz
