// The sensible orders, seen in what the battle tells: who casts what, for
// the party and the monsters in front of it. The monsters cannot be hurt
// enough to fall nor hurt anyone, so each case is the same battle but for
// the one thing it changes.

#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>

#include "battle/spells.h"
#include "core/item_fields.h"
#include "core/spell_fields.h"
#include "sim_fixture.h"
#include "sim_runner.h"

namespace qz {
namespace {

constexpr int16_t kZap = 1;    // wizard 1: one monster
constexpr int16_t kBlast = 2;  // wizard 2: a group
constexpr int16_t kMend = 3;   // cleric 1: one member
constexpr int16_t kScroll = 7;

void PutSpell(Game& g, int16_t row, int school, int level, const char* name, int effect, int target,
              std::array<int16_t, 3> dice) {
  SpellRecord& s = *g.Spell.Find(row);
  s.Head = {row, static_cast<int16_t>(school), static_cast<int16_t>(level), 1};
  s.Name = name;
  s.Tail = {static_cast<int16_t>(effect),
            3,
            static_cast<int16_t>(target),
            kSpellInBattle,
            dice[0],
            dice[1],
            dice[2]};
}

// The names the fixture party's members go by, slot 1..6.
std::string MemberName(int slot) { return std::string("隊員") + static_cast<char>('0' + slot); }

void Learn(CharaRecord& c, int school, int level) {
  c.SpellKnown[static_cast<size_t>(school + 3 * level + 30)] = 1;
  c.SpellLeft[static_cast<size_t>(school + 3 * level)] = 1;
  c.SpellMax[static_cast<size_t>(school + 3 * level)] = 1;
}

struct OrdersCase {
  const char* name;
  int16_t groupSize;
  int32_t frontHp;  // of 30
  bool wizardKnowsSpells;
  bool thiefHasScroll;
  int caster;  // roster slot whose cast line is looked for
  int16_t spell;
  bool cast;
  // When it is not cast, what shows the battle went on without it: this
  // member's cast of that spell, or (spell 0) its blow. A defence leaves no
  // line, so a healer who defends is seen through the member it left alone.
  int actor;
  int16_t actorSpell;
};

const OrdersCase kCases[] = {
    {"a group of three draws the group spell", 3, 30, true, false, 5, kBlast, true, 0, 0},
    {"a group of two does not", 2, 30, true, false, 5, kBlast, false, 5, kZap},
    {"a back-row caster with no group to blast casts at one monster", 2, 30, true, false, 5, kZap,
     true, 0, 0},
    {"a member below a third of their hit points is healed", 2, 9, true, false, 4, kMend, true, 0,
     0},
    {"a member at two thirds is not", 2, 20, true, false, 4, kMend, false, 1, 0},
    {"a scroll serves like the spell it holds", 3, 30, false, true, 6, kBlast, true, 0, 0},
};

TEST(SimOrders, CastersAndHealersActWhenItIsWorthIt) {
  for (const OrdersCase& c : kCases) {
    SCOPED_TRACE(c.name);
    testing::Duel duel;
    duel.monsterHp = 30000;
    duel.agility = 10;
    Game scenario = testing::DuelScenario(duel);
    CharaRecord& monster = *scenario.Monster.Find(testing::kSimMonster);
    monster.GroupDice = {0, 0, c.groupSize};
    monster.DamageDice = {0, 0, 0};
    PutSpell(scenario, kZap, kSchoolWizard, 1, "ZAP", 2, battle::kTargetMonster, {1, 4, 0});
    PutSpell(scenario, kBlast, kSchoolWizard, 2, "BLAST", 2, battle::kTargetGroup, {2, 6, 0});
    PutSpell(scenario, kMend, kSchoolCleric, 1, "MEND", 7, battle::kTargetMember, {2, 8, 0});
    ItemRecord& scroll = *scenario.Item.Find(kScroll);
    scroll.ItemNo = kScroll;
    scroll.Name = "炎の巻物";
    SetItemField(scroll, item_field::kBattleUse, 1);
    SetItemField(scroll, item_field::kSpell, kBlast);

    const testing::Duel member{30, 1, 10, 10, 10};
    const qzc::PartyMaker one = testing::DuelParty(member);
    auto party = [&](Game& game, int level, int floor, int16_t partyNo, int draw) {
      std::array<CharaRecord, kMaxParty + 1> made{};
      for (int slot = 1; slot <= kMaxParty; ++slot) {
        one(game, level, floor, partyNo, draw);  // a fighter of 30 hit points in slot 1
        CharaRecord& m = made[static_cast<size_t>(slot)] = *game.Roster(1);
        m.Id = static_cast<int16_t>(slot);
        m.PartyPos = static_cast<int16_t>(slot);
        m.Name = MemberName(slot);
        if (slot == 1) m.HP = c.frontHp;
        if (slot == 4) Learn(m, kSchoolCleric, 1);
        if (slot == 5 && c.wizardKnowsSpells) {
          Learn(m, kSchoolWizard, 1);
          Learn(m, kSchoolWizard, 2);
        }
        if (slot == 6 && c.thiefHasScroll) m.Items[1] = kScroll;
      }
      for (int slot = 1; slot <= kMaxParty; ++slot)
        *game.Roster(slot) = made[static_cast<size_t>(slot)];
    };
    std::ostringstream trace;
    const qzc::SimRun run{1, 5, party, 1, &trace};
    qzc::RunCell(scenario, {testing::kSimFloor, 5, 0}, run);

    auto named = [](int slot) {
      CharaRecord m;
      m.Name = MemberName(slot);
      return m;
    };
    const std::string line = battle::CastLine(named(c.caster), scenario.Spell.Get(c.spell));
    EXPECT_EQ(trace.str().find(line) != std::string::npos, c.cast) << line;
    if (!c.cast) {
      const CharaRecord actor = named(c.actor);
      const std::string instead = c.actorSpell != 0
                                      ? battle::CastLine(actor, scenario.Spell.Get(c.actorSpell))
                                      : actor.Name + "の攻撃";
      EXPECT_NE(trace.str().find(instead), std::string::npos) << instead;
    }
  }
}

}  // namespace
}  // namespace qz
