/*
 * Runs battle::SpringTrap on each numbered trap effect and checks the result, the opening messages
 * and the state the effect leaves. It then tests how a trap is refused: through luck or
 * resistance, with a one-member party, during a fixed battle, or onto a marked square. Finally it
 * checks battle::RiddleAnswered against several spellings and battle::AskRiddle on its prize and
 * fee paths. Each scenario builds a fresh ChestFixture, so nothing carries over. Any dice rolls
 * must be fed into game.Random before the call that uses them.
 */
#include <gtest/gtest.h>

#include <functional>

#include "battle/riddle.h"
#include "battle/traps.h"
#include "chest_fixture.h"
#include "core/chara_rules.h"
#include "core/items.h"

namespace qz {
namespace {

using testing::ChestFixture;

// Every trap effect on a party of three with no luck (luck rolls give 1) and
// no resistances: アリス opens, fed rolls pick ボブ (position 2) where the
// trap picks one member.
struct TrapCase {
  // Trap number handed to SpringTrap; effect 35 is also the one case whose expected TrapEnd
  // differs.
  int16_t effect;
  // Values queued into game.Random in this order before springing; an empty list queues nothing.
  std::vector<int32_t> rolls;
  std::vector<std::string> firstMessages;  // the messages that open the effect
  // May be null; when set, it prepares the fresh fixture before the rolls are queued.
  std::function<void(ChestFixture&)> before;
  // May be null (effects 27 and 39 to 41); then only the TrapEnd and the opening messages are
  // checked.
  std::function<void(ChestFixture&)> check;
};

// Counts members in slots 1 to 3 whose HP is below 100, so it relies on every member starting at
// 100 HP, which case 13 confirms for an untouched member.
int HurtMembers(ChestFixture& f) {
  int n = 0;
  for (int slot = 1; slot <= 3; ++slot) n += f.member(slot).HP < 100 ? 1 : 0;
  return n;
}

// A member counts once when any bit of the mask is set, so a mask of several bits still counts at
// most 3.
int WithStatus(ChestFixture& f, int32_t bit) {
  int n = 0;
  for (int slot = 1; slot <= 3; ++slot) n += (f.member(slot).Status & bit) != 0 ? 1 : 0;
  return n;
}

// The names let a break message name its item. Each member gets item 20 worn in the main hand in
// slot 1, item 21 in the off hand in slot 2, and an unworn item 22 in slot 3. After a break, cases
// 14 and 23 expect the next item in the list in the emptied slot.
void GiveItems(ChestFixture& f) {
  f.game.Item.Find(20)->Name = "ロングソード";
  f.game.Item.Find(21)->Name = "木の盾";
  f.game.Item.Find(22)->Name = "薬草";
  for (int slot = 1; slot <= 3; ++slot) {
    CharaRecord& c = f.member(slot);
    c.Items[1] = 20;
    c.ItemFlags[1] = kEquipMainHand;
    c.Items[2] = 21;
    c.ItemFlags[2] = kEquipOffHand;
    c.Items[3] = 22;
    c.ItemCount[1] = c.ItemCount[2] = c.ItemCount[3] = 1;
  }
}

// The index sums give entries 0+3+30 = 33 and 1+6+60 = 67, so Known counts 2 afterwards. Case 22
// then expects 1 left and case 47 expects 0.
void KnowSpells(ChestFixture& f, int slot) {
  f.member(slot).SpellKnown[0 + 3 * 1 + 30 * 1] = 1;
  f.member(slot).SpellKnown[1 + 3 * 2 + 30 * 2] = 1;
}

// Counts every nonzero SpellKnown entry of the member.
int Known(const CharaRecord& c) {
  int n = 0;
  for (int16_t k : c.SpellKnown) n += k != 0 ? 1 : 0;
  return n;
}

// The table is built once as a function-local static. None of its lambdas captures anything; each
// works only on the fixture it is passed.
const std::vector<TrapCase>& Cases() {
  static const std::vector<TrapCase> cases = {
      {1,
       {},
       {"ゲンコツが飛んできた！", "アリスは\nダメージを受けた"},
       nullptr,
       [](ChestFixture& f) { EXPECT_EQ(f.member(1).HP, 51); }},
      {2,
       {},
       {"げっ！ 毒針が飛んできた", "アリスは\n毒に犯された"},
       nullptr,
       [](ChestFixture& f) { EXPECT_EQ(WithStatus(f, kPoison), 1); }},
      {3,
       {},
       {"暗闇が襲ってきたっ", "アリスは\n麻痺した"},
       nullptr,
       [](ChestFixture& f) { EXPECT_NE(f.member(1).Status & kParalysis, 0); }},
      {4,
       {},
       {"うぐぅ、体が重い・・・", "アリスは\n５０のダメージをうけた"},
       nullptr,
       [](ChestFixture& f) { EXPECT_EQ(f.member(3).HP, 50); }},
      {5,
       {2, 5},
       {"運が悪いねぇ～", "ボブは\nしかし 悪運が強かった"},
       nullptr,
       [](ChestFixture& f) { EXPECT_EQ(f.member(2).Luck, 0); }},
      {6,
       {2},
       {"悲劇が襲ってきたっ", "ボブは\nＭＰが無くなった"},
       [](ChestFixture& f) { f.member(2).SpellLeft[4] = 3; },
       [](ChestFixture& f) { EXPECT_EQ(f.member(2).SpellLeft[4], 0); }},
      {7,
       {2, 3},
       {"意味不明！！", "ボブは\n年老いた"},
       nullptr,
       [](ChestFixture& f) { EXPECT_EQ(f.member(2).Age, 3); }},
      {8,
       {5, 7, 2},
       {"おおっと　テレポーター"},
       nullptr,
       [](ChestFixture& f) {
         // Rolls 5, 7, 2 give PartyX 5 and PrevY 7, but PartyDir 1 rather than 2. Member 3's LocX
         // moves with the party, and the destination is checked exactly once through the ports.
         EXPECT_EQ(f.game.PartyX, 5);
         EXPECT_EQ(f.game.PrevY, 7);
         EXPECT_EQ(f.game.PartyDir, 1);
         EXPECT_EQ(f.member(3).LocX, 5);
         EXPECT_EQ(f.ports.destinationChecks, 1);
       }},
      {9,
       {},
       {"バイオハザードだ！"},
       nullptr,
       [](ChestFixture& f) { EXPECT_EQ(WithStatus(f, kPoison), 3); }},
      {10,
       {},
       {"ダルニフォルトが炸裂した！"},
       nullptr,
       [](ChestFixture& f) { EXPECT_EQ(HurtMembers(f), 3); }},
      {11,
       {},
       {"鎮魂歌が聞こえてきた・・・", "アリスは\n死んだ・・・"},
       nullptr,
       [](ChestFixture& f) { EXPECT_EQ(WithStatus(f, kDead), 1); }},
      {12,
       {},
       {"混沌たる者共に審判を！", "アリスは\n審判を受けなかった", "ボブは\n審判を受けた"},
       [](ChestFixture& f) { f.member(2).Alignment = kChaotic; },
       [](ChestFixture& f) { EXPECT_EQ(f.member(2).HP, 1); }},
      {13,
       {},
       {"秩序たる者共に天罰を！", "アリスは\n天罰を受けた"},
       [](ChestFixture& f) { f.member(2).Alignment = kNeutral; },
       [](ChestFixture& f) {
         // Member 2, made Neutral, keeps the full 100 HP while member 1 is struck down to 1.
         EXPECT_EQ(f.member(1).HP, 1);
         EXPECT_EQ(f.member(2).HP, 100);
       }},
      {14,
       {2},
       {"ブレイクウェポン！！", "ボブは\nロングソードの壊れた・・・"},
       GiveItems,
       [](ChestFixture& f) { EXPECT_EQ(f.member(2).Items[1], 21); }},
      {15,
       {},
       {"心無き者共に怒りを！", "アリスは\nダメージを受けなかった"},
       [](ChestFixture& f) { f.member(3).Alignment = kNeutral; },
       [](ChestFixture& f) { EXPECT_EQ(f.member(3).HP, 1); }},
      {16,
       {2},
       {"バンパイアの瞳がこちらを睨んだ！", "ボブは\nＬＶが１つ落ちた"},
       nullptr,
       [](ChestFixture& f) { EXPECT_EQ(f.member(2).Level, 4); }},
      {17,
       {2},
       {"目の前が灰色で閉ざされた", "ボブは\n石化した"},
       nullptr,
       [](ChestFixture& f) { EXPECT_EQ(WithStatus(f, kStone), 1); }},
      {18,
       {2},
       {"ウサギが飛び出した！！", "ボブは\n首をはねられた！"},
       nullptr,
       [](ChestFixture& f) { EXPECT_NE(f.member(2).Status & kDead, 0); }},
      {19,
       {2},
       {"汝に －Ｉｒｏｎ　Ｌａｎｔｅｒｎ－　を！！", "ボブの運命は途切れた・・・"},
       nullptr,
       [](ChestFixture& f) { EXPECT_NE(f.member(2).Status & kLost, 0); }},
      {20,
       {},
       {"楽園の光がさしこむ・・・"},
       nullptr,
       [](ChestFixture& f) { EXPECT_EQ(WithStatus(f, kDead), 3); }},
      {21,
       {2},
       {"癒しの光に包まれた"},
       [](ChestFixture& f) {
         // Low HP together with two status bits shows that the heal both restores HP and clears
         // statuses.
         f.member(2).HP = 5;
         f.member(2).Status = kPoison | kSleep;
       },
       [](ChestFixture& f) {
         // Comparing the whole Status with 0 requires that the poison and sleep bits are both
         // cleared.
         EXPECT_EQ(f.member(2).HP, 100);
         EXPECT_EQ(f.member(2).Status, 0);
       }},
      {22,
       {2, 1, 1, 1},
       {"記憶の壊れる音がした・・・", "ボブは\n\n呪文を忘れた"},
       [](ChestFixture& f) { KnowSpells(f, 2); },
       [](ChestFixture& f) { EXPECT_EQ(Known(f.member(2)), 1); }},
      {23,
       {2},
       {"箱から奇妙なモンスターが飛び出した", "ボブは\n木の盾の壊れた・・・"},
       GiveItems,
       [](ChestFixture& f) { EXPECT_EQ(f.member(2).Items[2], 22); }},
      {24,
       {2, 20},
       {"あなたは神を信じますか？", "ボブの信仰心があがった"},
       nullptr,
       [](ChestFixture& f) { EXPECT_EQ(f.member(2).Piety, 11); }},
      {25,
       {2},
       {"汝に神の祝福あれ！！", "ボブは天使になった"},
       nullptr,
       [](ChestFixture& f) { EXPECT_EQ(f.member(2).Race, kRaceAngel); }},
      {26,
       {},
       {"で・び・る・びぃぃぃいぃいぃぃぃむ！！"},
       nullptr,
       [](ChestFixture& f) { EXPECT_EQ(HurtMembers(f), 3); }},
      {27,
       {2, 4},
       {"不幸の足音が聞こえてきた・・・", "ボブは\n４のダメージをうけた"},
       [](ChestFixture& f) { f.member(2).Walk = 320; },
       nullptr},
      {28,
       {},
       {"箱の中から罪があふれだした・・・", "アリスは\n罠を回避した"},
       [](ChestFixture& f) {
         // With this Piety and Marks, member 2 loses exactly 5 HP (100 to 95), while member 1's
         // refusal opens the messages.
         f.member(2).Piety = 16;
         f.member(2).Marks = 55;
       },
       [](ChestFixture& f) { EXPECT_EQ(f.member(2).HP, 95); }},
      {29,
       {2, 3, 4, 5},
       {"光りの渦に引き込まれた！", "ボブは\n光りの中に消え去った"},
       nullptr,
       [](ChestFixture& f) {
         // Roll 2 picks member 2, who leaves the party (PartyNo 0) and is placed at level 4, x 4,
         // y 5, taken from the later rolls.
         EXPECT_EQ(f.member(2).PartyNo, 0);
         EXPECT_EQ(f.member(2).LocLevel, 4);
         EXPECT_EQ(f.member(2).LocX, 4);
         EXPECT_EQ(f.member(2).LocY, 5);
         // The party closes up: the count drops from 3 to 2, member 3 moves into party slot 2 and
         // its PartyPos follows.
         EXPECT_EQ(f.game.PartyCount, 2);
         EXPECT_EQ(f.game.PartyMembers.Get(2), 3);
         EXPECT_EQ(f.member(3).PartyPos, 2);
       }},
      {30,
       {},
       {"白衣の天使が飛び出した！", "パーティーは治療された"},
       [](ChestFixture& f) { f.member(3).Status = kDisease; },
       [](ChestFixture& f) { EXPECT_EQ(WithStatus(f, kDisease), 0); }},
      {31,
       {1, 3, 2, 3, 3, 1, 1, 12, 1, 3},
       {"野郎ども！！仕事だぜぇ！", "どこからともなく\nなぞの盗賊軍団が現れた！",
        "アリスは\nアイテムを盗まれた", "ボブは\nアイテムを盗まれた"},
       GiveItems,
       [](ChestFixture& f) {
         // Slot 3 holds the unworn item 22, so members 1 and 2 lose it, while member 3's worn
         // slot-1 item stays.
         EXPECT_EQ(f.member(1).Items[3], 0);
         EXPECT_EQ(f.member(2).Items[3], 0);
         EXPECT_EQ(f.member(3).Items[1], 20);  // worn: never stolen
         EXPECT_EQ(f.ui.messages.size(), 4u);  // the last draw found the slot emptied
       }},
      {32,
       {2},
       {"あっとと、のろいのカメ！", "ボブのすばやさが下がった"},
       nullptr,
       [](ChestFixture& f) { EXPECT_EQ(f.member(2).Agility, 9); }},
      {33,
       {},
       {"ふぁ・い・な・るぬぅぅぅぅっぅぅうううううぅぅううど！！"},
       [](ChestFixture& f) { f.member(2).Sex = kFemale; },
       [](ChestFixture& f) {
         // With member 2 set female, the charmed and dead counts add up to 2 and member 2 keeps
         // full HP.
         EXPECT_EQ(WithStatus(f, kCharmed) + WithStatus(f, kDead), 2);
         EXPECT_EQ(f.member(2).HP, 100);
       }},
      {34,
       {},
       {"無駄無駄無駄無駄無駄無駄無駄無駄無駄無駄無駄無駄無駄ァァ！",
        "パーティーの経験値が失われた"},
       [](ChestFixture& f) { f.member(1).Exp = 99999; },
       [](ChestFixture& f) {
         // Exp is compared as a float, so the integer from ExpForLevel is cast before the
         // comparison.
         EXPECT_EQ(f.member(1).Exp, static_cast<float>(ExpForLevel(4, kClassFighter, 0)));
       }},
      {35,
       {},
       {"ぷろぐらむの　えらー", "このパーティが、不具合を起こしました"},
       nullptr,
       [](ChestFixture& f) {
         // Effect 35 asks the ports to end the program exactly once, after seven messages. The
         // saved data still holds member 1's name, so the party is saved before the end.
         EXPECT_EQ(f.ports.programEnds, 1);
         EXPECT_EQ(f.ui.messages.size(), 7u);
         EXPECT_EQ(f.Saved().Chara.Get(1).Name, "アリス");
       }},
      {36,
       {2},
       {"黒装束の男が箱から飛び出した！", "ボブは\nお金を盗まれた"},
       [](ChestFixture& f) { f.member(2).Gold = 500; },
       [](ChestFixture& f) { EXPECT_EQ(f.member(2).Gold, 0.0f); }},
      {37,
       {2},
       {"おっと、ハートリップ", "生命力が変化した"},
       [](ChestFixture& f) { f.member(2).Deaths = 25; },
       [](ChestFixture& f) { EXPECT_EQ(f.member(2).Vitality, 20); }},
      {38,
       {2},
       {"おっと、デスリップ", "最大ＨＰが下がった"},
       [](ChestFixture& f) { f.member(2).Deaths = 30; },
       [](ChestFixture& f) {
         // With Deaths at 30, MaxHP drops to 70 and the current HP is lowered with it.
         EXPECT_EQ(f.member(2).MaxHP, 70);
         EXPECT_EQ(f.member(2).HP, 70);
       }},
      {39, {}, {"かいはつちゅー"}, nullptr, nullptr},
      {40, {2}, {"死神がこちらをにらんだ・・・", "ボブは\n死んだ・・・"}, nullptr, nullptr},
      {41, {}, {"緑色の液体が襲ってきた", "アリスは\n病気に冒された"}, nullptr, nullptr},
      {42,
       {2},
       {"脳に痛みが響いた！", "ボブの知恵が下がった"},
       nullptr,
       [](ChestFixture& f) { EXPECT_EQ(f.member(2).IQ, 9); }},
      {43,
       {},
       {"中に潜んでいた黄色いねずみが、電撃を放った！", "ぴかーっ"},
       nullptr,
       [](ChestFixture& f) { EXPECT_EQ(HurtMembers(f), 3); }},
      {45,
       {},
       {"輝く光がキミたちを包みこんだ"},
       [](ChestFixture& f) {
         // Members 2 and 3 are both hurt, but only member 3 also carries kDisease.
         f.member(2).HP = 5;
         f.member(3).HP = 5;
         f.member(3).Status = kDisease;
       },
       [](ChestFixture& f) {
         // Member 2 is healed to 100, but member 3, who is diseased, stays at 5.
         EXPECT_EQ(f.member(2).HP, 100);
         EXPECT_EQ(f.member(3).HP, 5);
       }},
      {46,
       {},
       {"中から飛び出したさいころが、勢いよく転がった",
        "おっけぇーっい、かもんっ！れっつ、だいす！"},
       nullptr,
       [](ChestFixture& f) { EXPECT_EQ(HurtMembers(f), 3); }},
      {47,
       {2, 1, 1, 1, 1, 2, 2, 2},
       {"頭が割れる音が響く・・・", "ボブは呪文を忘れた"},
       [](ChestFixture& f) { KnowSpells(f, 2); },
       [](ChestFixture& f) { EXPECT_EQ(Known(f.member(2)), 0); }},
      {48,
       {},
       {"甘い匂いの液体が襲いかかってきた"},
       [](ChestFixture& f) { f.member(3).Status = kDead; },
       [](ChestFixture& f) { EXPECT_EQ(WithStatus(f, kPoison), 2); }},
      {49,
       {},
       {"無数の石のかけらが飛び跳ねてきた"},
       nullptr,
       [](ChestFixture& f) { EXPECT_EQ(HurtMembers(f), 3); }},
      {50,
       {},
       {"アリスは\n毒に犯された"},
       nullptr,
       [](ChestFixture& f) { EXPECT_EQ(WithStatus(f, kPoison), 3); }},
      {51,
       {},
       {"黄金の光の柱がパーティを包み込んだ", "パーティーの呪文の効果はかき消された"},
       [](ChestFixture& f) { f.game.PartyEffects = 0x85; },
       [](ChestFixture& f) { EXPECT_EQ(f.game.PartyEffects, 0); }},
      {52,
       {},
       {"中に潜んでいたドラゴンが、炎のブレスを吐いた！"},
       nullptr,
       [](ChestFixture& f) { EXPECT_EQ(HurtMembers(f), 3); }},
      {53,
       {2, 4},
       {"不気味な悪魔の幻影がこちらをにらんだ", "ボブは年老いた"},
       nullptr,
       [](ChestFixture& f) { EXPECT_EQ(f.member(2).Age, 4); }},
      {54,
       {2},
       {"運が吸い取られた", "ボブの運が下がった"},
       [](ChestFixture& f) { f.member(2).Luck = 7; },
       [](ChestFixture& f) { EXPECT_EQ(f.member(2).Luck, 6); }},
      {55,
       {3, 3, 0},
       {"転がる石のように・・・・・・・"},
       nullptr,
       [](ChestFixture& f) { EXPECT_EQ(f.game.PartyX, 3); }},
      {56,
       {},
       {"黒色のウィルスがキミたちを蝕んでいった"},
       nullptr,
       [](ChestFixture& f) { EXPECT_EQ(WithStatus(f, kDisease), 3); }},
  };
  return cases;
}

// Each pass builds its own fixture, and SCOPED_TRACE tags any failure with its effect number.
TEST(TrapTest, EveryTrapEffect) {
  for (const TrapCase& c : Cases()) {
    SCOPED_TRACE(c.effect);
    ChestFixture f;
    // The hook runs before the rolls are queued, so setup that draws nothing does not shift the
    // queued values.
    if (c.before) c.before(f);
    f.game.Random.FeedRolls(c.rolls);
    const battle::TrapEnd end = battle::SpringTrap(f.game, f.ui, f.ports, c.effect);
    // Only effect 35 expects kProgramEnds; every other effect must return kGoesOn.
    EXPECT_EQ(end, c.effect == 35 ? battle::TrapEnd::kProgramEnds : battle::TrapEnd::kGoesOn);
    // As an ASSERT inside the loop, a failure here returns from the whole test, so the later
    // effects are not run.
    ASSERT_GE(f.ui.messages.size(), c.firstMessages.size());
    // Only the leading messages are compared; an effect may add more messages after them.
    for (size_t i = 0; i < c.firstMessages.size(); ++i)
      EXPECT_EQ(f.ui.messages[i], c.firstMessages[i]);
    // The check runs after the messages so that it sees the final state.
    if (c.check) c.check(f);
  }
}

TEST(TrapTest, RefusalsAndTheirEdges) {
  // Luck and resistance let a member slip by.
  ChestFixture f;
  // Member 1's Luck of 20 against the fed roll of 11 lets member 1 slip by.
  f.member(1).Luck = 20;
  // Member 2's Resist entry 22 at 101 lets member 2 slip by, so member 3 is the only one poisoned.
  f.member(2).Resist[22] = 101;
  f.game.Random.FeedRolls({11});
  battle::SpringTrap(f.game, f.ui, f.ports, 9);
  EXPECT_EQ(f.ui.messages[1], "アリスは\n罠を回避した");
  EXPECT_EQ(f.ui.messages[2], "ボブは\n罠を回避した");
  EXPECT_EQ(WithStatus(f, kPoison), 1);

  // A lone member is never swept away; nobody without a weapon loses one;
  // a teleport during a fixed battle, or onto a guarded square, goes nowhere.
  ChestFixture alone;
  // Members 2 and 3 are taken out of the party, so the checks below see a party of one.
  alone.member(2).PartyNo = alone.member(3).PartyNo = 0;
  alone.Gather();
  battle::SpringTrap(alone.game, alone.ui, alone.ports, 29);
  EXPECT_EQ(alone.ui.LastMessage(), "しかし何もおこらなかった");
  EXPECT_EQ(alone.game.PartyCount, 1);
  // Member 1 was given no items, so the weapon-break trap ends with member 1's refusal message.
  battle::SpringTrap(alone.game, alone.ui, alone.ports, 14);
  EXPECT_EQ(alone.ui.LastMessage(), "アリスは\n罠を回避した");
  // Nothing is queued for this teleport, and the checks at the end cover it together with effect
  // 55.
  alone.game.Battle.FixedBattle = 3;
  battle::SpringTrap(alone.game, alone.ui, alone.ports, 8);
  alone.game.Battle.FixedBattle = 0;
  // Feature 2 is placed at square (4, 4) on the party's level, and rolls 4, 4 aim effect 55 at
  // that square.
  alone.game.MazeFeature.Set(MazeFeatureIndex(alone.game.PartyLevel, 4, 4), 2);
  alone.game.Random.FeedRolls({4, 4});
  battle::SpringTrap(alone.game, alone.ui, alone.ports, 55);
  // After both attempts PartyX is still 0 and no destination check reached the ports.
  EXPECT_EQ(alone.game.PartyX, 0);
  EXPECT_EQ(alone.ports.destinationChecks, 0);
}

// Answers are accepted in kanji, hiragana, katakana or half-width katakana, while a truncated
// answer fails. An answer accepted for riddle 9 is rejected for riddle 0.
TEST(RiddleTest, AnswersInKanjiOrKana) {
  struct Case {
    int riddle;
    const char* typed;
    bool right;
  };
  const Case cases[] = {
      {1, "九官鳥", true},      {1, "きゅうかんちょう", true}, {1, "ｷｭｳｶﾝﾁｮｳ", true},
      {1, "きゅうかん", false}, {5, "寄せ鍋", true},           {5, "ヨセナベ", true},
      {5, "よせなべ", true},    {8, "しょくぱん", false},      {9, "親", true},
      {10, "ほたる", true},     {3, "ぽすと", true},           {0, "親", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(battle::RiddleAnswered(c.riddle, c.typed), c.right);
  }
}

TEST(RiddleTest, ThePrizeOrTheFee) {
  // Right, and final: the prize, counted as found.
  ChestFixture f;
  f.game.Item.Find(37)->Name = "九官鳥の羽";
  // Roll 1 picks the riddle that messages[0] shows; the typed katakana answer and a yes to the
  // final-answer prompt are queued in advance.
  f.game.Random.FeedRolls({1});
  f.ui.texts.push_back("キュウカンチョウ");
  f.ui.yesNo.push_back(true);
  battle::AskRiddle(f.game, f.ui);
  EXPECT_EQ(f.ui.messages[0], "救急車で運ばれてきた鳥はなーんだ？");
  EXPECT_EQ(f.ui.messages[1], "ファイナルアンサー？");
  EXPECT_EQ(f.ui.messages[2], "ｏ（°▽　　　°；；；ｏ）");
  // Ten messages come between the prompt and the verdict, so the verdict is at index 11.
  EXPECT_EQ(f.ui.messages[11], "正解っっっ！！！！");
  EXPECT_EQ(f.ui.LastMessage(), "アリスは\n九官鳥の羽を手に入れた");
  // The prize goes into member 1's first item slot, and ItemFound counts item 37 once.
  EXPECT_EQ(f.member(1).Items[1], 37);
  EXPECT_EQ(f.game.ItemFound.Get(37), 1);

  // Wrong: the notice says one sum, the party pays the other, pooled.
  ChestFixture wrong;
  wrong.member(1).Gold = 6000;
  wrong.member(2).Gold = 6000;
  wrong.game.Random.FeedRolls({2});
  wrong.ui.texts.push_back("カレー");
  wrong.ui.yesNo.push_back(true);
  battle::AskRiddle(wrong.game, wrong.ui);
  // The notice names 100000 G, yet the pooled 12000 G of members 1 and 2 drops only to 2000, so
  // 10000 G is taken.
  EXPECT_EQ(wrong.ui.LastMessage(), "それでは\n参加料金１０００００Ｇをいただきます");
  EXPECT_EQ(wrong.member(1).Gold + wrong.member(2).Gold, 2000.0f);

  // Not final: the smaller notice, the same fee.
  ChestFixture shy;
  shy.member(3).Gold = 15000;
  shy.game.Random.FeedRolls({2});
  shy.ui.texts.push_back("クッキング");
  shy.ui.yesNo.push_back(false);
  battle::AskRiddle(shy.game, shy.ui);
  // Declining the final answer shows the other notice, and member 3's 15000 G drops by the same
  // 10000 to 5000.
  EXPECT_EQ(shy.ui.LastMessage(), "それでは・・・・\n参加料金１００００Ｇ、いただきます・・・");
  EXPECT_EQ(shy.member(3).Gold, 5000.0f);
  // A wrong answer gives no prize, so member 1's first item slot stays empty.
  EXPECT_EQ(shy.member(1).Items[1], 0);
}

}  // namespace
}  // namespace qz
