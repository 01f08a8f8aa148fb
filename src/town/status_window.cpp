/*
 * Runs one party member's status screen in the tavern or in camp: a sheet of figures, an item
 * list, and lettered commands whose set depends on the mode, the member's status and its skills.
 * Key acts on a letter only when Commands offers it, then runs equipping, giving, dropping,
 * identifying, appraising, casting, using, mixing, switching member or leaving. Every action works
 * on game_.CurrentMember's record, fetched afresh through chara(), so Next changes which record
 * later calls touch. Spell results pass through Carry, which may open the move panel, close the
 * window with an outcome, or chain an appraisal; once Close sets done_, Key refuses everything.
 */
#include "town/status_window.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>

#include "core/chara_rules.h"
#include "core/derived_stats.h"
#include "core/dice.h"
#include "core/game.h"
#include "core/items.h"
#include "core/key_codes.h"
#include "core/key_lines.h"
#include "core/res_text.h"
#include "core/save_or_tell.h"
#include "core/spell_effect_types.h"
#include "core/spell_fields.h"
#include "core/spell_names.h"
#include "core/status.h"
#include "core/text_encoding.h"
#include "town/alchemy.h"
#include "town/camp_spells.h"
#include "town/creation.h"
#include "town/item_sheets.h"
#include "town/purse.h"
#include "town/skill_window.h"
#include "town/spell_learning.h"

namespace qz::town {

namespace {

size_t At(int i) { return static_cast<size_t>(i); }

constexpr int kSkillIdentify = 42;
constexpr int kSkillAppraise = 49;
constexpr int kSkillAlchemy = 60;
// Steps 1..7 are main hand, off hand, armour, gauntlets, boots, helm and accessory. The step
// number itself is stored in an item's equip-slot bits.
constexpr int kEquipSteps = 7;
// Skills that decide what an instrument or a charm does and how it wears.
constexpr int kSkillCharms = 44;
constexpr int kSkillCharmCare = 45;
constexpr int kSkillInstrumentCare = 46;
constexpr int kSkillInstruments = 47;
constexpr int kSkillInstrumentKeeps = 48;
// These use types make Use read a reference book instead of casting. The encyclopedia picks from
// found items and the dictionary from killed monsters.
constexpr int16_t kUseDictionary = 1;
constexpr int16_t kUseEncyclopedia = 2;
// From here an item's spell reference names an alchemist spell + this.
constexpr int kAlchemistReference = 2000;
// Items name spells among the first rows of the table only.
constexpr int kItemSpellRows = 94;

// The prompt of each equip step, and what it offers.
struct EquipStepRule {
  // The ResText id of the step's prompt. Row 0 of the table is unused.
  int text;
  int16_t kind;  // 0: anything with the off-hand flag
};
// ResText ids: 1027-1033
constexpr EquipStepRule kEquipStepRules[kEquipSteps + 1]{
    {0, 0},
    {1027, kKindWeapon},
    {1030, 0},
    {1028, kKindArmour},
    {1031, kKindGauntlets},
    {1032, kKindBoots},
    {1029, kKindHelm},
    {1033, kKindAccessory},
};

// Printed with no decimals, so printf rounds. A NaN or an infinity prints as 0.
std::string Digits(double value) {
  if (!std::isfinite(value)) return "0";
  char text[64];
  std::snprintf(text, sizeof text, "%.0f", value);
  return text;
}

// The remaining points of levels 1..9, joined by " / ".
std::string PointsLine(const CharaRecord& c, int school) {
  std::string line;
  for (int level = 1; level <= 9; ++level) {
    if (level > 1) line += " / ";
    line += std::to_string(c.SpellLeft[SpellPointIndex(school, level)]);
  }
  return line;
}

}  // namespace

StatusWindow::StatusWindow(Game& game, Ui& ui, CampHost& host, StatusMode mode)
    : game_(game), ui_(ui), host_(host), mode_(mode) {}

// When the current member number has no record, the first roster record is used instead.
CharaRecord& StatusWindow::chara() {
  CharaRecord* c = game_.Roster(game_.CurrentMember);
  return c != nullptr ? *c : *game_.Roster(1);
}
const CharaRecord& StatusWindow::chara() const {
  const CharaRecord* c = game_.Roster(game_.CurrentMember);
  return c != nullptr ? *c : *game_.Roster(1);
}

std::string StatusWindow::Caption() const {
  const CharaRecord& c = chara();
  std::string caption = c.Name;
  // Each of the flag bits 4, 8, 16 and 32 appends its own mark after the name.
  if ((c.Flags & 4) != 0) caption += "  〈Ψ〉";
  if ((c.Flags & 8) != 0) caption += "  〈∮〉";
  if ((c.Flags & 16) != 0) caption += "  ≪γ≫";
  if ((c.Flags & 32) != 0) caption += "  【Ｓ】";
  return caption;
}

std::vector<std::string> StatusWindow::Sheet() const {
  const CharaRecord& c = chara();
  std::vector<std::string> lines;
  lines.push_back("ＬＶ " + FullWidthNumber(c.Level) + "  " + ClassAbbrev(c.Alignment, c.Class) +
                  "  " + RaceName(c.Race) + "  " + (c.Sex == kFemale ? "女" : "男"));
  lines.push_back("経験値 " + FormatField(Digits(c.Exp), "@@@@@@@@@@@@@"));
  // When SoundPurse rejects the purse, ？ is shown instead of the amount.
  lines.push_back("お金   " +
                  FormatField(SoundPurse(c.Gold) ? Digits(c.Gold) : "？", "@@@@@@@@@@@@@"));
  lines.push_back("倒した数 " + Digits(c.Marks) + "　年齢 " + std::to_string(c.Age));
  lines.push_back("死亡 " + std::to_string(c.Deaths) + "　ＡＣ " + std::to_string(c.BaseAC));
  const int16_t values[6]{c.Str, c.IQ, c.Piety, c.Vitality, c.Agility, c.Luck};
  // Attributes go three to a line. values is indexed alongside kAttributeNames.
  for (size_t row = 0; row < kAttributeNames.size(); row += 3) {
    std::string line;
    for (size_t i = row; i < row + 3; ++i) {
      line += std::string(kAttributeNames[i]) + " " + std::to_string(values[i]) + "　";
    }
    lines.push_back(line);
  }
  lines.push_back("Ｗｉｚａｒｄ");
  lines.push_back("　" + PointsLine(c, kSchoolWizard));
  lines.push_back("Ｃｌｅｒｉｃ");
  lines.push_back("　" + PointsLine(c, kSchoolCleric));
  lines.push_back(ResText(1211) + FormatField(std::to_string(c.HP), "@@@@@@@@") + " /" +
                  FormatField(std::to_string(c.MaxHP), "@@@@@@@@"));
  const std::string condition = StatusName(c.Status);
  // An empty status name is shown as ＯＫ.
  lines.push_back("状態 " + (condition.empty() ? std::string("ＯＫ") : condition));
  lines.push_back("歩数 " + Digits(c.Walk));
  return lines;
}

std::vector<std::string> StatusWindow::Commands() const {
  const CharaRecord& c = chara();
  std::vector<std::string> lines;
  auto add = [&lines](int id) { lines.push_back(ResText(id)); };
  auto tail = [&] {
    add(1324);
    add(1325);
    add(1306);
    add(1307);
  };
  // In the tavern the base set comes first, then the tail. In camp the set depends on the member's
  // condition and skills. Any other mode offers only 1306 and 1307.
  switch (mode_) {
    case StatusMode::kTavern:
      for (int id : {1300, 1301, 1302, 1303, 1331}) add(id);
      tail();
      break;
    case StatusMode::kCamp: {
      // An incapacitated member keeps only 1301 and 1302 of the base commands. The skill commands
      // below depend instead on whether the member is out of action.
      const bool disabled = (c.Status & kIncapacitated) != 0;
      if (disabled) {
        add(1301);
        add(1302);
      } else {
        for (int id : {1304, 1300, 1301, 1322, 1302, 1303, 1331}) add(id);
      }
      if ((c.Status & kOutOfAction) == 0) {
        if (c.HasSkill(kSkillIdentify)) add(1305);
        if (c.HasSkill(kSkillAppraise)) add(1323);
        if (c.HasSkill(kSkillAlchemy)) add(1329);
      }
      tail();
      break;
    }
    default:
      add(1306);
      add(1307);
      break;
  }
  return lines;
}

std::vector<std::string> StatusWindow::ItemLines() const {
  const CharaRecord& c = chara();
  std::vector<std::string> lines;
  for (int slot = kFirstItemSlot; slot <= kLastItemSlot; ++slot) {
    const int16_t item = c.Items[At(slot)];
    if (item == 0) continue;
    const int16_t flags = c.ItemFlags[At(slot)];
    // A nonzero value that is not an item number is still listed, as unknown with its raw number.
    // This keeps one line per occupied slot, which PickItem relies on.
    if (!IsItemNumber(item)) {
      lines.push_back("  ？？？（" + FullWidthNumber(item) + "）");
      continue;
    }
    std::string line = ItemMarker(flags) + ShownItemName(game_.Item.Get(item), flags);
    // Stacking items show their unit count.
    if (IsStackingItem(game_, item)) line += " ×" + FullWidthNumber(c.ItemCount[At(slot)]);
    lines.push_back(line);
  }
  return lines;
}

// Scans spell rows 1..kSpellRows-1 for the spell filling this school, level and slot. Returns an
// empty entry when none does.
StatusWindow::BookEntry StatusWindow::SpellBookEntry(int school, int level, int slot) const {
  for (int n = 1; n < kSpellRows; ++n) {
    const SpellRecord& s = game_.Spell.Get(n);
    if (s.School() == school && s.SpellLevel() == level && SpellSlot(s) == slot) {
      return {ToFullWidth(s.Name), KnowsSpell(chara(), school, level, slot)};
    }
  }
  return {};
}

void StatusWindow::Choose(int line) {
  const std::vector<std::string> commands = Commands();
  if (line < 0 || line >= static_cast<int>(commands.size())) return;
  // The line's first character is passed to Key as its letter, so a chosen line gets the same
  // offered check as a typed key.
  Key(commands[At(line)][0]);
}

int StatusWindow::LineOfKey(int key) const {
  // Esc and Backspace leave by the "L" line; letters choose in either case.
  if (key == kKeyEscape || key == kKeyBack) key = 'L';
  if (key >= 'a' && key <= 'z') key = key - 'a' + 'A';
  return qz::LineOfKey(Commands(), key);
}

bool StatusWindow::Key(char letter) {
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  // A letter not among the current commands, or any key after Close, does nothing and returns
  // false.
  const bool offered = qz::LineOfKey(Commands(), static_cast<unsigned char>(letter)) >= 0;
  if (!offered || done_) return false;
  // Any accepted command hides the spell book; only R shows it again.
  spellBookShown_ = false;
  switch (letter) {
    case 'E':
      Equip();
      break;
    case 'T':
      Give();
      break;
    case 'P':
      PoolGold();
      break;
    case 'D':
      Drop();
      break;
    case 'U':
      Use();
      break;
    case 'I':
      Identify();
      break;
    case 'J':
      Appraise();
      break;
    case 'S':
      Cast();
      break;
    case 'K': {
      // The window writes its marks into the current member's skill words and exists only for the
      // length of this call.
      SkillWindow skills(game_, ui_, chara());
      host_.RunSkillWindow(skills);
      break;
    }
    case 'M':
      Mix();
      break;
    case 'N':
      Next(1);
      break;
    case 'B':
      Next(-1);
      break;
    case 'R':
      spellBookShown_ = true;
      break;
    case 'L':
      Leave();
      break;
    default:
      return false;
  }
  return true;
}

bool StatusWindow::HasItems() const {
  const CharaRecord& c = chara();
  return std::any_of(c.Items.begin() + kFirstItemSlot, c.Items.end(),
                     [](int16_t i) { return i != 0; });
}

int StatusWindow::PickItem(const std::string& title, const std::string& prompt) {
  const CharaRecord& c = chara();
  std::vector<std::string> lines{title + "\n" + prompt};
  std::vector<int> slots;
  const std::vector<std::string> shown = ItemLines();
  for (int slot = kFirstItemSlot; slot <= kLastItemSlot; ++slot) {
    if (c.Items[At(slot)] == 0) continue;
    lines.push_back(shown[slots.size()]);
    slots.push_back(slot);
  }
  const int line = ui_.ChooseFromList(lines);
  if (line < 1 || line > static_cast<int>(slots.size())) return -1;
  return slots[At(line - 1)];
}

void StatusWindow::Equip() {
  CharaRecord& c = chara();
  // A full copy lets Esc at any step undo the cleared equip bits, the reset derived stats and any
  // choices already made.
  const CharaRecord before = c;
  // Who may wear what follows the character as it is now (a class or an
  // alignment may have changed since the items came).
  MarkUnequippable(game_, c);
  for (int slot = kFirstItemSlot; slot <= kLastItemSlot; ++slot) {
    // Every equip bit is cleared first, so each step starts with nothing worn.
    c.ItemFlags[At(slot)] = static_cast<int16_t>(c.ItemFlags[At(slot)] & ~kEquipSlotMask);
  }
  ResetDerivedStats(c);
  bool twoHanded = false;
  for (int step = 1; step <= kEquipSteps; ++step) {
    // A two-handed main weapon skips the off-hand step.
    if (step == 2 && twoHanded) continue;
    const EquipStepRule& rule = kEquipStepRules[step];
    std::vector<std::string> lines{ResText(rule.text)};
    std::vector<int> slots;
    int stuck = 0;
    for (int slot = kFirstItemSlot; slot <= kLastItemSlot; ++slot) {
      const int16_t item = c.Items[At(slot)];
      const int16_t flags = c.ItemFlags[At(slot)];
      if (!IsItemNumber(item) || (flags & kItemNotEquippable) != 0) continue;
      // The item already on the main hand is not offered again for the off hand.
      if ((flags & kMainHandMask) == kEquipMainHand) continue;
      const ItemRecord& record = game_.Item.Get(item);
      // Row 2 of the table, kind 0, takes any item with the off-hand flag. The other rows match
      // the item's kind exactly.
      if (rule.kind == 0 ? record.OffHand() == 0 : record.Kind() != rule.kind) continue;
      // The first item of the step that is already known to be cursed is forced on without a
      // question. The player chooses only when no such item is stuck.
      if ((flags & kItemCursed) != 0 && stuck == 0) stuck = slot;
      lines.push_back(ShownItemName(record, flags));
      slots.push_back(slot);
    }
    if (slots.empty()) continue;
    int chosen = stuck;
    if (chosen == 0) {
      lines.push_back("なにもつけない");
      const int line = ui_.ChooseFromList(lines);
      if (line < 1) {
        // Esc leaves the character as it was before E).
        c = before;
        return;
      }
      // The last line, なにもつけない, leaves the step empty.
      if (line > static_cast<int>(slots.size())) continue;
      chosen = slots[At(line - 1)];
    }
    int16_t& flags = c.ItemFlags[At(chosen)];
    flags = static_cast<int16_t>((flags & ~kEquipSlotMask) | step);
    const ItemRecord& record = game_.Item.Get(c.Items[At(chosen)]);
    // An item cursed without the player knowing is revealed and marked once it is put on, so later
    // steps, Give and Drop treat it as stuck.
    if (record.Cursed() && (flags & kItemCursed) == 0) {
      ui_.ShowMessage(ResText(1044));
      flags = static_cast<int16_t>(flags | kItemCursed);
    }
    if (step == 1 && record.TwoHanded() != 0) twoHanded = true;
  }
  RecomputeCharacter(game_, c);
  ui_.RefreshPartyPanel();
}

void StatusWindow::Give() {
  if (!HasItems()) {
    ui_.ShowInpBox("渡す", "アイテムを持ってません", kInpModeMessage);
    return;
  }
  CharaRecord& giver = chara();
  // SelectCharacter's answer is looked up in the roster. No record, or a record with Id 0, ends
  // Give before any item is picked.
  CharaRecord* receiver = game_.Roster(ui_.SelectCharacter(0, "キャラクターを選んでください"));
  if (receiver == nullptr || receiver->Id == 0) return;
  while (HasItems()) {
    const int slot = PickItem("アイテムを渡す", "どれを渡しますか？\nＥＳＣでやめる");
    if (slot < 0) break;
    const int16_t item = giver.Items[At(slot)];
    const int16_t flags = giver.ItemFlags[At(slot)];
    const int16_t count = giver.ItemCount[At(slot)];
    if ((flags & kItemCursed) != 0) {
      ui_.ShowMessage(ResText(1044));
      continue;
    }
    if ((flags & kEquipSlotMask) != kEquipNone) {
      ui_.ShowMessage(ResText(1052));
      continue;
    }
    if (!IsItemNumber(item)) {
      ui_.ShowMessage(ResText(60506));
      continue;
    }
    // Its flags and count travel with it.
    if (receiver == &giver) {
      // Handed to oneself: the item goes to the end of the list.
      giver.Items[At(slot)] = 0;
      CompactItems(giver);
      for (int to = kFirstItemSlot; to <= kLastItemSlot; ++to) {
        if (giver.Items[At(to)] != 0) continue;
        giver.Items[At(to)] = item;
        giver.ItemFlags[At(to)] = flags;
        giver.ItemCount[At(to)] = count;
        break;
      }
      continue;
    }
    // AddItemToCharacter's result decides what happens. -1 removes the whole count from the giver.
    // 0 shows 1053 and ends giving. Any other value becomes the count left in the giver's slot.
    const int left =
        AddItemToCharacter(game_, *receiver, item, (flags & kItemUnidentified) != 0, count);
    if (left == -1) {
      RemoveItemFromCharacter(game_, giver, slot, count);
    } else if (left == 0) {
      ui_.ShowMessage(ResText(1053));
      break;
    } else {
      giver.ItemCount[At(slot)] = static_cast<int16_t>(left);
      ui_.ShowMessage(ResText(1053));
    }
  }
  ui_.RefreshPartyPanel();
}

void StatusWindow::PoolGold() {
  // When PoolGoldInto returns a text, it is shown before the success message.
  const std::string damaged = PoolGoldInto(game_, chara());
  if (!damaged.empty()) ui_.ShowInpBox("お金を集める", damaged, kInpModeMessage);
  ui_.ShowInpBox("お金を集める", "お金を集めました", kInpModeMessage);
  ui_.RefreshPartyPanel();
}

void StatusWindow::Drop() {
  if (!HasItems()) {
    ui_.ShowInpBox("アイテムを捨てる", "アイテムを持ってません", kInpModeMessage);
    return;
  }
  const int slot = PickItem("アイテムを捨てる", ResText(1040));
  if (slot < 0) return;
  CharaRecord& c = chara();
  const int16_t item = c.Items[At(slot)];
  const int16_t flags = c.ItemFlags[At(slot)];
  if ((flags & kItemCursed) != 0) {
    ui_.ShowMessage(ResText(1044));
  } else if ((flags & kEquipSlotMask) != kEquipNone) {
    ui_.ShowMessage(ResText(1052));
  } else if (IsItemNumber(item) && (game_.Item.Get(item).Kind() & kKindUndroppable) != 0) {
    ui_.ShowMessage(ResText(1054));
  } else {
    const std::string name =
        IsItemNumber(item) ? ShownItemName(game_.Item.Get(item), flags) : "？？？";
    ui_.ShowMessage(name + ResText(1055) + "\n捨てました");
    // Only one unit goes, even from a stack.
    TakeOneUnit(game_, c, slot);
    ui_.RefreshPartyPanel();
  }
}

void StatusWindow::Identify() {
  const int slot = PickItem("アイテムの識別", ResText(1043));
  if (slot < 0) return;
  CharaRecord& c = chara();
  const int16_t item = c.Items[At(slot)];
  int16_t& flags = c.ItemFlags[At(slot)];
  if ((flags & kItemUnidentified) == 0 || !IsItemNumber(item)) {
    ui_.ShowMessage(ResText(1058));
    return;
  }
  // x is compared with the item's difficulty. A 1-in-50 roll, or x above the difficulty,
  // identifies the item. Otherwise, x below half of it, or a 1-in-25 roll, frightens the member.
  // With difficulty 8, x of 9 or more identifies and x of 3 or less frightens (8 / 2 = 4).
  const int32_t x = Dice(game_, 1, c.Level, 1);
  const int16_t d = game_.Item.Get(item).I16(item_field::kIdentifyDifficulty.at);
  if (Dice(game_, 1, 50, 0) == 1 || x > d) {
    ui_.ShowMessage(ResText(1049));
    flags = static_cast<int16_t>(flags & ~kItemUnidentified);
  } else if (x < d / 2 || Dice(game_, 1, 25, 0) == 1) {
    ui_.ShowMessage(ResText(1050));
    c.Status |= kFear;
  } else {
    ui_.ShowMessage(ResText(1051));
  }
}

void StatusWindow::Appraise() {
  if (!HasItems()) {
    ui_.ShowInpBox("アイテムの鑑定", "アイテムを持ってません", kInpModeMessage);
    return;
  }
  const int slot = PickItem("アイテムの鑑定", "どれを鑑定しますか？");
  if (slot < 0) return;
  const CharaRecord& c = chara();
  const int16_t item = c.Items[At(slot)];
  if ((c.ItemFlags[At(slot)] & kItemUnidentified) != 0 || !IsItemNumber(item)) {
    ui_.ShowMessage("識別されていません");
    return;
  }
  const ItemRecord& record = game_.Item.Get(item);
  // Appraising needs no roll: the member's level must reach the item's identify difficulty.
  if (c.Level >= record.I16(item_field::kIdentifyDifficulty.at)) {
    ui_.ShowInpBox(record.Name, ItemSheet(record), kInpModeMessage);
  } else {
    ui_.ShowMessage("鑑定できなかった・・・");
  }
}

void StatusWindow::Cast() {
  // The same choice as in battle: the picker when the settings ask for it.
  const std::string typed =
      game_.Settings.SpellSelect == 1
          ? host_.PickSpell(game_.CurrentMember)
          : ui_.ShowInpBox("呪文を唱える", ResText(1041), kInpModeText, lastSpell_);
  // An empty answer, from either the picker or the prompt, cancels the cast.
  if (typed.empty()) return;
  const std::string refusal = CheckSpellName(typed);
  if (!refusal.empty()) {
    ui_.ShowMessage(refusal);
    return;
  }
  // Only a name that passes CheckSpellName becomes the default for the next prompt.
  lastSpell_ = typed;
  // The search stops at kLastCampSpell.
  const int spell = FindSpellByName(game_, typed, kLastCampSpell);
  if (spell == 0) {
    ui_.ShowMessage(ResText(1001));
    return;
  }
  Carry(CastInCamp(game_, ui_, host_, spell, game_.CurrentMember, true));
}

void StatusWindow::Use() {
  if (!HasItems()) {
    ui_.ShowInpBox("アイテムを使う", "アイテムを持ってません", kInpModeMessage);
    return;
  }
  const int slot = PickItem("アイテムを使う", ResText(1042));
  if (slot < 0) return;
  CharaRecord& c = chara();
  const int16_t item = c.Items[At(slot)];
  if (!IsItemNumber(item)) {
    ui_.ShowMessage(ResText(60506));
    return;
  }
  const ItemRecord& record = game_.Item.Get(item);
  const int16_t useType = record.I16(item_field::kUseType.at);
  if (useType == kUseEncyclopedia || useType == kUseDictionary) {
    ReadReference(slot, useType == kUseEncyclopedia);
    return;
  }
  const int16_t kind = record.Kind();
  // Instruments and charms need their own skills before they can be used.
  if ((kind == kKindInstrument && !c.HasSkill(kSkillInstruments)) ||
      (kind == kKindCharm && !c.HasSkill(kSkillCharms))) {
    ui_.ShowMessage(ResText(1062));
    return;
  }
  // A reference above 2000 names an alchemist spell. A member with the alchemy skill chooses: NO
  // learns the alchemist spell with id reference - 2000, and YES casts with that reduced
  // reference.
  int reference = record.CampSpell();
  if (c.HasSkill(kSkillAlchemy) && reference > kAlchemistReference) {
    if (!ui_.AskYesNo("呪文を発動するならＹＥＳ\n錬金術を習得するならＮＯを\n選んでください")) {
      LearnFromItem(reference - kAlchemistReference);
      return;
    }
    reference -= kAlchemistReference;
  }
  int spell = 0;
  // The first row whose id matches is taken; only rows 1..94 are searched.
  for (int n = 1; n <= kItemSpellRows && spell == 0; ++n) {
    if (SpellId(game_.Spell.Get(n)) == reference) spell = n;
  }
  if (spell == 0 || reference == 0) {
    ui_.ShowMessage(ResText(1062));
    return;
  }
  const CampCast cast = CastInCamp(game_, ui_, host_, spell, game_.CurrentMember, false);
  // The item may wear out whatever the cast did. Carry runs last because it may close the window
  // or chain an appraisal.
  WearOut(slot, item, game_.Spell.Get(spell).Effect());
  Carry(cast);
}

void StatusWindow::ReadReference(int slot, bool items) {
  CharaRecord& c = chara();
  // The book is used up before reading, even when it turns out to list nothing.
  RemoveItemFromCharacter(game_, c, slot, 1);
  std::vector<int> known;
  const int last = items ? kLastItemNumber : kMonsterRows - 1;
  for (int n = 1; n <= last; ++n) {
    if ((items ? game_.ItemFound.Get(n) : game_.MonsterKills.Get(n)) > 0) known.push_back(n);
  }
  if (known.empty()) {
    ui_.ShowMessage(items ? "大百科には何も載っていなかった・・・"
                          : "辞典には何も載っていなかった・・・");
    return;
  }
  // Dice's result, less one, indexes the list of known entries.
  const int n = known[At(Dice(game_, 1, static_cast<int32_t>(known.size()), 0) - 1)];
  if (items) {
    ui_.ShowInpBox(game_.Item.Get(n).Name, ItemSheet(game_.Item.Get(n)), kInpModeMessage);
  } else {
    ui_.ShowInpBox(game_.Monster.Get(n).Name,
                   MonsterSheet(game_.Monster.Get(n), game_.MonsterKills.Get(n)), kInpModeMessage);
  }
}

void StatusWindow::LearnFromItem(int reference) {
  CharaRecord& c = chara();
  for (int n = 1; n < kSpellRows; ++n) {
    const SpellRecord& s = game_.Spell.Get(n);
    if (SpellId(s) != reference || s.School() != kSchoolAlchemist) continue;
    // Spell levels above 9 are refused for everyone.
    if (s.SpellLevel() > 9) {
      ui_.ShowMessage("禁呪はだれも習得できない");
      return;
    }
    const size_t index = SpellKnownIndex(kSchoolAlchemist, s.SpellLevel(), SpellSlot(s));
    // A negative level or slot, or an index past the record's array, leaves the loop and reports
    // 1062.
    if (s.SpellLevel() < 0 || SpellSlot(s) < 0 || index >= c.SpellKnown.size()) break;
    // Any nonzero mark counts as already learned.
    if (c.SpellKnown[index] != 0) {
      ui_.ShowMessage("習得済みです");
      return;
    }
    c.SpellKnown[index] = kSpellKnown;
    ui_.ShowMessage("１個の呪文を憶えた");
    return;
  }
  ui_.ShowMessage(ResText(1062));
}

void StatusWindow::WearOut(int slot, int16_t item, int effect) {
  CharaRecord& c = chara();
  const ItemRecord& record = game_.Item.Get(item);
  int32_t r = 0;
  // These four effects roll 1d100 whatever skills the member has. Otherwise an instrument with its
  // keeping skill never wears out.
  if (effect == kSpellAppraise || effect == kSpellReturn || effect == kSpellWishList ||
      effect == kSpellTeleport) {
    r = Dice(game_, 1, 100, 0);
  } else if (record.Kind() == kKindInstrument && c.HasSkill(kSkillInstrumentKeeps)) {
    return;
  } else if ((record.Kind() == kKindInstrument && c.HasSkill(kSkillInstrumentCare)) ||
             (record.Kind() == kKindCharm && c.HasSkill(kSkillCharmCare))) {
    r = Dice(game_, 1, 90, 0);
  } else {
    r = Dice(game_, 1, 100, 0);
  }
  // The item breaks when the roll falls below its break chance; with a chance of 10, rolls 1 to 9
  // break it.
  if (r >= record.BreakChance()) return;
  // The unit used is the one that wears out, wherever another of its kind lies.
  if (!IsItemSlot(slot) || c.Items[At(slot)] != item) return;
  const bool wasWorn = TakeOneUnit(game_, c, slot);
  // An item with the keep flag returns as one fresh, identified unit after the old one is taken.
  if (record.KeepFlag() != 0) AddItemToCharacter(game_, c, item, false, 1);
  // Stats are recomputed only when TakeOneUnit reports the unit was worn.
  if (wasWorn) RecomputeCharacter(game_, c);
  ui_.RefreshPartyPanel();
}

void StatusWindow::Carry(CampCast cast) {
  switch (cast) {
    case CampCast::kMovePanel:
      movePanelOpen_ = true;
      break;
    case CampCast::kReturn:
      Close({CampOutcome::Kind::kReturn});
      break;
    case CampCast::kAppraise:
      Appraise();
      break;
    case CampCast::kDone:
      break;
  }
}

// Accepts an optional minus sign and digits, six characters at most, within the int16 range.
// "-120" gives -120, while "", "-", "1a" and "40000" fail and leave value as it was.
bool ParseMoveField(const std::string& text, int16_t& value) {
  if (text.empty() || text.size() > 6) return false;
  size_t i = text[0] == '-' ? 1 : 0;
  if (i == text.size()) return false;
  long number = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    number = number * 10 + (text[i] - '0');
  }
  if (text[0] == '-') number = -number;
  if (number < -32768 || number > 32767) return false;
  value = static_cast<int16_t>(number);
  return true;
}

void StatusWindow::Teleport(const std::string& east, const std::string& south,
                            const std::string& up) {
  CampOutcome outcome{CampOutcome::Kind::kTeleport};
  // All three fields must parse. On any failure 60504 is shown and the panel stays open.
  if (!ParseMoveField(east, outcome.east) || !ParseMoveField(south, outcome.south) ||
      !ParseMoveField(up, outcome.up)) {
    ui_.ShowMessage(ResText(60504));
    return;
  }
  movePanelOpen_ = false;
  Close(outcome);
}

void StatusWindow::CancelMovePanel() {
  ui_.ShowMessage(ResText(1015));
  movePanelOpen_ = false;
}

void StatusWindow::Mix() {
  if (!HasItems()) {
    ui_.ShowInpBox("錬金術", "アイテムを持ってません", kInpModeMessage);
    return;
  }
  // Items are placed one by one until "合体する", Esc, or five are placed.
  const CharaRecord& c = chara();
  std::vector<int> placed;
  while (placed.size() < 5) {
    std::vector<std::string> lines{ResText(60507)};
    std::string chosen;
    // Placed items are named without their flags.
    for (int slot : placed) chosen += "\n" + ShownItemName(game_.Item.Get(c.Items[At(slot)]), 0);
    lines[0] += chosen;
    lines.push_back("合体する");
    std::vector<int> slots;
    for (int slot = kFirstItemSlot; slot <= kLastItemSlot; ++slot) {
      const int16_t item = c.Items[At(slot)];
      const int16_t flags = c.ItemFlags[At(slot)];
      // Cursed, unidentified and equipped items are never offered, and nor are items already
      // placed.
      if (!IsItemNumber(item) || (flags & (kItemCursed | kItemUnidentified | kEquipSlotMask)) != 0)
        continue;
      if (std::find(placed.begin(), placed.end(), slot) != placed.end()) continue;
      lines.push_back(ItemMarker(flags) + ShownItemName(game_.Item.Get(item), flags));
      slots.push_back(slot);
    }
    const int line = ui_.ChooseFromList(lines);
    if (line < 2) break;
    placed.push_back(slots[At(line - 2)]);
  }
  Carry(MixAlchemy(game_, ui_, host_, game_.CurrentMember, placed));
}

// Finds the current member's position among party slots 1..count, using 1 when it is absent, and
// steps around the party. With 4 members, -1 from position 1 gives (0 - 1 + 4) % 4 + 1 = 4, and +1
// from 4 gives 1.
void StatusWindow::Next(int step) {
  const int count = game_.MemberCount();
  if (count == 0) return;
  int position = 1;
  for (int p = 1; p <= count; ++p) {
    if (game_.PartyMembers.Get(p) == game_.CurrentMember) position = p;
  }
  position = (position - 1 + step + count) % count + 1;
  game_.CurrentMember = game_.PartyMembers.Get(position);
}

// The game is saved first, and the window then closes with a default outcome.
void StatusWindow::Leave() {
  SaveGameOrTell(game_, ui_);
  Close({});
}

void StatusWindow::Close(CampOutcome outcome) {
  outcome_ = outcome;
  done_ = true;
}

}  // namespace qz::town
