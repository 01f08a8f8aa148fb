#pragma once
// The data sheet of an item kind, as the encyclopedia, the appraisal and
// the appraisal spell show it.

#include <cstdint>
#include <string>

namespace qz {
struct CharaRecord;
struct ItemRecord;
}  // namespace qz

namespace qz::town {

// The sheet's lines, joined by line feeds; the item's name is the title.
std::string ItemSheet(const ItemRecord& item);

// A monster kind's sheet: how many were defeated and what it is made of.
std::string MonsterSheet(const CharaRecord& monster, int32_t defeated);

}  // namespace qz::town
