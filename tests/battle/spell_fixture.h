#pragma once
// A battle with spells: the fixture's party and two slimes, and spell rows,
// items and recipes of our own that the tests name by what they do.

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>

#include "battle/encounter.h"
#include "battle/spells.h"
#include "battle_fixture.h"
#include "core/content_fields.h"
#include "core/item_fields.h"
#include "core/items.h"
#include "core/spell_fields.h"
#include "support/chara_items.h"

namespace qz::testing {

// Spell rows of the fixture.
inline constexpr int16_t kFlame = 2;         // wizard 1: 2d4 fire on one monster
inline constexpr int16_t kFlameGroup = 4;    // wizard 2: 2d4 fire on a group
inline constexpr int16_t kMapSpell = 3;      // wizard 1: camp only
inline constexpr int16_t kSleepGroup = 1;    // wizard 1: sleep a group
inline constexpr int16_t kHeal = 10;         // cleric 1: 2d8 on one member
inline constexpr int16_t kShock = 30;        // alchemist 5: 2d4 lightning on one monster
inline constexpr int16_t kFrostAll = 12;     // wizard 3: 1d6 cold on every monster / the party
inline constexpr int16_t kMonsterOnly = 13;  // wizard 3: only monsters cast it

struct SpellFixture : BattleFixture {
  // A spell row; its identifier is its row number.
  SpellRecord& SpellRow(int16_t row, const std::string& name, int school, int level, int slot,
                        int effect, int element, int kind, int use,
                        std::initializer_list<int16_t> dice = {0, 0, 0}) {
    SpellRecord& s = *game.Spell.Find(row);
    s = SpellRecord{};
    s.Head = {row, static_cast<int16_t>(school), static_cast<int16_t>(level),
              static_cast<int16_t>(slot)};
    s.Name = name;
    std::array<int16_t, 3> d{};
    std::copy_n(dice.begin(), std::min<size_t>(dice.size(), d.size()), d.begin());
    s.Tail = {static_cast<int16_t>(effect),
              static_cast<int16_t>(element),
              static_cast<int16_t>(kind),
              static_cast<int16_t>(use),
              d[0],
              d[1],
              d[2]};
    return s;
  }

  void Spells() {
    constexpr int kBattle = kSpellInBattle | kSpellByMonsters;
    SpellRow(kSleepGroup, "HYDE", kSchoolWizard, 1, 1, 15, 0, 2, kBattle);
    SpellRow(kFlame, "GLAY", kSchoolWizard, 1, 2, 2, 4, 1, kBattle, {2, 4, 0});
    SpellRow(kMapSpell, "MAPKIT", kSchoolWizard, 1, 3, 3, 0, 0, kSpellInCamp);
    SpellRow(kFlameGroup, "GLAYLA", kSchoolWizard, 2, 1, 2, 4, 2, kBattle, {2, 4, 0});
    SpellRow(kHeal, "BRES", kSchoolCleric, 1, 1, 7, 0, 4, kSpellInBattle | kSpellInCamp, {2, 8, 0});
    SpellRow(kFrostAll, "DALNI", kSchoolWizard, 3, 3, 2, 8, 3, kBattle, {1, 6, 0});
    SpellRow(kMonsterOnly, "NEKO", kSchoolWizard, 3, 1, 46, 0, 0, kSpellByMonsters);
    SpellRow(kShock, "BENOM", kSchoolAlchemist, 5, 3, 2, 9, 1, kBattle, {2, 4, 0});
  }

  // An item of a kind, with its names.
  ItemRecord& ItemRow(int16_t no, const std::string& name, int16_t kind) {
    ItemRecord& item = *game.Item.Find(no);
    item = ItemRecord{};
    item.ItemNo = no;
    item.Name = name;
    item.UnidentifiedName = "？" + name;
    item.SetI16(item_field::kKind.at, kind);
    return item;
  }

  // An item that casts a spell in battle.
  ItemRecord& SpellItem(int16_t no, const std::string& name, int16_t spellId, int16_t breakChance,
                        bool keep) {
    ItemRecord& item = ItemRow(no, name, kKindItem);
    item.SetI16(item_field::kSpell.at, spellId);
    item.SetI16(item_field::kBattleUse.at, 1);
    item.SetI16(item_field::kBreakChance.at, breakChance);
    item.SetI16(item_field::kKeep.at, keep ? 1 : 0);
    return item;
  }

  void Recipe(int recipe, std::initializer_list<int16_t> materials, int16_t spellId) {
    int column = 1;
    for (int16_t m : materials) game.Recipe.Set(RecipeIndex(recipe, column++), m);
    game.Recipe.Set(RecipeIndex(recipe, kRecipeCountColumn),
                    static_cast<int16_t>(materials.size()));
    game.Recipe.Set(RecipeIndex(recipe, kRecipeKindColumn), 0);
    game.Recipe.Set(RecipeIndex(recipe, kRecipeResultColumn), spellId);
  }

  // Learns the spell and gives points at its level.
  void Learn(CharaRecord& c, int16_t row, int16_t points) {
    const SpellRecord& s = game.Spell.Get(row);
    const int school = s.School(), level = s.SpellLevel(), slot = SpellSlot(s);
    c.SpellKnown[static_cast<size_t>(school + 3 * level + 30 * slot)] = 1;
    c.SpellLeft[static_cast<size_t>(school + 3 * level)] = points;
    c.SpellMax[static_cast<size_t>(school + 3 * level)] = points;
  }
  int16_t Points(const CharaRecord& c, int16_t row) const {
    const SpellRecord& s = game.Spell.Get(row);
    return c.SpellLeft[static_cast<size_t>(s.School() + 3 * s.SpellLevel())];
  }

  // The party of three and a group of two slimes of five hit points.
  void StandardBattle() {
    game.Battle = BattleState{};
    Member(1, "アリス").Class = kClassWizard;
    Member(2, "ボブ");
    Member(3, "キャロル").Class = kClassAlchemist;
    Gather();
    MonsterRow(5, "スライム", "なにか");
    EncounterRow(30, {5});
    game.PartyEffects = 1;
    ASSERT_TRUE(battle::FillGroups(game, 30));
    battle::RebuildMonsterList(game);
    game.Battle.Phase = BattlePhase::kRound;
    Spells();
    ui.messages.clear();
  }

  // Casts as the member in roster slot `slot`.
  void Cast(int slot, int16_t command, int16_t spell, int16_t target) {
    CharaRecord& c = *game.Roster(slot);
    c.Command = command;
    c.SpellChosen = spell;
    c.Target = target;
    game.CurrentMember = static_cast<int16_t>(slot);
    battle::CastSpell(game, ui);
  }
};

}  // namespace qz::testing
