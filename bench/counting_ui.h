#pragma once
// The Ui and battle host of the benchmarks: they show nothing, answer every
// question at once and count what they were given, so that a figure measures
// the logic alone. A bench may ask to keep each message (to hand the same
// strings to its yardstick) or only the length of each.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "battle/battle_host.h"
#include "core/quiet_ui.h"

namespace qz::bench {

class CountingUi : public QuietUi {
 public:
  // `answer` is given to every question but a typed text, which gets
  // `textAnswer`. "-1" answers a yes/no question with yes.
  explicit CountingUi(std::string answer = "-1", std::string textAnswer = "")
      : answer_(std::move(answer)), textAnswer_(std::move(textAnswer)) {}

  std::string ShowInpBox(const std::string& title, const std::string& message, int16_t mode,
                         const std::string& = "") override {
    ++messages;
    characters += static_cast<long long>(title.size() + message.size());
    if (keepMessages) kept.push_back(message);
    if (keepLengths) lengths.push_back(title.size() + message.size());
    return mode == kInpModeText ? textAnswer_ : answer_;
  }

  long long messages = 0;
  long long characters = 0;  // of titles and messages, also a sink for the yardsticks
  bool keepMessages = false;
  std::vector<std::string> kept;
  bool keepLengths = false;
  std::vector<size_t> lengths;

 private:
  std::string answer_;
  std::string textAnswer_;
};

using NullHost = battle::UnseenHost;

}  // namespace qz::bench
