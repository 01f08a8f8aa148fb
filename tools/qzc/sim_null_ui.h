#pragma once
// The simulator plays with nobody watching: every question is answered at
// once (yes to fighting friendly monsters), messages go nowhere and the
// battle's pictures and panels are not drawn.

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "battle/battle_host.h"
#include "core/ui.h"

namespace qz::qzc {

class SimUi : public Ui {
 public:
  // With a trace, every message is written to it, one paragraph each.
  explicit SimUi(std::ostream* trace = nullptr) : trace_(trace) {}

  std::string ShowInpBox(const std::string&, const std::string& message, int16_t mode,
                         const std::string&) override {
    if (trace_ != nullptr) *trace_ << message << "\n\n";
    return mode == kInpModeText ? std::string() : std::string("-1");
  }
  int16_t SelectCharacter(int16_t, const std::string&) override { return -1; }
  int ChooseFromList(const std::vector<std::string>&) override { return -1; }
  int ChooseFromPairs(const std::vector<std::string>&, const std::vector<int>&,
                      const std::string&) override {
    return -1;
  }
  int16_t ChooseItem(int16_t) override { return -1; }
  void RefreshPartyPanel() override {}
  void DrawView() override {}
  void PlaceChanged(Place) override {}
  void PlayScene(int16_t) override {}
  void StartEndingCaption() override {}

 private:
  std::ostream* trace_;
};

class SimHost : public battle::BattleHost {
 public:
  void ShowMonster(const std::string&) override {}
  void HideMonster() override {}
  void Redraw() override {}
  void OpenReorder() override {}
};

}  // namespace qz::qzc
