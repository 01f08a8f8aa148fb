/*
 * Tests how a monster's spell action becomes a cast. The action code maps to a school and level, a
 * spell is drawn from that level, and the cast can be sealed or silenced. The tests also cover
 * picking targets by the monster's IQ roll or by target kind, the hit member's answer, and the cap
 * on monster shields. Each test starts from the fixture's standard battle with a fourth member
 * gathered in, and the slime in group 1 slot 1 acting with IQ 10. Rolls queued with FeedRolls are
 * used in the order fed, so each list must match the order in which the code asks for them.
 */
#include "battle/monster_cast.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "battle/monster_action.h"
#include "battle/spells.h"
#include "spell_fixture.h"

namespace qz {
namespace {

using namespace testing;  // the fixture and its spell rows
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class MonsterCastTest : public ::testing::Test, public SpellFixture {
 public:
  // gtest calls this once per test, so tests call it again themselves to reset the battle between
  // sub-cases. Gather must follow Member so the fourth member joins the party before any targets
  // are taken.
  void SetUp() override {
    StandardBattle();
    Member(4, "ダン");
    Gather();
    game.Battle.ActingGroup = 1;
    game.Battle.ActingSlot = 1;
    slime().IQ = 10;
  }
  CharaRecord& slime(int slot = 1) { return InBattle(1, slot); }
  CharaRecord& member(int slot) { return *game.Roster(slot); }
  // Wizard spell actions: 2 + level - 1.
  static int16_t WizardAction(int level) { return static_cast<int16_t>(1 + level); }
};

TEST_F(MonsterCastTest, SpellActionsNameASchoolAndLevel) {
  // These cases check the first and last level of each school, so each school spans nine action
  // codes: 2..10, 11..19 and 20..28. Codes 1 and 29 fall outside and give school -1 with level 0.
  const std::tuple<int16_t, int, int> cases[] = {
      {2, kSchoolWizard, 1},
      {10, kSchoolWizard, 9},
      {11, kSchoolCleric, 1},
      {19, kSchoolCleric, 9},
      {20, kSchoolAlchemist, 1},
      {28, kSchoolAlchemist, 9},
      {1, -1, 0},
      {29, -1, 0},
  };
  for (auto [action, school, level] : cases) {
    const battle::SpellAction a = battle::SpellOfAction(action);
    EXPECT_EQ(a.school, school) << action;
    EXPECT_EQ(a.level, level) << action;
  }
  // Choices come back in a fixed order, and the tests below pick from them with a fed roll: a roll
  // of 1 takes the first choice and 2 the second.
  EXPECT_THAT(battle::MonsterSpellChoices(game, kSchoolWizard, 1), ElementsAre(kSleepGroup, kFlame))
      << "the camp spell is never drawn";
  EXPECT_THAT(battle::MonsterSpellChoices(game, kSchoolWizard, 3),
              ElementsAre(kFrostAll, kMonsterOnly));
}

TEST_F(MonsterCastTest, NoSpellToDrawSealedOrSilencedTheTurnPasses) {
  // WizardAction(9) is action 10, wizard level 9. The fixture has no spell at that level, so the
  // turn passes without a message.
  battle::MonsterCasts(game, ui, slime(), WizardAction(9));
  EXPECT_TRUE(ui.messages.empty()) << "no spell of that level";

  // With skill 50 on member 2, luck 10 and a fed roll of 5, the seal holds. Only the seal line is
  // shown, and the spell's name is never announced.
  member(2).Skills[50] = 1;
  member(2).Luck = 10;
  game.Random.FeedRolls({5});
  battle::MonsterCasts(game, ui, slime(), WizardAction(1));
  EXPECT_THAT(ui.messages, ElementsAre("スライムの呪文は\nワルプルギスの夜に封じられた"));

  // Reset so that member 2's seal skill does not apply to the silence case.
  SetUp();
  slime().Status = kSilence;
  game.Random.FeedRolls({2});  // GLAY of the two
  battle::MonsterCasts(game, ui, slime(), WizardAction(1));
  // A silenced caster still names the drawn spell before the line saying it made no sound.
  EXPECT_THAT(ui.messages,
              ElementsAre("スライムは\nＧＬＡＹの呪文を唱えた\nしかし呪文は音にならなかった"));
}

TEST_F(MonsterCastTest, AGroupSpellFallsOnTheRowTheMonstersIQChooses) {
  struct Case {
    const char* what;
    int16_t iqRoll;
    int members;
    int32_t hiddenStatus;  // of member 2
    std::vector<int> hit;
  };
  const Case cases[] = {
      {"a dull roll hits the front", 6, 4, 0, {1, 2, 3}},
      {"a clever roll hits the back", 7, 4, 0, {4}},
      {"a small party has no back row", 7, 3, 0, {1, 2, 3}},
      {"the hidden and the dead are passed over", 6, 4, kHidden, {1, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    // Clearing PartyNo and gathering again drops member 4, which leaves a party of three.
    if (c.members == 3) {
      game.Roster(4)->PartyNo = 0;
      Gather();
    }
    member(2).Status = c.hiddenStatus;
    // Only the IQ roll is fed. Against IQ 10, a 6 picks the front row and a 7 picks the back row,
    // when there is one.
    game.Random.FeedRolls({c.iqRoll});
    // Targets come back as roster slots in ascending order.
    EXPECT_EQ(battle::MonsterSpellTargets(game, slime(), battle::kTargetGroup), c.hit);
  }
}

TEST_F(MonsterCastTest, SpellsOnAllOrOnTheWholePartyHitOnlyWhoCanBeHit) {
  member(2).Status = kHidden;
  member(3).Status = kDead;
  for (int kind : {battle::kTargetAllMonsters, battle::kTargetParty}) {
    EXPECT_EQ(battle::MonsterSpellTargets(game, slime(), kind), (std::vector<int>{1, 4})) << kind;
  }
  // Draws are fed one at a time in the order taken. Slot 2 is hidden and slot 3 is dead, so both
  // are redrawn, and the third draw lands on slot 1.
  for (int draw : {2, 3, 1}) game.Random.FeedRolls({draw});
  EXPECT_EQ(battle::MonsterSpellTargets(game, slime(), battle::kTargetMember),
            (std::vector<int>{1}))
      << "drawn again past the hidden and the dead";

  // Every member that can be hit takes the frost of a kind-3 spell.
  SetUp();
  member(2).Status = kHidden;
  // This first roll picks the spell from the level-3 choices. The remaining rolls are used per
  // target.
  game.Random.FeedRolls({1});
  // Each: 1d6 = 3, the resistance, then the frost's chance, luck and resistance.
  for (int k = 0; k < 3; ++k) game.Random.FeedRolls({3, 50, 50, 50, 50, 50, 50});
  battle::MonsterCasts(game, ui, slime(), WizardAction(3));
  for (int slot : {1, 3, 4}) {
    // 30 - 3 = 27 for each hittable member. Hidden member 2 keeps its 30 and gets no frost.
    EXPECT_EQ(member(slot).HP, 27) << slot;
    EXPECT_EQ(member(slot).Status, kFrozen) << slot;
  }
  EXPECT_EQ(member(2).HP, 30);
}

TEST_F(MonsterCastTest, AMemberHitAnswersBySendingTheSpellBackOrByAStrike) {
  // The one-member flame on position 1: 2d4 = 2, resistance.
  member(1).Skills[18] = 1;
  member(1).IQ = 15;
  game.Random.FeedRolls({2, 1, 1, 1, 50, 50, 11, 4, 4, 50, 50});
  battle::MonsterCasts(game, ui, slime(), WizardAction(1));
  EXPECT_EQ(member(1).HP, 28);
  EXPECT_THAT(ui.messages, ::testing::Contains("アリスは\n魔法をやりかえした"));
  // The slime has 5 hit points, so the sent-back flame kills it.
  EXPECT_EQ(slime().Status & kDead, kDead) << "8 damage on 5 hit points";
  EXPECT_EQ(Points(member(1), kFlame), 0) << "an answer needs no point";

  // Second case: skill 31 with agility 15 answers the same flame with a counter-strike instead of
  // sending it back.
  SetUp();
  member(1).Skills[31] = 1;
  member(1).Agility = 15;
  game.Random.FeedRolls({2, 1, 1, 1, 50, 50, 11});
  battle::MonsterCasts(game, ui, slime(), WizardAction(1));
  EXPECT_THAT(ui.messages, ::testing::Contains("アリスは反撃にでた"));
}

TEST_F(MonsterCastTest, ShieldsOfTheMonstersStopAtTheirCap) {
  // Starts just below the cap, so two casts of the second level-3 choice reach kMaxShield. The
  // second cast is then reported as having no effect.
  game.Battle.MonsterShields.Magic = 4;
  game.Random.FeedRolls({2});
  battle::MonsterCasts(game, ui, slime(), WizardAction(3));
  game.Random.FeedRolls({2});
  battle::MonsterCasts(game, ui, slime(), WizardAction(3));
  EXPECT_EQ(game.Battle.MonsterShields.Magic, battle::kMaxShield);
  EXPECT_THAT(ui.messages.back(), HasSubstr("しかし効果がなかった"));
}

}  // namespace
}  // namespace qz
