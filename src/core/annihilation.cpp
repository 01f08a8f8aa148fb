#include "core/annihilation.h"

#include "core/config.h"
#include "core/data_files.h"
#include "core/game.h"
#include "core/res_text.h"
#include "core/status.h"
#include "core/ui.h"

namespace qz {

// For each filled party slot, moves the member to the party's spot with its AC reset to base. A
// lost member is replaced by record 0, and the slot is cleared. Then the game is saved, the wipe
// scene and message are shown, and the party and battle state are cleared. A failed save is
// reported, but the rest still runs.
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
  const Status saved = SaveGame(game);
  if (!saved) ui.ShowMessage("セーブできませんでした\n" + saved.error());
  ui.PlayScene(kSceneWipedOut);
  ui.ShowMessage(ResText(1060));
  game.PartyCount = 0;
  game.CurrentPartyNumber = 0;
  game.Battle.Phase = BattlePhase::kNone;
}

}  // namespace qz
