/*
 * Tests ResolveRound and the ways a battle ends. The round tests cover turn order on equal
 * initiative, a fully scripted two-round fight, initiative caps and skips, and party and group
 * hazards. The ending tests cover escape, wipe-out, victory shares and the guardian flag, and
 * EndBattle cleanup. SetUp gives Alice alone against one slime from encounter 30, and rebuilds the
 * monster list after filling the groups. Every roll a round asks for is fed in advance, in the
 * order used.
 */
#include "battle/round.h"

#include <gtest/gtest.h>

#include "battle/encounter.h"
#include "battle/victory.h"
#include "battle_fixture.h"
#include "core/config.h"
#include "core/data_files.h"

namespace qz {
namespace {

using testing::BattleFixture;

class RoundTest : public ::testing::Test, protected BattleFixture {
 protected:
  void SetUp() override {
    Member(1, "アリス");
    Gather();
    MonsterRow(5, "スライム", "なにか").GroupDice = {0, 0, 1};
    EncounterRow(30, {5});
    game.PartyEffects = 1;
    ASSERT_TRUE(battle::FillGroups(game, 30));
    // Run after FillGroups so the round sees the slime just placed.
    battle::RebuildMonsterList(game);
    ui.messages.clear();
  }
  CharaRecord& alice() { return *game.Roster(1); }
  CharaRecord& slime() { return InBattle(1, 1); }

  // The first combatant whose blow was told.
  std::string FirstAttacker() const {
    for (const std::string& m : ui.messages) {
      const auto at = m.find("の攻撃！！");
      if (at != std::string::npos) return m.substr(0, at);
    }
    return "";
  }
};

TEST_F(RoundTest, OnEqualInitiativeTheLuckierMonsterGoesFirstElseTheMember) {
  struct Case {
    int16_t monsterLuck;
    const char* first;
  };
  // Both have initiative 20. Luck 11 puts the slime first, while 10 or less lets Alice go first,
  // so a tie in luck goes to the member.
  const Case cases[] = {{11, "スライム"}, {10, "アリス"}, {9, "アリス"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.monsterLuck);
    SetUp();
    alice().Command = battle::kCommandFight;
    alice().Target = 1;
    alice().Initiative = 20;
    slime().Luck = c.monsterLuck;
    slime().Initiative = 20;
    EXPECT_EQ(battle::ResolveRound(game, ui, host), battle::RoundEnd::kGoesOn);
    EXPECT_EQ(FirstAttacker(), c.first);
    // After the round, the command and both initiatives are reset to 0.
    EXPECT_EQ(alice().Command, 0);
    EXPECT_EQ(alice().Initiative, 0);
    EXPECT_EQ(slime().Initiative, 0);
  }
}

TEST_F(RoundTest, ATwoRoundFightWithEveryRollFed) {
  auto orders = [this](int16_t attacks, int16_t monsterLuck) {
    alice().Command = battle::kCommandFight;
    alice().Target = 1;
    alice().Initiative = 20;
    alice().Attacks = attacks;
    slime().Initiative = 20;
    slime().Luck = monsterLuck;
  };
  // Round 1, equal luck: Alice first. One hit of 2, the resistance rolls,
  // a fumble. The slime: its action, its target, one hit of 3, the
  // resistance rolls, a miss. The upkeep: the slime's recovery, Alice's.
  orders(1, 10);
  game.Random.FeedRolls({1, 2, 50, 50, 1, 1, 3, 1, 50, 50, 33, 2, 2, 2, 2, 2, 2});
  ASSERT_EQ(battle::ResolveRound(game, ui, host), battle::RoundEnd::kGoesOn);
  // Round 2, the luckier slime first: a sure hit, the catch roll, the drain
  // rolls and eleven conditions, level drain, beheading and ashes, all
  // without a chance. Alice: two hits of 4 and 3, the resistance rolls, a
  // hit, the catch roll, the drain rolls, no critical. The upkeep, the chest.
  orders(2, 11);
  // The three FeedRolls calls add to one queue, so splitting the list changes nothing about the
  // order.
  game.Random.FeedRolls({1, 5, 1, 50, 50, 99, 1, 50, 50, 50});
  game.Random.FeedRolls({99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99});
  game.Random.FeedRolls({2, 4, 3, 50, 50, 60, 1, 50, 50, 50, 2, 2, 2, 30});
  ASSERT_EQ(battle::ResolveRound(game, ui, host), battle::RoundEnd::kWon);
  EXPECT_EQ(ui.messages, (std::vector<std::string>{
                             "アリスの攻撃！！\nアリスは　ころんだ・・・",
                             "スライムの攻撃！！\nアリスに ダメージをあたえられない！",
                             "スライムの攻撃！！\nアリスに　１あたり３のダメージ",
                             "アリスの攻撃！！\nスライムに　２あたり７のダメージ",
                             "スライムは\n死んだ・・・",
                             "モンスターを倒した\n経験値１３０ＥＸＰ獲得",
                             "パーティーはそれぞれ\n１０Ｇ手に入れた",
                         }));
  EXPECT_EQ(game.Battle.Round, 2);
  EXPECT_EQ(game.Battle.Kills, 1);
  EXPECT_EQ(alice().HP, 27);
  // 100 experience at round factor 1.3 for a lone sharer gives 130.
  EXPECT_EQ(alice().Exp, 130.0f);
  EXPECT_EQ(alice().Gold, 10.0f);
  EXPECT_EQ(alice().Marks, 1.0f);
  EXPECT_EQ(game.MonsterKills.Get(5), 1);
}

TEST_F(RoundTest, InitiativeIsCappedAndSkipsThoseWhoCannotAct) {
  slime().Agility = 90;
  alice().Agility = 90;
  alice().Command = battle::kCommandFight;
  // Agility 90 and rolls of 77 and 88 are clamped to kTopInitiative.
  game.Random.FeedRolls({77, 88});
  battle::RollPartyInitiative(game);
  battle::RollMonsterInitiative(game);
  EXPECT_EQ(alice().Initiative, battle::kTopInitiative);
  EXPECT_EQ(slime().Initiative, battle::kTopInitiative);
  slime().Status = kSleep;
  // A sleeping monster is given initiative 0.
  battle::RollMonsterInitiative(game);
  EXPECT_EQ(slime().Initiative, 0);
  game.Battle.PartyAmbush = true;
  slime().Status = 0;
  slime().Initiative = 3;
  // During a party ambush, the monster's initiative is left as it was.
  battle::RollMonsterInitiative(game);
  EXPECT_EQ(slime().Initiative, 3);
}

TEST_F(RoundTest, APartyHazardWeakensEachRoundUntilItStops) {
  PartyHazard& fire = *game.Battle.PartyHazards.Find(4);
  fire = {3, 6, 0, 3};
  alice().HP = alice().MaxHP = 500;
  slime().HpDice = {0, 0, 500};
  // Each round: the resistance rolls, then the hazard's dice.
  const std::vector<std::vector<int32_t>> rounds = {{50, 50, 1, 2, 3}, {50, 50, 4, 5}, {50, 50, 6}};
  const int32_t damage[] = {18, 18, 6};
  for (size_t r = 0; r < rounds.size(); ++r) {
    ui.messages.clear();
    for (int32_t roll : rounds[r]) game.Random.FeedRolls({roll});
    const int32_t before = alice().HP;
    battle::ResolveRound(game, ui, host);
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_EQ(ui.messages[0].substr(0, ui.messages[0].find('\n')), "炎の渦");
    EXPECT_EQ(before - alice().HP, damage[r]) << "round " << r + 1;
  }
  EXPECT_EQ(fire.Strength, 0);
  ui.messages.clear();
  const int32_t before = alice().HP;
  battle::ResolveRound(game, ui, host);
  // With Strength at 0 the fire no longer burns, and a fourth round leaves Alice's hit points as
  // they were.
  EXPECT_EQ(alice().HP, before);
}

TEST_F(RoundTest, AGroupHazardKillsWithoutReward) {
  *game.Battle.GroupHazards.Find(BattleState::HazardIndex(9, 1)) = {1, 6, 10, 2};
  // The hazard's die shows 1, plus 10 makes 11 damage, which kills the slime without counting a
  // kill.
  game.Random.FeedRolls({50, 50, 1});
  EXPECT_EQ(battle::ResolveRound(game, ui, host), battle::RoundEnd::kWon);
  EXPECT_EQ(ui.messages[0],
            "稲妻の嵐\nスライムは\n１１のダメージをうけた\nスライムは\n死んだ・・・");
  EXPECT_EQ(game.Battle.Kills, 0);
}

TEST_F(RoundTest, EscapeByAgilitySkillAndClassButNeverFromTheHighLevels) {
  struct Case {
    const char* what;
    int16_t agility;
    int32_t cls;
    int skill;
    int32_t groupLevel;
    int32_t roll;
    bool escapes;
  };
  // Roll + 1 plus the class bonus must reach 5. For example, a thief with 2 + 1 + 2 = 5 escapes,
  // while a fighter with 3 + 1 = 4 stays.
  const Case cases[] = {
      {"5 of 1d10+1 gets away", 10, kClassFighter, 0, 2, 4, true},
      {"4 does not", 10, kClassFighter, 0, 2, 3, false},
      {"a thief adds 2", 10, kClassThief, 0, 2, 2, true},
      {"a ninja adds 1", 10, kClassNinja, 0, 2, 3, true},
      {"skill 8 always", 10, kClassFighter, 8, 2, 1, true},
      {"agility 3 never", 3, kClassFighter, 0, 2, 3, false},
      {"a group above level 36 holds even skill 8", 10, kClassFighter, 8, 37, 10, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    // A successful escape moves the party back from x 4 to PrevX 3.
    game.PartyX = 4;
    game.PrevX = 3;
    alice().Agility = c.agility;
    alice().Class = c.cls;
    alice().Skills[8] = c.skill == 8 ? 1 : 0;
    InBattle(1, 0).Level = c.groupLevel;
    game.Battle.Phase = BattlePhase::kCommandEntry;
    game.Random.FeedRolls({c.roll});
    EXPECT_EQ(battle::EscapeRoll(game, ui, 1), c.escapes);
    EXPECT_EQ(game.PartyX, c.escapes ? 3 : 4);
    EXPECT_EQ(game.Battle.Phase == BattlePhase::kNone, c.escapes);
    // Only a group above level 36 shows the "cannot escape" line.
    EXPECT_EQ(ui.LastMessage() == "逃げれない！！", c.groupLevel > 36);
  }
}

TEST_F(RoundTest, ADestroyedPartyLosesItsLostAndGoesHomeSaved) {
  Member(2, "ボブ").Status = kLost | kDead;
  Gather();
  alice().HP = 1;
  alice().Status = kPoison;
  game.PartyX = 6;
  // Alice at 1 hit point and poisoned dies, and with Bob lost and dead the party is destroyed.
  EXPECT_EQ(battle::ResolveRound(game, ui, host), battle::RoundEnd::kDestroyed);
  EXPECT_EQ(ui.messages,
            (std::vector<std::string>{"アリスは\n死んだ・・・", "パーティーは全滅した"}));
  EXPECT_EQ(ui.scenes.back(), kSceneWipedOut);
  EXPECT_EQ(game.PartyCount, 0);
  EXPECT_EQ(game.Battle.Phase, BattlePhase::kNone);
  // Bob's roster slot is emptied, and Alice keeps x 6 as her location for the save.
  EXPECT_EQ(game.Roster(2)->Id, 0);
  EXPECT_EQ(alice().LocX, 6);
  EXPECT_EQ(host.pictures.back(), "");
  // The written save must match an image built from the final game state.
  EXPECT_EQ(folder.Read(kSaveFileName), BuildSaveImage(game));
}

TEST_F(RoundTest, VictorySharesByRoundsWithTheRestAndSaves) {
  const std::pair<int, double> factors[] = {{1, 1.5}, {2, 1.3}, {3, 1.2}, {4, 1.1},
                                            {5, 1.0}, {8, 1.0}, {9, 0.8}, {30, 0.8}};
  // The factor falls from 1.5 over the first four rounds, is 1.0 for rounds 5..8 and 0.8 from
  // round 9.
  for (auto [rounds, factor] : factors) EXPECT_EQ(battle::RoundFactor(rounds), factor) << rounds;

  Member(2, "ボブ");
  Member(3, "キャロル").Status = kParalysis;  // down: no share
  Gather();
  game.Battle.Round = 2;
  game.Battle.Exp = 201;
  game.Battle.Gold = 51;
  game.Battle.Kills = 2;
  game.Random.FeedRolls({30});  // no chest
  battle::Victory(game, ui, host);
  EXPECT_EQ(ui.messages, (std::vector<std::string>{"モンスターを倒した\n経験値１３０ＥＸＰ獲得",
                                                   "パーティーはそれぞれ\n２５Ｇ手に入れた"}));
  EXPECT_EQ(alice().Exp, 130.0f);
  EXPECT_EQ(alice().Gold, 25.0f);
  EXPECT_EQ(game.Roster(3)->Exp, 0.0f);
  EXPECT_EQ(ui.scenes, (std::vector<int16_t>{kSceneVictory, game.MazeMusic}));
  EXPECT_EQ(game.Battle.Phase, BattlePhase::kNone);
  EXPECT_EQ(folder.Read(kSaveFileName), BuildSaveImage(game));
}

TEST_F(RoundTest, AVictoryOnAGuardiansPostRaisesItsFlag) {
  const struct {
    int16_t level;
    int32_t raised;
  } cases[] = {{21, 1}, {20, 0}};
  for (const auto& c : cases) {
    // The flag is reset each pass because SetUp is not called inside this loop.
    game.GameState.Set(37, 0);
    game.PartyLevel = c.level;
    game.PartyX = 17;
    game.PartyY = 8;
    game.Battle.Kills = 1;
    game.Random.FeedRolls({30});  // no chest
    battle::Victory(game, ui, host);
    // At post (17, 8), party level 21 raises state 37 and level 20 does not.
    EXPECT_EQ(game.GameState.Get(37), c.raised) << "level " << c.level;
  }
}

TEST_F(RoundTest, NobodyLeftToShareGainsNothing) {
  alice().Skills[65] = 1;  // takes no share
  game.Battle.Exp = 100;
  game.Battle.Gold = 100;
  game.Battle.Round = 1;
  game.Random.FeedRolls({30});
  battle::Victory(game, ui, host);
  // With the only member excluded, nobody shares, so no experience or gold is given.
  EXPECT_EQ(ui.messages[0], "モンスターを倒した\n経験値０ＥＸＰ獲得");
  EXPECT_EQ(alice().Gold, 0.0f);
}

TEST_F(RoundTest, EndingABattleLiftsItsConditionsAndOrders) {
  Member(2, "ボブ").Status = kLost;
  Gather();
  alice().Status = kSleep | kHidden | kPoison | kMagicReflection;
  alice().Command = 1;
  alice().AC = -4;
  game.PartyEffects = 64;
  game.Battle.PartyHazards.Find(5)->Strength = 2;
  battle::EndBattle(game, ui);
  // Sleep, hiding and magic reflection are lifted, while poison stays.
  EXPECT_EQ(alice().Status, kPoison);
  EXPECT_EQ(alice().Command, 0);
  EXPECT_EQ(alice().AC, 2);
  // The lost member is removed from the roster, and the party hazard is cleared.
  EXPECT_EQ(game.Roster(2)->Id, 0);
  EXPECT_EQ(game.Battle.PartyHazards.Get(5).Strength, 0);
}

}  // namespace
}  // namespace qz
