#pragma once
// The data sheet of an item kind, as the encyclopedia, the appraisal and
// the appraisal spell show it.

#include <string>

namespace qz {
struct ItemRecord;
}

namespace qz::town {

// The sheet's lines, joined by line feeds; the item's name is the title.
std::string ItemSheet(const ItemRecord& item);

}  // namespace qz::town
