#pragma once
// The command line of the game.

#include <QStringList>
#include <cstdint>
#include <optional>
#include <string>

namespace qz {

struct AppOptions {
  std::string dataDir;                // folder of QZ2.DAT, QZ1.DAT and QZ.ini
  std::optional<uint64_t> seed;       // seeds the random engine for reproducible plays
  std::string script;                 // a key script to play through the windows
  std::string transcript;             // where the script's messages are written
  bool timing = false;                // print when the title is ready and the main window
                                      // shows, starting the game at once, then leave
  std::string error;                  // what was wrong with the command line, if anything
};

// Parses the arguments after the program name; the default data folder is the
// program's own folder.
AppOptions ParseOptions(const QStringList& arguments, const std::string& programFolder);

}  // namespace qz
