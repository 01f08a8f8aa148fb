#pragma once
// A town over a game whose save file lives in a temporary folder, with the
// scripted Ui and a host that records what the town shows and plays the
// roster list window from a script of picks.

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "core/chara_rules.h"
#include "core/data_files.h"
#include "core/game.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"
#include "town/party.h"
#include "town/roster_list.h"
#include "town/tally.h"
#include "town/town.h"

namespace qz::testing {

// Picks in the roster list window: a character's name, kRosterBackLine, or
// kEscape for Esc.
inline const std::string kEscape = "<Esc>";

class RecordingHost : public town::TownHost {
 public:
  int redraws = 0;
  std::vector<town::TallyList> tallies;
  int configsOpened = 0;
  bool closed = false;
  std::deque<std::string> picks;
  // The lines of every roster list window as it first opened.
  std::vector<std::vector<std::string>> listsOpened;

  // A pick left over is a list the test meant to play that never opened.
  ~RecordingHost() override {
    for (const std::string& pick : picks) ADD_FAILURE() << "a pick never made: " << pick;
  }

  void Redraw() override { ++redraws; }
  void ShowTally(const town::TallyList& list) override { tallies.push_back(list); }
  void OpenConfig() override { ++configsOpened; }
  void CloseGame() override { closed = true; }
  // The status windows opened: the character and the mode.
  std::vector<std::pair<int16_t, town::StatusMode>> statusWindows;
  int16_t* currentMember = nullptr;
  // What the next status window leaves for the maze to do.
  town::CampOutcome statusOutcome;
  town::CampOutcome RunStatusWindow(town::StatusMode mode) override {
    statusWindows.emplace_back(currentMember != nullptr ? *currentMember : 0, mode);
    return std::exchange(statusOutcome, {});
  }

  void RunRosterList(town::RosterList& list) override {
    std::vector<std::string> texts;
    for (const auto& line : list.Lines()) texts.push_back(line.text);
    listsOpened.push_back(texts);
    while (!list.done()) {
      if (picks.empty()) {
        ADD_FAILURE() << "the script has no pick left for the roster list";
        list.Cancel();
        return;
      }
      const std::string pick = picks.front();
      picks.pop_front();
      if (pick == kEscape) {
        list.Cancel();
        continue;
      }
      list.Choose(LineOf(list, pick));
    }
  }

  // The line of a name (or the back line) in the list as it stands.
  static int LineOf(const town::RosterList& list, const std::string& pick) {
    for (size_t i = 0; i < list.Lines().size(); ++i) {
      const auto& line = list.Lines()[i];
      if (pick == town::kRosterBackLine ? line.id == 0
                                        : line.text.find(pick) != std::string::npos) {
        return static_cast<int>(i);
      }
    }
    ADD_FAILURE() << pick << " is not in the roster list";
    return -1;
  }
};

class TownTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game.DataDir = folder.path();
    game.SaveFileOpen = true;
    host.currentMember = &game.CurrentMember;
  }

  // A character in a roster slot, free in town.
  CharaRecord& Make(int slot, const std::string& name, int16_t alignment = kNeutral) {
    CharaRecord& c = *game.Roster(slot);
    c = CharaRecord{};
    c.Id = slot;
    c.Name = name;
    c.Level = 1;
    c.Race = kRaceHuman;
    c.Class = kClassFighter;
    c.Sex = kMale;
    c.Alignment = alignment;
    c.HP = c.MaxHP = 10;
    return c;
  }

  // Puts roster characters into the party being formed in town.
  void FormParty(std::initializer_list<int> slots) {
    for (int slot : slots) ASSERT_TRUE(town::AddToParty(game, static_cast<int16_t>(slot)));
  }

  // The game as the save file holds it now.
  Game Saved() const {
    Game saved;
    Result<std::string> image = ReadWholeFile(folder / kSaveFileName);
    EXPECT_TRUE(image.ok()) << "nothing was saved";
    if (image.ok()) {
      EXPECT_TRUE(ReadSaveImage(saved, *image).ok());
    }
    return saved;
  }

  TempFolder folder;
  Game game{1};
  ScriptedUi ui;
  RecordingHost host;
  town::Town town{game, ui, host};
};

}  // namespace qz::testing
