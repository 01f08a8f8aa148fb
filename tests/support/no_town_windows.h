#pragma once
// A town host for tests of places that must open none of the town's windows.

#include <gtest/gtest.h>

#include "town/town_host.h"

namespace qz::testing {

class NoTownWindows : public town::TownHost {
 public:
  void Redraw() override {}
  void RunRosterList(town::RosterList&) override { ADD_FAILURE() << "a roster list opened"; }
  void ShowTally(const town::TallyList&) override { ADD_FAILURE() << "a ranking opened"; }
  void OpenConfig() override { ADD_FAILURE() << "the configuration opened"; }
  void CloseGame() override { ADD_FAILURE() << "the game was closed"; }
  town::CampOutcome RunStatusWindow(town::StatusMode) override {
    ADD_FAILURE() << "a status window opened";
    return {};
  }
};

}  // namespace qz::testing
