#pragma once
// The commands of qzc. Each command lives in its own file and is listed once
// in the table of main.cpp; a new command is a new file and one more line.

#include <iosfwd>
#include <span>
#include <string_view>

namespace qz::qzc {

// Exit statuses shared by every command.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;  // a file is missing, damaged or cannot be written
inline constexpr int kExitUsage = 2;   // the command line is wrong

// What a command gets: its own arguments (after the command name) and the
// two streams, so that tests and later commands can run it in-process too.
struct CommandIo {
  std::span<const std::string_view> arguments;
  std::ostream& out;
  std::ostream& err;
};

struct Command {
  std::string_view name;
  std::string_view arguments;  // as the usage text shows them
  std::string_view summary;
  // How many arguments the command takes; more or fewer is a usage error.
  int minArguments;
  int maxArguments;
  int (*run)(const CommandIo& io);
};

int RunRoster(const CommandIo& io);
int RunResave(const CommandIo& io);

}  // namespace qz::qzc
