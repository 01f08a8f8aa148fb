#pragma once
// A castle-town place that serves one party member at a time (the inn, the
// shop, the temple): a list of lines under a prompt, or, while it waits for
// a member, the party list asked with the prompt. The front end shows the
// lines and the prompt and passes on Enter, clicks, keys and the member
// picked; after every change the place asks its host to redraw.

#include <cstdint>
#include <string>
#include <vector>

namespace qz::town {

class ServicePlace {
 public:
  virtual ~ServicePlace() = default;

  // The place's name, over its list.
  virtual std::string Caption() const = 0;
  // What the place says now: beside the list, or over the party list while
  // it waits for a member.
  virtual std::string Prompt() const = 0;
  // The lines of the list now shown; empty while the party list is asked.
  virtual std::vector<std::string> Lines() const = 0;
  // The line the cursor should rest on after a change (0 by default).
  virtual int CursorLine() const { return 0; }

  virtual bool PickingMember() const = 0;
  // The member picked in the party list, or -1 when the player backed out.
  virtual void MemberPicked(int16_t slot) = 0;
  // Enter or a click on a line.
  virtual void Choose(int index) = 0;
  // Esc or Backspace in the list.
  virtual void Back() = 0;

  // The line a key chooses by its access letter (the character before ")"
  // at the start of a line), or -1.
  int KeyLine(int keyCode) const;
};

}  // namespace qz::town
