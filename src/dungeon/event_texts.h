#pragma once
// What the event squares say. A square's messages are shown one after
// another before the square does anything else (asks, fights, sends the
// party away); a square that only speaks does nothing more.

#include <array>
#include <cstdint>
#include <span>

namespace qz {

struct EventSquare;

// One message: a string-table text when resText is set, else the text.
struct EventLine {
  int resText = 0;
  const char* text = nullptr;
};

// The messages of an event row, in order; empty for a row that says nothing.
std::span<const EventLine> EventLines(const EventSquare& square);

}  // namespace qz
