#pragma once
// The simulator plays with nobody watching: every question is answered at
// once (yes to fighting friendly monsters), messages go nowhere unless traced
// and the battle's pictures and panels are not drawn (battle::UnseenHost).

#include <cstdint>
#include <ostream>
#include <string>

#include "core/quiet_ui.h"

namespace qz::qzc {

class SimUi : public QuietUi {
 public:
  // With a trace, every message is written to it, one paragraph each.
  explicit SimUi(std::ostream* trace = nullptr) : trace_(trace) {}

  std::string ShowInpBox(const std::string& title, const std::string& message, int16_t mode,
                         const std::string& defaultText = "") override {
    if (trace_ != nullptr) *trace_ << message << "\n\n";
    return QuietUi::ShowInpBox(title, message, mode, defaultText);
  }

 private:
  std::ostream* trace_;
};

}  // namespace qz::qzc
