/*
 * Runs the temple: who can be helped, what it costs and the cure itself, plus the Temple place
 * that steps through them. TempleList rebuilds the patient list from the roster on every call, so
 * Lines, Choose and MemberPicked always see the current roster. Choose remembers the patient's
 * slot. MemberPicked then takes the payer, charges and cures through TempleCure, saves, and goes
 * back to the castle once nobody is left.
 */
#include "town/temple.h"

#include <algorithm>
#include <array>
#include <limits>

#include "core/chara_record.h"
#include "core/chara_rules.h"
#include "core/config.h"
#include "core/dice.h"
#include "core/game.h"
#include "core/res_text.h"
#include "core/save_or_tell.h"
#include "core/status.h"
#include "core/text_encoding.h"
#include "core/ui.h"
#include "town/party.h"
#include "town/town.h"

namespace qz::town {

namespace {

struct FeeFactor {
  int32_t condition;
  int32_t factor;
};
// The order decides which condition is charged and cured first.
constexpr std::array<FeeFactor, 7> kFees{{
    {kParalysis, 100},
    {kStone, 500},
    {kDead, 250},
    {kAshes, 1000},
    {kDisease, 500},
    {kFly, 1000},
    {kCarrot, 700},
}};

// ResText ids: 1020 cured, 1021 turned to ashes, 1024 "は\n", 1038 how to
// leave the patient list.
constexpr int kCuredText = 1020;
constexpr int kAshesText = 1021;
constexpr int kNameSuffixText = 1024;
constexpr int kLeaveListText = 1038;

// Level 0 and level -1 both count as being in town; anyone else is not listed.
bool InTown(const CharaRecord& chara) { return chara.LocLevel == 0 || chara.LocLevel == -1; }

// Raised from death or ashes: every condition gone but the curse mark.
void Revive(CharaRecord& chara) {
  // Only the curse mark bit survives, so a raised character comes back with no other condition.
  chara.Status &= kCurseMark;
  chara.HP = chara.MaxHP;
  // The death count stops at the int32 maximum instead of wrapping.
  if (chara.Deaths < std::numeric_limits<int32_t>::max()) ++chara.Deaths;
}

}  // namespace

// Example: a level 12 character both paralysed and dead pays 12 × 100 = 1200, the paralysis rate,
// because paralysis comes first in kFees. A negative level clamps to 0.
int32_t TempleFee(const CharaRecord& patient) {
  for (const FeeFactor& fee : kFees) {
    if ((patient.Status & fee.condition) == 0) continue;
    const long long amount = static_cast<long long>(patient.Level) * fee.factor;
    return static_cast<int32_t>(
        std::clamp<long long>(amount, 0, std::numeric_limits<int32_t>::max()));
  }
  return 0;
}

std::vector<PatientLine> TempleList(const Game& game) {
  std::vector<PatientLine> lines;
  for (int slot = 1; slot <= kMaxRoster; ++slot) {
    const CharaRecord& chara = *game.Roster(slot);
    if (chara.Id == 0 || !InTown(chara) || (chara.Status & kTempleConditions) == 0) continue;
    const int32_t fee = TempleFee(chara);
    // A long name ends in "…" so that the other columns stay in place.
    const std::string text = FormatField(FitToPlaces(chara.Name, 8), "!@@@@@@@@ ") +
                             ClassAbbrev(chara.Alignment, chara.Class) + " " +
                             FormatField(StatusName(chara.Status), "!@@@@") +
                             FormatField(std::to_string(fee), "@@@@@@@@");
    lines.push_back({ToFullWidth(text), static_cast<int16_t>(slot), fee});
  }
  return lines;
}

void TempleCure(Game& game, Ui& ui, CharaRecord& patient, CharaRecord& payer) {
  const int32_t fee = TempleFee(patient);
  // Gold is compared in double, so a payer holding exactly the fee can pay and is left with 0.
  if (static_cast<double>(payer.Gold) < fee) {
    ui.ShowMessage("貧乏人め！！");
    return;
  }
  // The fee is taken before the outcome is known, so a failed revival still costs it.
  payer.Gold = static_cast<float>(static_cast<double>(payer.Gold) - fee);
  if ((patient.Status & kAshes) != 0) {
    // A roll below 2 fails: the whole record is reset to its default and the character is gone.
    if (Dice(game, 1, patient.Vitality, 0) < 2) {
      ui.ShowMessage(patient.Name + ResText(kNameSuffixText) + "消滅した！！");
      patient = CharaRecord{};
      return;
    }
    Revive(patient);
    ui.ShowMessage(patient.Name + ResText(kNameSuffixText) + ResText(kCuredText));
    return;
  }
  if ((patient.Status & kDead) != 0) {
    if (Dice(game, 1, patient.Vitality, 0) < 2) {
      ui.ShowMessage(patient.Name + ResText(kAshesText));
      // A failed raise leaves only the ashes bit; the curse mark goes with the rest.
      patient.Status = kAshes;
      return;
    }
    Revive(patient);
    ui.ShowMessage(patient.Name + ResText(kNameSuffixText) + ResText(kCuredText));
    return;
  }
  // One payment cures one condition, in this order, which is not the fee order: a character both
  // paralysed and stone pays the paralysis fee but loses the stone first.
  for (int32_t condition : {kStone, kParalysis, kDisease, kCarrot, kFly}) {
    if ((patient.Status & condition) == 0) continue;
    patient.Status &= ~condition;
    ui.ShowMessage(patient.Name + ResText(kNameSuffixText) + ResText(kCuredText));
    return;
  }
}

Temple::Temple(Town& town) : town_(town) {}

bool Temple::Enter() {
  patient_ = 0;
  if (TempleList(town_.game()).empty()) {
    town_.ui().ShowMessage("寺院の中にはだれもいません");
    return false;
  }
  return true;
}

std::string Temple::Caption() const { return "アプスー寺院"; }

std::string Temple::Prompt() const {
  if (patient_ != 0) return "誰が助けますか？\n選んでください";
  return "アプスー寺院\n誰を助けますか？ 選んで下さい\n" + ResText(kLeaveListText);
}

std::vector<std::string> Temple::Lines() const {
  std::vector<std::string> lines;
  for (const PatientLine& line : TempleList(town_.game())) lines.push_back(line.text);
  return lines;
}

void Temple::Choose(int index) {
  const std::vector<PatientLine> patients = TempleList(town_.game());
  // The index is into the list as it is built now; an index out of range is ignored.
  if (index < 0 || index >= static_cast<int>(patients.size())) return;
  patient_ = patients[static_cast<size_t>(index)].slot;
  town_.host().Redraw();
}

void Temple::MemberPicked(int16_t slot) {
  Game& game = town_.game();
  CharaRecord* patient = game.Roster(patient_);
  CharaRecord* payer = game.Roster(slot);
  // patient_ is cleared before the cure, so the payer prompt ends whatever happens.
  patient_ = 0;
  // Both lookups must succeed and the payer must have an Id. Otherwise nothing is charged, but the
  // list is still checked.
  if (patient != nullptr && payer != nullptr && payer->Id != 0) {
    TempleCure(game, town_.ui(), *patient, *payer);
    town_.RefreshParty();
    SaveGameOrTell(game, town_.ui());
  }
  // Once the last patient is cured, the temple closes itself and the castle is shown.
  if (TempleList(game).empty()) {
    town_.Go(Place::kCastle, kSceneCastle);
    return;
  }
  town_.host().Redraw();
}

// Esc first drops the chosen patient; only from the patient list does it leave for the castle.
void Temple::Back() {
  if (patient_ != 0) {
    patient_ = 0;
    town_.host().Redraw();
    return;
  }
  town_.Go(Place::kCastle, kSceneCastle);
}

}  // namespace qz::town
