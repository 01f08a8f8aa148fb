#pragma once
// What the battle asks of the front end beyond the Ui questions: the
// monster picture and the panels it shows anew. The Qt front end implements
// it over the main window; the tests record it.

#include <cstdint>
#include <string>

namespace qz::battle {

class BattleHost {
 public:
  virtual ~BattleHost() = default;

  // The picture of a monster, found by its true name.
  virtual void ShowMonster(const std::string& trueName) = 0;
  virtual void HideMonster() = 0;
  // The battle's lists, labels and caption changed: show them anew.
  virtual void Redraw() = 0;
  // The marching-order panel over the battle.
  virtual void OpenReorder() = 0;
  // The spell picker for a member's spell in battle: the chosen spell's
  // name, or "" when the player cancelled.
  virtual std::string PickSpell(int16_t rosterSlot) {
    (void)rosterSlot;
    return {};
  }
  // The status window on a party member (roster slot), only to look.
  virtual void OpenStatus(int16_t slot) { (void)slot; }
};

// A battle fought where nobody looks: the logic runs, nothing is shown.
class UnseenHost : public BattleHost {
 public:
  void ShowMonster(const std::string&) override {}
  void HideMonster() override {}
  void Redraw() override {}
  void OpenReorder() override {}
};

}  // namespace qz::battle
