// The tavern and the edge of town: forming a party under the alignment rule,
// removing members, pooling gold, and sending the party into the maze or
// taking up an expedition left there.
#include <gtest/gtest.h>

#include "core/config.h"
#include "core/key_codes.h"
#include "core/res_text.h"
#include "core/status.h"
#include "town/party.h"
#include "town/reorder.h"
#include "town_fixture.h"

namespace qz {
namespace {

using testing::kEscape;
using testing::TownTest;

// The enumerators follow the menu lines in order, so their values are the line indexes that Choose
// takes.
enum TavernLine { kAdd, kRemove, kInspect, kPoolGold, kTavernToCastle };
// Same for the edge of town: kResume takes up an expedition left in the maze, and kTower sends the
// current party in.
enum EdgeLine { kTraining, kResume, kTower, kSettings, kQuit, kToCastle };

using TavernTest = TownTest;

// For each mix of alignments already in the party, checks which of one lawful, one neutral and one
// chaotic free character the add list offers: a lawful member shuts out chaos, a chaotic member
// shuts out law, and neutral fits every case.
TEST_F(TavernTest, LawAndChaosNeverJoinTheSameParty) {
  struct Case {
    std::vector<int16_t> party;  // alignments of the members already in
    std::vector<std::string> offered;
  };
  const Case cases[] = {
      {{}, {"秩序", "中立", "混沌"}},
      {{kNeutral}, {"秩序", "中立", "混沌"}},
      {{kLawful}, {"秩序", "中立"}},
      {{kChaotic}, {"中立", "混沌"}},
      {{kNeutral, kChaotic}, {"中立", "混沌"}},
      {{kLawful, kChaotic}, {"中立"}},  // an alignment changed after joining
  };
  // Each case starts from a fresh Game, and the data folder and the open save flag are set again
  // because the assignment replaces them.
  for (const Case& c : cases) {
    game = Game{1};
    game.DataDir = folder.path();
    game.SaveFileOpen = true;
    Make(1, "秩序", kLawful);
    Make(2, "中立", kNeutral);
    Make(3, "混沌", kChaotic);
    // Members take slots from 10 up, so they never clash with the three candidates in slots 1 to
    // 3.
    int slot = 10;
    for (int16_t alignment : c.party) {
      Make(slot, "仲間" + std::to_string(slot), alignment);
      // Each member joins through FormParty and not through the add list, which is how a party of
      // law and chaos can be built for the last case.
      FormParty({slot++});
    }
    town::RosterList list(game, ui, town::RosterMode::kAdd);
    ASSERT_TRUE(list.Open());
    std::vector<std::string> offered;
    for (const auto& line : list.Lines()) {
      // Lines with id 0 are not characters (for example the back line) and are left out.
      if (line.id != 0) offered.push_back(game.Roster(line.id)->Name);
    }
    EXPECT_EQ(offered, c.offered) << "party of " << c.party.size();
  }
}

TEST_F(TavernTest, APartyOfLawAndChaosTakesOneNeutralAndThenNobody) {
  Make(1, "秩序", kLawful);
  Make(2, "混沌", kChaotic);
  FormParty({1, 2});
  Make(3, "中立一", kNeutral);
  Make(4, "中立二", kNeutral);
  // host.picks holds the names the host will choose, in order; an empty vector afterwards shows
  // that both picks were used.
  host.picks = {"中立一", town::kRosterBackLine};
  town.Choose(Place::kTavern, kAdd);
  ASSERT_EQ(host.listsOpened.size(), 1u);
  // Only the two neutral characters are offered to a party of law and chaos.
  EXPECT_EQ(host.listsOpened[0].size(), 3u);  // the two neutral ones and the back line
  EXPECT_EQ(game.PartyCount, 3);
  EXPECT_TRUE(host.picks.empty());
}

// Of seven free characters, six are picked. The list closes by itself after the sixth pick, with
// no pick of the back line.
TEST_F(TavernTest, AddingStopsAtSixMembers) {
  for (int slot = 1; slot <= 7; ++slot) Make(slot, "冒険者" + std::to_string(slot));
  host.picks = {"冒険者1", "冒険者2", "冒険者3", "冒険者4", "冒険者5", "冒険者6"};
  town.Choose(Place::kTavern, kAdd);
  EXPECT_EQ(game.PartyCount, 6) << "the window closes by itself at six";
  for (int position = 1; position <= 6; ++position) {
    const CharaRecord& member = *game.Member(position);
    EXPECT_EQ(member.Id, position);
    // A member of the party in town has LocLevel -1; each takes the next PartyPos in pick order.
    EXPECT_EQ(member.LocLevel, -1);
    EXPECT_EQ(member.PartyPos, position);
  }
  // With six members, a second add is refused with a message and no second list opens.
  ui.messages.clear();
  town.Choose(Place::kTavern, kAdd);
  EXPECT_EQ(ui.messages, (std::vector<std::string>{"これ以上メンバーを増やせません"}));
  EXPECT_EQ(host.listsOpened.size(), 1u);
}

TEST_F(TavernTest, NobodyToAddIsSaidAndNoWindowOpens) {
  // The only character is on maze level 3, so nobody is free to join.
  Make(1, "迷宮の中").LocLevel = 3;
  town.Choose(Place::kTavern, kAdd);
  EXPECT_EQ(ui.LastMessage(), "パーティーを組めるキャラクターがいません");
  EXPECT_TRUE(host.listsOpened.empty());
}

// Removing the second of three moves the third up to position 2, and the freed record's LocLevel,
// PartyNo and PartyPos all go back to 0.
TEST_F(TavernTest, RemovingAMemberClosesTheRanks) {
  Make(1, "一");
  Make(2, "二");
  Make(3, "三");
  FormParty({1, 2, 3});
  town.Choose(Place::kTavern, kRemove);
  ASSERT_TRUE(town.PickingMember());
  town.MemberPicked(2);
  EXPECT_FALSE(town.PickingMember());
  EXPECT_EQ(game.PartyCount, 2);
  EXPECT_EQ(game.Member(1)->Name, "一");
  EXPECT_EQ(game.Member(2)->Name, "三");
  EXPECT_EQ(game.Member(2)->PartyPos, 2);
  const CharaRecord& freed = *game.Roster(2);
  EXPECT_EQ(freed.LocLevel, 0);
  EXPECT_EQ(freed.PartyNo, 0);
  EXPECT_EQ(freed.PartyPos, 0);

  // Backing out of the party list changes nothing.
  town.Choose(Place::kTavern, kRemove);
  // -1 means the pick was backed out of.
  town.MemberPicked(-1);
  EXPECT_EQ(game.PartyCount, 2);
}

// Each case resets the gold so that one member holds it all. 100 / 3 = 33.33 gives 33 each, and
// 200 / 3 = 66.67 gives 66, so 1 and 2 gold are lost.
TEST_F(TavernTest, PoolingAmongThreeLosesTheRemainder) {
  struct Case {
    float gold;
    float share;
    const char* message;
  };
  // 66.67 each is 66, not 67: the share is floored, never rounded.
  const Case cases[] = {{100, 33, "お金を山分けしました\n一人３３です"},
                        {200, 66, "お金を山分けしました\n一人６６です"}};
  Make(1, "一");
  Make(2, "二");
  Make(3, "三");
  FormParty({1, 2, 3});
  for (const Case& c : cases) {
    game.Roster(1)->Gold = c.gold;
    game.Roster(2)->Gold = 0;
    game.Roster(3)->Gold = 0;
    town.Choose(Place::kTavern, kPoolGold);
    EXPECT_EQ(ui.LastMessage(), c.message);
    for (int slot = 1; slot <= 3; ++slot) EXPECT_EQ(game.Roster(slot)->Gold, c.share) << slot;
    // Saved() reads the save file, so the new shares must be written there as well as held in
    // memory.
    EXPECT_EQ(Saved().Chara.Get(2).Gold, c.share);
  }
}

TEST_F(TavernTest, WithoutAPartyTheTavernAndTheShopsRefuse) {
  const std::string noParty = ResText(1063);
  struct Case {
    Place place;
    int line;
  };
  const Case cases[] = {{Place::kTavern, kRemove},   {Place::kTavern, kInspect},
                        {Place::kTavern, kPoolGold}, {Place::kCastle, 1},
                        {Place::kCastle, 2},         {Place::kCastle, 3},
                        {Place::kRanking, 9},        {Place::kEdgeOfTown, kTower}};
  for (const Case& c : cases) {
    ui.messages.clear();
    town.Choose(c.place, c.line);
    EXPECT_EQ(ui.messages, (std::vector<std::string>{noParty})) << "line " << c.line;
    EXPECT_FALSE(town.PickingMember());
  }
}

// A healthy party means nobody needs the temple. A dead party member, or a stoned character who is
// free in town, opens it, and Escape leads back to the castle.
TEST_F(TavernTest, TheTempleNeedsSomebodyToHelp) {
  Make(1, "元気");
  FormParty({1});
  town.Choose(Place::kCastle, 3);
  EXPECT_EQ(ui.LastMessage(), "寺院の中にはだれもいません");
  EXPECT_EQ(town.place(), Place::kCastle);
  game.Roster(1)->Status = kDead;  // in the party, at the temple's door
  town.Choose(Place::kCastle, 3);
  EXPECT_EQ(town.place(), Place::kTemple);
  town.Key(Place::kTemple, kKeyEscape);
  EXPECT_EQ(town.place(), Place::kCastle);
  game.Roster(1)->Status = 0;
  Make(2, "石像").Status = kStone;  // free in town
  town.Choose(Place::kCastle, 3);
  EXPECT_EQ(town.place(), Place::kTemple);
}

// When every member is paralysed the party counts as wiped out: PartyLevel and the members'
// LocLevel stay at -1 and no maze scene starts.
TEST_F(TavernTest, EnteringWithAParalysedPartyIsRefused) {
  Make(1, "一").Status = kParalysis;
  Make(2, "二").Status = kParalysis | kPoison;
  FormParty({1, 2});
  town.Choose(Place::kEdgeOfTown, kTower);
  EXPECT_EQ(ui.LastMessage(), "そのパーティーは全滅しています");
  EXPECT_EQ(game.PartyLevel, -1);
  EXPECT_EQ(game.Roster(1)->LocLevel, -1);
  EXPECT_TRUE(ui.scenes.empty()) << "the maze music started";
}

// Party numbers 1 and 3 are in use, so the new party takes 2. The members go to level 1 with
// PartyPos 1 and 2 (slot minus 2), facing 2 at (0, 0).
TEST_F(TavernTest, EnteringTakesTheSmallestFreePartyNumberAndTheEntrance) {
  Make(1, "先の一行").PartyNo = 1;
  game.Roster(1)->LocLevel = 5;
  Make(2, "二の一行").PartyNo = 3;
  game.Roster(2)->LocLevel = 2;
  Make(3, "一");
  Make(4, "二");
  FormParty({3, 4});
  EXPECT_EQ(town.Choose(Place::kEdgeOfTown, kTower), PlaceRequest::kNewExpedition);
  // The maze sees the party standing where the expedition begins.
  EXPECT_EQ(game.PartyLevel, 1);
  EXPECT_EQ(game.PartyCount, 2);
  EXPECT_EQ(game.CurrentPartyNumber, 2);
  EXPECT_EQ((std::array<int16_t, 4>{game.PartyX, game.PartyY, game.PartyDir, game.PrevX}),
            (std::array<int16_t, 4>{0, 0, 2, 0}));
  for (int slot : {3, 4}) {
    const CharaRecord& member = *game.Roster(slot);
    EXPECT_EQ(member.PartyNo, 2);
    EXPECT_EQ(member.LocLevel, 1);
    EXPECT_EQ(member.PartyPos, slot - 2);
  }
  EXPECT_EQ(ui.scenes, (std::vector<int16_t>{kSceneMaze1}));
}

// Two expeditions are in the maze. The wiped-out party 6 is picked first and refused with a
// message, and the list stays open for the second pick.
TEST_F(TavernTest, ResumingTakesUpTheExpeditionWhereItWasLeft) {
  for (int slot : {1, 2, 3}) {
    CharaRecord& c = Make(slot, "隊員" + std::to_string(slot));
    c.LocLevel = 4;
    c.LocX = 7;
    c.LocY = 12;
    c.PartyNo = 5;
  }
  game.Roster(2)->LocX = 8;  // a member who stood apart follows the one picked
  Make(4, "全滅組").LocLevel = 2;
  game.Roster(4)->PartyNo = 6;
  game.Roster(4)->Status = kDead;
  host.picks = {"全滅組", "隊員1"};
  EXPECT_EQ(town.Choose(Place::kEdgeOfTown, kResume), PlaceRequest::kResumeExpedition);
  EXPECT_EQ(ui.messages, (std::vector<std::string>{"そのパーティーは全滅しています"}));
  EXPECT_EQ((std::array<int16_t, 5>{game.PartyLevel, game.PartyX, game.PartyY, game.PartyDir,
                                    game.CurrentPartyNumber}),
            (std::array<int16_t, 5>{4, 7, 12, 0, 5}));
  EXPECT_EQ(game.PartyCount, 3);
  // Member 2, who stood at x 8, is moved to the picked member's x of 7.
  EXPECT_EQ(game.Roster(2)->LocX, 7);
}

// With nobody in the maze, only the message is shown and no list opens.
TEST_F(TavernTest, NobodyInTheMazeIsSaid) {
  town.Choose(Place::kEdgeOfTown, kResume);
  EXPECT_EQ(ui.LastMessage(), "塔の中には誰もいません");
  EXPECT_TRUE(host.listsOpened.empty());
}

// The training grounds free every member, with LocLevel and PartyNo back to 0, and then show their
// own scene.
TEST_F(TavernTest, TheTrainingGroundsDisbandTheParty) {
  Make(1, "一");
  Make(2, "二");
  FormParty({1, 2});
  town.Choose(Place::kEdgeOfTown, kTraining);
  EXPECT_EQ(game.PartyCount, 0);
  for (int slot : {1, 2}) {
    EXPECT_EQ(game.Roster(slot)->LocLevel, 0);
    EXPECT_EQ(game.Roster(slot)->PartyNo, 0);
  }
  EXPECT_EQ(ui.scenes, (std::vector<int16_t>{kSceneTraining}));
  EXPECT_EQ(ui.places, (std::vector<Place>{Place::kTraining}));
}

TEST(Reorder, MembersMoveOnePlaceAndWrapAtTheEnds) {
  struct Case {
    const char* what;
    bool up;
    int line;
    std::vector<int16_t> order;
    int now;  // the line the member stands on afterwards
  };
  const Case cases[] = {
      {"F on the first line", true, 0, {2, 3, 1}, 2},
      {"F in the middle", true, 1, {2, 1, 3}, 0},
      {"B on the last line", false, 2, {3, 1, 2}, 0},
      {"B in the middle", false, 1, {1, 3, 2}, 2},
  };
  for (const Case& c : cases) {
    Game game{1};
    for (int slot = 1; slot <= 3; ++slot) {
      game.Roster(slot)->Id = slot;
      game.PartyMembers.Set(slot, static_cast<int16_t>(slot));
    }
    game.PartyCount = 3;
    town::Reorder reorder(game);
    const int now = c.up ? reorder.MoveUp(c.line) : reorder.MoveDown(c.line);
    EXPECT_EQ(reorder.Order(), c.order) << c.what;
    EXPECT_EQ(now, c.now) << c.what;
    // Until Commit the game's order is untouched, so backing out of the window keeps the old
    // order.
    EXPECT_EQ(game.PartyMembers.Get(1), 1) << c.what << ": written before OK";
    // After Commit, PartyMembers and each member's PartyPos both follow the new order.
    reorder.Commit(game);
    for (int position = 1; position <= 3; ++position) {
      const int16_t slot = c.order[static_cast<size_t>(position - 1)];
      EXPECT_EQ(game.PartyMembers.Get(position), slot) << c.what;
      EXPECT_EQ(game.Roster(slot)->PartyPos, position) << c.what;
    }
  }
}

// Each key opens one place and plays one scene; Escape and kKeyBack act like the letter for
// leaving.
TEST_F(TavernTest, TheMenusAnswerTheirLettersAndLeaveOnEscape) {
  struct Case {
    Place place;
    int key;
    Place shown;
    int16_t scene;
  };
  const Case cases[] = {
      {Place::kCastle, 'G', Place::kTavern, kSceneTavern},
      {Place::kCastle, 'B', Place::kRanking, kSceneRanking},
      {Place::kCastle, kKeyEscape, Place::kEdgeOfTown, kSceneEdgeOfTown},
      {Place::kEdgeOfTown, 'C', Place::kCastle, kSceneCastle},
      {Place::kEdgeOfTown, kKeyBack, Place::kCastle, kSceneCastle},
      {Place::kTavern, kKeyEscape, Place::kCastle, kSceneCastle},
      {Place::kRanking, 'C', Place::kCastle, kSceneCastle},
      {Place::kTraining, 'L', Place::kEdgeOfTown, kSceneEdgeOfTown},
      {Place::kTraining, kKeyBack, Place::kEdgeOfTown, kSceneEdgeOfTown},
  };
  for (const Case& c : cases) {
    ui.places.clear();
    ui.scenes.clear();
    EXPECT_TRUE(town.Key(c.place, c.key)) << c.key;
    EXPECT_EQ(ui.places, (std::vector<Place>{c.shown})) << c.key;
    EXPECT_EQ(ui.scenes, (std::vector<int16_t>{c.scene})) << c.key;
  }
  EXPECT_FALSE(town.Key(Place::kCastle, 'Z'));
  // Only the upper-case codes match, so 'g' is not taken for 'G'.
  EXPECT_FALSE(town.Key(Place::kCastle, 'g')) << "the letters are the keys' codes, upper case";
  town.Key(Place::kEdgeOfTown, 'F');
  EXPECT_EQ(host.configsOpened, 1);
  // 'F' opens the settings once, and 'E' closes the host.
  town.Key(Place::kEdgeOfTown, 'E');
  EXPECT_TRUE(host.closed);
}

TEST_F(TavernTest, TheRankingHouseTakesATwelfthLineFromProgress) {
  EXPECT_EQ(town.MenuLines(Place::kRanking).size(), 11u);
  EXPECT_EQ(town.KeyLine(Place::kRanking, 'A'), -1);
  game.RankingCreationLine = true;
  const auto lines = town.MenuLines(Place::kRanking);
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines.back(), "A)人 造 人 間 創 造");
  EXPECT_EQ(town.KeyLine(Place::kRanking, 'A'), 11);
  EXPECT_EQ(town.KeyLine(Place::kRanking, kKeyEscape), 10) << "Esc still leaves";

  // The nine list lines show their lists.
  for (int line = 0; line < 9; ++line) town.Choose(Place::kRanking, line);
  std::vector<int> types;
  for (const auto& list : host.tallies) types.push_back(list.type);
  EXPECT_EQ(types, (std::vector<int>{3, 4, 1, 2, 7, 5, 8, 6, 9}));
}

}  // namespace
}  // namespace qz
