/*
 * Gives a found item to the first party member who can take it and keeps the tally of items found.
 * GiveItemToParty tries members in turn through AddItemToCharacter, counts the item through
 * CountItemFound, and reports the result to the player through Ui.
 */
#include "core/item_grant.h"

#include <limits>

#include "core/game.h"
#include "core/items.h"
#include "core/res_text.h"
#include "core/ui.h"

namespace qz {

namespace {

constexpr int kTextAfterName = 1024;    // "は\n"
constexpr int kTextNobodyRoom = 60000;  // follows the item's name
constexpr const char* kObtained = "を手に入れた";

}  // namespace

void CountItemFound(Game& game, int16_t item) {
  if (!IsItemNumber(item)) return;
  int32_t found = game.ItemFound.Get(item);
  // The tally stops at the int32 maximum instead of wrapping to a negative value.
  if (found < std::numeric_limits<int32_t>::max()) game.ItemFound.Set(item, found + 1);
}

bool GiveItemToParty(Game& game, Ui& ui, int16_t item, bool unidentified) {
  if (!IsItemNumber(item)) return false;
  const ItemRecord& record = game.Item.Get(item);
  // The same flag goes into the message, so the name is shown the way the item was given.
  const int16_t flags = unidentified ? kItemUnidentified : 0;
  // Positions start at 1. An empty position gives nullptr and is skipped.
  for (int position = 1; position <= game.MemberCount(); ++position) {
    CharaRecord* member = game.Member(position);
    // Only a result of -1 counts as given. Any other result moves on to the next member.
    if (member == nullptr || AddItemToCharacter(game, *member, item, unidentified, 1) != -1) {
      continue;
    }
    CountItemFound(game, item);
    ui.ShowMessage(member->Name + ResText(kTextAfterName) + ShownItemName(record, flags) +
                   kObtained);
    return true;
  }
  // Reached when no member took the item. Nothing is counted as found.
  ui.ShowMessage(ShownItemName(record, flags) + ResText(kTextNobodyRoom));
  return false;
}

}  // namespace qz
