/*
 * Builds parties by hand in a Game's roster and checks what the party panel makes of them.
 * RebuildParty gathers the roster members on the current level and party number into PartyMembers
 * and rewrites their PartyPos. PartyPanelRows and HpLabelText then turn those members into
 * full-width text, and RefreshPartyPanel drops the per-step labels and tells the UI.
 */
#include "core/party_panel.h"

#include <gtest/gtest.h>

#include "core/game.h"
#include "core/status.h"
#include "support/scripted_ui.h"

namespace qz {
namespace {

// Shared by Member and PartyOnLevel, so every member Member makes matches the game's current party
// and level unless a test changes it.
constexpr int16_t kParty = 4;
constexpr int16_t kLevel = 6;

// Fills roster slot `slot` with a member of the current party: a non-zero Id, 8 of 12 HP and AC
// -2. It returns the record so a test can change one field afterwards, as the excluded cases do.
CharaRecord& Member(Game& game, int slot, int16_t position, const char* name) {
  CharaRecord& c = *game.Roster(slot);
  c.Id = slot;
  c.Name = name;
  c.LocLevel = kLevel;
  c.PartyNo = kParty;
  c.PartyPos = position;
  c.HP = 8;
  c.MaxHP = 12;
  c.AC = -2;
  c.Alignment = 1;
  c.Class = 1;
  return c;
}

Game PartyOnLevel() {
  Game game;
  game.PartyLevel = kLevel;
  game.CurrentPartyNumber = kParty;
  return game;
}

TEST(PartyPanelTest, ThePartyIsGatheredFromTheRosterWithTheFallenAtTheBack) {
  Game game = PartyOnLevel();
  Member(game, 2, 3, "C");
  Member(game, 5, 1, "A").Status = kSleep;  // asleep: cannot act
  Member(game, 7, 2, "B");
  Member(game, 9, 4, "D");
  Member(game, 11, 1, "E").Status = kPoison;  // poisoned still acts
  Member(game, 12, 1, "other level").LocLevel = kLevel + 1;
  Member(game, 13, 1, "other party").PartyNo = kParty + 1;
  Member(game, 14, 1, "empty slot").Id = 0;
  RebuildParty(game);

  ASSERT_EQ(game.PartyCount, 5);
  // Slots 5 and 11 both ask for position 1. Poisoned 11 leads, then 7, 2 and 9 follow by position,
  // and sleeping 5 goes last; positions are renumbered 1 to 5.
  const int order[] = {11, 7, 2, 9, 5};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(game.PartyMembers.Get(i + 1), order[i]);
    EXPECT_EQ(game.Roster(order[i])->PartyPos, i + 1);
  }
  EXPECT_EQ(game.PartyMembers.Get(6), 0);

  // Seven in one party (a damaged save): the first six in marching order stay.
  Member(game, 20, 5, "F");
  Member(game, 21, 6, "G");
  RebuildParty(game);
  ASSERT_EQ(game.PartyCount, 6);
  const int six[] = {11, 7, 2, 9, 20, 21};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(game.PartyMembers.Get(i + 1), six[i]);
}

TEST(PartyPanelTest, RowsShowNameClassArmourHitPointsAndState) {
  Game game = PartyOnLevel();
  Member(game, 3, 1, "アリス");
  Member(game, 4, 2, "ボブ").Status = kPoison;
  RebuildParty(game);
  std::vector<PartyPanelRow> rows = PartyPanelRows(game);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].rosterSlot, 3);
  EXPECT_EQ(rows[0].name, "１：アリス");
  EXPECT_EQ(rows[0].classText, "Ｌ－Ｆｉｇ");
  EXPECT_EQ(rows[0].acText, "－２");
  EXPECT_EQ(rows[0].hpText, "　８");
  EXPECT_EQ(rows[0].stateText, "１２");
  EXPECT_EQ(rows[1].name, "２：ボブ");
  EXPECT_EQ(rows[1].stateText, "毒");
}

TEST(PartyPanelTest, TheHitPointMarkerSaysWhetherTheMemberLosesOrGains) {
  struct Case {
    const char* what;
    int32_t status;
    int16_t regen;
    bool goldSkill;
    float gold;
    const char* want;
  };
  // With no poison, regen or skill 89 with gold to pay gives ＋, and poison gives －. Poison and
  // regen cancel, but paying gold does not offset poison.
  const Case cases[] = {
      {"healthy", 0, 0, false, 0, "　８"},
      {"regenerates", 0, 1, false, 0, "＋８"},
      {"pays gold to regenerate", 0, 0, true, 5, "＋８"},
      {"no gold to pay with", 0, 0, true, 0, "　８"},
      {"poisoned", kPoison, 0, false, 0, "－８"},
      {"poisoned but regenerating", kPoison, 2, false, 0, "　８"},
      {"poisoned, paying gold", kPoison, 0, true, 5, "－８"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Game game = PartyOnLevel();
    CharaRecord& m = Member(game, 1, 1, "M");
    m.Status = c.status;
    m.Regen = c.regen;
    m.Skills[89] = c.goldSkill ? 1 : 0;
    m.Gold = c.gold;
    EXPECT_EQ(HpLabelText(game, 1), c.want);
  }
}

TEST(PartyPanelTest, AStepsLabelHoldsUntilThePanelIsRefreshed) {
  Game game = PartyOnLevel();
  Member(game, 1, 1, "M");
  RebuildParty(game);
  // A per-step label replaces the hit-point text until RefreshPartyPanel clears it.
  game.StepHpLabel.Set(1, "－７");
  EXPECT_EQ(PartyPanelRows(game)[0].hpText, "－７");
  testing::ScriptedUi ui;
  RefreshPartyPanel(game, ui);
  EXPECT_EQ(ui.partyPanelRefreshes, 1);
  EXPECT_EQ(PartyPanelRows(game)[0].hpText, "　８");
}

}  // namespace
}  // namespace qz
