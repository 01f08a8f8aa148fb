// The temple: the fee by the first condition that applies, cures and failed
// revivals with fed dice, and a patient's visit from the castle-town menu.
#include "town/temple.h"

#include <gtest/gtest.h>

#include <limits>

#include "core/res_text.h"
#include "core/status.h"
#include "town_fixture.h"

namespace qz {
namespace {

using testing::TownTest;

constexpr int kCastleTemple = 3;

using TempleTest = TownTest;

// Stone and dead at level 3 costs 1500, 500 a level, and not 750, so stone is taken before dead;
// dead with ashes costs 250 a level, not 1000. Lost and poison alone cost nothing. A level of
// 10,000,000 at 1000 a level would be 10^10, beyond int32, and is capped at its maximum; a
// negative level gives 0.
TEST_F(TempleTest, TheFeeIsTheLevelTimesTheFirstConditionsFactor) {
  struct Case {
    int32_t status;
    int32_t level;
    int32_t fee;
  };
  const Case cases[] = {
      {kParalysis | kPoison, 10, 1000},
      {kDead, 10, 2500},
      {kStone | kDead, 3, 1500},
      {kDead | kAshes, 2, 500},
      {kAshes, 2, 2000},
      {kDisease | kFly, 2, 1000},
      {kFly | kCarrot, 2, 2000},
      {kCarrot, 2, 1400},
      {kLost, 50, 0},
      {kPoison, 50, 0},
      {kAshes, 10'000'000, std::numeric_limits<int32_t>::max()},
      {kDead, -5, 0},
  };
  for (const Case& c : cases) {
    CharaRecord& patient = Make(1, "患者");
    patient.Status = c.status;
    patient.Level = c.level;
    EXPECT_EQ(town::TempleFee(patient), c.fee) << c.status << " level " << c.level;
  }
}

// A revival rolls Dice(1, 5) on the vitality of 5, and a roll below 2 fails. A failed revival from
// death leaves ashes, and a failed one from ashes loses the character. A success sets deaths to 1
// and HP to MaxHP, and keeps the curse mark. Other cures clear only the first condition, with no
// roll.
TEST_F(TempleTest, ACureHealsTheFirstConditionOrARevivalFails) {
  const std::string cured = "患者は\n" + ResText(1020);
  struct Case {
    int32_t status;
    int32_t roll;  // Dice(1, 生命力 5); below 2 fails
    bool lost;
    int32_t statusAfter;
    int32_t deaths;
    std::string message;
  };
  const Case cases[] = {
      {kDead | kCurseMark | kPoison, 2, false, kCurseMark, 1, cured},
      {kDead | kCurseMark, 1, false, kAshes, 0, "患者" + ResText(1021)},
      {kAshes, 5, false, 0, 1, cured},
      {kAshes, 1, true, 0, 0, "患者は\n消滅した！！"},
      {kParalysis | kPoison, 0, false, kPoison, 0, cured},
      {kStone | kParalysis, 0, false, kParalysis, 0, cured},
      {kDisease | kCarrot | kFly, 0, false, kCarrot | kFly, 0, cured},
      {kFly, 0, false, 0, 0, cured},
  };
  for (const Case& c : cases) {
    CharaRecord& patient = Make(1, "患者");
    patient.Status = c.status;
    patient.Level = 1;
    patient.Vitality = 5;
    patient.HP = 0;
    patient.MaxHP = 30;
    CharaRecord& payer = Make(2, "施主");
    payer.Gold = 5000;
    // A roll of 0 feeds no dice, for the cures that never roll.
    if (c.roll != 0) game.Random.FeedRolls({c.roll});
    town::TempleCure(game, ui, patient, payer);
    EXPECT_EQ(ui.LastMessage(), c.message) << c.status;
    EXPECT_EQ(patient.Id, c.lost ? 0 : 1) << c.status;
    // A lost patient's record has Id 0; the other fields are not checked.
    if (c.lost) continue;
    EXPECT_EQ(patient.Status, c.statusAfter) << c.status;
    EXPECT_EQ(patient.Deaths, c.deaths) << c.status;
    if (c.deaths > 0) {
      EXPECT_EQ(patient.HP, 30);
    }
    EXPECT_LT(payer.Gold, 5000) << "the fee is paid whatever comes of it";
  }
}

// 2499 gold is one short of the 2500 fee for death at level 10, so neither the patient nor the
// payer changes.
TEST_F(TempleTest, APayerShortOfGoldChangesNothing) {
  CharaRecord& patient = Make(1, "患者");
  patient.Status = kDead;
  patient.Level = 10;
  CharaRecord& payer = Make(2, "施主");
  payer.Gold = 2499;
  town::TempleCure(game, ui, patient, payer);
  EXPECT_EQ(ui.LastMessage(), "貧乏人め！！");
  EXPECT_EQ(patient.Status, kDead);
  EXPECT_EQ(payer.Gold, 2499);
}

// A dead member in the party is offered, while a dead character left on maze level 4 is not. The
// temple menu has a single line, and 'X' matches nothing. Backing out of the payer pick returns to
// the patients; the second visit rolls 7, above the failing 1, so the revival succeeds, and 1000
// gold falls to 750.
TEST_F(TempleTest, ADeadMemberIsRaisedFromTheCastleTownAndSavedAlive) {
  Make(1, "施主").Gold = 1000;
  CharaRecord& dead = Make(2, "死人");
  dead.Status = kDead;
  dead.Vitality = 10;
  Make(3, "迷宮の死人").Status = kDead;
  game.Roster(3)->LocLevel = 4;  // left in the maze: not here
  FormParty({1, 2});

  town.Choose(Place::kCastle, kCastleTemple);
  EXPECT_EQ(town.place(), Place::kTemple);
  ASSERT_EQ(town.MenuLines(Place::kTemple).size(), 1u);
  EXPECT_FALSE(town.PickingMember());
  town.Key(Place::kTemple, 'X');  // no line of its own
  town.Choose(Place::kTemple, 0);
  ASSERT_TRUE(town.PickingMember());
  EXPECT_EQ(town.PickPrompt(), "誰が助けますか？\n選んでください");

  town.MemberPicked(-1);
  EXPECT_FALSE(town.PickingMember()) << "backing out returns to the patients";
  EXPECT_EQ(town.place(), Place::kTemple);

  town.Choose(Place::kTemple, 0);
  game.Random.FeedRolls({7});
  town.MemberPicked(1);
  EXPECT_EQ(game.Roster(2)->Status, 0);
  EXPECT_EQ(game.Roster(1)->Gold, 750);
  EXPECT_EQ(Saved().Roster(2)->Status, 0);
  // With no patient left, the temple closes and returns to the castle.
  EXPECT_EQ(town.place(), Place::kCastle) << "nobody is left to help";

  ui.messages.clear();
  town.Choose(Place::kCastle, kCastleTemple);
  EXPECT_EQ(ui.LastMessage(), "寺院の中にはだれもいません");
  EXPECT_EQ(town.place(), Place::kCastle);
}

}  // namespace
}  // namespace qz
