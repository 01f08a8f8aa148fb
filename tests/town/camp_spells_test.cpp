// Casting in camp: the checks before a spell takes effect, each effect type
// with its message, the wishes with their cost, and the skill slots.

#include "town/camp_spells.h"

#include <functional>

#include "camp_fixture.h"
#include "core/content_fields.h"
#include "core/status.h"
#include "town/wishes.h"

namespace qz::testing {
namespace {

using town::CampCast;

// The four spells cover the refusals in turn: spell 2 carries kSpellInBattle, spell 3 sits at
// level 10 and spell 4 is an alchemist spell of level 3. Each case types one name and presses 'S',
// so every check before the effect is reached through the window, just as a player would reach it.
TEST_F(CampTest, CastingChecksComeBeforeTheEffect) {
  DefineSpell(1, "DIOS", 7, {1, 8, 0});
  // The flag kSpellInBattle is what the case "BATTLEONLY" is answered for with 今はその魔法はつかえない.
  DefineSpell(2, "BATTLEONLY", 7, {1, 8, 0}, kSchoolCleric, 1, kSpellInBattle);
  DefineSpell(3, "FORBIDDEN", 7, {1, 8, 0}, kSchoolCleric, 10);
  DefineSpell(4, "MIX", 7, {1, 8, 0}, kSchoolAlchemist, 3);
  struct Case {
    std::string typed;
    int16_t points;  // of cleric level 1
    std::string message;
  };
  const Case cases[] = {
      {"NOSUCH", 3, "なに？"},
      {"BATTLEONLY", 3, "今はその魔法はつかえない"},
      {"FORBIDDEN", 3, "禁呪は使うことが出来ない"},
      {"DIOS", 0, "無理だ"},
      // Level 1 is below 2 x 3 - 1.
      {"MIX", 3, "アリスは\nMIXを発動できなかった"},
      {std::string(51, 'A'), 3, "呪文の名前が長すぎます。５０文字までにして下さい。"},
      {"ＤＩＯＳ\xF0\x9F\x98\x80", 3, "呪文の名前に使えない文字があります。"},
  };
  // Teaching is redone on every pass, so each case starts from the same known spells and from the
  // points given by the last Teach call.
  for (const Case& c : cases) {
    Teach(1, 2);
    Teach(1, 3);
    Teach(1, 4);
    Teach(1, 1, c.points);  // last: spells 1 and 2 share a level
    // ui.texts holds the single name that the cast prompt reads when 'S' is pressed.
    ui.texts = {c.typed};
    window.Key('S');
    EXPECT_EQ(ui.LastMessage(), c.message) << c.typed;
  }
  // Not known: "おや？".
  DefineSpell(6, "UNKNOWN", 7, {1, 8, 0});
  // Spell 6 is defined but never taught, so the name is found yet not known, and that gives おや？
  // rather than なに？; it is also typed in lower case against an upper-case definition.
  ui.texts = {"unknown"};
  window.Key('S');
  EXPECT_EQ(ui.LastMessage(), "おや？");
}

// The name is typed in lower case and still matches DIOS; the target is then picked from
// ui.choices.
TEST_F(CampTest, HealingTypedInLowerCaseSpendsAPointAndTellsTheHitPoints) {
  DefineSpell(1, "DIOS", 7, {1, 8, 0});
  Teach(1, 1, 2);
  C(2).HP = 2;
  C(2).MaxHP = 20;
  // The fed 5 is the amount healed: 2 + 5 = 7 of 20, shown in full-width digits in the message.
  game.Random.FeedRolls({5});
  ui.texts = {"dios"};
  ui.choices = {2};
  window.Key('S');
  EXPECT_EQ(C(2).HP, 7);
  // Teach gave 2 points to the slot 1 + 3, and one cast leaves 1.
  EXPECT_EQ(C(1).SpellLeft[1 + 3], 1);
  EXPECT_EQ(ui.LastMessage(), "ボブは\n５ポイント回復した\n７/２０");
  // The window keeps the text exactly as typed, without upper-casing it.
  EXPECT_EQ(window.lastSpell(), "dios");
}

// With the picker chosen in the settings no name is typed: the picked one
// (full-width, as the picker lists it) is cast, and a cancelled pick casts
// nothing.
TEST_F(CampTest, WithThePickerSetTheSpellIsPickedInsteadOfTyped) {
  DefineSpell(1, "DIOS", 7, {1, 8, 0});
  Teach(1, 1, 2);
  C(2).HP = 2;
  C(2).MaxHP = 20;
  // With SpellSelect set to 1, 'S' opens the picker instead of asking for text.
  game.Settings.SpellSelect = 1;
  game.Random.FeedRolls({5});
  // The first pick casts DIOS; the empty second pick is a cancel.
  campHost.spellPicks = {"ＤＩＯＳ", ""};
  ui.choices = {2};
  window.Key('S');
  EXPECT_EQ(C(2).HP, 7);
  EXPECT_EQ(C(1).SpellLeft[1 + 3], 1);
  window.Key('S');
  // The cancelled pick spends nothing, so the points stay at 1.
  EXPECT_EQ(C(1).SpellLeft[1 + 3], 1);
  // spellPickers gets one entry each time the picker opens, so two presses give two entries, both
  // 1.
  EXPECT_EQ(campHost.spellPickers, (std::vector<int16_t>{1, 1}));
}

// One member's effects: the target is ボブ, the roll when one is rolled is 3.
TEST_F(CampTest, MemberEffectsAndTheirMessages) {
  struct Case {
    int16_t effect;
    int32_t status;  // ボブ's before the spell
    std::vector<int32_t> rolls;
    std::string message;
    int32_t statusAfter;
  };
  // With Vitality 10 and a caster of level 5, effect 1 revives on a roll of 9 and turns the dead
  // to ashes on a 3, while a living target gets nothing. Effect 9 lifts ashes and keeps
  // kCurseMark. Effects 10 and 60 leave poison, 53 leaves disease and fails on the dead, and 71
  // revives even on seven rolls of 1.
  const Case cases[] = {
      {1, kDead, {9}, "回復した", 0},
      {1, kDead, {3}, "ボブは\n灰燼と化した！！", kAshes},
      {1, 0, {}, "しかし何もおこらなかった", 0},
      {9, kAshes | kCurseMark, {9}, "回復した", kCurseMark},
      {9, kDead, {2}, "ボブは\n灰燼と化した！！", kAshes},
      {10, kParalysis | kPoison, {}, "回復した", kPoison},
      {43, kPoison, {}, "回復した", 0},
      {73, kStone, {}, "回復した", 0},
      {60, kFear | kSleep | kPoison, {}, "ボブは\n回復した", kPoison},
      {53, kPoison | kDisease, {}, "ボブは\n全快した\n２０/２０", kDisease},
      {53, kDead, {}, "ボブは\n効果がなかった", kDead},
      {71, kDead, {1, 1, 1, 1, 1, 1, 1}, "回復した", 0},
  };
  // Every pass redefines spell 1 and resets ボブ and the caster, so no case sees another's
  // leftovers. Because the level is put back to 5 each time, the level checked after the loop can
  // only reflect the last case.
  for (const Case& c : cases) {
    DefineSpell(1, "S", c.effect, {1, 8, 0});
    C(2).Status = c.status;
    C(2).HP = 1;
    C(2).MaxHP = 20;
    C(2).Vitality = 10;
    C(1).Level = 5;
    // Each roll is fed on its own, in the order the effect draws them.
    for (int32_t r : c.rolls) game.Random.FeedRolls({r});
    ui.choices = {2};
    // Calling CastInCamp directly bypasses the window, so no name is typed and no points are
    // checked. The result is kDone even for the effects that fail or turn the target to ashes.
    EXPECT_EQ(town::CastInCamp(game, ui, campHost, 1, 1, false), CampCast::kDone);
    EXPECT_EQ(ui.LastMessage(), c.message) << "effect " << c.effect;
    EXPECT_EQ(C(2).Status, c.statusAfter) << "effect " << c.effect;
  }
  // The sure revive cost the caster a level.
  EXPECT_EQ(C(1).Level, 4);
}

TEST_F(CampTest, AnAngelIsImmuneToEveryMemberSpell) {
  DefineSpell(1, "S", 7, {1, 8, 0});
  C(2).Race = kRaceAngel;
  C(2).HP = 1;
  ui.choices = {2};
  town::CastInCamp(game, ui, campHost, 1, 1, false);
  EXPECT_EQ(ui.LastMessage(), "ボブは\n呪文を無効化した");
  // HP staying at 1 shows the heal was not applied at all, not merely reported as blocked.
  EXPECT_EQ(C(2).HP, 1);
}

TEST_F(CampTest, PartyEffectsAndTheirMessages) {
  struct Case {
    int16_t effect;
    // The first die picks which bit effect 5 sets: 5 gives 128 and 3 gives 64.
    std::array<int16_t, 3> dice;
    std::string message;
    int32_t effects;  // PartyEffects after
  };
  // Casting 5 again with the same die only reports すでに効いている and adds no bit. Effects 6, 11 and 49
  // add 4, 1 and 256 in turn, and 44 fails without changing anything.
  const Case cases[] = {
      {5, {5, 0, 0}, "唱えた", 128},
      {5, {5, 0, 0}, "すでに効いている", 128},
      {5, {3, 0, 0}, "唱えた", 128 | 64},
      {6, {}, "浮かんだ", 128 | 64 | 4},
      {11, {}, "唱えた", 128 | 64 | 4 | 1},
      {49, {}, "唱えた", 128 | 64 | 4 | 1 | 256},
      {44, {}, "しかし呪文は効果を発しなかった", 128 | 64 | 4 | 1 | 256},
  };
  // PartyEffects is never reset between cases, so each expected value carries every bit set by the
  // cases before it.
  for (const Case& c : cases) {
    DefineSpell(1, "S", c.effect, c.dice);
    town::CastInCamp(game, ui, campHost, 1, 1, false);
    EXPECT_EQ(ui.LastMessage(), c.message) << "effect " << c.effect;
    EXPECT_EQ(game.PartyEffects, c.effects) << "effect " << c.effect;
  }
  // This is checked once, after all the cases have run.
  EXPECT_EQ(C(3).AC, C(3).BaseAC - 3);
}

TEST_F(CampTest, PartyHealsTellEachMember) {
  C(1).HP = 10;
  C(2).HP = 1;
  C(2).MaxHP = 30;
  C(3).Status = kDisease;
  DefineSpell(1, "S", 52, {1, 8, 0});
  // The two rolls are drawn in member order. ボブ's 4 takes him from 1 to 5 of 30, and アリス's 8
  // brings her from 10 to full.
  game.Random.FeedRolls({8, 4});
  town::CastInCamp(game, ui, campHost, 1, 1, false);
  EXPECT_EQ(ui.messages,
            (std::vector<std::string>{"アリスは\n全快した", "ボブは\n４ポイント回復した\n５/３０",
                                      "キャロルは\n効果がなかった"}));
  // The messages are cleared so the second cast is compared on its own.
  ui.messages.clear();
  C(2).Status = kPoison;
  // Effect 74 cures ボブ's poison and fills his HP to 30 with no die given at all.
  DefineSpell(1, "S", 74);
  town::CastInCamp(game, ui, campHost, 1, 1, false);
  EXPECT_EQ(ui.messages, (std::vector<std::string>{"アリスは\n全快した", "ボブは\n全快した",
                                                   "キャロルは\n病気なので回復できない"}));
  EXPECT_EQ(C(2).Status, 0);
  EXPECT_EQ(C(2).HP, 30);
}

TEST_F(CampTest, LocateTellsWhereTheCharacterIs) {
  // デイブ is placed at level 4, square 12 by 3, which the first case reads back as 東に１２南に３地下４階. エリン,
  // with no location set, is reported 城内.
  Make(10, "デイブ").LocLevel = 4;
  C(10).LocX = 12;
  C(10).LocY = 3;
  C(10).PartyNo = 9;
  Make(11, "エリン");
  DefineSpell(1, "S", 8);
  struct Case {
    int16_t pick;
    std::string message;
  };
  const Case cases[] = {
      {10, "現在位置\nデイブは現在\n城から東に１２南に３地下４階にいます"},
      {11, "現在位置\nエリンは現在\n城内にいます"},
      {1, "現在位置\nアリスは\n自分だ！"},
      {2, "現在位置\nボブは\n目の前にいる！"},
      {0, "おおっと！"},
  };
  for (const Case& c : cases) {
    // rosterPicks supplies the roster slot the spell asks for. A pick of 1 is the caster and 2 is
    // a party member, each with its own reply, and 0 ends in おおっと！.
    campHost.rosterPicks = {c.pick};
    town::CastInCamp(game, ui, campHost, 1, 1, false);
    EXPECT_EQ(ui.LastMessage(), c.message);
  }
}

TEST_F(CampTest, MapLevelCheckStoneAheadAndRestorePower) {
  DefineSpell(1, "MAP", 3);
  Teach(1, 1, 2);
  C(1).Skills[97] = 1;
  ui.texts = {"map"};
  window.Key('S');
  // mapsShown counts each time the map is displayed.
  EXPECT_EQ(campHost.mapsShown, 1);
  EXPECT_EQ(C(1).SpellLeft[1 + 3], 2) << "skill 97 gives the point back";

  // Effect 57 reports on the chosen member's experience. With 100 the message starts with つぎのＬＶまで,
  // and with 1e9 it says the level goes up.
  DefineSpell(1, "S", 57);
  C(2).Exp = 100;
  ui.choices = {2};
  town::CastInCamp(game, ui, campHost, 1, 1, false);
  EXPECT_EQ(ui.LastMessage().find("つぎのＬＶまで"), 0U);
  C(2).Exp = 1e9F;
  ui.choices = {2};
  town::CastInCamp(game, ui, campHost, 1, 1, false);
  EXPECT_EQ(ui.LastMessage(), "ボブはＬＶが上がります");

  // Effect 59 reports what lies beyond the wall in the facing direction, read from the party's
  // square.
  DefineSpell(1, "S", 59);
  game.PartyX = game.PartyY = 0;
  game.PartyDir = 0;  // north of row 0: off the level
  town::CastInCamp(game, ui, campHost, 1, 1, false);
  EXPECT_EQ(ui.LastMessage(), "壁の向こうは石です");
  // Direction 2 from the same square is reported as open space.
  game.PartyDir = 2;
  town::CastInCamp(game, ui, campHost, 1, 1, false);
  EXPECT_EQ(ui.LastMessage(), "壁の向こうは空間です");

  DefineSpell(1, "S", 72);
  // With a maximum of 2 at slot 1 + 3, restoring leaves 1 there, the same value the level with no
  // maximum at all rises to.
  C(2).SpellMax[1 + 3] = 2;
  ui.choices = {2};
  town::CastInCamp(game, ui, campHost, 1, 1, false);
  EXPECT_EQ(ui.LastMessage(), "ボブの魔力が復活した");
  EXPECT_EQ(C(2).SpellLeft[1 + 3], 1);
  EXPECT_EQ(C(2).SpellLeft[1 + 6], 1) << "a level without points still rises to 1";
}

TEST_F(CampTest, ReturnSpellSendsThePartyToTheDoorWithoutGoldAndClosesTheWindow) {
  // Effect 54 is cast through the window, so a successful return ends the window as well.
  DefineSpell(1, "HOME", 54);
  Teach(1, 1);
  // ボブ's 500 gold, taken to 0, shows the return strips gold from the members.
  C(2).Gold = 500;
  game.PartyX = 7;
  ui.texts = {"home"};
  window.Key('S');
  EXPECT_TRUE(window.done());
  EXPECT_EQ(window.outcome().kind, town::CampOutcome::Kind::kReturn);
  EXPECT_EQ(C(2).Gold, 0);
  EXPECT_EQ(C(2).LocLevel, 1);
  EXPECT_EQ(game.PartyX, 0);
  // Saved() reads the stored data, so the new location was written out and not only changed in
  // memory.
  EXPECT_EQ(Saved().Roster(2)->LocLevel, 1);
}

TEST_F(CampTest, EachWishAndItsCost) {
  struct Case {
    int line;
    // The first choice is the wish line itself. A one-member wish then takes the member from
    // these.
    std::vector<int> choices;  // after the line: a member for the one-member wishes
    std::function<bool(const Game&)> granted;
    std::string lastMessage;
  };
  // Wish 1 heals ボブ to 30 but not the dead キャロル. Wish 2 clears poison and keeps the curse mark, 3
  // refills ボブ's points to his maximum of 4, and 4 makes him a year younger. Wish 5 adds one to 力
  // unless the member is already at the racial maximum. Wishes 11 and 16 change alignment or race
  // and take off equipment, and 19 brings the party and the dead member back to level 1.
  const Case cases[] = {
      {1, {}, [](const Game& g) { return g.Roster(2)->HP == 30 && g.Roster(3)->HP == 1; }, ""},
      {2, {}, [](const Game& g) { return g.Roster(2)->Status == kCurseMark; }, ""},
      {3, {}, [](const Game& g) { return g.Roster(2)->SpellLeft[1 + 3] == 4; }, ""},
      {4, {2}, [](const Game& g) { return g.Roster(2)->Age == 19; }, ""},
      {5, {2}, [](const Game& g) { return g.Roster(2)->Str == 16; }, ""},
      {5,
       {3},
       [](const Game& g) {
         // キャロル already stands at the human male maximum for 力, so wish 5 leaves her there.
         return g.Roster(3)->Str == RaceMaximum(kRaceHuman, kAttributeStr, true, kMale);
       },
       ""},
      {11,
       {2},
       [](const Game& g) {
         return g.Roster(2)->Alignment == kLawful && g.Roster(2)->ItemFlags[1] == 0;
       },
       "種族、属性が変わりました\nもう一度装備をやり直してください"},
      {16,
       {2},
       [](const Game& g) {
         return g.Roster(2)->Race == kRaceDwarf && g.Roster(2)->Resist[12] == 0;
       },
       "種族、属性が変わりました\nもう一度装備をやり直してください"},
      {19,
       {},
       [](const Game& g) {
         return g.PartyLevel == 1 && g.Roster(3)->LocLevel == 1 && g.Roster(3)->Gold == 9;
       },
       "唱えた"},
  };
  for (const Case& c : cases) {
    DefineSpell(1, "WISH", 64, {}, kSchoolWizard, 7);
    // The caster is rebuilt from an empty record each pass, so every case measures the cost from
    // the same level 12, 力 15 and Luck 4.
    C(1) = CharaRecord{};
    Make(1, "アリス").Level = 12;
    C(1).Str = C(1).IQ = 15;
    C(1).Luck = 4;
    Teach(1, 1);
    C(2).HP = 1;
    C(2).MaxHP = 30;
    // Poison and curse mark together let wish 2 show that it removes only the poison.
    C(2).Status = kPoison | kCurseMark;
    C(2).SpellMax[1 + 3] = 4;
    C(2).Age = 20;
    C(2).Str = 15;
    C(2).Resist[12] = 50;
    C(2).Items[1] = kMail;
    C(2).ItemFlags[1] = kEquipArmour;
    C(3).HP = 1;
    C(3).Status = kDead;
    C(3).Str = RaceMaximum(kRaceHuman, kAttributeStr, true, kMale);
    C(3).Gold = 9;
    ui.messages.clear();
    // The wish line goes first, and any member choices follow it.
    ui.choices = {c.line};
    for (int choice : c.choices) ui.choices.push_back(choice);
    town::CastInCamp(game, ui, campHost, 1, 1, true);
    EXPECT_TRUE(c.granted(game)) << "line " << c.line;
    if (!c.lastMessage.empty()) {
      EXPECT_EQ(ui.LastMessage(), c.lastMessage) << "line " << c.line;
    }
    // The cost.
    EXPECT_EQ(C(1).Level, 11) << "line " << c.line;
    EXPECT_NE(C(1).Status & kAshes, 0);
    // 力 15 falling to exactly 5 is part of the price of every wish.
    EXPECT_EQ(C(1).Str, 5);
    EXPECT_LE(C(1).Luck, 4) << "only the drain may lower it";
    EXPECT_EQ(C(1).SpellKnown[static_cast<size_t>(0 + 3 * 7 + 30 * 2)], 0)
        << "the wish is forgotten";
  }
}

TEST_F(CampTest, AWishNotMadeCostsNothing) {
  DefineSpell(1, "WISH", 64, {}, kSchoolWizard, 7);
  C(1).Level = 12;
  // -1 leaves the wish list without choosing.
  ui.choices = {-1};
  town::CastInCamp(game, ui, campHost, 1, 1, false);
  ui.choices = {4, -1};  // 若返らせる, then no member
  town::CastInCamp(game, ui, campHost, 1, 1, false);
  // Level 12 and status 0 show that neither cancel charged the cost.
  EXPECT_EQ(C(1).Level, 12);
  EXPECT_EQ(C(1).Status, 0);
}

TEST_F(CampTest, SkillWindowListsLearnedAndWornSkillsAndKeepsToTheSlots) {
  // Skills 1 to 7 need level 1 and skill 8 needs 50, so 技8 never appears in the window.
  for (int n = 1; n <= 8; ++n) DefineSkill(n, "技" + std::to_string(n), n <= 7 ? 1 : 50);
  DefineSkill(20, "盾の技", 0);
  // The shield carries skill 20, and wearing it in the off hand adds 盾の技 as the window's last
  // line.
  DefineItem(kShield, "木の盾", kKindShield, {{item_field::kOffHand, 1}, {item_field::kSkill, 20}});
  Give(1, kShield, 1, kEquipOffHand);
  {
    town::SkillWindow skills(game, ui, C(1));
    ASSERT_EQ(skills.Lines().size(), 8U) << "seven learned at level 1 and the shield's";
    EXPECT_EQ(skills.Lines().back().name, "盾の技");
    skills.Toggle(0);
    skills.Toggle(7);
    skills.Toggle(1);
    EXPECT_FALSE(skills.Finish());
    EXPECT_EQ(ui.LastMessage(), "現在、一度に装備できるスキルは『２』個までです");
    // Unmarking 技2 brings the count back to two, and Finish then writes skills 1 and 20 to the
    // character.
    skills.Toggle(1);
    EXPECT_TRUE(skills.Finish());
  }
  EXPECT_TRUE(C(1).HasSkill(1));
  EXPECT_TRUE(C(1).HasSkill(20));
  EXPECT_FALSE(C(1).HasSkill(2));

  // Four events later: six slots, and a seventh mark is refused.
  for (int entry = 40; entry <= 43; ++entry) game.GameState.Set(entry, 1);
  // Game state entries 40 to 43 being set raise the slot count to 6 in this new window.
  town::SkillWindow skills(game, ui, C(1));
  for (int line = 1; line <= 5; ++line) skills.Toggle(line);  // with the two marked before
  EXPECT_FALSE(skills.Finish());
  EXPECT_EQ(ui.LastMessage(), "現在、一度に装備できるスキルは『６』個までです");
  // Taking one of the seven marks away fits the six slots, and Finish succeeds.
  skills.Toggle(1);
  EXPECT_TRUE(skills.Finish());
}

}  // namespace
}  // namespace qz::testing

namespace qz::testing {
namespace {

// Items that cast: a healing charm (breaks at 50 %), a flute (an instrument),
// a book of monsters, a scroll that teaches an alchemist spell.
class UseTest : public CampTest {
 protected:
  // Item numbers used only in this fixture, defined in SetUp.
  static constexpr int16_t kCharm = 20;
  static constexpr int16_t kFlute = 21;
  static constexpr int16_t kDictionary = 22;
  static constexpr int16_t kScroll = 23;
  void SetUp() override {
    CampTest::SetUp();
    DefineSpell(1, "DIOS", 7, {1, 8, 0});
    DefineSpell(2, "MIX", 7, {1, 8, 0}, kSchoolAlchemist, 2);
    game.Spell.Get(2);
    // The charm casts spell 1 (DIOS) and has a break chance of 50.
    DefineItem(kCharm, "癒しの札", kKindItem,
               {{item_field::kSpell, 1}, {item_field::kBreakChance, 50}});
    // The flute casts the same spell, but as an instrument it needs a skill the fixture's caster
    // lacks.
    DefineItem(kFlute, "骨の笛", kKindInstrument, {{item_field::kSpell, 1}});
    // kUseType 1 makes the book a monster reference rather than a spell item.
    DefineItem(kDictionary, "魔物の書", kKindItem, {{item_field::kUseType, 1}});
    DefineItem(kScroll, "古い巻物", kKindItem, {{item_field::kSpell, 2002}});
    C(2).HP = 1;
    C(2).MaxHP = 30;
  }
};

TEST_F(UseTest, AnItemCastsFreeAndWearsOutFromTheSlotItWasUsedFrom) {
  struct Case {
    int32_t breakRoll;
    bool keep;
    std::vector<int16_t> items;
    std::vector<int16_t> counts;
  };
  const Case cases[] = {
      {50, false, {kCharm, kMail, kCharm}, {1, 1, 2}},  // not below 50: kept
      {49, false, {kCharm, kMail, kCharm}, {1, 1, 1}},  // the third slot's stack loses one
      // Given back at once, to the first stack of its kind: nothing is lost.
      {49, true, {kCharm, kMail, kCharm}, {2, 1, 1}},
  };
  for (const Case& c : cases) {
    // Clearing the three arrays gives each case the same layout: an unidentified charm in slot 1,
    // mail in slot 2 and two charms in slot 3.
    C(1).Items = {};
    C(1).ItemFlags = {};
    C(1).ItemCount = {};
    Give(1, kCharm, 1, kItemUnidentified);
    Give(1, kMail);
    Give(1, kCharm, 2);
    // The charm is redefined in every case so that kKeep follows c.keep.
    DefineItem(kCharm, "癒しの札", kKindItem,
               {{item_field::kSpell, 1},
                {item_field::kBreakChance, 50},
                {item_field::kKeep, c.keep ? int16_t{1} : int16_t{0}}});
    // The first roll is the heal; the second is the break roll. 49 is below the chance of 50 and
    // breaks the charm, while 50 is not.
    game.Random.FeedRolls({4, c.breakRoll});
    ui.choices = {3, 2};  // the third item, on ボブ
    window.Key('U');
    EXPECT_EQ(C(1).SpellLeft[1 + 3], 0) << "no points spent";
    std::vector<int16_t> items, counts;
    for (int slot = 1; slot <= 3; ++slot) {
      items.push_back(C(1).Items[static_cast<size_t>(slot)]);
      counts.push_back(C(1).ItemCount[static_cast<size_t>(slot)]);
    }
    EXPECT_EQ(items, c.items) << c.breakRoll;
    EXPECT_EQ(counts, c.counts) << c.breakRoll;
    EXPECT_EQ(C(1).ItemFlags[1], kItemUnidentified) << "the first charm is not the one used";
  }
}

TEST_F(UseTest, InstrumentsNeedTheirSkillAndReferencesNeedPages) {
  Give(1, kFlute);
  Give(1, kDictionary);
  // Slot 1 is the flute.
  ui.choices = {1};
  window.Key('U');
  EXPECT_EQ(ui.LastMessage(), "しかし何もおこらなかった");
  EXPECT_EQ(C(2).HP, 1);

  ui.choices = {2};
  window.Key('U');
  EXPECT_EQ(ui.LastMessage(), "辞典には何も載っていなかった・・・");
  // The book is used up even though it had nothing to show.
  EXPECT_EQ(C(1).Items[2], 0) << "used up all the same";

  // The new book takes slot 2, which the used one left empty.
  Give(1, kDictionary);
  CharaRecord wolf;
  wolf.Name = "灰色狼";
  game.Monster.Set(12, wolf);
  game.MonsterKills.Set(12, 3);
  game.Random.FeedRolls({1});
  ui.choices = {2};
  window.Key('U');
  // rfind with position 0 checks only that the message begins with the given text.
  EXPECT_EQ(ui.LastMessage().rfind("灰色狼\n灰色狼\n出現数　　　３", 0), 0U) << ui.LastMessage();
}

TEST_F(UseTest, AnAlchemistMayLearnTheScrollsSpellInstead) {
  // Skill 60 lets the caster learn the scroll's spell instead of casting it.
  C(1).Skills[60] = 1;
  Give(1, kScroll);
  ui.choices = {1};
  // With the answer no, the first use learns the spell and reports one spell learned.
  ui.yesNo = {false};
  window.Key('U');
  EXPECT_EQ(ui.LastMessage(), "１個の呪文を憶えた");
  // A second use with the same answer finds the spell already known.
  ui.choices = {1};
  ui.yesNo = {false};
  window.Key('U');
  EXPECT_EQ(ui.LastMessage(), "習得済みです");
}

}  // namespace
}  // namespace qz::testing

namespace qz::testing {
namespace {

TEST_F(CampTest, TheFreeWishesCostNothingAndEndWithAFarewell) {
  struct Case {
    int line;
    std::vector<int> choices;
    std::function<bool(const Game&)> granted;
  };
  const Case cases[] = {
      {2,
       {},
       [](const Game& g) {
         // Wish 2 raises the point maximums to 9, the 8 going up and the 9 staying.
         return g.Roster(2)->SpellMax[1 + 3] == 9 && g.Roster(2)->SpellMax[1 + 6] == 9;
       }},
      {3,
       {},
       [](const Game& g) { return g.Roster(2)->Exp == 30000 && g.Roster(3)->Exp == 1000000; }},
      {4, {}, [](const Game& g) { return g.Roster(3)->Gold == 3000000; }},
      {14,
       {2},
       [](const Game& g) { return g.Roster(2)->Race == kRaceAngel && g.Roster(2)->BaseAC == 9; }},
      {15,
       {3},
       [](const Game& g) { return g.Roster(3)->Sex == kFemale && g.Roster(3)->ItemFlags[1] == 0; }},
  };
  // Both members are reset every pass, so each wish is judged from the same records.
  for (const Case& c : cases) {
    C(2).Level = 3;
    C(2).Exp = 0;
    C(2).SpellMax[1 + 3] = 8;
    C(2).SpellMax[1 + 6] = 9;
    C(3).Level = 500;
    C(3).Exp = 0;
    C(3).Gold = 0;
    C(3).Items[1] = kMail;
    C(3).ItemFlags[1] = kEquipArmour;
    ui.messages.clear();
    ui.choices = {c.line};
    for (int choice : c.choices) ui.choices.push_back(choice);
    // GrantFreeWish takes no caster, so there is nobody to pay a cost.
    town::GrantFreeWish(game, ui);
    EXPECT_TRUE(c.granted(game)) << "line " << c.line;
    EXPECT_EQ(ui.LastMessage(), "では・・・さらばだ・・・");
  }
  // Choosing no wish still ends with the farewell.
  ui.choices = {-1};
  town::GrantFreeWish(game, ui);
  EXPECT_EQ(ui.LastMessage(), "では・・・さらばだ・・・");
}

}  // namespace
}  // namespace qz::testing

namespace qz::testing {
namespace {

// Two recipes: arrows and a shield make mail; two arrows and mail cast a heal.
class AlchemyTest : public CampTest {
 protected:
  void SetUp() override {
    CampTest::SetUp();
    // Recipe 1 has kind 1 and turns arrow and shield into mail. Recipe 2 has kind 0, so its result
    // 1 is spell 1 (DIOS) and it casts instead of making an item.
    SetRecipe(1, {kArrow, kShield}, 1, kMail);
    SetRecipe(2, {kArrow, kMail, kDagger}, 0, 1);
    DefineSpell(1, "DIOS", 7, {1, 8, 0});
    // Skill 60 makes the caster an alchemist for mixing.
    C(1).Skills[60] = 1;
    C(2).HP = 1;
    C(2).MaxHP = 30;
  }
  void SetRecipe(int row, std::vector<int16_t> ingredients, int16_t kind, int16_t result) {
    // A recipe row holds the ingredient count, then the ingredients from column 1, then the kind
    // and the result.
    game.Recipe.Set(RecipeIndex(row, kRecipeCountColumn), static_cast<int16_t>(ingredients.size()));
    for (size_t i = 0; i < ingredients.size(); ++i) {
      game.Recipe.Set(RecipeIndex(row, static_cast<int>(i) + 1), ingredients[i]);
    }
    game.Recipe.Set(RecipeIndex(row, kRecipeKindColumn), kind);
    game.Recipe.Set(RecipeIndex(row, kRecipeResultColumn), result);
  }
};

TEST_F(AlchemyTest, AnAlchemistSpellUsesItsMaterialsOnlyWhenAllAreCarried) {
  // MIX, an alchemist spell, is tied to recipe 4: kind 0, arrow and shield, result spell 5.
  DefineSpell(5, "MIX", 7, {1, 8, 0}, kSchoolAlchemist, 1);
  SetRecipe(4, {kArrow, kShield}, 0, 5);
  struct Case {
    const char* what;
    bool shield;
    int16_t hpAfter;  // of ボブ, who starts at 1
    std::vector<int16_t> itemsAfter;
  };
  const Case cases[] = {
      {"the shield missing: nothing cast, no arrow used", false, 1, {kArrow}},
      {"both carried: one of each used, the heal cast", true, 7, {kArrow}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    C(1).Items = {};
    C(1).ItemFlags = {};
    C(1).ItemCount = {};
    Give(1, kArrow, 2);
    if (c.shield) Give(1, kShield);
    Teach(1, 5);
    C(2).HP = 1;
    ui.messages.clear();
    if (c.shield) {
      // Roll 6 is the heal: ボブ goes from 1 to 7.
      game.Random.FeedRolls({6});
      ui.choices = {2};  // the heal on ボブ
    }
    ui.texts = {"mix"};
    window.Key('S');
    if (!c.shield) {
      EXPECT_EQ(ui.LastMessage(), "アリスは\nMIXを発動できなかった");
    }
    EXPECT_EQ(C(2).HP, c.hpAfter);
    std::vector<int16_t> after;
    // Only the filled slots among 1 to 12 are collected, in slot order.
    for (int slot = 1; slot <= 12; ++slot) {
      if (C(1).Items[static_cast<size_t>(slot)] != 0)
        after.push_back(C(1).Items[static_cast<size_t>(slot)]);
    }
    EXPECT_EQ(after, c.itemsAfter);
    // One arrow of the two is used only when the spell goes through.
    EXPECT_EQ(C(1).ItemCount[1], c.shield ? 1 : 2);
  }
}

TEST_F(AlchemyTest, MixingByRecipeOrFailing) {
  struct Case {
    std::vector<int> choices;  // lines of the mixing list: 1 "合体する", 2.. the items left
    std::string message;
    std::vector<int16_t> itemsAfter;
  };
  const Case cases[] = {
      // One item placed: nothing happens, nothing is used.
      {{2, 1}, "おおっと！", {kArrow, kShield, kDagger}},
      // Shield and arrow, in either order: one arrow goes, the mail comes, unidentified.
      {{3, 2, 1}, "錬金術\n新しいアイテムを手に入れました", {kArrow, kDagger, kMail}},
      // No recipe for arrow and dagger: both used up all the same.
      {{2, 3, -1}, "錬金術\nしっぱいした", {kArrow, kShield}},
  };
  for (const Case& c : cases) {
    C(1).Items = {};
    C(1).ItemFlags = {};
    C(1).ItemCount = {};
    // Two arrows in one stack let a mix use one unit and still leave the slot filled.
    Give(1, kArrow, 2);
    Give(1, kShield);
    Give(1, kDagger);
    ui.messages.clear();
    ui.choices.assign(c.choices.begin(), c.choices.end());
    window.Key('M');
    EXPECT_EQ(ui.LastMessage(), c.message);
    std::vector<int16_t> after;
    for (int slot = 1; slot <= 12; ++slot) {
      if (C(1).Items[static_cast<size_t>(slot)] != 0)
        after.push_back(C(1).Items[static_cast<size_t>(slot)]);
    }
    EXPECT_EQ(after, c.itemsAfter) << c.message;
    // The mail is the last filled slot, so its flags sit at the slot numbered by the count of
    // filled slots.
    if (after.back() == kMail) {
      EXPECT_EQ(C(1).ItemFlags[after.size()], kItemUnidentified);
    }
  }
  // Only the second case made mail, so it has been recorded as found once.
  EXPECT_EQ(game.ItemFound.Get(kMail), 1);
}

TEST_F(AlchemyTest, ASpellRecipeCastsFreeAndAFullCharacterLosesTheResult) {
  Give(1, kArrow, 2);
  Give(1, kMail);
  Give(1, kDagger);
  game.Random.FeedRolls({6});
  // Recipe 2 is kind 0, so it casts DIOS free instead of making an item; the fed 6 heals ボブ from 1
  // to 7.
  ui.choices = {2, 2, 2, 1, 2};  // arrow, mail, dagger, "合体する"; the heal on ボブ
  window.Key('M');
  EXPECT_EQ(C(2).HP, 7);
  // One arrow of the two went into the recipe.
  EXPECT_EQ(C(1).ItemCount[1], 1);

  // Two stacks whose units are used leave no slot free: the mail is lost.
  constexpr int16_t kHerb = 30;
  DefineItem(kHerb, "薬草", kKindItem, {});
  SetRecipe(3, {kArrow, kHerb}, 1, kMail);
  // Raising the arrows to 3 keeps that stack alive after the mix uses one.
  C(1).ItemCount[1] = 3;
  Give(1, kHerb, 3);
  // With the arrows in slot 1 and the herbs in slot 2, the ten daggers fill slots 3 to 12.
  for (int i = 0; i < 10; ++i) Give(1, kDagger);
  ui.messages.clear();
  ui.choices = {2, 2, 1};  // the arrows, the herbs
  window.Key('M');
  EXPECT_EQ(ui.LastMessage(), "錬金術\nアイテムがいっぱいです");
  // Mail that could not be placed is not counted as found.
  EXPECT_EQ(game.ItemFound.Get(kMail), 0);
  EXPECT_EQ(C(1).ItemCount[1], 2);
  EXPECT_EQ(C(1).ItemCount[2], 2);
}

}  // namespace
}  // namespace qz::testing
