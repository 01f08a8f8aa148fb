// What each kind of party spell does, told through its messages.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "battle/round.h"
#include "battle/spells.h"
#include "spell_fixture.h"

namespace qz {
namespace {

using namespace testing;  // the fixture and its spell rows
using ::testing::ElementsAreArray;

// Fixture for casting as Alice: SetUp rebuilds the standard battle, alice() and bob() are roster
// slots 1 and 2, and slime(slot) is a monster of group 1, slot 1 unless one is given.
class SpellEffectsTest : public ::testing::Test, public SpellFixture {
 public:
  void SetUp() override { StandardBattle(); }
  CharaRecord& alice() { return *game.Roster(1); }
  CharaRecord& bob() { return *game.Roster(2); }
  CharaRecord& slime(int slot = 1) { return InBattle(1, slot); }
};

// Every case overwrites this row with its own effect. All of the fixture's own spell rows are
// numbered below it, so none of them is touched.
constexpr int16_t kEffectRow = 50;

// Each case writes row 50 with its effect, kind and dice, arranges the state, queues its rolls and
// applies the effect once. Then it compares the whole message list and checks the state.
TEST_F(SpellEffectsTest, EachEffectTypeWithItsMessages) {
  // Each message begins with this casting line. The row is named "TEST", and the message shows
  // that name in full-width letters.
  const std::string cast = "アリスは\nＴＥＳＴの呪文を唱えた";
  struct Case {
    const char* what;
    int effect;
    // The kind decides the target: for kind 4 the loop aims at roster slot 2 (Bob), and for every
    // other kind it aims at 1. Kind 5 reaches all three members, and kind 0 acts on the battle as
    // a whole.
    int kind;
    std::initializer_list<int16_t> dice;
    std::function<void(SpellEffectsTest&)> before;
    // Queued random results, used in order by the effect.
    std::initializer_list<int32_t> rolls;
    std::vector<std::string> messages;
    std::function<void(SpellEffectsTest&)> after;
  };
  // Used by cases that need no setup or no check after the effect.
  auto none = [](SpellEffectsTest&) {};
  const Case cases[] = {
      {"revive: the dead rise",
       1,
       4,
       {},
       [](auto& t) {
         // With Bob dead, a roll of 6 revives him with 1 HP and counts one death. The next case's
         // roll of 5 instead adds the ashes bit.
         t.bob().Status = kDead;
         t.bob().HP = 0;
       },
       {6},
       {cast + "\nボブは\n生き返った"},
       [](auto& t) {
         EXPECT_EQ(t.bob().Status, 0);
         EXPECT_EQ(t.bob().HP, 1);
         EXPECT_EQ(t.bob().Deaths, 1);
       }},
      {"revive: a weak body turns to ashes",
       1,
       4,
       {},
       [](auto& t) { t.bob().Status = kDead; },
       {5},
       {cast + "\nボブは\n灰燼と化した！！"},
       [](auto& t) { EXPECT_EQ(t.bob().Status, kDead | kAshes); }},
      {"revive: the living are left alone",
       1,
       4,
       {},
       none,
       {},
       {cast + "\nしかし何もおこらなかった"},
       [](auto& t) {
         // A living target uses no roll, and nothing about Bob changes.
         EXPECT_EQ(t.bob().Status, 0);
         EXPECT_EQ(t.bob().Deaths, 0);
       }},
      {"resurrect: ashes fail into the lost",
       9,
       4,
       {},
       [](auto& t) { t.bob().Status = kDead | kAshes; },
       {4},
       {cast + "\nボブは\n消滅した！！"},
       [](auto& t) { EXPECT_EQ(t.bob().Status, kDead | kAshes | kLost); }},
      {"resurrect: the curse mark stays",
       9,
       4,
       {},
       [](auto& t) { t.bob().Status = kDead | kCurseMark; },
       {5},
       {cast + "\nボブは\n生き返った"},
       [](auto& t) {
         // Resurrection from death clears the dead bit but keeps kCurseMark, and it restores the
         // full 30 HP.
         EXPECT_EQ(t.bob().Status, kCurseMark);
         EXPECT_EQ(t.bob().HP, 30);
       }},
      {"an angel lets the spell pass",
       7,
       4,
       {2, 8, 0},
       [](auto& t) {
         // The angel race voids the heal, so no dice are rolled and the 1 HP stays.
         t.bob().Race = kRaceAngel;
         t.bob().HP = 1;
       },
       {},
       {cast + "\nボブは\n呪文を無効化した"},
       [](auto& t) { EXPECT_EQ(t.bob().HP, 1); }},
      {"heal",
       7,
       4,
       {2, 8, 0},
       [](auto& t) { t.bob().HP = 10; },
       {3, 4},
       {cast + "\nボブは\n７ポイント回復した"},
       [](auto& t) { EXPECT_EQ(t.bob().HP, 17); }},
      {"party AC",
       5,
       5,
       {3, 0, 0},
       none,
       {50, 50, 50, 50, 50, 50},
       {cast + "\nアリスは\nＡＣが３下がった", cast + "\nボブは\nＡＣが３下がった",
        cast + "\nキャロルは\nＡＣが３下がった"},
       [](auto& t) { EXPECT_EQ(t.bob().AC, 2); }},
      {"group AC, one slime reflecting",
       4,
       2,
       {5, 0, 0},
       [](auto& t) { t.slime(2).Resist[2] = -1; },
       {50, 50},
       {cast + "\nスライムは\nＡＣが５上がった", cast + "\nスライムは\n反射した"},
       [](auto& t) {
         EXPECT_EQ(t.slime().AC, 15);
         EXPECT_EQ(t.alice().AC, 10);
       }},
      {"poison cured",
       43,
       4,
       {},
       [](auto& t) { t.bob().Status = kPoison | kBlind; },
       {},
       {cast + "\nボブは\n回復した"},
       [](auto& t) { EXPECT_EQ(t.bob().Status, kBlind); }},
      {"sleep on a group",
       15,
       2,
       {},
       none,
       {10, 50, 50, 10, 50, 50},
       {cast + "\nスライムは\n眠らされた", cast + "\nスライムは\n眠らされた"},
       [](auto& t) { EXPECT_EQ(t.slime(2).Status, kSleep); }},
      {"magic shield grows",
       46,
       0,
       {},
       [](auto& t) { t.game.Battle.PartyShields.Magic = 4; },
       {},
       {cast + "\nパーティーに魔法のシールドが張られた"},
       [](auto& t) { EXPECT_EQ(t.game.Battle.PartyShields.Magic, 5); }},
      {"a full shield grows no more",
       47,
       0,
       {},
       [](auto& t) { t.game.Battle.PartyShields.Breath = 5; },
       {},
       {cast + "\nしかし効果がなかった"},
       [](auto& t) { EXPECT_EQ(t.game.Battle.PartyShields.Breath, 5); }},
      {"the monsters' shields broken",
       48,
       0,
       {},
       [](auto& t) {
         // Sets both monster shields. The check afterwards reads the magic one, which drops to 0.
         t.game.Battle.MonsterShields = {3, 2};
       },
       {},
       {cast + "\nモンスターのシールドを打ち消した"},
       [](auto& t) { EXPECT_EQ(t.game.Battle.MonsterShields.Magic, 0); }},
      {"drain behind two shield points",
       50,
       1,
       {2, 5, 0},
       [](auto& t) {
         // Two points of monster shield take 40 percent off the 2d5 roll: 5 + 5 = 10 becomes 6.
         // The slime drops from 9 to 3 and Alice gains those same 6 HP.
         t.game.Battle.MonsterShields.Magic = 2;
         t.slime().HP = 9;
         t.alice().HP = 20;
       },
       {50, 50, 5, 5},
       {cast + "\nスライムは\n６のダメージをうけた\nアリスは\n６ポイント回復した"},
       [](auto& t) {
         EXPECT_EQ(t.slime().HP, 3);
         EXPECT_EQ(t.alice().HP, 26);
       }},
      {"banish only the undead",
       51,
       2,
       {},
       [](auto& t) { t.slime().Class = 2; },
       {50, 50, 5, 1, 50, 50, 5, 1},
       {cast + "\nスライムを\n退魔した", cast + "\nスライムを\n退魔できなかった"},
       [](auto& t) {
         EXPECT_EQ(t.game.Battle.Kills, 1);
         EXPECT_EQ(t.slime(2).Status, 0);
       }},
      {"near death",
       63,
       1,
       {},
       none,
       {50, 50},
       {cast + "\nスライムは\n瀕死状態におちいった"},
       [](auto& t) { EXPECT_EQ(t.slime().HP, 1); }},
      {"a lingering hazard on the chosen group",
       65,
       2,
       {3, 6, 1},
       none,
       {},
       {cast},
       [](auto& t) {
         // The effect prints only the casting line. It stores a hazard under HazardIndex(10, 1)
         // that holds the row's three dice values followed by 3.
         const GroupHazard& h = *t.game.Battle.GroupHazards.Find(BattleState::HazardIndex(10, 1));
         EXPECT_EQ(h, (GroupHazard{3, 6, 1, 3}));
       }},
      {"reflection for every member",
       68,
       5,
       {},
       none,
       {},
       {cast},
       [](auto& t) { EXPECT_EQ(t.bob().Status, kMagicReflection); }},
      {"spell points back",
       72,
       4,
       {},
       [](auto& t) { t.bob().SpellMax[4] = 3; },
       {},
       {cast + "\nボブの魔力が復活した"},
       [](auto& t) { EXPECT_EQ(t.bob().SpellLeft[4], 3); }},
      {"restore the party, the sick told",
       74,
       5,
       {},
       [](auto& t) {
         // Alice is healed to 30. Bob's disease gets a refusal message, and dead Carol gets no
         // message at all.
         t.alice().HP = 3;
         t.bob().Status = kDisease;
         t.game.Roster(3)->Status = kDead;
       },
       {},
       {cast + "\nアリスは\n回復した", cast + "\nボブは\n病気なので回復できない"},
       [](auto& t) { EXPECT_EQ(t.alice().HP, 30); }},
      {"a sure escape ends the battle",
       58,
       0,
       {},
       [](auto& t) {
         // The escape moves the party back to PrevX/PrevY and ends the battle phase.
         t.game.PrevX = 4;
         t.game.PrevY = 7;
       },
       {},
       {cast},
       [](auto& t) {
         EXPECT_EQ(t.game.Battle.Phase, BattlePhase::kNone);
         EXPECT_EQ(t.game.PartyX, 4);
         EXPECT_EQ(t.game.PartyY, 7);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Rebuilding the battle also clears the messages, so no case sees state or output left by the
    // one before.
    SetUp();
    SpellRow(kEffectRow, "TEST", kSchoolWizard, 4, 1, c.effect, 10, c.kind, kSpellInBattle, c.dice);
    alice().Target = static_cast<int16_t>(c.kind == 4 ? 2 : 1);
    c.before(*this);
    // The rolls are queued after the case's setup, so they are used only by the effect itself.
    game.Random.FeedRolls(c.rolls);
    // Applies row 50's effect with Alice as the caster, with the target set just above.
    battle::PartySpellEffect(game, ui, alice(), kEffectRow);
    // The list must match exactly and in order, so any extra message fails the case.
    EXPECT_THAT(ui.messages, ElementsAreArray(c.messages));
    c.after(*this);
  }
}

// With skill 19 and the double-cast command, Alice casts Flame twice in one round at group 1.
// Slime 2 starts dead, so only slime 1 is standing in that group.
TEST_F(SpellEffectsTest, ADoubleCasterCastsAgainWhileItsGroupStands) {
  alice().Skills[19] = 1;
  Learn(alice(), kFlame, 2);
  alice().Command = battle::kCommandDoubleCast;
  alice().SpellChosen = kFlame;
  alice().Target = 1;
  alice().Initiative = 10;
  // Point, 2d4 = 2, resistance; point, 2d4 = 8, resistance.
  game.Random.FeedRolls({5, 1, 1, 50, 50, 5, 4, 4, 50, 50});
  // Slime 1 survives the first cast (2 of its 5 HP) and dies to the second (8), which uses up both
  // points.
  slime(2).Status = kDead;
  battle::ResolveRound(game, ui, host);
  ASSERT_GE(ui.messages.size(), 3u);
  // Message 0 comes before the double-cast notice, so the notice is checked at index 1.
  EXPECT_EQ(ui.messages[1], "アリスは連続詠唱した");
  EXPECT_EQ(Points(alice(), kFlame), 0);
  EXPECT_EQ(slime().Status & kDead, kDead);

  // The fixture is rebuilt, so the same orders have to be given again.
  SetUp();
  alice().Skills[19] = 1;
  Learn(alice(), kFlame, 2);
  alice().Command = battle::kCommandDoubleCast;
  alice().SpellChosen = kFlame;
  alice().Target = 1;
  alice().Initiative = 10;
  slime(2).Status = kDead;
  // Here the first 2d4 is 4 + 4 = 8, which kills slime 1 at once. No one is left in its group, so
  // the second cast is not made.
  game.Random.FeedRolls({5, 4, 4, 50, 50});
  battle::ResolveRound(game, ui, host);
  EXPECT_EQ(Points(alice(), kFlame), 1) << "nothing left to aim at: no second cast";
}

}  // namespace
}  // namespace qz
