#pragma once
// What start-up and the orderly exit do to the game, apart from windows:
// the session's game-state rules, the stored version, the roster mended after
// a crash, and the members' positions written back before the last save.

#include <cstdint>
#include <string>
#include <vector>

#include "core/game.h"
#include "core/ports.h"
#include "core/result.h"
#include "core/ui.h"

namespace qz {

struct Version {
  int16_t Major = 0;
  int16_t Minor = 0;
  int16_t Revision = 0;
  bool operator==(const Version&) const = default;
};

// The running program's version.
inline constexpr Version kRunningVersion{1, 0, 0};
inline constexpr const char* kApplicationName = "QZ";
// The main window's own caption; its geometry is stored under it.
inline constexpr const char* kMainCaption = "vuzi";

// The stored version; a missing or malformed number counts as 0.
Version ReadStoredVersion(SettingsStore& settings);
// Stores the running version and saves the game.
Status StoreVersion(Game& game, SettingsStore& settings);

// The start-up steps after the data is loaded: the roster mended, the
// game-state defaults, the version upgrade, one save when either changed
// anything, the party in town, and the one-start-in-ten flag.
//
// The roster is mended where a crash or a hand left it in a state the game
// never makes, so that no character is lost or out of reach: every
// character's `Id` becomes its slot, characters still marked as led from town
// are set free (as the orderly exit does), and a character whose `LocLevel`
// is no place at all is brought back to town. The loader leaves such a roster
// as it was read, so that a save loads and saves back byte for byte.
struct StartOutcome {
  Status saved = Ok();  // the save, when there was one
  // One line per character mended in a way the player would notice or ask
  // about, for the player and the log.
  std::vector<std::string> told;
};
StartOutcome StartSession(Game& game, SettingsStore& settings, Clock& clock);

// The exit steps before the windows close: each member's position written back
// (or cleared in town), characters still marked as led from town set free, the
// guardian flags cleared, the last save, and the save file closed. A last save
// that fails is told to the player, who chooses to try again (having made
// room, say) or to leave without saving. Returns the last save's outcome.
Status LeaveGame(Game& game, Ui& ui);

// Window geometry in twips (15 to a pixel), with the stored defaults.
struct WindowGeometry {
  int Left = 100;
  int Top = 100;
  int Width = 10000;
  int Height = 10000;
};
inline constexpr int kTwipsPerPixel = 15;
WindowGeometry ReadWindowGeometry(SettingsStore& settings);
void StoreWindowGeometry(SettingsStore& settings, const WindowGeometry& geometry);

// A window's or a screen's rectangle in pixels.
struct PixelRect {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  bool operator==(const PixelRect&) const = default;
};

PixelRect InPixels(const WindowGeometry& geometry);
WindowGeometry InTwips(const PixelRect& rect);

// Where the window opens: the stored rectangle made to fit the screen's free
// area, no larger than it (nor smaller than the window can be) and moved onto
// it, so that a damaged store (a size of millions of pixels, a place far off
// the screen) cannot hide the window or keep it from painting.
PixelRect FitOnScreen(const PixelRect& window, const PixelRect& screen, int smallestWidth,
                      int smallestHeight);

// What is stored at exit: the stored values themselves while the window still
// stands where they put it, since pixels turned back into twips would lose up
// to 14 twips at every start; the window's own rectangle once it was moved or
// resized, or made to fit the screen.
WindowGeometry GeometryToStore(const WindowGeometry& stored, const PixelRect& window);

}  // namespace qz
