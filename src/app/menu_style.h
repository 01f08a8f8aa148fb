#pragma once
// The look every menu of the game shares.

namespace qz {

class ListEx;

void StyleMenu(ListEx* list);

}  // namespace qz
