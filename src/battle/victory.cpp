/*
 * Ends a won battle. Victory counts the sharers and runs the after-battle skills before it splits
 * the gold, so a doubling skill doubles the pot. It shows the shares and credits each standing
 * member. It then ends the battle, refreshes the panel, marks a guardian defeated and rolls for a
 * chest. The maze music resumes and the phase resets only when no chest follows.
 */
#include "battle/victory.h"

#include <algorithm>
#include <cmath>

#include "battle/battle_host.h"
#include "battle/chest.h"
#include "battle/combatants.h"
#include "battle/round.h"
#include "core/chara_rules.h"
#include "core/config.h"
#include "core/dice.h"
#include "core/game.h"
#include "core/guardians.h"
#include "core/res_text.h"
#include "core/status.h"
#include "core/text_encoding.h"
#include "core/ui.h"

namespace qz::battle {

namespace {

constexpr int kSkillSoleHeir = 100;
constexpr int kSkillNoShare = 65;
constexpr int kSkillAfterHeal = 23;
constexpr int kSkillAfterCure = 24;
constexpr int kSkillAfterRest = 51;
constexpr int kSkillAfterMeditation = 73;
constexpr int kSkillDoubleGold = 82;
// What one share can add to a record at most.
constexpr double kLargestShare = 2147483647.0;

bool Down(const CharaRecord& c) { return (c.Status & kIncapacitated) != 0; }

// With a sole heir in the party the whole pot counts for one sharer. Otherwise each member who is
// not down and lacks the no-share skill counts.
int Sharers(const Game& game) {
  if (PartyHasSkill(game, kSkillSoleHeir) != 0) return 1;
  int n = 0;
  for (int position = 1; position <= game.MemberCount(); ++position) {
    const CharaRecord* c = game.Member(position);
    if (c != nullptr && !c->HasSkill(kSkillNoShare) && !Down(*c)) ++n;
  }
  return n;
}

void AfterBattleSkills(Game& game, Ui& ui) {
  if (CharaRecord* healer = game.Roster(PartyHasSkill(game, kSkillAfterHeal))) {
    if (CharaRecord* patient = game.Roster(RandomPartyMember(game))) {
      // Piety/2 dice of Level/3 sides: a healer with piety 14 at level 9 heals 7 dice of 3.
      const int32_t amount = Dice(game, ClampTo16(healer->Piety / 2), healer->Level / 3, 0);
      ui.ShowMessage(HealHP(*patient, amount));
    }
  }
  const bool cure = PartyHasSkill(game, kSkillAfterCure) != 0;
  for (int position = 1; position <= game.MemberCount(); ++position) {
    CharaRecord* c = game.Member(position);
    // Curing, resting and meditation skip members with any kNoHealOrDamage bit.
    if (c == nullptr || (c->Status & kNoHealOrDamage) != 0) continue;
    if (cure) c->Status &= ~(kParalysis | kPoison | kStone);
    if (c->HasSkill(kSkillAfterRest)) HealHP(*c, c->MaxHP / 8, true);
    if (c->HasSkill(kSkillAfterMeditation)) c->SpellLeft = c->SpellMax;
  }
  if (PartyHasSkill(game, kSkillDoubleGold) != 0) game.Battle.Gold *= 2;
}

// Sums in double and caps the record at kLargestShare, however large the share.
float Credited(float have, long long share) {
  return static_cast<float>(
      std::min(static_cast<double>(have) + static_cast<double>(share), kLargestShare));
}

}  // namespace

// A quick win pays more: one round 1.5, two 1.3, three 1.2, four 1.1, five to eight 1.0, and more
// than eight 0.8.
double RoundFactor(int rounds) {
  if (rounds <= 1) return 1.5;
  if (rounds == 2) return 1.3;
  if (rounds == 3) return 1.2;
  if (rounds == 4) return 1.1;
  if (rounds <= 8) return 1.0;
  return 0.8;
}

void Victory(Game& game, Ui& ui, BattleHost& host) {
  BattleState& b = game.Battle;
  const int n = Sharers(game);
  ui.PlayScene(kSceneVictory);
  host.HideMonster();
  // Nobody left to share with gains nothing.
  const long long exp =
      n == 0 ? 0 : std::llround(static_cast<double>(b.Exp / n) * RoundFactor(b.Round));
  // Runs before the gold is divided, so a doubled pot is what gets shared.
  AfterBattleSkills(game, ui);
  const long long gold = n == 0 ? 0 : b.Gold / n;

  ui.ShowMessage("モンスターを倒した\n経験値" + FullWidthNumber(exp) + "ＥＸＰ獲得");
  ui.ShowMessage("パーティーはそれぞれ\n" + FullWidthNumber(gold) + "Ｇ手に入れた");

  // With a sole heir, only members who have that skill get gold and experience. Otherwise a
  // no-share member still gets gold but no experience.
  const bool soleHeir = PartyHasSkill(game, kSkillSoleHeir) != 0;
  for (int position = 1; position <= game.MemberCount(); ++position) {
    CharaRecord* c = game.Member(position);
    if (c == nullptr || Down(*c)) continue;
    if (soleHeir && !c->HasSkill(kSkillSoleHeir)) continue;
    c->Gold = Credited(c->Gold, gold);
    if (soleHeir || !c->HasSkill(kSkillNoShare)) c->Exp = Credited(c->Exp, exp);
  }
  EndBattle(game, ui);
  ui.RefreshPartyPanel();
  MarkGuardianDefeated(game, ui);

  // A chest takes the party to the chest place; the battle is over either way.
  if (RollChest(game, ui)) return;
  ui.PlayScene(game.MazeMusic);
  // The phase is reset here only when no chest followed.
  b.Phase = BattlePhase::kNone;
}

}  // namespace qz::battle
