#pragma once
// The named fields of every kind of scenario row, listed once for both the
// source reader and the dump. Keys are the ones the author writes in the YAML
// sources; content/README.md documents them.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/chara_record.h"
#include "core/content_records.h"
#include "core/item_record.h"
#include "field_visitor.h"

namespace qz::qzc {

// Views of one row of the plain 16-bit tables.
struct BoxSet {
  std::array<int16_t, 11> rolls{};  // roll 0..10 (1..10 used)
  bool operator==(const BoxSet&) const = default;
};
struct EncounterRow {
  std::array<int16_t, 7> columns{};
  bool operator==(const EncounterRow&) const = default;
};
struct RecipeRow {
  std::array<int16_t, 8> columns{};
  bool operator==(const RecipeRow&) const = default;
};
struct FusionRow {
  std::array<int16_t, 9> columns{};
  bool operator==(const FusionRow&) const = default;
};
struct CallEntry {
  int16_t value = 0;
  bool operator==(const CallEntry&) const = default;
};
// The shop's stock of one item in a new game.
struct StockEntry {
  int32_t stock = 0;
  bool operator==(const StockEntry&) const = default;
};

// `row` is the row number, which some fields take as their default
// (a monster's Id, an item's ItemNo, a spell's identifier, an encounter number).
void VisitSpell(FieldVisitor& v, SpellRecord& s, int row);
void VisitTrap(FieldVisitor& v, TrapRecord& t, int row);
void VisitMonster(FieldVisitor& v, CharaRecord& m, int row);
void VisitItem(FieldVisitor& v, ItemRecord& item, int row);
void VisitWares(FieldVisitor& v, WaresRecord& w, int row);
void VisitSkill(FieldVisitor& v, SkillRecord& s, int row);
void VisitBoxSet(FieldVisitor& v, BoxSet& b, int row);
void VisitCallEntry(FieldVisitor& v, CallEntry& c, int row);
void VisitStockEntry(FieldVisitor& v, StockEntry& s, int row);
void VisitEncounter(FieldVisitor& v, EncounterRow& e, int row);
void VisitRecipe(FieldVisitor& v, RecipeRow& r, int row);
void VisitFusion(FieldVisitor& v, FusionRow& f, int row);

// Words that name codes, shared with the checks and the map.
std::string_view ItemKindWord(int kind);
// Name of an effect code 0..33 as the sources write it ("炎", "睡眠"); empty for 0.
std::string_view EffectWord(int code);

}  // namespace qz::qzc
