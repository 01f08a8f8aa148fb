/*
 * Tests the character rules against exact, scripted dice. Each case feeds the Game's random source
 * with FeedRolls or FeedUnits, calls one rule, and checks the changed record and the returned
 * message. It then checks that kSentinel is the next roll, which proves the rule took exactly the
 * rolls that were fed. Record-only rules and tables are checked from rows of inputs and expected
 * results. Party rules run on the PartyTest fixture, which fills fixed roster slots and reads
 * purses in marching order. Its Game persists across the cases of one test, so each case sets the
 * fields it reads.
 */
#include "core/chara_rules.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

#include "core/dice.h"
#include "core/game.h"
#include "core/status.h"

namespace qz {
namespace {

// A roll the rules never ask for: fed after the expected rolls, it must be
// the next one handed out, so a rule that rolls too often or too rarely shows.
constexpr int32_t kSentinel = 7777;

void ExpectRollsUsedUp(Game& game, const std::string& what) {
  // A fed value is handed out as it stands, whatever the number of sides (7777 from a d6), so this
  // passes only if nothing was left in the queue before the sentinel.
  EXPECT_EQ(game.Random.Roll(6), kSentinel) << what << ": the rolls fed were not used exactly";
}

TEST(Dice, SumsTheRollsAndTheBonus) {
  struct Case {
    const char* what;
    std::vector<int32_t> rolls;
    int16_t count;
    int32_t sides;
    int32_t bonus;
    int32_t sum;
  };
  // 3 + 4 + 5 + 2 = 14. A count of zero or below rolls nothing and returns the bonus. Sums beyond
  // the int32 range saturate at INT32_MAX or INT32_MIN instead of wrapping, and a die of −10 sides
  // is still rolled once in the low case.
  const Case cases[] = {
      {"three dice", {3, 4, 5}, 3, 6, 2, 14},
      {"no dice", {}, 0, 6, 9, 9},
      {"a negative count", {}, -4, 6, -2, -2},
      {"clamped high", {INT32_MAX, INT32_MAX}, 2, INT32_MAX, 5, INT32_MAX},
      {"clamped low", {-5}, 1, -10, INT32_MIN, INT32_MIN},
  };
  for (const Case& c : cases) {
    // A fresh Game per case keeps leftover fed rolls from one case out of the next.
    Game game{1};
    for (int32_t roll : c.rolls) game.Random.FeedRolls({roll});
    game.Random.FeedRolls({kSentinel});
    EXPECT_EQ(Dice(game, c.count, c.sides, c.bonus), c.sum) << c.what;
    ExpectRollsUsedUp(game, c.what);
  }
}

TEST(Dice, RollsEveryFaceAndNothingElse) {
  Game game{42};
  std::set<int32_t> faces;
  // With nothing fed, the rolls come from the Game's own source; for this Game, 2000 d6 rolls meet
  // every face. The set equality also rejects values such as 0 or 7.
  for (int i = 0; i < 2000; ++i) faces.insert(Dice(game, 1, 6, 0));
  EXPECT_EQ(faces, (std::set<int32_t>{1, 2, 3, 4, 5, 6}));
}

TEST(Dice, DiceWithoutSidesNeitherFailNorLoop) {
  struct Case {
    int32_t sides;
    int32_t low;
    int32_t high;
  };
  // The bounds say a die of s ≤ 0 sides gives a value from s + 1 to 1. Zero sides always gives 1,
  // −5 sides gives −4 to 1, and INT32_MIN sides stays within INT32_MIN + 1 to 1.
  for (Case c : {Case{0, 1, 1}, {-1, 0, 1}, {-5, -4, 1}, {INT32_MIN, INT32_MIN + 1, 1}}) {
    Game game{7};
    for (int i = 0; i < 200; ++i) {
      int32_t v = Dice(game, 1, c.sides, 0);
      ASSERT_GE(v, c.low) << "sides " << c.sides;
      ASSERT_LE(v, c.high) << "sides " << c.sides;
    }
  }
}

// A creature of 5 of 20 hit points, named so that the messages show it.
CharaRecord Wounded(int32_t status = 0) {
  CharaRecord c;
  c.Name = "アリス";
  c.HP = 5;
  c.MaxHP = 20;
  c.Status = status;
  return c;
}

TEST(HealHP, HealsTheLivingButNotTheDeadOrDiseased) {
  struct Case {
    int32_t status;
    int32_t amount;
    int32_t hp;
    const char* text;
  };
  // HP rises by the amount but stops at MaxHP, and INT32_MAX does not wrap. Reaching the maximum
  // exactly (5 + 15 = 20) or overshooting it switches to the fully-healed text. Poison and
  // paralysis allow healing, while disease, death, ashes and lost leave HP at 5 with the no-effect
  // text. Amounts appear in full-width digits.
  const Case cases[] = {
      {0, 3, 8, "アリスは\n３ポイント回復した"},
      {kPoison, 3, 8, "アリスは\n３ポイント回復した"},
      {kParalysis, 14, 19, "アリスは\n１４ポイント回復した"},
      {0, 15, 20, "アリスは\n全快した"},
      {0, 100, 20, "アリスは\n全快した"},
      {0, INT32_MAX, 20, "アリスは\n全快した"},
      {kDisease, 3, 5, "アリスは\n効果がなかった"},
      {kDead, 3, 5, "アリスは\n効果がなかった"},
      {kAshes | kPoison, 3, 5, "アリスは\n効果がなかった"},
      {kLost, 3, 5, "アリスは\n効果がなかった"},
  };
  for (const Case& c : cases) {
    CharaRecord chara = Wounded(c.status);
    EXPECT_EQ(HealHP(chara, c.amount), c.text) << c.status << " +" << c.amount;
    EXPECT_EQ(chara.HP, c.hp) << c.status << " +" << c.amount;
    EXPECT_EQ(chara.Status, c.status);

    // A third argument of true suppresses only the message; HP changes the same way.
    CharaRecord quiet = Wounded(c.status);
    EXPECT_EQ(HealHP(quiet, c.amount, true), "");
    EXPECT_EQ(quiet.HP, c.hp);
  }
}

TEST(DealDamage, HurtsAndKillsAtZeroOrBelow) {
  struct Case {
    int32_t status;
    int32_t amount;
    int32_t hp;
    int32_t statusAfter;
    const char* text;
  };
  // HP falls by the amount and stops at 0. At 0, kDead is ORed in beside the existing bits (sleep
  // stays) and a death line is appended. INT32_MAX drops HP to 0 without wrapping and is printed
  // in full. Dead, ashes and lost targets are untouched, but disease, which blocks healing, does
  // not block damage.
  const Case cases[] = {
      {0, 3, 2, 0, "アリスは\n３のダメージをうけた"},
      {kPoison, 4, 1, kPoison, "アリスは\n４のダメージをうけた"},
      {0, 5, 0, kDead, "アリスは\n５のダメージをうけた\nアリスは\n死んだ・・・"},
      {kSleep, 12, 0, kSleep | kDead, "アリスは\n１２のダメージをうけた\nアリスは\n死んだ・・・"},
      {0, INT32_MAX, 0, kDead,
       "アリスは\n２１４７４８３６４７のダメージをうけた\nアリスは\n死んだ・・・"},
      {kDead, 3, 5, kDead, "アリスは\n効果がなかった"},
      {kAshes, 3, 5, kAshes, "アリスは\n効果がなかった"},
      {kLost, 3, 5, kLost, "アリスは\n効果がなかった"},
      {kDisease, 3, 2, kDisease, "アリスは\n３のダメージをうけた"},
  };
  for (const Case& c : cases) {
    CharaRecord chara = Wounded(c.status);
    EXPECT_EQ(DealDamage(chara, c.amount), c.text) << c.status << " -" << c.amount;
    EXPECT_EQ(chara.HP, c.hp) << c.status << " -" << c.amount;
    EXPECT_EQ(chara.Status, c.statusAfter) << c.status << " -" << c.amount;

    CharaRecord quiet = Wounded(c.status);
    EXPECT_EQ(DealDamage(quiet, c.amount, true), "");
    EXPECT_EQ(quiet.HP, c.hp);
    EXPECT_EQ(quiet.Status, c.statusAfter);
  }
}

TEST(KillCombatant, KeepsTheOtherConditions) {
  CharaRecord chara = Wounded(kPoison | kCurseMark);
  // Unlike HealHP and DealDamage, here true asks for the message and false stays silent. Either
  // way, HP goes to 0 and only kDead is added to Status.
  EXPECT_EQ(KillCombatant(chara, true), "アリスは\n死んだ・・・");
  EXPECT_EQ(chara.HP, 0);
  EXPECT_EQ(chara.Status, kPoison | kCurseMark | kDead);
  CharaRecord silent = Wounded();
  EXPECT_EQ(KillCombatant(silent, false), "");
  EXPECT_EQ(silent.Status, kDead);
}

TEST(ResistCheck, ChancesOutsideThePercentRangeNeedNoRoll) {
  struct Case {
    int16_t a;
    int16_t b;
    std::vector<int32_t> rolls;
    int16_t result;
  };
  // A chance above 100 in either argument absorbs, and one below 0 reflects, both without a roll;
  // the above-100 check wins when both apply (150, −5). Otherwise the first roll must be below a
  // (49 < 50 resists and stops), then the second below b (59 < 60). A roll equal to the chance
  // fails, and with both chances at 0 both rolls are still taken.
  const Case cases[] = {
      {101, 0, {}, kAbsorbed},
      {0, 101, {}, kAbsorbed},
      {150, -5, {}, kAbsorbed},
      {-1, 50, {}, kReflected},
      {50, -1, {}, kReflected},
      {50, 0, {49}, kResisted},
      {50, 60, {50, 59}, kResistedSecond},
      {50, 60, {50, 60}, kNotResisted},
      {100, 100, {100, 100}, kNotResisted},
      {0, 0, {1, 1}, kNotResisted},
  };
  for (const Case& c : cases) {
    Game game{1};
    for (int32_t roll : c.rolls) game.Random.FeedRolls({roll});
    game.Random.FeedRolls({kSentinel});
    std::string what = std::to_string(c.a) + "/" + std::to_string(c.b);
    EXPECT_EQ(ResistCheck(game, c.a, c.b), c.result) << what;
    ExpectRollsUsedUp(game, what);
  }
}

TEST(ChangeAttribute, LosesGainsOrKeepsByTheDraw) {
  struct Case {
    const char* name;
    int16_t sex;
    float lossChance;
    int16_t current;
    double r;
    int16_t after;
    const char* text;
  };
  // The unit draw r picks the outcome: below LossChance lowers the value by one if it is above 0,
  // above 0.7 raises it by one while it is below the race maximum, and anything else keeps it. r =
  // 0.0 with LossChance 0, and r = 0.7, both keep the value, since each comparison is strict.
  const Case cases[] = {
      {"力", kMale, 0.1f, 10, 0.05, 9, "力が１ポイント下がった\n"},
      {"力", kMale, 0.1f, 0, 0.05, 0, ""},   // nothing to lose
      {"力", kMale, 0.0f, 10, 0.0, 10, ""},  // LossChance 0 never lowers
      {"力", kMale, 0.1f, 10, 0.7, 10, ""},  // a gain needs more than 0.7
      {"力", kMale, 0.1f, 10, 0.71, 11, "力が１ポイント上がった\n"},
      {"力", kMale, 0.1f, 18, 0.99, 19, "力が１ポイント上がった\n"},
      {"力", kMale, 0.0f, 19, 0.99, 19, ""},    // human male maximum
      {"力", kFemale, 0.0f, 18, 0.99, 18, ""},  // human female maximum
      {"力", kMale, 0.0f, 25, 0.99, 25, ""},    // above the maximum: no gain
      {"運", kFemale, 0.4f, 5, 0.3, 4, "運が１ポイント下がった\n"},
      {"素早さ", kFemale, 0.4f, 19, 0.8, 20, "素早さが１ポイント上がった\n"},
      {"体力", kMale, 0.4f, 5, 0.3, 5, ""},  // no such attribute
  };
  for (const Case& c : cases) {
    Game game{1};
    // ChangeAttribute changes the roster entry named by CurrentMember, here slot 3, and not a
    // record passed in.
    game.CurrentMember = 3;
    CharaRecord& member = *game.Roster(3);
    member.Race = kRaceHuman;
    member.Sex = c.sex;
    // The test maps the names to Luck, Agility and Str. A name the rule does not know, as in the
    // last case, leaves Str at 5 although r = 0.3 is below the loss chance.
    int16_t* field = std::string(c.name) == "運"       ? &member.Luck
                     : std::string(c.name) == "素早さ" ? &member.Agility
                                                       : &member.Str;
    *field = c.current;
    game.Random.FeedUnits({c.r});
    EXPECT_EQ(ChangeAttribute(game, c.name, c.lossChance, c.current), c.text)
        << c.name << " " << c.current << " r=" << c.r;
    EXPECT_EQ(*field, c.after) << c.name << " " << c.current << " r=" << c.r;
  }
}

TEST(ChangeAttribute, WithoutACurrentMemberNothingHappens) {
  // CurrentMember 0, 51 and −1 name no member the rule acts on, so it returns empty text even
  // though the draw 0.0 would cause a loss.
  for (int16_t current : {int16_t{0}, int16_t{51}, int16_t{-1}}) {
    Game game{1};
    game.CurrentMember = current;
    game.Random.FeedUnits({0.0});
    EXPECT_EQ(ChangeAttribute(game, "力", 0.5f, 10), "");
  }
}

TEST(RaceMaximum, ComesFromTheTableWithTheSexAndWishBonuses) {
  struct Case {
    int race;
    int attribute;
    bool raised;
    int sex;
    int16_t maximum;
  };
  // Hobbit luck shows the wish bonus: 26 without it, 31 with raised set. Female humans differ by
  // attribute (Str 18 and agility 20, against the male 19). An unknown race (0 or 3) or attribute
  // (0 or 7) gives 0.
  const Case cases[] = {
      {kRaceHuman, kAttributeStr, false, kMale, 19},
      {kRaceHuman, kAttributeStr, false, kFemale, 18},
      {kRaceHuman, kAttributeAgility, false, kMale, 19},
      {kRaceHuman, kAttributeAgility, false, kFemale, 20},
      {kRaceHuman, kAttributeIQ, false, kFemale, 18},
      {kRaceHobbit, kAttributeLuck, false, kFemale, 26},
      {kRaceHobbit, kAttributeLuck, true, kFemale, 31},
      {kRaceFairy, kAttributeVitality, true, kMale, 18},
      {kRaceArtificial, kAttributePiety, false, kMale, 20},
      {kRaceSilva, kAttributeVitality, false, kMale, 16},
      {kRaceElf, kAttributeStr, false, kMonsterSex, 16},
      {3, kAttributeStr, false, kMale, 0},
      {0, kAttributeStr, true, kMale, 0},
      {kRaceHuman, 0, false, kMale, 0},
      {kRaceHuman, 7, true, kMale, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RaceMaximum(c.race, c.attribute, c.raised, c.sex), c.maximum)
        << "race " << c.race << " attribute " << c.attribute << " raised " << c.raised << " sex "
        << c.sex;
  }
}

// A party of three in marching order 7, 2, 5 with the given purses.
class PartyTest : public testing::Test {
 protected:
  // Positions 1 to n of PartyMembers point at roster slots 7, 2 and 5, so purse order differs from
  // slot order. Only Id and Gold are set, so other fields such as Alignment survive a later
  // MakeParty.
  void MakeParty(std::vector<float> gold) {
    const int slots[] = {7, 2, 5};
    game.PartyCount = static_cast<int16_t>(gold.size());
    for (size_t i = 0; i < gold.size(); ++i) {
      game.PartyMembers.Set(static_cast<long long>(i) + 1, static_cast<int16_t>(slots[i]));
      game.Roster(slots[i])->Id = slots[i];
      game.Roster(slots[i])->Gold = gold[i];
    }
  }
  std::vector<float> Purses() {
    std::vector<float> gold;
    for (int position = 1; position <= game.MemberCount(); ++position) {
      gold.push_back(game.Member(position)->Gold);
    }
    return gold;
  }

  Game game{1};
};

TEST_F(PartyTest, PayFromPartyAsksOneMemberOrCollectsUntilPaid) {
  struct Case {
    const char* what;
    int32_t amount;
    bool pooled;
    const char* message;
    std::vector<float> after;
    int16_t result;
    const char* shown;
  };
  // From purses of 100, 500 and 300, unpooled, the first member with strictly more than the amount
  // pays it all (500 does not cover 500) and the result is 0. Otherwise the result is −1 and the
  // message is returned, and a negative amount takes nothing. Pooled, each purse in order gives
  // what it can until the amount is met, so 300 takes 100 and then 200. Every pooled case here
  // returns −1, and the message is returned even when the amount was paid.
  const Case cases[] = {
      {"the first richer member pays", 200, false, "足りない", {100, 300, 300}, 0, ""},
      {"having just the amount is not enough",
       500,
       false,
       "足りない",
       {100, 500, 300},
       -1,
       "足りない"},
      {"refused without a message", 900, false, "", {100, 500, 300}, -1, ""},
      {"a negative amount", -50, false, "", {100, 500, 300}, 0, ""},
      {"pooled, the first pays it all", 50, true, "", {50, 500, 300}, -1, ""},
      {"pooled, ends once paid", 300, true, "払った", {0, 300, 300}, -1, "払った"},
      {"pooled, exactly a purse", 100, true, "", {0, 500, 300}, -1, ""},
      {"pooled, not enough in all", 10000, true, "", {0, 0, 0}, -1, ""},
      {"pooled, a negative amount", -50, true, "", {100, 500, 300}, -1, ""},
  };
  for (const Case& c : cases) {
    MakeParty({100, 500, 300});
    Payment paid = PayFromParty(game, c.amount, c.pooled, c.message);
    EXPECT_EQ(paid.result, c.result) << c.what;
    EXPECT_EQ(paid.message, c.shown) << c.what;
    EXPECT_EQ(Purses(), c.after) << c.what;
  }
}

TEST_F(PartyTest, PooledPaymentTakesNothingFromANegativePurse) {
  MakeParty({-40, 500, 300});
  (void)PayFromParty(game, 100, true, "");
  EXPECT_EQ(Purses(), (std::vector<float>{-40, 400, 300}));
}

TEST_F(PartyTest, PartyAlignmentMaskAlwaysHoldsNeutral) {
  // With no members the mask is kNeutral alone; neutral is always included, and each member adds
  // its own alignment bit.
  EXPECT_EQ(PartyAlignmentMask(game), kNeutral);
  MakeParty({0, 0});
  game.Roster(7)->Alignment = kLawful;
  game.Roster(2)->Alignment = kLawful;
  EXPECT_EQ(PartyAlignmentMask(game), kLawful | kNeutral);
  // Slots 7 and 2 still hold kLawful from before, since MakeParty does not reset Alignment.
  MakeParty({0, 0, 0});
  game.Roster(5)->Alignment = kChaotic;
  EXPECT_EQ(PartyAlignmentMask(game), kLawful | kNeutral | kChaotic);
}

TEST_F(PartyTest, PartyWipedWhenEveryMemberIsIncapacitated) {
  struct Case {
    int32_t first;
    int32_t second;
    bool wiped;
  };
  // Dead, ashes, paralysis, lost, carrot and stone each count as out of action. Sleep, poison,
  // fear, disease and a clear status do not, so one such member keeps the party from being wiped.
  const Case cases[] = {
      {kDead, kAshes, true},  {kParalysis, kLost | kPoison, true},        {kCarrot, kStone, true},
      {kDead, kSleep, false}, {kDead, kPoison | kFear | kDisease, false}, {kDead, 0, false},
  };
  for (const Case& c : cases) {
    game.Roster(3)->PartyNo = 4;
    game.Roster(3)->Status = c.first;
    game.Roster(40)->PartyNo = 4;
    game.Roster(40)->Status = c.second;
    game.Roster(41)->PartyNo = 5;  // another party's member does not count
    game.Roster(41)->Status = 0;
    EXPECT_EQ(PartyWiped(game, 4), c.wiped) << c.first << " " << c.second;
  }
  // A party with no members at all counts as wiped.
  EXPECT_TRUE(PartyWiped(game, 9)) << "a party nobody has";
}

TEST(Abbreviations, NameClassesRacesAndItemKinds) {
  // Abbreviations are full-width text: an alignment letter, a dash and three class letters.
  // kClassGroup64 gives the prefix alone, the alignment-3 monk call has no prefix, and unknown
  // classes or races give empty text. Unknown item kinds give the catch-all name.
  EXPECT_EQ(ClassAbbrev(kLawful, kClassFighter), "Ｌ－Ｆｉｇ");
  EXPECT_EQ(ClassAbbrev(kNeutral, kClassAlchemist), "Ｎ－Ａｌｃ");
  EXPECT_EQ(ClassAbbrev(kChaotic, kClassSpellblade), "Ｃ－Ｗａｒ");
  EXPECT_EQ(ClassAbbrev(kChaotic, kClassGroup64), "Ｃ－");
  EXPECT_EQ(ClassAbbrev(3, kClassMonk), "Ｋｕｎ");
  EXPECT_EQ(ClassAbbrev(0, -1), "");
  EXPECT_EQ(RaceAbbrev(kRaceArtificial), "Ｍｕｔ");
  EXPECT_EQ(RaceAbbrev(kRaceSilva), "Ｓｉｌ");
  EXPECT_EQ(RaceAbbrev(3), "");
  EXPECT_EQ(ItemKindName(7), "アクセサリ");
  EXPECT_EQ(ItemKindName(12), "護符・宝珠");
  for (int kind : {0, 8, 11, 13, 128, -1}) EXPECT_EQ(ItemKindName(kind), "その他") << kind;
}

TEST(ExpForLevel, TablesLinesAndRacialFactors) {
  struct Case {
    int32_t level;
    int32_t cls;
    int16_t race;
    double exp;
  };
  // Levels up to 20 come from a per-class table. Above 20 the value lies on a line, step × (level
  // − 20) + constant, as wizard 22 = 2 × 662933 + 4244033 traces, and ninjas count from 15 instead
  // of 20. The race factor scales the result (elf 1000 to 1010, dwarf to 999) and rounds half up.
  // Levels of 0 or below, and classes 0 or kClassGroup64, give 0. INT32_MAX is computed in double.
  const Case cases[] = {
      {0, kClassFighter, kRaceHuman, 0},
      {1, kClassFighter, kRaceHuman, 1000},
      {20, kClassThief, kRaceHuman, 3424093},
      {21, kClassThief, kRaceHuman, 4740967},  // the line's own constant, not level 20's
      {22, kClassWizard, kRaceHuman, 2 * 662933 + 4244033},
      {21, kClassAlchemist, kRaceHuman, 812933 + 4745444},
      {20, kClassNinja, kRaceHuman, 4890494},
      {21, kClassNinja, kRaceHuman, 6 * 813930 + 1794434},  // ninjas count from 15
      {16, kClassNinja, kRaceHuman, 2260123},
      {10, kClassMonk, kRaceHuman, 386049},
      {1, kClassFighter, kRaceElf, 1010},
      {2, kClassFighter, kRaceDragon, 2513},  // 2512.5: a half rounds up
      {10, kClassThief, kRaceAngel, 314422},  // 314421.99
      {1, kClassFighter, kRaceDwarf, 999},
      {20, kClassFighter, kRaceSilva, 4034033},
      {20, kClassFighter, 3, 4034033},
      {5, kClassGroup64, kRaceHuman, 0},
      {5, 0, kRaceHuman, 0},
      {-1, kClassFighter, kRaceHuman, 0},
      {INT32_MAX, kClassNinja, kRaceElf, 1765380367932076.0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ExpForLevel(c.level, c.cls, c.race), c.exp)
        << "level " << c.level << " class " << c.cls << " race " << c.race;
  }
}

// A level-5 human fighter: vitality 10, 35 of 40 HP, every attribute 10.
CharaRecord Drainee() {
  CharaRecord c;
  c.Level = 5;
  c.Class = kClassFighter;
  c.Race = kRaceHuman;
  c.Exp = 99999;
  c.HP = 35;
  c.MaxHP = 40;
  c.Str = c.IQ = c.Piety = c.Vitality = c.Agility = c.Luck = 10;
  return c;
}

TEST(DrainLevels, CostsLevelsHitPointsAndMaybeAttributes) {
  struct Case {
    const char* what;
    int32_t cls;
    int32_t level;
    int32_t hp;
    int32_t maxHP;
    int16_t count;
    std::vector<int32_t> rolls;  // the class die, then any hit-point dice, then six d5s
    int32_t levelAfter;
    float expAfter;
    int32_t hpAfter;
    int32_t maxHPAfter;
    int16_t strAfter;
    int16_t luckAfter;
  };
  // The first d5 belongs to Str and the last to Luck, and a 1 lowers its attribute by one; in the
  // first case both fall to 9. Each drained level takes its own class die, hit-point dice and d5s,
  // so draining three levels from level 2 takes 21 rolls while stopping at level 1 and still
  // cutting the maximum from 40 to 37. HP is cut to the new maximum, and the maximum never falls
  // below 1. Exp is set by the new level and class: 5000 for a level-4 fighter, 0 at level 1.
  const Case cases[] = {
      {"one level", kClassFighter, 5, 35, 40, 1, {7, 1, 2, 2, 2, 2, 1}, 4, 5000, 35, 38, 9, 9},
      {"level 1 stays but pays",
       kClassFighter,
       1,
       35,
       40,
       1,
       {3, 2, 2, 2, 2, 2, 2},
       1,
       0,
       35,
       39,
       10,
       10},
      {"HP follows the maximum",
       kClassFighter,
       5,
       40,
       40,
       1,
       {5, 2, 2, 2, 2, 2, 2},
       4,
       5000,
       35,
       35,
       10,
       10},
      {"the maximum stays at least 1",
       kClassFighter,
       5,
       3,
       3,
       1,
       {11, 8, 8, 2, 2, 2, 2, 2, 2},
       4,
       5000,
       1,
       1,
       10,
       10},
      {"a mage's die has -1",
       kClassWizard,
       5,
       35,
       40,
       1,
       {6, 2, 2, 2, 2, 2, 2},
       4,
       4500,
       35,
       35,
       10,
       10},
      {"v = 10", kClassThief, 5, 35, 40, 1, {10, 3, 2, 2, 2, 2, 2, 2}, 4, 4000, 35, 36, 10, 10},
      {"v of 22 or more",
       kClassThief,
       5,
       35,
       40,
       1,
       {25, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2},
       4,
       4000,
       26,
       26,
       10,
       10},
      {"two levels",
       kClassFighter,
       5,
       35,
       40,
       2,
       {6, 1, 2, 2, 2, 2, 2, 8, 1, 2, 2, 2, 2, 2},
       3,
       2500,
       35,
       35,
       8,
       10},
      {"more levels than there are",
       kClassFighter,
       2,
       35,
       40,
       3,
       {1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2},
       1,
       0,
       35,
       37,
       10,
       10},
  };
  for (const Case& c : cases) {
    Game game{1};
    for (int32_t roll : c.rolls) game.Random.FeedRolls({roll});
    game.Random.FeedRolls({kSentinel});
    CharaRecord chara = Drainee();
    chara.Class = c.cls;
    chara.Level = c.level;
    chara.HP = c.hp;
    chara.MaxHP = c.maxHP;
    DrainLevels(game, chara, c.count);
    EXPECT_EQ(chara.Level, c.levelAfter) << c.what;
    EXPECT_EQ(chara.Exp, c.expAfter) << c.what;
    EXPECT_EQ(chara.HP, c.hpAfter) << c.what;
    EXPECT_EQ(chara.MaxHP, c.maxHPAfter) << c.what;
    EXPECT_EQ(chara.Str, c.strAfter) << c.what;
    EXPECT_EQ(chara.Luck, c.luckAfter) << c.what;
    ExpectRollsUsedUp(game, c.what);
  }
}

TEST(DrainLevels, AnAttributeAtZeroStaysButItsDieIsRolled) {
  Game game{1};
  // Str at 0 with a d5 of 1 stays at 0, but its die is still taken, which keeps Luck's roll, the
  // last one, in place.
  game.Random.FeedRolls({3, 1, 2, 2, 2, 2, 1, kSentinel});
  CharaRecord chara = Drainee();
  chara.Str = 0;
  DrainLevels(game, chara, 1);
  EXPECT_EQ(chara.Str, 0);
  EXPECT_EQ(chara.Luck, 9);
  ExpectRollsUsedUp(game, "zero attribute");
}

TEST(DrainLevels, NoCountDrainsNothing) {
  // A count of 0 or below leaves the record exactly as Drainee built it.
  for (int16_t count : {int16_t{0}, int16_t{-2}}) {
    Game game{1};
    CharaRecord chara = Drainee();
    DrainLevels(game, chara, count);
    EXPECT_EQ(chara, Drainee()) << count;
  }
}

}  // namespace
}  // namespace qz
