// Orders that name a spell or an item: the typed name, the picker, the item
// panel and the target each asks for.
#include <gtest/gtest.h>

#include "battle/spells.h"
#include "core/spell_names.h"
#include "core/text_encoding.h"
#include "spell_fixture.h"

namespace qz {
namespace {

using namespace testing;  // the fixture and its spell rows
using battle::Entry;

// Each test starts in command entry, asking member 1 (Alice), who knows Flame with 2 points.
class SpellEntryTest : public ::testing::Test, protected SpellFixture {
 protected:
  void SetUp() override {
    StandardBattle();
    Learn(*game.Roster(1), kFlame, 2);
    game.Battle.Phase = BattlePhase::kCommandEntry;
    game.Battle.AskedMember = 1;
    battle.PrepareCommandMenu(1);
  }
  CharaRecord& alice() { return *game.Roster(1); }
};

// Typed names are folded to half-width upper case before lookup, and a lookup that finds nothing
// returns 0.
TEST_F(SpellEntryTest, TypedNamesAreFoldedToTheStoredForm) {
  const std::pair<const char*, const char*> cases[] = {
      {"ｇｌａｙ", "GLAY"},        // full-width lower case from the input method
      {"ＧＬＡＹＬＡ", "GLAYLA"},  // full-width upper case
      {"glay", "GLAY"},            // half-width lower case
      {"ＧＬＡ　Ｙ", "GLA Y"},     // the ideographic space is a space
      {"ほのお", "ほのお"},        // other characters stay
  };
  for (auto [typed, folded] : cases) EXPECT_EQ(FoldSpellName(typed), folded) << typed;
  EXPECT_EQ(FindSpellByName(game, "ｇｌａｙ"), kFlame);
  EXPECT_EQ(FindSpellByName(game, "ＧＬＡ"), 0) << "only a whole name matches";
  EXPECT_EQ(FindSpellByName(game, ""), 0);
  // The last row is looked for in the camp's book only.
  game.Spell.Find(100)->Name = "LAST";
  EXPECT_EQ(FindSpellByName(game, "last"), 0);
  EXPECT_EQ(FindSpellByName(game, "last", kLastCampSpell), 100);
}

// After a typed name, the next entry mode follows the spell's target kind. AskedMember moves on to
// member 2 only when there is no target to pick.
TEST_F(SpellEntryTest, ATypedSpellAsksForTheTargetItsKindNames) {
  struct Case {
    const char* typed;
    int16_t spell;
    Entry next;
  };
  const Case cases[] = {
      {"ｇｌａｙ", kFlame, Entry::kGroup},          // one monster: a group
      {"ｂｒｅｓ", kHeal, Entry::kMember},          // one member: the party list
      {"ｄａｌｎｉ", kFrostAll, Entry::kCommands},  // every monster: the next member
      {"ｘｙｚ", 0, Entry::kCommands},              // unknown: it fails when cast
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    SetUp();
    // 'S' opens name entry and sets the spell command before any name is typed.
    battle.Key('S');
    ASSERT_EQ(battle.EntryMode(), Entry::kSpellName);
    EXPECT_EQ(alice().Command, battle::kCommandSpell);
    battle.EnterSpellName(c.typed);
    EXPECT_EQ(alice().SpellChosen, c.spell);
    // The state label shows the folded name in full-width, even for a name that matches no spell.
    EXPECT_EQ(battle.StateLabel(1), ToFullWidth(FoldSpellName(c.typed)));
    EXPECT_EQ(battle.EntryMode(), c.next);
    EXPECT_EQ(game.Battle.AskedMember, c.next == Entry::kCommands ? 2 : 1);
  }

  SetUp();
  battle.Key('S');
  battle.EnterSpellName("ＢＲＥＳ");
  // The chosen member's position becomes the target, and the question moves on to member 2.
  battle.ChooseMember(3);
  EXPECT_EQ(alice().Target, 3) << "the member's marching position";
  EXPECT_EQ(game.Battle.AskedMember, 2);

  SetUp();
  battle.Key('S');
  // Backing out returns to the orders for the same member without moving on.
  battle.BackToOrders();
  EXPECT_EQ(battle.EntryMode(), Entry::kCommands);
  EXPECT_EQ(game.Battle.AskedMember, 1);
}

// Skill 19 turns 'S' into a double cast. SpellSelect 1 opens the host's picker once, for member 1,
// and the picked name is resolved the same way a typed one is.
TEST_F(SpellEntryTest, DoubleCastersAndThePickerSetting) {
  alice().Skills[19] = 1;
  game.Settings.SpellSelect = 1;
  host.picked = "ＧＬＡＹＬＡ";
  battle.Key('S');
  EXPECT_EQ(alice().Command, battle::kCommandDoubleCast);
  EXPECT_EQ(host.pickers, std::vector<int16_t>{1});
  EXPECT_EQ(alice().SpellChosen, kFlameGroup);
  EXPECT_EQ(battle.EntryMode(), Entry::kGroup);

  SetUp();
  game.Settings.SpellSelect = 1;
  // An empty pick counts as a cancel.
  host.picked = "";
  battle.Key('S');
  EXPECT_EQ(battle.EntryMode(), Entry::kCommands) << "a cancelled picker gives the orders back";
  EXPECT_EQ(game.Battle.AskedMember, 1);
}

TEST_F(SpellEntryTest, TheItemPanelListsBattleItemsByTheirShownNames) {
  // Only item 40 is in no kind that needs a skill and is kept off the list.
  SpellItem(40, "炎の杖", kFlame, 0, false);
  SpellItem(41, "癒しの鈴", kHeal, 0, false).SetI16(item_field::kKind.at, kKindInstrument);
  SpellItem(42, "護符", kHeal, 0, false).SetI16(item_field::kKind.at, kKindCharm);
  ItemRow(43, "石", kKindItem);
  auto carry = [this] {
    testing::PutInSlot(alice(), 1, 43);
    testing::PutInSlot(alice(), 2, 41);
    // Slot 3 is unidentified, so its line shows the unidentified name.
    testing::PutInSlot(alice(), 3, 40, 1, kItemUnidentified);
    testing::PutInSlot(alice(), 4, 42);
  };
  carry();

  battle.Key('U');
  EXPECT_EQ(battle.ItemLines(), std::vector<std::string>{"？炎の杖"})
      << "instruments need skill 47, charms skill 44; the stone has no battle use";
  // The index counts shown lines, not slots. The item is still recorded with its real slot 3, and
  // its spell becomes the chosen spell.
  battle.ChooseItem(0);
  EXPECT_EQ(battle::ChosenItem(alice()), 40);
  EXPECT_EQ(battle::ChosenItemSlot(alice()), 3);
  EXPECT_EQ(alice().SpellChosen, kFlame);
  EXPECT_EQ(battle.StateLabel(1), "アイテム");
  EXPECT_EQ(battle.EntryMode(), Entry::kGroup);

  SetUp();
  carry();
  alice().Skills[47] = alice().Skills[44] = 1;
  battle.Key('U');
  EXPECT_EQ(battle.ItemLines(), (std::vector<std::string>{"癒しの鈴", "？炎の杖", "護符"}));
  // With both skills, the first line is the bell, whose heal targets one member.
  battle.ChooseItem(0);
  EXPECT_EQ(battle.EntryMode(), Entry::kMember);

  SetUp();
  // Member 2 carries nothing, so 'U' gives the no-usable-item message and stays in the orders.
  game.Roster(2)->Items = {};
  game.Battle.AskedMember = 2;
  battle.PrepareCommandMenu(1);
  battle.Key('U');
  EXPECT_EQ(ui.messages.back(), battle::kNoUsableItem);
  EXPECT_EQ(battle.EntryMode(), Entry::kCommands);
}

}  // namespace
}  // namespace qz
