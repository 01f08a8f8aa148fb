// What events do to the members: locks they try, traps they fall into, the
// mist that heals them, the hints they read.
#include <algorithm>
#include <string>
#include <vector>

#include "core/chara_rules.h"
#include "core/content_fields.h"
#include "core/dice.h"
#include "core/game.h"
#include "core/items.h"
#include "core/party_panel.h"
#include "core/res_text.h"
#include "core/status.h"
#include "core/ui.h"
#include "dungeon/events.h"
#include "dungeon/maze.h"

namespace qz {

namespace {

constexpr int kSkillOpenLocks = 3;
constexpr int kNoUse = 1003;      // "無理だ"
constexpr int kNoEffect = 1023;   // "は\n効果がなかった"
constexpr int kSubject = 1024;    // "は\n"
constexpr int kRecovered = 1020;  // "回復した"
constexpr int kRecipeHeading = 8000;
constexpr int kTrapDamageSides = 10;
constexpr int kTrapDodgeSides = 20;

// Who is protected from the white mist: bit 256 of the character's
// resistance entry 0, which no effect code uses (content/README.md).
constexpr int kMistResistEntry = 0;
constexpr int16_t kMistWard = 256;

// The members as they stand now, by roster slot: a fall may reorder the
// party, so each is visited once whatever happens to the others.
std::vector<int> MemberSlots(const Game& game) {
  std::vector<int> slots;
  for (int position = 1; position <= game.MemberCount(); ++position) {
    slots.push_back(game.PartyMembers.Get(position));
  }
  return slots;
}

bool InParty(const Game& game, int slot) {
  const std::vector<int> slots = MemberSlots(game);
  return std::find(slots.begin(), slots.end(), slot) != slots.end();
}

}  // namespace

bool TryUnlock(Game& game, Ui& ui, int difficulty) {
  ui.ShowMessage("鍵がかかっている");
  const int16_t slot = ui.SelectCharacter(0, "だれが開けますか？");
  CharaRecord* c = InParty(game, slot) ? game.Roster(slot) : nullptr;
  if (c == nullptr) return false;
  // Whoever cannot act opens nothing, however skilled.
  if ((c->Status & kOutOfAction) != 0) {
    ui.ShowMessage(ResText(kNoUse));  // ResText ids: 1003
    return false;
  }
  if (c->HasSkill(kSkillOpenLocks)) {
    const long long sum = static_cast<long long>(Dice(game, 1, c->Agility, 0)) + c->Level;
    if (difficulty < sum) {
      ui.ShowMessage("鍵を開けた");
      return true;
    }
  }
  ui.ShowMessage("鍵は開かなかった");
  return false;
}

int16_t FloorTrap(Game& game, Ui& ui, int dice) {
  if ((game.PartyEffects & kEffectLevitation) != 0) {
    ui.ShowMessage("トラップの上に浮かんでいる");
    return 0;
  }
  ui.ShowMessage("トラップだ！");
  for (int slot : MemberSlots(game)) {
    CharaRecord* c = game.Roster(slot);
    if (c == nullptr || (c->Status & kNoHealOrDamage) != 0) continue;
    if (Dice(game, 1, kTrapDodgeSides, 0) < c->Luck) {
      const int32_t damage =
          Dice(game, static_cast<int16_t>(std::clamp(dice, 0, 0x7FFF)), kTrapDamageSides, 0);
      ui.ShowMessage(DealDamage(*c, damage));
    } else {
      ui.ShowMessage(c->Name + ResText(kNoEffect));  // ResText ids: 1023
    }
    if (ui.Leaving()) return kEventStepEnds;
  }
  RefreshPartyPanel(game, ui);
  // A party the trap destroyed meets no monsters afterwards.
  return PartyWiped(game, game.CurrentPartyNumber) ? kEventStepEnds : int16_t{0};
}

void WhiteMist(Game& game, Ui& ui) {
  ui.ShowMessage("白い霧と、甘い香りがパーティを包んだ・・・");
  for (int slot : MemberSlots(game)) {
    CharaRecord* c = game.Roster(slot);
    if (c == nullptr) continue;
    const bool warded = (c->Resist[kMistResistEntry] & kMistWard) != 0;
    if ((c->Status & kNoHeal) == 0 && !warded) {
      c->HP = c->MaxHP;
      // ResText ids: 1020, 1024
      ui.ShowMessage(c->Name + ResText(kSubject) + "\n" + ResText(kRecovered));
    } else {
      ui.ShowMessage(c->Name + ResText(kNoEffect));
    }
  }
  RefreshPartyPanel(game, ui);
}

void ShowRecipe(Game& game, Ui& ui, int recipe) {
  const int countAt = RecipeIndex(recipe, kRecipeCountColumn);
  if (countAt < 0) return;
  ui.ShowMessage(ResText(kRecipeHeading));  // ResText ids: 8000
  const int count = std::clamp<int>(game.Recipe.Get(countAt), 0, kRecipeMaxIngredients);
  std::string text;
  for (int column = 1; column <= count; ++column) {
    const int16_t item = game.Recipe.Get(RecipeIndex(recipe, column));
    if (!IsItemNumber(item)) continue;
    text += "「" + game.Item.Get(item).Name + "」\n";
  }
  text += "\n以上をかけあわすがよい";
  ui.ShowMessage(text);
}

}  // namespace qz
