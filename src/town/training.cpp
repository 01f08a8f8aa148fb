/*
 * Runs the training grounds on the Town it was built with: Choose acts on a menu line only while
 * the step is kMenu, and most lines hand off to the roster list window through the town. Creation
 * moves step_ through the wizard, each Show storing the step and asking the host to redraw, while
 * work_, floor_, values_, bonusPoints_ and classes_ hold the character being built until Confirm
 * passes work_ to CreateCharacter. Class change keeps the picked slot in changing_ and its choices
 * in changeChoices_ until a choice or LeaveClassChange returns to the menu. Reset drops all of
 * this state.
 */
#include "town/training.h"

#include <optional>

#include "core/chara_rules.h"
#include "core/config.h"
#include "core/dice.h"
#include "core/game.h"
#include "core/key_codes.h"
#include "core/name_check.h"
#include "core/res_text.h"
#include "core/status.h"
#include "core/text_encoding.h"
#include "town/class_change.h"
#include "town/reincarnation.h"
#include "town/town.h"

namespace qz::town {

namespace {

// The order matches the lines of MenuLines, so a menu index is a MenuLine: index 0 creates, index
// 7 leaves.
enum MenuLine {
  kCreate,
  kView,
  kDelete,
  kReincarnate,
  kMove,
  kRename,
  kChangeClass,
  kLeave,
};

// A creation line's text with the code ChooseCreation stores in work_; the array order is the line
// order.
struct Choice {
  const char* text;
  int16_t code;
};
constexpr std::array<Choice, 3> kAlignments{
    {{"秩序", kLawful}, {"中立", kNeutral}, {"混沌", kChaotic}}};
constexpr std::array<Choice, 2> kSexes{{{"男", kMale}, {"女", kFemale}}};

// The attribute labels, padded to one width so the values line up.
constexpr std::array<const char*, 6> kAttributeLabels{"力　　　　", "知恵　　　", "信仰心　　",
                                                      "生命力　　", "素早さ　　", "運　　　　"};

// The sign is checked before the cast, so -1 is rejected rather than wrapping to a huge size_t
// that would pass the upper test.
bool InRange(int index, size_t size) { return index >= 0 && static_cast<size_t>(index) < size; }

// Characters in town with no condition at all: those a class change could take.
bool AnyoneMayChangeClass(const Game& game) {
  // Roster slots are numbered from 1 through kMaxRoster; the first character that may change is
  // enough.
  for (int slot = 1; slot <= kMaxRoster; ++slot) {
    if (MayChangeClass(*game.Roster(slot))) return true;
  }
  return false;
}

constexpr const char* kStopLine = "止める";
// ResText id: 60601 somebody with a condition picked for a class change.
constexpr int kCannotChangeText = 60601;

}  // namespace

TrainingGrounds::TrainingGrounds(Town& town) : town_(town) {}

// Built once and returned by reference; the first character of each line is its access letter.
const std::vector<std::string>& TrainingGrounds::MenuLines() {
  static const std::vector<std::string> lines{
      "C)キ ャ ラ ク タ ー を 作 る",
      "I)キ ャ ラ ク タ ー を 見 る",
      "D)キ ャ ラ ク タ ー を 消 す",
      "T)転 生 さ せ る",
      "R)並 び 替 え る",
      "N)名 前 を 変 え る",
      "G)職 業 を 変 え る ",
      "L)町 外 れ",
  };
  return lines;
}

// Every step change goes through here so the panels show the new step at once.
void TrainingGrounds::Show(Step step) {
  step_ = step;
  town_.host().Redraw();
}

void TrainingGrounds::Reset() {
  changing_ = 0;
  changeChoices_.clear();
  work_ = NewCharacter{};
  classes_.clear();
  bonusPoints_ = 0;
  step_ = Step::kMenu;
}

void TrainingGrounds::Choose(int index) {
  // While the wizard or a class change is running, menu lines are ignored.
  if (step_ != Step::kMenu) return;
  Game& game = town_.game();
  Ui& ui = town_.ui();
  switch (index) {
    case kCreate:
      // More than kMaxRoster - 1 occupied means every slot is taken.
      if (OccupiedSlots(game) > kMaxRoster - 1) {
        ui.ShowMessage("これ以上作れませんよ");
      } else {
        AskName();
      }
      break;
    case kView:
      if (OccupiedSlots(game) == 0) {
        ui.ShowInpBox("キャラクターを見る", "キャラクターはいません", kInpModeMessage);
      } else {
        town_.PickRosterCharacter(RosterMode::kView);
      }
      break;
    case kDelete:
      // The roster window does the deleting; the game is saved after it closes, whatever was
      // chosen there.
      town_.PickRosterCharacter(RosterMode::kDelete);
      SaveGameOrTell(game, ui);
      break;
    case kReincarnate:
      ReincarnateMenu(game, ui);
      break;
    case kMove:
      if (OccupiedSlots(game) < 2) {
        ui.ShowInpBox("並び替える", "並び替えるキャラクターがいません", kInpModeMessage);
      } else {
        town_.PickRosterCharacter(RosterMode::kMove);
      }
      break;
    case kRename:
      // As with deleting, the save follows the roster window whatever it did.
      town_.PickRosterCharacter(RosterMode::kRename);
      SaveGameOrTell(game, ui);
      break;
    case kChangeClass:
      if (!AnyoneMayChangeClass(game)) {
        ui.ShowInpBox("職業を変える", "キャラクターはいません", kInpModeMessage);
      } else {
        StartClassChange();
      }
      break;
    case kLeave:
      // Wizard and class-change state are dropped before leaving so a later visit starts at the
      // menu.
      Reset();
      town_.Go(Place::kEdgeOfTown, kSceneEdgeOfTown);
      break;
    default:
      break;
  }
}

void TrainingGrounds::AskName() {
  // Anything left from an earlier, abandoned wizard is cleared first.
  Reset();
  // The name step is shown before the modal box so the panels match it while the box is open.
  Show(Step::kName);
  Ui& ui = town_.ui();
  const std::string name = ui.ShowInpBox("名前", "名前を入力してください", kInpModeText);
  // An empty answer abandons creation.
  if (name.empty()) {
    Show(Step::kMenu);
    return;
  }
  if (const int slot = SlotNamed(town_.game(), name); slot != 0) {
    // A name in use shows that character instead of making another.
    town_.ShowStatusOf(static_cast<int16_t>(slot), StatusMode::kTraining);
    Show(Step::kMenu);
    return;
  }
  // CheckName gives a message only when the name is refused.
  if (std::optional<std::string> problem = CheckName(name)) {
    ui.ShowMessage(*problem);
    Show(Step::kMenu);
    return;
  }
  work_.name = name;
  Show(Step::kRace);
}

std::string TrainingGrounds::CreationPrompt() const {
  switch (step_) {
    case Step::kRace:
      return "種族を選んでください";
    case Step::kAlignment:
      return "属性を選んでください";
    case Step::kSex:
      return "性別を選んでください";
    case Step::kConfirm:
      return "このキャラクターを使いますか？";
    default:
      return "";
  }
}

std::vector<std::pair<std::string, int32_t>> TrainingGrounds::CreationLines() const {
  std::vector<std::pair<std::string, int32_t>> lines;
  switch (step_) {
    case Step::kRace:
      for (const RaceEntry& race : kCreationRaces) lines.emplace_back(race.name, race.code);
      break;
    case Step::kAlignment:
      for (const Choice& c : kAlignments) lines.emplace_back(c.text, c.code);
      break;
    case Step::kSex:
      for (const Choice& c : kSexes) lines.emplace_back(c.text, c.code);
      break;
    case Step::kConfirm:
      lines.emplace_back("はい", 1);
      lines.emplace_back("いいえ", 0);
      break;
    default:
      break;
  }
  return lines;
}

void TrainingGrounds::ChooseCreation(int index) {
  switch (step_) {
    case Step::kRace:
      // An index outside the list leaves the step unchanged.
      if (!InRange(index, kCreationRaces.size())) return;
      work_.race = kCreationRaces[static_cast<size_t>(index)].code;
      // A demon is always chaotic and an angel always lawful: they are not asked.
      if (work_.race == kRaceDemon || work_.race == kRaceAngel) {
        work_.alignment = work_.race == kRaceDemon ? kChaotic : kLawful;
        Show(Step::kSex);
      } else {
        Show(Step::kAlignment);
      }
      break;
    case Step::kAlignment:
      if (!InRange(index, kAlignments.size())) return;
      work_.alignment = kAlignments[static_cast<size_t>(index)].code;
      Show(Step::kSex);
      break;
    case Step::kSex:
      if (!InRange(index, kSexes.size())) return;
      work_.sex = kSexes[static_cast<size_t>(index)].code;
      // With sex chosen, every input to the starting values is known, so the bonus is rolled right
      // away.
      Roll();
      break;
    case Step::kConfirm:
      // Index 0 is はい and 1 is いいえ, as CreationLines orders them; any other index does nothing.
      if (index == 0 || index == 1) Confirm(index == 0);
      break;
    default:
      break;
  }
}

void TrainingGrounds::Roll() {
  const int32_t roll = Dice(town_.game(), 6, 10, 0);
  // work_.bonus keeps the rolled total while bonusPoints_ counts down as points are spent.
  bonusPoints_ = BonusFromRoll(roll);
  work_.bonus = bonusPoints_;
  // floor_ is the lowest each attribute may go back to during allocation; values_ starts equal to
  // it, and the class list is built from those starting values.
  floor_ = StartingAttributes(work_.race, work_.sex);
  values_ = floor_;
  classes_ = QualifyingClasses(values_, work_.alignment, work_.sex);
  Show(Step::kAllocation);
}

std::vector<std::string> TrainingGrounds::AttributeLines() const {
  std::vector<std::string> lines;
  for (size_t i = 0; i < values_.size(); ++i) {
    lines.push_back(kAttributeLabels[i] + FormatField(std::to_string(values_[i]), "@@@"));
  }
  return lines;
}

void TrainingGrounds::AttributeKey(int line, int keyCode) {
  if (step_ != Step::kAllocation) return;
  // Enter asks for the class list; FocusClasses decides whether it gets the focus.
  if (keyCode == kKeyReturn) {
    FocusClasses();
    return;
  }
  if (!InRange(line, values_.size())) return;
  auto& value = values_[static_cast<size_t>(line)];
  const int16_t most = RaceMaximum(work_.race, line + 1, false, work_.sex);
  // Left returns a point only above the floor; Right spends one only below the race maximum with
  // points left. For floor 8, value 9 and 3 points, Left gives value 8 and 4 points, and a second
  // Left does nothing.
  if (keyCode == kKeyLeft && value > floor_[static_cast<size_t>(line)]) {
    --value;
    ++bonusPoints_;
  } else if (keyCode == kKeyRight && value < most && bonusPoints_ != 0) {
    ++value;
    --bonusPoints_;
  } else {
    return;
  }
  // Only a real change gets here; the qualifying classes are rebuilt because any value can add or
  // drop one.
  classes_ = QualifyingClasses(values_, work_.alignment, work_.sex);
  town_.host().Redraw();
}

std::vector<std::string> TrainingGrounds::ClassLines() const {
  std::vector<std::string> lines;
  for (int32_t cls : classes_) lines.push_back(ClassName(cls));
  return lines;
}

bool TrainingGrounds::FocusClasses() {
  if (step_ != Step::kAllocation && step_ != Step::kClass) return false;
  // With even 1 point unspent the focus stays on the attributes, however many classes qualify.
  const bool allowed = bonusPoints_ == 0 && !classes_.empty();
  Show(allowed ? Step::kClass : Step::kAllocation);
  return allowed;
}

void TrainingGrounds::FocusAttributes() {
  if (step_ == Step::kClass) Show(Step::kAllocation);
}

void TrainingGrounds::ChooseClass(int index) {
  if (step_ != Step::kClass || !InRange(index, classes_.size())) return;
  work_.cls = classes_[static_cast<size_t>(index)];
  // The allocated values are copied into work_ only now, when a class is picked from them.
  work_.attributes = values_;
  Show(Step::kConfirm);
}

void TrainingGrounds::Confirm(bool yes) {
  if (yes) {
    Game& game = town_.game();
    // An answer of 0 means nothing was made, shown with the full-roster message; the save follows
    // only a made character.
    if (CreateCharacter(game, work_) == 0) {
      town_.ui().ShowMessage("これ以上作れませんよ");
    } else {
      SaveGameOrTell(game, town_.ui());
    }
  }
  // Both answers end the wizard and return to the menu; いいえ discards work_.
  Reset();
  town_.host().Redraw();
}

void TrainingGrounds::StartClassChange() {
  Game& game = town_.game();
  Ui& ui = town_.ui();
  // An answer of 0 or an empty record means nothing was picked.
  const int16_t slot = town_.PickRosterCharacter(RosterMode::kInTown);
  CharaRecord* chara = game.Roster(slot);
  if (chara == nullptr || chara->Id == 0) return;
  // CurrentMember is set before the checks, so it names the picked character even when the change
  // is refused.
  game.CurrentMember = slot;
  // The list shows everybody in town; only the healthy may change.
  if (!MayChangeClass(*chara)) {
    ui.ShowInpBox("職業を変える", chara->Name + ResText(kCannotChangeText), kInpModeMessage);
    return;
  }
  changeChoices_ = ClassChangeChoices(*chara);
  if (changeChoices_.empty()) {
    ui.ShowMessage("転職できる職業がありません");
    return;
  }
  // changing_ is set only once there is a choice to show.
  changing_ = slot;
  Show(Step::kClassChange);
}

std::vector<std::string> TrainingGrounds::ClassChangeLines() const {
  std::vector<std::string> lines;
  for (int32_t cls : changeChoices_) lines.push_back(ClassName(cls));
  // The stop line always comes last, at index changeChoices_.size().
  lines.emplace_back(kStopLine);
  return lines;
}

void TrainingGrounds::ChooseClassChange(int index) {
  // One past the choices is allowed here because that index is the stop line.
  if (step_ != Step::kClassChange || !InRange(index, changeChoices_.size() + 1)) return;
  if (static_cast<size_t>(index) == changeChoices_.size()) return LeaveClassChange();
  Game& game = town_.game();
  Ui& ui = town_.ui();
  CharaRecord* chara = game.Roster(changing_);
  // A slot that no longer yields a record ends the class change.
  if (chara == nullptr) return LeaveClassChange();
  const int32_t cls = changeChoices_[static_cast<size_t>(index)];
  // The current class keeps the list open with a message.
  if (cls == chara->Class) {
    ui.ShowMessage("同じ職業にはなれませんよ");
    return;
  }
  const std::string question = chara->Name + "は\n" + ClassName(cls) + "に転職しますか？";
  // Only the answer "-1" from the yes/no box goes on; anything else leaves the list open.
  if (ui.ShowInpBox("転職", question, kInpModeYesNo) != "-1") return;
  ChangeClass(game, *chara, cls);
  // The party is gathered anew so its panel shows the new class before the save.
  town_.RefreshParty();
  SaveGameOrTell(game, ui);
  ui.ShowMessage(ClassName(cls) + "に転職しました");
  LeaveClassChange();
}

void TrainingGrounds::LeaveClassChange() {
  changing_ = 0;
  changeChoices_.clear();
  Show(Step::kMenu);
}

}  // namespace qz::town
