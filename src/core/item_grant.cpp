// STAND-IN until the shared item routines land on main; removed then.
#include "core/item_grant.h"

#include "core/game.h"
#include "core/items.h"
#include "core/res_text.h"
#include "core/ui.h"

namespace qz {
bool GiveItemToParty(Game& game, Ui& ui, int16_t item, bool unidentified) {
  if (!IsItemNumber(item)) return false;
  const int16_t slot = FindFreeItemSlot(game);
  if (slot < 0) {
    ui.ShowMessage("これ以上持てない");
    return false;
  }
  CharaRecord& c = *game.Roster(game.CurrentMember);
  c.Items[static_cast<size_t>(slot)] = item;
  c.ItemFlags[static_cast<size_t>(slot)] = unidentified ? kItemUnidentified : 0;
  c.ItemCount[static_cast<size_t>(slot)] = 1;
  game.ItemFound.Set(item, game.ItemFound.Get(item) + 1);
  ui.ShowMessage(c.Name + "は\n" + game.Item.Get(item).Name + "を手に入れた");
  return true;
}
}  // namespace qz
