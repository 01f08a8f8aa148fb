/*
 * Checks the monster, encounter and monster-spell data of a game and collects each broken rule as
 * a RowProblem naming the source file and row. FindBattleRuleBreaks builds a RuleFinder that holds
 * the game by reference and owns a public found list. It then calls Monsters, Encounters and
 * MonsterSpells in that order, so the problems come out grouped the same way. Monsters walks each
 * present monster row and checks its fields through Monster and its helpers. It also reports shown
 * names already used by an earlier monster.
 */
#include "bestiary_check.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <span>
#include <string>

#include "core/spell_effect_types.h"
#include "core/spell_fields.h"
#include "core/text_encoding.h"
#include "record_fields.h"

namespace qz::qzc {

namespace {

constexpr const char* kMonsters = "monsters.yaml";
constexpr const char* kEncounters = "encounters.yaml";
constexpr const char* kSpells = "spells.yaml";

// Every present monster row must carry this sex value; Monster reports any other.
constexpr int kMonsterSex = 4;
constexpr int kMaxGroup = 9;
// Conditions a monster may bring into a battle: hiding and the battle guards.
// Any other bit would leave it asleep, dead or gone before it ever acts.
constexpr int32_t kStartingStatus = 262144 | 4194304 | 8388608 | 16777216 | 33554432;
// Spell actions run 2..28: 2..10 map to wizard levels 1..9, 11..19 to cleric levels 1..9, and
// 20..28 to alchemist levels 1..9.
constexpr int kFirstSpellAction = 2;
constexpr int kLastSpellAction = 28;
// Each summon action reads six CallTable entries from kFirstCallEntry + 6 × (action − 90), so 90
// reads 75..80 and 95 reads 105..110.
constexpr int kFirstSummon = 90;
constexpr int kLastSummon = 95;
constexpr int kLastAction = 136;
constexpr int kFirstCallEntry = 75;
constexpr int kMonsterSpellRows = 81;  // monsters cast only rows 1..81
// Lingering effects live in a table of the elements 4..14 (fire .. mystic).
constexpr int kFirstHazardElement = 4;
constexpr int kLastHazardElement = 14;
constexpr int kFirstDamageCode = 1;
constexpr int kLastDamageCode = 14;
// Most rows one maze level may have in the encounter table before Encounters reports it.
constexpr int kLevelListSize = 350;

// Action codes that do something; 70 and 89 are holes in the list of actions.
bool KnownAction(int a) { return a >= 0 && a <= kLastAction && a != 70 && a != 89; }

// Formats the first three entries of a dice array as "[count, sides, bonus]"; d must hold at least
// three.
std::string Dice3(const auto& d) {
  return "[" + std::to_string(d[0]) + ", " + std::to_string(d[1]) + ", " + std::to_string(d[2]) +
         "]";
}

// Only called for spell actions 2..28; action 12 gives cleric level 2, and action 20 gives
// alchemist level 1.
std::string SchoolLevel(int action) {
  if (action <= 10) return "魔導士系 第" + std::to_string(action - 1) + "階位";
  if (action <= 19) return "僧侶系 第" + std::to_string(action - 10) + "階位";
  return "錬金術師系 第" + std::to_string(action - 19) + "階位";
}

// The spell rows a monster's spell action draws from: school and level as the
// action names them, and the monsters' use bit.
bool MonsterCanCastAny(const Game& game, int action) {
  // School and level are derived the same way as in SchoolLevel.
  int school = action <= 10 ? kSchoolWizard : action <= 19 ? kSchoolCleric : kSchoolAlchemist;
  int level = action <= 10 ? action - 1 : action <= 19 ? action - 10 : action - 19;
  // Returns true at the first row among 1..81 matching school, level and the monster bit; false if
  // none does.
  for (int row = 1; row <= kMonsterSpellRows; ++row) {
    const SpellRecord& s = game.Spell.Get(row);
    if (s.Head[spell_field::kSchool] == school && s.Head[spell_field::kLevel] == level &&
        SpellUsableIn(s, kSpellByMonsters)) {
      return true;
    }
  }
  return false;
}

// A name as the game shows it: the stored string with the scrambled codes
// appended (the sources fill the codes; a file read by the game, the string).
template <size_t N>
std::string ShownName(const std::string& stored, const std::array<int16_t, N>& codes,
                      size_t count) {
  std::string name = stored;
  // Code 0 is skipped, and the count is capped at N − 1 so the span never runs past the array's
  // end.
  AppendUnscrambled(name, std::span<const int16_t>(codes.data() + 1, std::min(count, N - 1)));
  return name;
}

bool MonsterExists(const Game& game, int n) {
  // The same presence test Monsters uses: a row counts only when its Id equals its own number.
  return n > 0 && n < kMonsterRows && game.Monster.Get(n).Id == n;
}

class RuleFinder {
 public:
  explicit RuleFinder(const Game& game) : game_(game) {}

  void Monsters() {
    // Maps each shown name to the first monster that had it; later monsters with that name are
    // reported against that first number.
    std::map<std::string, int> firstByName;
    for (int n = 1; n < kMonsterRows; ++n) {
      const CharaRecord& m = game_.Monster.Get(n);
      if (m.Id != n) continue;
      std::string name = ShownName(m.Name, m.NameCode, 30);
      // Runs before the empty-name skip so a monster without a name is still reported by Monster.
      Monster(n, m, name);
      if (name.empty()) continue;
      auto [it, fresh] = firstByName.emplace(name, n);
      if (!fresh) {
        Add(kMonsters, n, n,
            "name「" + name + "」は魔物 " + std::to_string(it->second) +
                " と同じです（絵は真の名前で引くので、名前は魔物ごとに別にしてください）");
      }
    }
  }

  void Encounters() {
    std::map<int, int> rowsOfLevel;
    for (int row = 1; row < kEncounterRows; ++row) {
      // Reads column c of this encounter row through EncounterIndex.
      auto column = [&](int c) { return game_.EncounterTable.Get(EncounterIndex(row, c)); };
      int level = column(2);
      std::string where = "遭遇 " + std::to_string(row) + ": ";
      // An out-of-range level is reported, and the row's other checks are skipped.
      if (level < 0 || level >= kMazeLevels) {
        Add(kEncounters, row, where + "level が " + std::to_string(level) + " です（0〜21）");
        continue;
      }
      // Level 0 rows are neither counted nor checked further.
      if (level == 0) continue;
      ++rowsOfLevel[level];
      if (column(1) != row) {
        Add(kEncounters, row,
            where + "number が " + std::to_string(column(1)) +
                " です（不意の遭遇はこの番号の行を使うので、行の番号と同じにしてください）");
      }
      bool anyGroup = false;
      // Group columns are 3..6; at least one must be nonzero.
      for (int c = 3; c <= 6; ++c) anyGroup = anyGroup || column(c) != 0;
      if (!anyGroup) Add(kEncounters, row, where + "魔物の組がありません");
    }
    // Runs after all rows are counted, so each overfull level is reported once, with row 0.
    for (auto [level, rows] : rowsOfLevel) {
      if (rows > kLevelListSize) {
        Add(kEncounters, 0,
            std::to_string(level) + "層の不意の遭遇が " + std::to_string(rows) + " 行あります（" +
                std::to_string(kLevelListSize) + " 行まで）");
      }
    }
  }

  void MonsterSpells() {
    for (int row = 1; row <= kMonsterSpellRows; ++row) {
      const SpellRecord& s = game_.Spell.Get(row);
      // Only spells monsters can cast whose effect is lingering are checked.
      if (!SpellUsableIn(s, kSpellByMonsters) || s.Tail[spell_field::kEffect] != kSpellLingering) {
        continue;
      }
      int element = SpellElement(s);
      if (element < kFirstHazardElement || element > kLastHazardElement) {
        Add(kSpells, row,
            "呪文 " + std::to_string(row) + "（" + s.Name +
                "）: 魔物が唱える残る呪文の element が " + std::to_string(element) +
                " です（4〜14: 炎〜神秘）");
      }
    }
  }

  // Public so FindBattleRuleBreaks can move the list out when done.
  std::vector<RowProblem> found;

 private:
  void Add(const char* table, int row, std::string reason) {
    found.push_back({table, row, std::move(reason)});
  }
  // Prefixes the message with the monster number; every call here passes the monster's own row as
  // both row and monster.
  void Add(const char* table, int row, int monster, std::string reason) {
    Add(table, row, "魔物 " + std::to_string(monster) + ": " + std::move(reason));
  }

  void Monster(int n, const CharaRecord& m, const std::string& name) {
    auto fail = [&](std::string reason) { Add(kMonsters, n, n, std::move(reason)); };
    if (m.Sex != kMonsterSex) {
      fail("sex が " + std::to_string(m.Sex) + " です（魔物の印は 4）");
    }
    // Any bit outside kStartingStatus fails: 262144 alone passes, while 262144 | 1 is reported.
    if (m.Status & ~kStartingStatus) {
      fail("status が " + std::to_string(m.Status) +
           " です（始めから持てるのは隠れている 262144 と防御の印 4194304〜33554432 だけ）");
    }
    if (m.Level < 1) fail("level が " + std::to_string(m.Level) + " です（1 以上）");
    if (name.empty()) fail("name がありません");
    if (ShownName(m.Name2, m.Name2Code, 20).empty()) fail("unidentified_name がありません");
    if (m.Alignment != 1 && m.Alignment != 2 && m.Alignment != 4) {
      fail("alignment が " + std::to_string(m.Alignment) + " です（秩序 1、中立 2、混沌 4）");
    }
    GroupDice(m, fail);
    // The lowest roll is count + bonus, so [2, 8, −1] passes with at least 1 HP, and [1, 6, −1]
    // fails with 0.
    if (m.HpDice[0] < 1 || m.HpDice[1] < 1 || m.HpDice[0] + m.HpDice[2] < 1) {
      fail("hp_dice " + Dice3(m.HpDice) + " では HP が 0 以下になることがあります");
    }
    if (m.DamageDice[0] < 1 || m.DamageDice[1] < 1) {
      fail("damage_dice " + Dice3(m.DamageDice) + " では攻撃が傷を負わせません");
    }
    if (m.Attacks < 1) fail("attacks が " + std::to_string(m.Attacks) + " です（1 以上）");
    Actions(m, fail);
    for (int code = 15; code <= 32; ++code) {
      // OnHit holds effect codes 15..32 at indices 0..17.
      int chance = m.OnHit[static_cast<size_t>(code - 15)];
      if (chance < 0 || chance > 100) {
        fail("on_hit の " + std::string(EffectWord(code)) + " が " + std::to_string(chance) +
             " です（0〜100 の百分率）");
      }
    }
    Multipliers(m, fail);
    // Only the first nonzero skill is reported; the loop stops there.
    for (int16_t skill : m.Skills) {
      if (skill != 0) {
        fail(
            "skills "
            "が空ではありません（戦闘の規則はスキルを持ち主が仲間かどうか問わずに調べます）");
        break;
      }
    }
  }

  // Dice(count, sides, bonus) gives count + bonus .. count × sides + bonus; a
  // group has slots for nine and must have at least one.
  void GroupDice(const CharaRecord& m, const auto& fail) {
    const auto& d = m.GroupDice;
    if (d[0] < 1 || d[1] < 1) {
      fail("group_dice " + Dice3(d) + " では組が出ません（数と面は 1 以上）");
      // Returning here keeps a range from being worked out from zero or negative dice.
      return;
    }
    // [2, 4, 1] gives 3..9 and passes; [3, 3, 1] gives 4..10 and fails.
    int least = d[0] + d[2], most = d[0] * d[1] + d[2];
    if (least < 1 || most > kMaxGroup) {
      fail("group_dice " + Dice3(d) + " は " + std::to_string(least) + "〜" + std::to_string(most) +
           " 体です（1〜9 体にしてください）");
    }
  }

  void Actions(const CharaRecord& m, const auto& fail) {
    bool any = false;
    std::set<int> reported;
    for (int k = 1; k <= 20; ++k) {
      // Action slots are read at indices 1..20; index 0 is not checked.
      int a = m.Action[static_cast<size_t>(k)];
      any = any || a != 0;
      // Each distinct action value is checked once, so a repeated code gives at most one message.
      // Code 0 passes KnownAction and falls in no range, so it is never reported.
      if (!reported.insert(a).second) continue;
      std::string entry = "actions の " + std::to_string(k) + " 番 " + std::to_string(a);
      if (!KnownAction(a)) {
        fail(entry + " は何もしない行動です");
      } else if (a >= kFirstSpellAction && a <= kLastSpellAction && !MonsterCanCastAny(game_, a)) {
        fail(entry + "（" + SchoolLevel(a) + "）で魔物が唱えられる呪文がありません");
      } else if (a >= kFirstSummon && a <= kLastSummon) {
        int first = kFirstCallEntry + 6 * (a - kFirstSummon);
        for (int e = first; e < first + 6; ++e) {
          // Stops at the first call entry without a monster, so a summon action yields at most one
          // message.
          if (!MonsterExists(game_, game_.CallTable.Get(e))) {
            fail(entry + " は呼び出し表 " + std::to_string(first) + "〜" +
                 std::to_string(first + 5) + " から呼びますが、" + std::to_string(e) +
                 " 番に魔物がいません");
            break;
          }
        }
      }
    }
    // Reached with any false only when all twenty slots are 0.
    if (!any) fail("actions がありません（何もしない魔物になります）");
  }

  // Damage of every element is multiplied by the monster's multiplier; 0 makes
  // it immune, and a row whose multipliers are all 0 takes no damage at all.
  void Multipliers(const CharaRecord& m, const auto& fail) {
    bool anyDamage = false;
    for (int code = kFirstDamageCode; code <= kLastDamageCode; ++code) {
      float x = m.Multiplier[static_cast<size_t>(code)];
      // isfinite rejects NaN, which would otherwise pass both comparisons because comparisons with
      // NaN are false.
      if (!std::isfinite(x) || x < 0 || x > 10) {
        fail("multiplier の " + std::string(EffectWord(code)) + " が " + std::to_string(x) +
             " です（0〜10）");
      }
      // One positive multiplier is enough for the monster to take some damage.
      anyDamage = anyDamage || x > 0;
    }
    if (!anyDamage) fail("multiplier が 物理〜神秘 のすべてで 0 です（どんな攻撃も効きません）");
  }

  const Game& game_;
};

}  // namespace

std::vector<RowProblem> FindBattleRuleBreaks(const Game& game) {
  RuleFinder f(game);
  f.Monsters();
  f.Encounters();
  f.MonsterSpells();
  // found is moved out because the finder is discarded on return.
  return std::move(f.found);
}

}  // namespace qz::qzc
