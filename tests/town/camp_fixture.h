#pragma once
// A party in the maze with a small item and spell table, a status window in
// camp on its first member, and a host that records what the window asked
// of the front end.

#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "core/item_record.h"
#include "core/items.h"
#include "core/spell_fields.h"
#include "support/chara_items.h"
#include "town/skill_window.h"
#include "town/status_window.h"
#include "town/town_fixture.h"

namespace qz::testing {

class RecordingCampHost : public town::CampHost {
 public:
  int mapsShown = 0;
  std::deque<int16_t> rosterPicks;
  // Lines toggled in the next skill window before Enter.
  std::deque<int> skillToggles;
  std::string skillLimitSeen;

  void ShowAutoMap() override { ++mapsShown; }
  int16_t PickRosterCharacter() override {
    if (rosterPicks.empty()) return 0;
    const int16_t pick = rosterPicks.front();
    rosterPicks.pop_front();
    return pick;
  }
  // The spell picker's answers, in order; the casters it was opened for.
  std::deque<std::string> spellPicks;
  std::vector<int16_t> spellPickers;
  std::string PickSpell(int16_t rosterSlot) override {
    spellPickers.push_back(rosterSlot);
    if (spellPicks.empty()) return {};
    std::string pick = spellPicks.front();
    spellPicks.pop_front();
    return pick;
  }
  void RunSkillWindow(town::SkillWindow& window) override {
    for (int line : skillToggles) window.Toggle(line);
    skillToggles.clear();
    window.Finish();
  }
};

// Item numbers of the fixture.
inline constexpr int16_t kSword = 1;        // two-handed
inline constexpr int16_t kDagger = 2;       // one-handed, also fits the off hand
inline constexpr int16_t kShield = 3;       // off-hand flag
inline constexpr int16_t kMail = 4;         // armour 4
inline constexpr int16_t kCursedHelm = 5;   // armour 1, cursed
inline constexpr int16_t kArrow = 6;        // stacks
inline constexpr int16_t kRelic = 7;        // kind 128: never dropped
inline constexpr int16_t kLawfulBlade = 8;  // for the lawful only

class CampTest : public TownTest {
 protected:
  void SetUp() override {
    TownTest::SetUp();
    DefineItem(kSword, "大剣", kKindWeapon, {{item_field::kTwoHanded, 1}});
    DefineItem(kDagger, "短剣", kKindWeapon, {{item_field::kOffHand, 1}});
    DefineItem(kShield, "木の盾", kKindShield,
               {{item_field::kOffHand, 1}, {item_field::kArmour, 2}});
    DefineItem(kMail, "鎖かたびら", kKindArmour, {{item_field::kArmour, 4}});
    DefineItem(kCursedHelm, "黒い兜", kKindHelm,
               {{item_field::kArmour, 1}, {item_field::kCursed, -1}});
    DefineItem(kArrow, "矢", kKindItem, {});
    DefineItem(kRelic, "古い石板", kKindUndroppable, {});
    DefineItem(kLawfulBlade, "聖なる刃", kKindWeapon, {{item_field::kAlignmentMask, kLawful}});

    Make(1, "アリス");
    Make(2, "ボブ");
    Make(3, "キャロル");
    FormParty({1, 2, 3});
    game.PartyLevel = 3;
    for (int slot = 1; slot <= 3; ++slot) game.Roster(slot)->LocLevel = 3;
    game.CurrentMember = 1;
  }

  struct Field {
    ItemField field;
    int16_t value;
  };
  void DefineItem(int16_t n, const std::string& name, int16_t kind,
                  std::initializer_list<Field> fields) {
    ItemRecord item;
    item.ItemNo = n;
    item.Name = name;
    item.UnidentifiedName = "？" + name;
    item.SetI16(item_field::kKind.at, kind);
    for (const Field& f : fields) item.SetI16(f.field.at, f.value);
    game.Item.Set(n, item);
  }

  void Give(int slot, int16_t item, int count = 1, int16_t flags = 0) {
    PutInFirstEmptySlot(*game.Roster(slot), item, count, flags);
  }

  // A spell of the table: number n, castable in camp, cleric level 1 slot n % 3 + 1.
  void DefineSpell(int n, const std::string& name, int16_t effect,
                   std::array<int16_t, 3> dice = {0, 0, 0}, int16_t school = kSchoolCleric,
                   int16_t level = 1, int16_t use = kSpellInCamp) {
    SpellRecord s;
    s.Head = {static_cast<int16_t>(n), school, level, static_cast<int16_t>(n % 3 + 1)};
    s.Name = name;
    s.Tail = {effect, 0, 4, use, dice[0], dice[1], dice[2]};
    game.Spell.Set(n, s);
  }
  // The character knows the spell and has points of its level.
  void Teach(int slot, int n, int16_t points = 3) {
    const SpellRecord& s = game.Spell.Get(n);
    CharaRecord& c = *game.Roster(slot);
    c.SpellKnown[static_cast<size_t>(s.School() + 3 * s.SpellLevel() + 30 * SpellSlot(s))] = -1;
    const auto level = static_cast<size_t>(s.School() + 3 * s.SpellLevel());
    if (level >= c.SpellLeft.size()) return;  // a forbidden spell has no points
    c.SpellLeft[level] = points;
    c.SpellMax[level] = points;
  }

  // A skill that fighters learn from level `from`.
  void DefineSkill(int n, const std::string& name, int32_t from) {
    SkillRecord s;
    s.Name = name;
    std::memcpy(s.Data.data() + 4, &from, sizeof from);
    game.Skill.Set(n, s);
  }

  CharaRecord& C(int slot) { return *game.Roster(slot); }

  RecordingCampHost campHost;
  town::StatusWindow window{game, ui, campHost, town::StatusMode::kCamp};
};

}  // namespace qz::testing
