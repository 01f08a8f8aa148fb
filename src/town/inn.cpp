/*
 * Runs the inn. A guest is picked from the roster, a room is chosen, and StayAtInn charges, heals
 * and adds days for the stay. AfterStay then settles death from old age, birthdays, the level
 * check and restored spell points. Inn keeps only the guest's slot, with 0 meaning none yet, and
 * Prompt and Lines read it to show either the welcome or the room list. Choose runs the two stay
 * functions in that order, refreshes the party and saves, then keeps the guest or asks for the
 * next.
 */
#include "town/inn.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "core/chara_record.h"
#include "core/chara_rules.h"
#include "core/clamp.h"
#include "core/config.h"
#include "core/dice.h"
#include "core/game.h"
#include "core/res_text.h"
#include "core/save_or_tell.h"
#include "core/status.h"
#include "core/text_encoding.h"
#include "core/ui.h"
#include "town/level_up.h"
#include "town/spell_learning.h"
#include "town/town.h"

namespace qz::town {

// clang-format off
const std::array<Room, 5> kRooms{{
    {"1)い ぬ ご や            タダ！.", "いぬごや", 0, 0, "",
     "寝苦しそうに眠っている・・・"},
    {"2)簡 易 寝 台            １Ｗ／１０   ＨＰ＋１.", "簡易寝台", 10, 1,
     "そんな長く寝ると体をこわしますよ", "眠っている・・・"},
    {"3)シ ン グ ル ル ー ム   １Ｗ／５０　 ＨＰ＋３.", "シングルルーム", 50, 3,
     "最近睡眠不足なのかい？", "健やかに眠っている・・・"},
    {"4)ス イ ー ト ル ー ム   １Ｗ／１００ ＨＰ＋５0", "スイートルーム", 100, 5,
     "君の人生に悲しい事でもあったのかい？", "気持ちよく眠っている・・・"},
    {"5)Ｖ Ｉ Ｐ ル ー ム      １Ｗ／１５０ ＨＰ＋１０", "ＶＩＰルーム", 150, 10,
     "お客様，申し訳ありませんが\nそのような長居は困りますm(_ _)m", "リッチな気分で眠っている・・・"},
}};
// clang-format on

namespace {

constexpr const char* kLeaveLine = "6)宿　か  ら  出 る";
// The index Choose receives for the leave line, just after the five rooms.
constexpr int kLeave = 5;

// ResText ids: 500 the inn's welcome, 1024 "は\n", 1402 the innkeeper,
// 3020 not enough money, 3021 how many weeks, 60600 fewer than one week.
constexpr int kWelcomeText = 500;
constexpr int kNameSuffixText = 1024;
constexpr int kInnkeeperText = 1402;
constexpr int kNoMoneyText = 3020;
constexpr int kWeeksText = 3021;
constexpr int kTooFewWeeksText = 60600;

constexpr int kDaysPerWeek = 7;
constexpr int kDaysPerYear = 365;
constexpr int kOldAge = 80;
constexpr int kSkillLongLife = 68;     // never dies of old age
constexpr int kSkillAgelessness = 67;  // birthdays pass unnoticed
// Far beyond any stay the inn allows, and far inside what a long long holds.
constexpr double kHugeWeeks = 1e15;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether the text is a decimal number: a sign, digits with at most one
// point, and an exponent. "nan", "inf" and hexadecimal are not.
bool IsDecimalNumber(std::string_view s) {
  // "12", "+3", ".5", "5." and "1e3" pass. "e5", "1e", "1.2.3" and "0x10" fail, because digits
  // must come before any exponent and the whole text must be used up.
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  int digits = 0;
  while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    int exponentDigits = 0;
    while (i < s.size() && IsDigit(s[i])) ++i, ++exponentDigits;
    if (exponentDigits == 0) return false;
  }
  return i == s.size();
}

void Erase(CharaRecord& chara) { chara = CharaRecord{}; }

}  // namespace

long long WeeksFromAnswer(std::string_view answer) {
  // Full-width input is folded first, then only ASCII spaces are trimmed from both ends; text of
  // spaces alone gives 0.
  std::string text = FoldFullWidth(answer);
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return 0;
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);
  if (!IsDecimalNumber(text)) return 0;
  std::string_view digits = text;
  const bool negative = digits.front() == '-';
  // The sign is stripped because std::from_chars takes no leading '+'; the minus is applied after
  // rounding.
  if (digits.front() == '+' || digits.front() == '-') digits.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  (void)end;
  // A magnitude a double cannot hold is out of range: "1e-400" becomes 0 and "1e400" becomes
  // kHugeWeeks.
  if (error == std::errc::result_out_of_range) {
    // Too small to be anything but 0, or too large to be anything but huge.
    const size_t e = digits.find_first_of("eE");
    value = e != std::string_view::npos && digits.substr(e + 1).starts_with('-') ? 0 : kHugeWeeks;
  } else if (error != std::errc{}) {
    return 0;
  }
  // Rounding is half away from zero and the cap keeps the cast to long long in range: "2.5" gives
  // 3, "-2.5" gives -3.
  value = std::min(std::round(value), kHugeWeeks);
  return static_cast<long long>(negative ? -value : value);
}

bool StayAtInn(Ui& ui, CharaRecord& guest, int room) {
  if (room < 0 || room >= static_cast<int>(kRooms.size())) return false;
  const Room& r = kRooms[static_cast<size_t>(room)];
  const std::string sleeping = guest.Name + ResText(kNameSuffixText) + r.sleeping;
  // The kennel asks nothing, charges nothing and heals nothing; it only shows the sleeping line
  // and adds one day toward the next birthday.
  if (room == kKennel) {
    ui.ShowInpBox(r.name, sleeping, kInpModeMessage);
    guest.BirthdayDays = ClampToInt16(static_cast<long long>(guest.BirthdayDays) + 1);
    return true;
  }
  const std::string answer = ui.ShowInpBox(r.name, ResText(kWeeksText), kInpModeText);
  if (answer.empty()) return false;  // Esc, or nothing typed
  const long long weeks = WeeksFromAnswer(answer);
  // Too many weeks gets the room's own refusal. Fewer than one, including any non-number (parsed
  // as 0), gets the innkeeper's.
  if (weeks > kMostWeeks) {
    ui.ShowInpBox(ResText(kInnkeeperText), r.tooLong, kInpModeMessage);
    return false;
  }
  if (weeks < 1) {
    ui.ShowInpBox(ResText(kInnkeeperText), ResText(kTooFewWeeksText), kInpModeMessage);
    return false;
  }
  // Four weeks in the single room cost 4 × 50 = 200 gold and heal 4 × 3 = 12 HP.
  const double cost = static_cast<double>(weeks) * r.pricePerWeek;
  if (static_cast<double>(guest.Gold) < cost) {
    ui.ShowInpBox(ResText(kInnkeeperText), ResText(kNoMoneyText), kInpModeMessage);
    return false;
  }
  ui.ShowInpBox(r.name, sleeping, kInpModeMessage);
  HealHP(guest, static_cast<int32_t>(weeks * r.hpPerWeek), true);
  guest.Gold = static_cast<float>(static_cast<double>(guest.Gold) - cost);
  // Seven days per week are added toward the next birthday, clamped into int16.
  guest.BirthdayDays =
      ClampToInt16(static_cast<long long>(guest.BirthdayDays) + kDaysPerWeek * weeks);
  return true;
}

bool AfterStay(Game& game, Ui& ui, CharaRecord& guest) {
  // A 1 on 1d3 makes this the last night for a guest older than 80 who lacks skill 68, and the
  // record is erased.
  const bool lastNight = Dice(game, 1, 3, 0) == 1;
  if (lastNight && guest.Age > kOldAge && !guest.HasSkill(kSkillLongLife)) {
    ui.ShowMessage("・・・・・・・・");
    ui.ShowMessage("どうやら私はここまでのようだ・・・");
    ui.ShowMessage(guest.Name + ResText(kNameSuffixText) + "静かに息を引き取った");
    Erase(guest);
    return false;
  }
  // Only more than 365 days count, so exactly 365 waits; 400 days add one year and leave 35. Skill
  // 67 skips the year and the message, but the days are still reduced.
  if (guest.BirthdayDays > kDaysPerYear) {
    if (!guest.HasSkill(kSkillAgelessness)) {
      ui.ShowMessage("ハッピーバースデー\n＼(^o^)／\n" + guest.Name + ResText(kNameSuffixText) +
                     "誕生日を迎えました");
      guest.Age =
          ClampToInt16(static_cast<long long>(guest.Age) + guest.BirthdayDays / kDaysPerYear);
    }
    guest.BirthdayDays = static_cast<int16_t>(guest.BirthdayDays % kDaysPerYear);
  }
  // need is what ExpForLevel asks beyond the current experience. Below 1 the guest gains a level
  // here; otherwise the shortfall is shown.
  const double need = ExpForLevel(guest.Level, guest.Class, guest.Race) - guest.Exp;
  if (need >= 1) {
    ui.ShowMessage("次のＬＶまであと" + FullWidthNumber(static_cast<long long>(need)) +
                   "ポイントです");
  } else {
    GainLevel(game, ui, guest);
  }
  // HP is capped at MaxHP after the healing and any level gain, then the spell points are
  // restored.
  guest.HP = std::min(guest.HP, guest.MaxHP);
  RestoreSpellPoints(guest);
  return true;
}

Inn::Inn(Town& town) : town_(town) {}

void Inn::Enter() { AskForGuest(); }

void Inn::AskForGuest() {
  guest_ = 0;
  town_.host().Redraw();
}

std::string Inn::Caption() const { return "ティアマトの宿屋"; }

std::string Inn::Prompt() const {
  if (guest_ == 0) return ResText(kWelcomeText);
  const CharaRecord* guest = town_.game().Roster(guest_);
  return "いらっしゃいませ\n" + (guest != nullptr ? guest->Name : std::string()) +
         "　さん\nどの部屋に泊まりますか？";
}

std::vector<std::string> Inn::Lines() const {
  if (guest_ == 0) return {};
  std::vector<std::string> lines;
  for (const Room& room : kRooms) lines.emplace_back(room.line);
  lines.emplace_back(kLeaveLine);
  return lines;
}

void Inn::MemberPicked(int16_t slot) {
  // A slot below 1 means no member was picked, and the inn is left for the castle.
  if (slot < 1) {
    town_.Go(Place::kCastle, kSceneCastle);
    return;
  }
  const CharaRecord* guest = town_.game().Roster(slot);
  if (guest == nullptr || guest->Id == 0) return AskForGuest();
  // A guest with any kNoHeal status bit is turned away.
  if ((guest->Status & kNoHeal) != 0) {
    town_.ui().ShowMessage("その人は泊まれませんよ");
    return AskForGuest();
  }
  guest_ = slot;
  town_.host().Redraw();
}

void Inn::Choose(int index) {
  Game& game = town_.game();
  Ui& ui = town_.ui();
  CharaRecord* guest = game.Roster(guest_);
  if (guest == nullptr || index == kLeave) return AskForGuest();
  // Indexes outside the room list are ignored and the guest is kept.
  if (index < 0 || index > kLeave) return;
  if (!StayAtInn(ui, *guest, index)) return AskForGuest();
  const int levelBefore = guest->Level;
  const bool alive = AfterStay(game, ui, *guest);
  town_.RefreshParty();
  // The game is saved after every completed stay, death included, before deciding where to go
  // next.
  SaveGameOrTell(game, ui);
  // When the guest died and no party member is left, the inn closes and the castle opens.
  if (!alive && game.PartyCount == 0) {
    guest_ = 0;
    town_.Go(Place::kCastle, kSceneCastle);
    return;
  }
  // A level gained keeps the guest for another night; otherwise the next
  // guest is asked for.
  if (!alive || guest->Level == levelBefore) return AskForGuest();
  town_.host().Redraw();
}

void Inn::Back() { AskForGuest(); }

}  // namespace qz::town
