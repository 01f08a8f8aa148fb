/*
 * Begins and ends a play session and keeps the main window's place in the settings store.
 * StartSession repairs the roster, writes the running version when the stored one differs, and
 * saves when either step changed anything. It then ties the game to the clock. LeaveGame writes
 * each member's position back, frees characters still led from town, saves with retries the player
 * may decline, and closes the save file. Window geometry is stored in twips, handed to the window
 * system in pixels, and fitted onto a screen.
 */
#include "core/startup.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <string>

#include "core/data_files.h"
#include "core/dice.h"
#include "core/save_or_tell.h"
#include "core/text_encoding.h"

namespace qz {

// Leading digits (with a sign) of a stored text; anything else counts as 0.
static int NumericPrefix(const std::string& text, int fallback = 0) {
  size_t start = text.find_first_not_of(' ');
  if (start == std::string::npos) return fallback;
  long long value = 0;
  const char* first = text.data() + start;
  auto [end, ec] = std::from_chars(first, text.data() + text.size(), value);
  // Only spaces are skipped, and from_chars takes a minus sign but no plus. So "+5" and "abc" give
  // the fallback, " 12ab" gives 12, and a number too long for long long also gives the fallback.
  if (ec != std::errc() || end == first) return fallback;
  // For example, "99999999999" clamps to INT32_MAX.
  return static_cast<int>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

static int16_t StoredNumber(SettingsStore& settings, const char* key) {
  int n = NumericPrefix(settings.Get(kApplicationName, "Version", key, "0"));
  // Clamped to the int16 range so that "40000" stores 32767 instead of wrapping.
  return static_cast<int16_t>(std::clamp(n, -32768, 32767));
}

Version ReadStoredVersion(SettingsStore& settings) {
  return {StoredNumber(settings, "Major"), StoredNumber(settings, "Minor"),
          StoredNumber(settings, "Revision")};
}

Status StoreVersion(Game& game, SettingsStore& settings) {
  settings.Set(kApplicationName, "Version", "Major", std::to_string(kRunningVersion.Major));
  settings.Set(kApplicationName, "Version", "Minor", std::to_string(kRunningVersion.Minor));
  settings.Set(kApplicationName, "Version", "Revision", std::to_string(kRunningVersion.Revision));
  // The settings are written first, whatever the save returns.
  return SaveGame(game);
}

// Characters marked as led from town (`LocLevel` -1) whose party is gone: at
// the orderly exit, and at start after a run that ended without one.
static bool SetFreeThoseLedFromTown(Game& game) {
  bool changed = false;
  for (int slot = 1; slot <= kMaxRoster; ++slot) {
    CharaRecord& c = *game.Roster(slot);
    if (c.LocLevel == -1) {
      c.LocLevel = 0;
      c.PartyNo = 0;
      changed = true;
    }
  }
  return changed;
}

// -1 led from town, 0 free in town, 1..21 a floor of the tower.
static bool IsPlace(int level) { return level >= -1 && level < kMazeLevels; }

struct RosterRepairs {
  bool changed = false;
  std::vector<std::string> told;
};

static RosterRepairs RepairRoster(Game& game) {
  RosterRepairs repairs;
  for (int slot = 1; slot <= kMaxRoster; ++slot) {
    CharaRecord& c = *game.Roster(slot);
    if (c.Id == 0) continue;
    // Deleting and choosing go by `Id`: a copy of another slot's number would
    // reach the wrong character.
    std::string who =
        c.Name.empty() ? "名簿の" + FullWidthNumber(slot) + "番目のキャラクター" : c.Name;
    if (c.Id != slot) {
      repairs.told.push_back(who + "の番号（" + FullWidthNumber(c.Id) + "）が壊れていたので、" +
                             FullWidthNumber(slot) + "に直しました");
      c.Id = slot;
    }
    // A level outside -1..kMazeLevels-1 puts the character at level 0, with position and party
    // cleared.
    if (!IsPlace(c.LocLevel)) {
      repairs.told.push_back(who + "の居場所（" + FullWidthNumber(c.LocLevel) +
                             "）が壊れていたので、城に戻しました");
      c.LocLevel = 0;
      c.LocX = 0;
      c.LocY = 0;
      c.PartyNo = 0;
      c.PartyPos = 0;
    }
  }
  // No party is led from town before the player forms one.
  bool freed = SetFreeThoseLedFromTown(game);
  // Repairs are saved when a character was freed, even if nothing was reported.
  repairs.changed = freed || !repairs.told.empty();
  return repairs;
}

StartOutcome StartSession(Game& game, SettingsStore& settings, Clock& clock) {
  StartOutcome outcome;
  RosterRepairs repairs = RepairRoster(game);
  outcome.told = std::move(repairs.told);
  Version stored = ReadStoredVersion(settings);
  if (game.GameState.Get(19) == 0) game.GameState.Set(19, 2);
  // StoreVersion also saves, so repairs are written either way. With the same version and no
  // repairs, nothing is saved.
  if (!(stored == kRunningVersion)) {
    outcome.saved = StoreVersion(game, settings);
  } else if (repairs.changed) {
    outcome.saved = SaveGame(game);
  }
  game.PartyLevel = -1;
  game.SessionStart = clock.SecondsSinceMidnight();
  // The game keeps the clock's address, so the clock must outlive the session.
  game.SessionClock = &clock;
  if (Dice(game, 1, 10, 0) == 1) game.GameState.Set(27, 1);
  return outcome;
}

Status LeaveGame(Game& game, Ui& ui) {
  for (int position = 1; position <= game.MemberCount(); ++position) {
    CharaRecord* member = game.Member(position);
    if (member == nullptr) continue;
    // A party not on a tower floor sends its members back to town at 0,0. A party in the tower
    // leaves them where it stands, with armour class reset to base and their party slot emptied.
    if (game.PartyLevel < 1) {
      member->LocX = 0;
      member->LocY = 0;
      member->LocLevel = 0;
      member->PartyNo = 0;
    } else {
      member->LocX = game.PartyX;
      member->LocY = game.PartyY;
      member->LocLevel = game.PartyLevel;
      member->AC = member->BaseAC;
      game.PartyMembers.Set(position, 0);
    }
  }
  SetFreeThoseLedFromTown(game);
  for (int flag = 34; flag <= 37; ++flag) game.GameState.Set(flag, 0);
  // With the save file closed, nothing is written and the leave counts as saved.
  Status saved = game.SaveFileOpen ? SaveGame(game) : Ok();
  // Each yes retries the save. A no ends the loop, and the failed status is returned.
  while (!saved &&
         ui.AskYesNo(SaveFailedMessage(saved) +
                     "\n\nもう一度セーブしますか？\n（いいえ：セーブせずに終わります）")) {
    saved = SaveGame(game);
  }
  // Closed whether or not the save succeeded.
  CloseSaveFile(game);
  return saved;
}

WindowGeometry ReadWindowGeometry(SettingsStore& settings) {
  WindowGeometry g;
  auto read = [&settings](const char* key, int fallback) {
    // A missing key reads as empty, so the field keeps its default.
    return NumericPrefix(settings.Get(kApplicationName, kMainCaption, key, ""), fallback);
  };
  g.Left = read("Left", g.Left);
  g.Top = read("Top", g.Top);
  g.Width = read("Width", g.Width);
  g.Height = read("Height", g.Height);
  return g;
}

void StoreWindowGeometry(SettingsStore& settings, const WindowGeometry& g) {
  settings.Set(kApplicationName, kMainCaption, "Left", std::to_string(g.Left));
  settings.Set(kApplicationName, kMainCaption, "Top", std::to_string(g.Top));
  settings.Set(kApplicationName, kMainCaption, "Width", std::to_string(g.Width));
  settings.Set(kApplicationName, kMainCaption, "Height", std::to_string(g.Height));
}

PixelRect InPixels(const WindowGeometry& g) {
  return {g.Left / kTwipsPerPixel, g.Top / kTwipsPerPixel, g.Width / kTwipsPerPixel,
          g.Height / kTwipsPerPixel};
}

WindowGeometry InTwips(const PixelRect& r) {
  // Pixels come from the window system, twips go to a store of 32-bit numbers.
  const auto twips = [](int pixels) {
    // Multiplied in long long and clamped, so a huge pixel value saturates instead of overflowing.
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(pixels) * kTwipsPerPixel,
                                                  INT32_MIN, INT32_MAX));
  };
  return {twips(r.Left), twips(r.Top), twips(r.Width), twips(r.Height)};
}

// One axis of FitOnScreen: the length within [smallest, the screen's], then
// the start moved so that the window starts and ends on the screen.
static void FitAxis(int& start, int& length, int screenStart, int screenLength, int smallest) {
  // The smallest length wins over a smaller screen: with a screen length of 500 and a smallest
  // length of 600, the window is 600 long.
  length = std::clamp(length, smallest, std::max(screenLength, smallest));
  const long long last = static_cast<long long>(screenStart) + screenLength - length;
  // With a screen of 0..1000 and a window starting at 900 with length 300, last is 700, so the
  // start becomes 700. When the window is at least as long as the screen, it starts at the
  // screen's start.
  start = last <= screenStart ? screenStart
                              : static_cast<int>(std::clamp<long long>(start, screenStart, last));
}

PixelRect FitOnScreen(const PixelRect& window, const PixelRect& screen, int smallestWidth,
                      int smallestHeight) {
  PixelRect fitted = window;
  FitAxis(fitted.Left, fitted.Width, screen.Left, screen.Width, smallestWidth);
  FitAxis(fitted.Top, fitted.Height, screen.Top, screen.Height, smallestHeight);
  return fitted;
}

WindowGeometry GeometryToStore(const WindowGeometry& stored, const PixelRect& window) {
  // Stored twips are kept when they still map to the window's pixels, so the remainder dropped by
  // the division is not lost on each save.
  return InPixels(stored) == window ? stored : InTwips(window);
}

}  // namespace qz
