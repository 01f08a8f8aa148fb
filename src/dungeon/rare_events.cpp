// The two rare events: the mystery boxes and the visitor. Either needs the
// session to have run a while and the party to stand exactly where, and face
// exactly the way, the dice say; the first such match spends the chance of
// both for the rest of the run, whether or not anything comes of it.
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/config.h"
#include "core/dice.h"
#include "core/game.h"
#include "core/item_grant.h"
#include "core/items.h"
#include "core/ports.h"
#include "core/res_text.h"
#include "core/ui.h"
#include "dungeon/events.h"
#include "dungeon/maze.h"

namespace qz {

namespace {

constexpr double kSecondsPerDay = 24 * 60 * 60;
constexpr double kBoxesAfter = 100;
constexpr double kVisitorAfter = 200;
constexpr int kBoxRewardStride = 13;  // set + 13 * roll
constexpr int kEmptyBox = 60400;

// Skills that decide whom the visitor brings, and the kills that count.
constexpr int kSkillVisitorsChallenge = 95;
constexpr int kSkillFirstSeal = 53;
constexpr int kSkillSecondSeal = 87;
constexpr int kFirstKing = 817;
constexpr int kLastKing = 824;

// The boxes of each set, in list order; set 0 is none.
constexpr std::array<std::array<const char*, 8>, 13> kBoxes = {{
    {},
    {"レッド", "ブルー", "ブラック", "グリーン"},
    {"ブラウン", "パープル", "ピンク", "グレー"},
    {"ホワイト", "イエロー", "プラム", "ネイビー"},
    {"アイボリー", "シルバー", "メタル", "コバルト", "ネイビー"},
    {"レッド", "シルバー", "ブラック", "グリーン", "コバルト", "シルバー"},
    {"パープル", "プラム", "レッド", "コバルト", "ブルー", "ブラック"},
    {"レッド", "ブルー", "ブラック", "グリーン", "イエロー", "プラム", "ネイビー"},
    {"ブルー", "ブラック", "ホワイト", "イエロー", "プラム", "ネイビー"},
    {"ブラック", "ホワイト", "イエロー", "グリーン", "ダークグリーン", "プラチナ"},
    {"シルバー", "メタル", "プラチナ", "レッド", "ピンク", "オレンジ"},
    {"ベージュ", "ブラック", "シルバー", "グリーン", "オレンジ", "グレー"},
    {"ベージュ", "ブルー", "シルバー", "プラチナ", "イエロー", "ゴールデン", "オレンジ", "グレー"},
}};

// Whether a rare event comes now: the session has run long enough, and the
// party stands where the dice (row, column, facing) point.
bool RareEventComes(Game& game, double after) {
  if (game.RareEventDone != 0 || SessionSecondsElapsed(game) <= after) return false;
  const int y = Dice(game, 1, kMazeSize, -1);
  const int x = Dice(game, 1, kMazeSize, -1);
  const int facing = Dice(game, 1, 4, -1);
  if (x != game.PartyX || y != game.PartyY || facing != game.PartyDir) return false;
  game.RareEventDone = -1;
  return true;
}

bool KilledEveryKing(const Game& game) {
  for (int monster = kFirstKing + 1; monster <= kLastKing; ++monster) {
    if (game.MonsterKills.Get(monster) == 0) return false;
  }
  return true;
}

}  // namespace

double SessionSecondsElapsed(const Game& game) {
  if (game.SessionClock == nullptr) return 0;
  double elapsed =
      std::fmod(game.SessionClock->SecondsSinceMidnight() - game.SessionStart, kSecondsPerDay);
  if (elapsed < 0) elapsed += kSecondsPerDay;
  return elapsed;
}

void MysteryBoxes(Game& game, Ui& ui, int set) {
  if (set < 1 || set >= static_cast<int>(kBoxes.size())) return;
  if (!RareEventComes(game, kBoxesAfter) || Dice(game, 1, 4, 0) != 3) return;
  ShowResTexts(ui, {800, 801, 802, 803, 804});
  std::vector<std::string> lines = {"どの箱を選ぶ？"};
  for (const char* box : kBoxes[static_cast<size_t>(set)]) {
    if (box != nullptr) lines.emplace_back(box);
  }
  const int chosen = ui.ChooseFromList(lines);
  if (chosen < 1 || chosen >= static_cast<int>(lines.size())) return;
  // Whichever box is opened, the prize is rolled.
  const int16_t item = game.BoxReward.Get(set + kBoxRewardStride * Dice(game, 1, 10, 0));
  if (!IsItemNumber(item)) {
    ui.ShowMessage(ResText(kEmptyBox));  // ResText ids: 60400
    return;
  }
  GiveItemToParty(game, ui, item, false);
}

int16_t RareVisitor(Game& game, Ui& ui) {
  if (!RareEventComes(game, kVisitorAfter) || Dice(game, 1, 7, 0) != 3) return 0;
  ShowResTexts(ui, {995, 996, 997});
  if (!ui.AskYesNo(ResText(998))) return 0;
  ui.ShowMessage(ResText(999));
  if (!PartyHasSkillFor(game, kSkillVisitorsChallenge)) {
    game.Battle.Music = kSceneBattle2;
    return static_cast<int16_t>(Dice(game, 1, 10, 1051));
  }
  game.Battle.Music = kSceneBoss1;
  if (PartyHasSkillFor(game, kSkillFirstSeal) && PartyHasSkillFor(game, kSkillSecondSeal) &&
      game.MonsterKills.Get(kFirstKing) > 0) {
    return static_cast<int16_t>(KilledEveryKing(game) ? Dice(game, 1, 8, 1009)
                                                      : Dice(game, 1, 7, 1010));
  }
  return static_cast<int16_t>(Dice(game, 1, 13, 1036));
}

}  // namespace qz
