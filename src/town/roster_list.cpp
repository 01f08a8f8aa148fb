/*
 * Builds the roster window's lines and detail panel and carries out a pick in each mode. Open
 * records the party's alignment mask and size, then Rebuild passes every roster slot through
 * Listed to fill lines_, which always ends with the back line. Choose looks up the picked line's
 * id and acts by mode. It either closes with a result or changes the roster, then refreshes the
 * party panel, saves and rebuilds the list. Name widths are counted in display columns, so
 * full-width names keep the later columns aligned.
 */
#include "town/roster_list.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "core/chara_rules.h"
#include "core/game.h"
#include "core/items.h"
#include "core/name_check.h"
#include "core/party_panel.h"
#include "core/status.h"
#include "core/text_encoding.h"
#include "core/ui.h"
#include "town/creation.h"
#include "town/party.h"
#include "town/town_host.h"

namespace qz::town {

namespace {

// "%.0f" rounds to the nearest whole number with no separators, so 1234.6 prints as "1235".
std::string WholeNumber(double value) {
  char digits[64];
  std::snprintf(digits, sizeof digits, "%.0f", value);
  return digits;
}

// The columns a character takes in the game's fixed-width lists: one for the
// characters code page 932 holds in a single byte (ASCII and half-width
// katakana), two for every other.
int Columns(std::string_view text) {
  int columns = 0;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The byte length is read from the UTF-8 lead byte: under 0x80 one byte, under 0xE0 two, under
    // 0xF0 three, otherwise four.
    const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    uint32_t code = lead;
    // Only three-byte sequences are decoded, since U+FF61..U+FF9F are all three bytes long: EF BD
    // B1 gives 0xFF71 and one column, while E3 82 A2 gives 0x30A2 and two. A sequence cut off at
    // the end keeps the lead byte as its code and counts two.
    if (length == 3 && i + 2 < text.size()) {
      code = ((lead & 0x0FU) << 12) | ((static_cast<unsigned char>(text[i + 1]) & 0x3FU) << 6) |
             (static_cast<unsigned char>(text[i + 2]) & 0x3FU);
    }
    const bool halfWidthKana = code >= 0xFF61 && code <= 0xFF9F;
    columns += lead < 0x80 || halfWidthKana ? 1 : 2;
    i += length;
  }
  return columns;
}

constexpr std::string_view kEllipsis = "…";

// A display format whose places are columns, not characters, so that a
// name in full-width characters keeps the columns after it in line. The
// places are the pattern's run of '@'; what stands before and after the run
// stays; '!' puts the value on the left. A value wider than the places is
// kept whole.
std::string FormatColumns(std::string_view value, std::string_view pattern) {
  // "!@@" with "7" gives "7 ", and "@@@@@" with "12" gives "   12". A pattern without '@' is
  // returned with the value appended.
  const bool fromLeft = !pattern.empty() && pattern.front() == '!';
  if (fromLeft) pattern.remove_prefix(1);
  const size_t first = pattern.find('@');
  const size_t last = pattern.rfind('@');
  if (first == std::string_view::npos) return std::string(pattern) + std::string(value);
  const int places = static_cast<int>(last - first + 1);
  const std::string padding(static_cast<size_t>(std::max(0, places - Columns(value))), ' ');
  std::string out(pattern.substr(0, first));
  out += fromLeft ? std::string(value) + padding : padding + std::string(value);
  out += pattern.substr(last + 1);
  return out;
}

// A name cut to a column of `places` columns: a wider one keeps what fits
// before a closing "…" (two columns), so the columns after it stay in line.
std::string FitToColumns(std::string_view value, int places) {
  if (Columns(value) <= places) return std::string(value);
  std::string kept;
  // The ellipsis is counted from the start, so what is kept plus "…" never exceeds places. Seven
  // full-width characters in 12 places keep five, 10 columns, plus the two-column "…".
  int used = Columns(kEllipsis);
  for (size_t i = 0; i < value.size();) {
    const auto lead = static_cast<unsigned char>(value[i]);
    const std::string_view next = value.substr(i, lead < 0x80   ? 1
                                                  : lead < 0xE0 ? 2
                                                  : lead < 0xF0 ? 3
                                                                : 4);
    used += Columns(next);
    if (used > places) break;
    kept += next;
    i += next.size();
  }
  return kept + std::string(kEllipsis);
}

// What each mode's window is for, from the menu line that opens it.
const char* ModeCaption(RosterMode mode) {
  switch (mode) {
    case RosterMode::kAdd:
      return "仲間に入れる";
    case RosterMode::kResume:
      return "冒険の再開";
    case RosterMode::kLocate:
      return "キャラクターを探す";
    case RosterMode::kInTown:
      return "職業を変える";
    case RosterMode::kDelete:
      return "キャラクターを消す";
    case RosterMode::kRename:
      return "名前を変える";
    case RosterMode::kView:
      return "キャラクターを見る";
    case RosterMode::kMove:
      return "並び替える";
  }
  return "";
}

// All three alignment bits together, compared with the party's mask in Listed.
constexpr int16_t kBothAlignments = kLawful | kNeutral | kChaotic;

}  // namespace

void MoveRosterEntry(Game& game, int from, int to) {
  if (game.Roster(from) == nullptr || game.Roster(to) == nullptr) return;
  // The moving record is copied first because the shifting loop overwrites slot `from` in its
  // first step.
  const CharaRecord moving = *game.Roster(from);
  const int step = from > to ? -1 : 1;
  // From 2 to 5, slots 2..4 take the records of 3..5. From 5 to 2, slots 5..3 take those of 4..2.
  // Then the saved record goes into `to`.
  for (int slot = from; slot != to; slot += step) *game.Roster(slot) = *game.Roster(slot + step);
  *game.Roster(to) = moving;
  for (int slot = 1; slot <= kMaxRoster; ++slot) {
    CharaRecord& chara = *game.Roster(slot);
    // Only records in use (Id at least 1) are renumbered, so empty slots keep Id 0 and stay
    // unlisted.
    if (chara.Id >= 1) chara.Id = slot;
  }
}

// The places of the name in a roster line.
constexpr int kNameColumns = 12;

std::string RosterLine(const Game& game, int number, int slot) {
  const CharaRecord* chara = game.Roster(slot);
  if (chara == nullptr) return "";
  // The number takes two left-aligned columns, the name 12 left-aligned columns and a space, the
  // level five right-aligned columns, then the class and race abbreviations follow.
  std::string line = FormatColumns(std::to_string(number), "!@@") + "）" +
                     FormatColumns(FitToColumns(chara->Name, kNameColumns), "!@@@@@@@@@@@@ ") +
                     "ＬＶ" + FormatColumns(std::to_string(chara->Level), "@@@@@") +
                     FormatColumns(ClassAbbrev(chara->Alignment, chara->Class), "! @@@@@") +
                     FormatColumns(RaceAbbrev(chara->Race), "! @@@ ");
  // Ashes is tested before death, so a character with both bits shows only the ashes mark.
  if ((chara->Status & kAshes) != 0) {
    line += "Ａｓｈｅｓ．";
  } else if ((chara->Status & kDead) != 0) {
    line += "Ｄｅａｄ．";
  }
  if (chara->LocLevel > 0) line += "Ｏｕｔ";
  return line;
}

std::vector<std::string> RosterDetail(const Game& game, int slot) {
  const CharaRecord* chara = game.Roster(slot);
  // Empty slots and id 0 of the back line give no detail.
  if (chara == nullptr || chara->Id < 1) return {};
  const char* kNumber = "@@@@@@@@@@@@@@@@@@";
  std::vector<std::string> lines;
  lines.push_back(chara->Name);
  lines.push_back("LV   " + std::to_string(chara->Level) + "  " +
                  ClassAbbrev(chara->Alignment, chara->Class) + "  " + RaceName(chara->Race) +
                  "  " +
                  (chara->Sex == kFemale ? "女"
                   : chara->Sex == kMale ? "男"
                                         : ""));
  lines.push_back("EXP  " + FormatField(WholeNumber(chara->Exp), kNumber));
  lines.push_back("Gold " + FormatField(WholeNumber(chara->Gold), kNumber));
  lines.push_back("Walk " + FormatField(WholeNumber(chara->Walk), kNumber));
  lines.push_back("Marks" + FormatField(WholeNumber(chara->Marks), kNumber));
  const std::array<const char*, 6> labels{"力　　　　", "知恵　　　", "信仰心　　",
                                          "生命力　　", "素早さ　　", "運　　　　"};
  const std::array<int16_t, 6> values{chara->Str,      chara->IQ,      chara->Piety,
                                      chara->Vitality, chara->Agility, chara->Luck};
  for (size_t i = 0; i < labels.size(); ++i) {
    lines.push_back(labels[i] + FormatField(std::to_string(values[i]), "@@@"));
  }
  // Every item slot gets a line, so an empty slot still shows its number and a colon.
  for (int itemSlot = kFirstItemSlot; itemSlot <= kLastItemSlot; ++itemSlot) {
    const auto at = static_cast<size_t>(itemSlot);
    std::string line = FormatField(std::to_string(itemSlot), "@ ") + ":";
    const int16_t number = chara->Items[at];
    if (number > 0) {
      const int16_t flags = chara->ItemFlags[at];
      const ItemRecord& item = game.Item.Get(number);
      line += ItemMarker(flags) + ShownItemName(item, flags);
      // Only these two kinds show a count; the count is not shown for other kinds.
      if (item.Kind() == kKindItem || item.Kind() == kKindMaterial) {
        line += " × " + std::to_string(chara->ItemCount[at]);
      }
    }
    lines.push_back(line);
  }
  return lines;
}

RosterList::RosterList(Game& game, Ui& ui, RosterMode mode) : game_(game), ui_(ui), mode_(mode) {}

bool RosterList::Open() {
  done_ = false;
  result_ = 0;
  marked_ = 0;
  // The mask and party count are captured here because Listed compares against them while the
  // player keeps adding members.
  partyMask_ = PartyAlignmentMask(game_);
  openedWith_ = game_.PartyCount;
  Rebuild();
  // More than one line means somebody is listed besides the back line. Only the add and resume
  // modes refuse to open with nobody; the other modes open with just the back line.
  if (lines_.size() > 1) return true;
  if (mode_ == RosterMode::kAdd) {
    ui_.ShowMessage("パーティーを組めるキャラクターがいません");
    return false;
  }
  if (mode_ == RosterMode::kResume) {
    ui_.ShowMessage("塔の中には誰もいません");
    return false;
  }
  return true;
}

bool RosterList::Listed(const CharaRecord& chara) const {
  if (chara.Id < 1) return false;
  switch (mode_) {
    case RosterMode::kAdd:
      // With law and chaos both in the party, the neutral may join while
      // the window is first open; after a pick nobody can.
      if (partyMask_ == kBothAlignments && game_.PartyCount > openedWith_) return false;
      // Only characters out of the maze whose alignment fits the current party mask are offered.
      return chara.LocLevel == 0 && AlignmentAllowed(partyMask_, chara.Alignment);
    case RosterMode::kResume:
      return chara.LocLevel > 0;
    case RosterMode::kInTown:
      return chara.LocLevel == 0;
    default:
      return true;
  }
}

void RosterList::Rebuild() {
  lines_.clear();
  int number = 0;
  for (int slot = 1; slot <= kMaxRoster; ++slot) {
    const CharaRecord& chara = *game_.Roster(slot);
    if (!Listed(chara)) continue;
    // The running number counts listed characters only, so the numbers run 1, 2, 3 without gaps
    // even when roster slots are empty or filtered.
    lines_.push_back({RosterLine(game_, ++number, slot), static_cast<int16_t>(chara.Id)});
  }
  lines_.push_back({kRosterBackLine, 0});
}

std::string RosterList::Caption() const {
  // In move mode, after the first pick the caption asks where the marked character should go.
  if (mode_ == RosterMode::kMove && marked_ != 0) {
    return game_.Roster(marked_)->Name + "を\nどこに移動させますか？";
  }
  return ModeCaption(mode_);
}

std::vector<std::string> RosterList::Detail(int line) const {
  if (line < 0 || line >= static_cast<int>(lines_.size())) return {};
  return RosterDetail(game_, lines_[static_cast<size_t>(line)].id);
}

void RosterList::Close(int16_t result) {
  result_ = result;
  done_ = true;
}

void RosterList::Cancel() { Close(0); }

void RosterList::Changed() {
  RefreshPartyPanel(game_, ui_);
  if (onChanged) onChanged();
}

bool RosterList::Choose(int line) {
  // A pick arriving after the window has closed, or outside the list, changes nothing. The window
  // stays open unless it was already done.
  if (done_ || line < 0 || line >= static_cast<int>(lines_.size())) return !done_;
  const int16_t id = lines_[static_cast<size_t>(line)].id;
  CharaRecord* chara = game_.Roster(id);
  // The back line carries id 0 and closes with result 0.
  if (id == 0 || chara == nullptr) {
    Close(0);
    return false;
  }
  switch (mode_) {
    case RosterMode::kAdd:
      AddToParty(game_, id);
      Changed();
      // The mask is recomputed after each addition, since the new member's alignment narrows who
      // Listed accepts next. A full party closes the window with the last pick.
      partyMask_ = PartyAlignmentMask(game_);
      if (game_.PartyCount >= kMaxParty) {
        Close(id);
      } else {
        Rebuild();
      }
      break;
    case RosterMode::kResume:
      // A resumed expedition whose party is wiped out is refused, and the window stays open for
      // another pick.
      if (PartyWiped(game_, chara->PartyNo)) {
        ui_.ShowMessage("そのパーティーは全滅しています");
      } else {
        Close(id);
      }
      break;
    case RosterMode::kLocate:
    case RosterMode::kInTown:
      Close(id);
      break;
    case RosterMode::kDelete:
      Delete(id);
      break;
    case RosterMode::kRename:
      Rename(id);
      break;
    case RosterMode::kView:
      if (onView) {
        onView(id);
      } else {
        ui_.ShowMessage(NotOpenYet("ステータス画面"));
      }
      break;
    case RosterMode::kMove:
      Move(id);
      break;
  }
  return !done_;
}

void RosterList::Delete(int16_t id) {
  CharaRecord& chara = *game_.Roster(id);
  const std::string answer = ui_.ShowInpBox(
      "キャラクターの削除", chara.Name + "を削除します　よいですか？", kInpModeYesNo);
  // Only the answer "-1" goes on; any other answer leaves the record untouched.
  if (answer != "-1") return;
  // A default record has Id 0, so Listed drops it when the list is rebuilt.
  chara = CharaRecord{};
  Changed();
  SaveGameOrTell(game_, ui_);
  Rebuild();
}

void RosterList::Rename(int16_t id) {
  const std::string name =
      ui_.ShowInpBox("キャラクターの名前の変更", "新しい名前を入力して下さい", kInpModeText);
  if (name.empty()) return;
  // An empty answer cancels silently. The duplicate check comes before CheckName, so a taken name
  // is reported even if it would also fail the check.
  if (SlotNamed(game_, name) != 0) {
    ui_.ShowMessage("同じ名前のキャラクターがいますよ");
    return;
  }
  if (std::optional<std::string> problem = CheckName(name)) {
    ui_.ShowMessage(*problem);
    return;
  }
  game_.Roster(id)->Name = name;
  Changed();
  SaveGameOrTell(game_, ui_);
  Rebuild();
}

void RosterList::Move(int16_t id) {
  // Moving takes two picks: the first only marks the character, and the second moves the marked
  // record into the picked character's slot. Picking the same character twice moves nothing but
  // still saves.
  if (marked_ == 0) {
    marked_ = id;
    return;
  }
  MoveRosterEntry(game_, marked_, id);
  marked_ = 0;
  Changed();
  SaveGameOrTell(game_, ui_);
  Rebuild();
}

}  // namespace qz::town
