#pragma once
// The Ui of the logic tests: answers come from queues, and everything the
// logic shows or asks is recorded in order. A question with no answer left
// is a test failure (an answer of Esc is given so the logic can go on), and
// so is an answer never asked for: the question the test meant to answer did
// not come. Once the game is being left, every question is answered with its
// cancel answer at once, as the front end does while its window closes.

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/ui.h"

namespace qz::testing {

// The answers a ScriptedUi is given and what it records.
struct ScriptedUiRecord {
  // Answers, in the order the questions will come.
  std::deque<std::string> texts;  // text mode of ShowInpBox
  std::deque<bool> yesNo;         // yes/no mode of ShowInpBox
  std::deque<int> choices;        // SelectCharacter, ChooseFromList/Pairs, ChooseItem

  // What was shown: every ShowInpBox message (all modes), in order.
  std::vector<std::string> messages;
  std::vector<Place> places;
  std::vector<int16_t> scenes;
  std::vector<int16_t> battles;  // the encounter number of each battle begun
  int partyPanelRefreshes = 0;
  int viewDraws = 0;
  int endingCaptions = 0;
  // Monster special actions and chests: the background colours set and the
  // chest label's texts, in order.
  std::vector<int32_t> backgrounds;
  std::vector<std::string> chestLabels;
  // Called with each ShowInpBox message as it is shown, before it is answered.
  std::function<void(const std::string&)> onMessage;

 protected:
  int dialogResult_ = 0;
};

class ScriptedUi : public Ui, public ScriptedUiRecord {
 public:
  ScriptedUi() = default;
  ScriptedUi(const ScriptedUi&) = delete;
  // A fresh Ui assigned over a used one trades records with it, so the used
  // record's leftover answers are checked when the temporary goes.
  ScriptedUi& operator=(ScriptedUi&& fresh) noexcept {
    std::swap(static_cast<ScriptedUiRecord&>(*this), static_cast<ScriptedUiRecord&>(fresh));
    return *this;
  }
  ~ScriptedUi() override { ExpectEveryAnswerTaken(); }

  std::string ShowInpBox(const std::string& title, const std::string& message, int16_t mode,
                         const std::string& defaultText = "") override {
    messages.push_back(title.empty() ? message : title + "\n" + message);
    if (onMessage) onMessage(messages.back());
    if (Leaving()) return mode == kInpModeText ? "" : "0";
    if (mode == kInpModeText) return Next(texts, std::string(), "a text for: " + message);
    if (mode == kInpModeYesNo) {
      dialogResult_ = Next(yesNo, false, "a yes/no answer for: " + message) ? -1 : 0;
    }
    (void)defaultText;
    return std::to_string(dialogResult_);
  }
  int16_t SelectCharacter(int16_t, const std::string& caption) override {
    messages.push_back("[select] " + caption);
    return static_cast<int16_t>(Next(choices, -1, "a character for: " + caption));
  }
  int ChooseFromList(const std::vector<std::string>& lines) override {
    std::string caption = lines.empty() ? "" : lines[0];
    messages.push_back("[list] " + caption);
    return Next(choices, -1, "a line of: " + caption);
  }
  int ChooseFromPairs(const std::vector<std::string>&, const std::vector<int>&,
                      const std::string& caption) override {
    messages.push_back("[pairs] " + caption);
    return Next(choices, -1, "a line of: " + caption);
  }
  int16_t ChooseItem(int16_t rosterSlot) override {
    messages.push_back("[item] " + std::to_string(rosterSlot));
    return static_cast<int16_t>(Next(choices, -1, "an item slot"));
  }
  void RefreshPartyPanel() override { ++partyPanelRefreshes; }
  void DrawView() override { ++viewDraws; }
  void PlaceChanged(Place place) override { places.push_back(place); }
  void PlayScene(int16_t scene) override { scenes.push_back(scene); }
  void StartEndingCaption() override { ++endingCaptions; }
  void BattleStarted(int16_t encounter) override { battles.push_back(encounter); }
  void SetBackground(int32_t colour) override { backgrounds.push_back(colour); }
  void ShowChestLabel(const std::string& text) override { chestLabels.push_back(text); }

  // The last message shown, or "" when none was.
  std::string LastMessage() const { return messages.empty() ? "" : messages.back(); }

 private:
  template <class T>
  T Next(std::deque<T>& queue, T fallback, const std::string& what) {
    if (Leaving()) return fallback;
    if (queue.empty()) {
      ADD_FAILURE() << "the script has no answer left: " << what;
      return fallback;
    }
    T value = queue.front();
    queue.pop_front();
    return value;
  }
  void ExpectEveryAnswerTaken() const {
    std::string left;
    for (const std::string& text : texts) left += " text \"" + text + "\"";
    for (bool answer : yesNo) left += answer ? " yes" : " no";
    for (int choice : choices) left += " choice " + std::to_string(choice);
    if (!left.empty()) ADD_FAILURE() << "the script has answers never asked for:" << left;
  }
};

}  // namespace qz::testing
