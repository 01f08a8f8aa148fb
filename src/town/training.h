#pragma once
// The training grounds: the menu of the roster outside a party, and the
// creation wizard. The wizard runs name, race, alignment, sex, the bonus
// roll and its allocation, the class and the confirmation in turn; nothing
// reaches the roster before "はい".

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "town/creation.h"

namespace qz::town {

class Town;

class TrainingGrounds {
 public:
  enum class Step {
    kMenu,         // the training-grounds menu
    kName,         // the name is being asked for
    kRace,         // the creation panel, step 1
    kAlignment,    // step 2
    kSex,          // step 3
    kAllocation,   // the bonus and class panels, the attribute list in focus
    kClass,        // the same, the class list in focus
    kConfirm,      // the creation panel, step 4
    kClassChange,  // the classes a character picked for a class change may take
  };

  explicit TrainingGrounds(Town& town);

  static const std::vector<std::string>& MenuLines();
  // A menu line chosen; what the line does.
  void Choose(int index);
  // Back to the menu, the wizard's state dropped.
  void Reset();

  Step step() const { return step_; }

  // The creation panel: its question and its lines with their item data
  // (race, alignment or sex code; 1 and 0 for "はい" and "いいえ").
  std::string CreationPrompt() const;
  std::vector<std::pair<std::string, int32_t>> CreationLines() const;
  void ChooseCreation(int index);

  // The bonus panel.
  int16_t Bonus() const { return bonusPoints_; }
  const Attributes& Values() const { return values_; }
  // "力　　　　 12" and so on, one per attribute.
  std::vector<std::string> AttributeLines() const;
  // Left, Right or Enter on an attribute line.
  void AttributeKey(int line, int keyCode);

  // The class panel: the classes the values qualify for, rebuilt with every
  // change of a value.
  const std::vector<int32_t>& Classes() const { return classes_; }
  std::vector<std::string> ClassLines() const;
  // The class list asks for the focus: it has it only with every point
  // spent and some class to show; otherwise the attributes keep it.
  bool FocusClasses();
  // The attribute list takes the focus back.
  void FocusAttributes();
  void ChooseClass(int index);

  // Class change: the character changing, and its choices with "止める" last.
  int16_t Changing() const { return changing_; }
  std::vector<std::string> ClassChangeLines() const;
  void ChooseClassChange(int index);
  // Esc or Backspace in the class list: back to the menu.
  void LeaveClassChange();

  // The work state, for the panels and the tests.
  const NewCharacter& Work() const { return work_; }

 private:
  void AskName();
  void Roll();
  void Confirm(bool yes);
  void Show(Step step);
  void StartClassChange();

  Town& town_;
  Step step_ = Step::kMenu;
  NewCharacter work_;
  Attributes floor_{};
  Attributes values_{};
  int16_t bonusPoints_ = 0;
  std::vector<int32_t> classes_;
  int16_t changing_ = 0;
  std::vector<int32_t> changeChoices_;
};

}  // namespace qz::town
