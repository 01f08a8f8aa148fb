/*
 * Grants the effects of a wish from a list: GrantWish shows a header line followed by WishLines
 * and passes the chosen index to GrantWishLine, which applies the effect to the party or to one
 * picked character and then makes the caster pay through PayForWish. GrantFreeWish shows its own
 * list, applies it the same way and charges nobody. Party-wide effects go through ForEachMember,
 * and changes of alignment, race or sex go through StartOver. Only the return-home line saves the
 * game and reports back through home.
 */
#include "town/wishes.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "core/chara_rules.h"
#include "core/derived_stats.h"
#include "core/dice.h"
#include "core/game.h"
#include "core/items.h"
#include "core/res_text.h"
#include "core/save_or_tell.h"
#include "core/spell_fields.h"
#include "core/spell_names.h"
#include "core/status.h"
#include "core/ui.h"
#include "town/camp_spells.h"
#include "town/spell_learning.h"

namespace qz::town {

namespace {

// Turns a computed int index into a subscript for the std::array tables below.
size_t At(int i) { return static_cast<size_t>(i); }

// The values are list indexes: index 0 is the header line, so WishLines()[n - 1] is shown at index
// n; 若返らせる, the fourth wish line, is index 4, kYounger.
enum WishLine {
  kAllHp = 1,
  kAllConditions,
  kAllPoints,
  kYounger,
  kFirstAttribute,  // 力 .. 運: lines 5..10
  kLastAttribute = kFirstAttribute + 5,
  kFirstAlignment,  // 秩序, 中立, 混沌: lines 11..13
  kLastAlignment = kFirstAlignment + 2,
  kFirstRace,  // 人間 .. ホビット: lines 14..18
  kLastRace = kFirstRace + 4,
  kHome,
};

constexpr std::array<int16_t, 3> kAlignments{kLawful, kNeutral, kChaotic};
constexpr std::array<int16_t, 5> kRaces{kRaceHuman, kRaceElf, kRaceDwarf, kRaceGnome, kRaceHobbit};
constexpr int kDwarfClearedResistance = 12;
constexpr int16_t kAttributeFloor = 5;

// Any attribute number other than the first five returns Luck.
int16_t& Attribute(CharaRecord& c, int attribute) {
  switch (attribute) {
    case kAttributeStr:
      return c.Str;
    case kAttributeIQ:
      return c.IQ;
    case kAttributePiety:
      return c.Piety;
    case kAttributeVitality:
      return c.Vitality;
    case kAttributeAgility:
      return c.Agility;
    default:
      return c.Luck;
  }
}

void ForEachMember(Game& game, auto&& act) {
  // Party positions run from 1 through MemberCount; a position with no record is skipped.
  for (int position = 1; position <= game.MemberCount(); ++position) {
    if (CharaRecord* m = game.Member(position)) act(*m);
  }
}

// After a change of alignment or race the experience starts the level anew
// and everything must be put on again.
void StartOver(Game& game, Ui& ui, CharaRecord& c) {
  // The level stays, but experience is set to what ExpForLevel gives for Level - 1.
  c.Exp = static_cast<float>(ExpForLevel(c.Level - 1, c.Class, c.Race));
  // Equipment bits are cleared from each item slot, then items the character can no longer use are
  // marked, and only then are the derived values recomputed, so they no longer count any
  // equipment.
  for (int slot = kFirstItemSlot; slot <= kLastItemSlot; ++slot) {
    c.ItemFlags[At(slot)] = static_cast<int16_t>(c.ItemFlags[At(slot)] & ~kEquipSlotMask);
  }
  MarkUnequippable(game, c);
  RecomputeCharacter(game, c);
  ui.ShowMessage(ResText(3038));
}

void PayForWish(Game& game, CharaRecord& caster, int spell) {
  // The caster loses one level, forgets the cast spell when its number is a valid row and it is
  // known, gets the kAshes bit and has each attribute capped.
  DrainLevels(game, caster, 1);
  if (spell >= 1 && spell < kSpellRows) {
    const SpellRecord& s = game.Spell.Get(spell);
    if (KnowsSpell(caster, s.School(), s.SpellLevel(), SpellSlot(s))) {
      caster.SpellKnown[SpellKnownIndex(s.School(), s.SpellLevel(), SpellSlot(s))] = 0;
    }
  }
  caster.Status |= kAshes;
  // Each attribute above kAttributeFloor drops to it: 18 becomes 5, while 3 stays 3.
  for (int attribute = kAttributeStr; attribute <= kAttributeLuck; ++attribute) {
    int16_t& value = Attribute(caster, attribute);
    if (value > kAttributeFloor) value = kAttributeFloor;
  }
}

}  // namespace

const std::vector<std::string>& WishLines() {
  static const std::vector<std::string> lines{
      "全員のＨＰ回復",     "全員の状態を回復",     "全員のＭＰを回復",   "若返らせる",
      "力を上げる",         "知恵を上げる",         "信仰心を上げる",     "生命力を上げる",
      "素早さを上げる",     "運を上げる",           "属性を秩序にする",   "属性を中立にする",
      "属性を混沌にする",   "種族を人間にする",     "種族をエルフにする", "種族をドワーフにする",
      "種族をノームにする", "種族をホビットにする", "城に帰還する"};
  return lines;
}

bool GrantWishLine(Game& game, Ui& ui, int16_t caster, int spell, int line, bool* home) {
  CharaRecord* c = game.Roster(caster);
  // An unknown caster or a line outside kAllHp..kHome returns false with *home untouched and no
  // price paid.
  if (c == nullptr || line < kAllHp || line > kHome) return false;
  *home = false;
  switch (line) {
    case kAllHp:
      ForEachMember(game, [](CharaRecord& m) {
        // Members marked kNoHeal are skipped, here and for spell points.
        if ((m.Status & kNoHeal) == 0) m.HP = m.MaxHP;
      });
      break;
    case kAllConditions:
      // Every status bit except kCurseMark is cleared.
      ForEachMember(game, [](CharaRecord& m) { m.Status &= kCurseMark; });
      break;
    case kAllPoints:
      ForEachMember(game, [](CharaRecord& m) {
        if ((m.Status & kNoHeal) == 0) RestoreSpellPoints(m);
      });
      break;
    case kHome:
      ui.ShowMessage(ResText(1018));
      SendPartyToCastleDoor(game);
      *home = true;
      break;
    default: {
      CharaRecord* t = game.Roster(ui.SelectCharacter(0, "キャラクターを選んでください"));
      // With no character picked the wish fails and the caster pays nothing.
      if (t == nullptr || t->Id == 0) return false;
      if (line == kYounger) {
        // Age only drops from 16 up: 16 becomes 15, 15 stays.
        if (t->Age >= 16) --t->Age;
      } else if (line <= kLastAttribute) {
        const int attribute = line - kFirstAttribute + 1;
        int16_t& value = Attribute(*t, attribute);
        if (value < RaceMaximum(t->Race, attribute, true, kMale)) ++value;
      } else if (line <= kLastAlignment) {
        t->Alignment = kAlignments[At(line - kFirstAlignment)];
        StartOver(game, ui, *t);
      } else {
        t->Race = kRaces[At(line - kFirstRace)];
        // Becoming a dwarf clears resistance entry kDwarfClearedResistance.
        if (t->Race == kRaceDwarf) t->Resist[kDwarfClearedResistance] = 0;
        StartOver(game, ui, *t);
      }
      break;
    }
  }
  // The price is paid only after an effect was granted.
  PayForWish(game, *c, spell);
  // Only the trip home saves here.
  if (*home) SaveGameOrTell(game, ui);
  ui.RefreshPartyPanel();
  return true;
}

const std::vector<std::string>& FreeWishLines() {
  static const std::vector<std::string> lines{
      "全員の最大ＨＰを上げる", "全員の最大ＭＰを上げる", "経験値をもらう",
      "お金をもらう",           "全員の力を上げる",       "全員の知恵を上げる",
      "全員の信仰心を上げる",   "全員の生命力を上げる",   "全員の素早さを上げる",
      "全員の運を上げる",       "種族をフェアリーにする", "種族をドラゴンにする",
      "種族を悪魔にする",       "種族を天使にする",       "性別を女にする",
      "性別を男にする"};
  return lines;
}

void GrantFreeWish(Game& game, Ui& ui) {
  constexpr int kMaxHp = 1, kMaxPoints = 2, kExp = 3, kGold = 4, kFirstPartyAttribute = 5,
                kLastPartyAttribute = 10, kFirstNewRace = 11, kLastNewRace = 14, kFemaleLine = 15;
  constexpr std::array<int16_t, 4> kNewRaces{kRaceFairy, kRaceDragon, kRaceDemon, kRaceAngel};
  std::vector<std::string> lines{ResText(60500)};
  lines.insert(lines.end(), FreeWishLines().begin(), FreeWishLines().end());
  const int line = ui.ChooseFromList(lines);
  if (line >= 1 && line <= kLastPartyAttribute) {
    ForEachMember(game, [&game, line](CharaRecord& m) {
      const double level = m.Level;
      if (line == kMaxHp) {
        m.MaxHP += Dice(game, 1, m.Vitality, 0);
      } else if (line == kMaxPoints) {
        // Both schools at spell levels 1 through 9: a count from 1 to 8 rises by one, so 0 stays 0
        // and 9 stays 9.
        for (int spellLevel = 1; spellLevel <= 9; ++spellLevel) {
          for (int school = 0; school < 2; ++school) {
            int16_t& most = m.SpellMax[SpellPointIndex(school, spellLevel)];
            if (most >= 1 && most <= 8) ++most;
          }
        }
      } else if (line == kExp) {
        // Ten thousand per level, capped: level 50 gives 500000, level 150 only 1000000.
        m.Exp = static_cast<float>(m.Exp + std::min(level * 10000, 1000000.0));
      } else if (line == kGold) {
        // Capped at 3000000, reached from level 300.
        m.Gold = static_cast<float>(m.Gold + std::min(level * 10000, 3000000.0));
      } else {
        const int attribute = line - kFirstPartyAttribute + 1;
        int16_t& value = Attribute(m, attribute);
        if (value < RaceMaximum(m.Race, attribute, true, kMale)) ++value;
      }
    });
  } else if (line >= kFirstNewRace) {
    CharaRecord* t = game.Roster(ui.SelectCharacter(0, "キャラクターを選んでください"));
    if (t != nullptr && t->Id != 0) {
      if (line <= kLastNewRace) {
        t->Race = kNewRaces[At(line - kFirstNewRace)];
      } else {
        t->Sex = line == kFemaleLine ? kFemale : kMale;
      }
      StartOver(game, ui, *t);
    }
  }
  ui.ShowMessage("では・・・さらばだ・・・");
  ui.RefreshPartyPanel();
}

bool GrantWish(Game& game, Ui& ui, int16_t caster, int spell) {
  std::vector<std::string> lines{ResText(60500)};
  lines.insert(lines.end(), WishLines().begin(), WishLines().end());
  const int line = ui.ChooseFromList(lines);
  bool home = false;
  // The header or a cancelled choice, below 1, grants nothing and home stays false.
  if (line >= 1) GrantWishLine(game, ui, caster, spell, line, &home);
  return home;
}

}  // namespace qz::town
