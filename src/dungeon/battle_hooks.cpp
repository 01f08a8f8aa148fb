#include "dungeon/battle_hooks.h"

#include "core/config.h"
#include "core/game.h"
#include "core/res_text.h"
#include "core/status.h"
#include "core/ui.h"
#include "dungeon/maze.h"

namespace qz {

bool CheckEncounter(Game&, Ui&) { return false; }

void StartBattle(Game&, Ui& ui, int16_t encounter) { ui.BattleStarted(encounter); }

void PartyAnnihilated(Game& game, Ui& ui) {
  for (int position = 1; position <= game.MemberCount(); ++position) {
    CharaRecord* c = game.Member(position);
    if (c == nullptr) continue;
    c->LocLevel = game.PartyLevel;
    c->LocX = game.PartyX;
    c->LocY = game.PartyY;
    c->AC = c->BaseAC;
    if ((c->Status & kLost) != 0) *c = game.Chara.Get(0);
    game.PartyMembers.Set(position, 0);  // the marching position stays with the bodies
  }
  SaveGameOrTell(game, ui);
  ui.PlayScene(kSceneWipedOut);
  ui.ShowMessage(ResText(1060));
  game.PartyCount = 0;
  game.CurrentPartyNumber = 0;
  game.Battle.Phase = BattlePhase::kNone;
}

}  // namespace qz
