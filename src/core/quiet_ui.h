#pragma once
// A Ui for play with nobody watching (the simulator, the benchmarks): every
// question is answered at once, yes to a yes/no question, nothing typed and
// nothing chosen, and what the logic shows goes nowhere. A subclass that
// wants to see the messages overrides ShowInpBox.

#include <cstdint>
#include <string>
#include <vector>

#include "core/ui.h"

namespace qz {

class QuietUi : public Ui {
 public:
  std::string ShowInpBox(const std::string&, const std::string&, int16_t mode,
                         const std::string& = "") override {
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
};

}  // namespace qz
