/*
 * Starts qzc as a child process with posix_spawn, sending its standard output and standard error
 * to two files in a scratch folder, waits for it to end and returns its exit code with both
 * captured texts. Because those file names are fixed, each run overwrites the previous capture in
 * the same folder.
 */
#pragma once
// Runs the qzc program as a separate process and captures what it prints.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace qz::testing {

struct QzcResult {
  int exitCode = -1;  // -1 when it did not end normally
  std::string out;
  std::string err;
};

inline std::string ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A missing or unreadable file gives an empty string.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteFileBytes(const std::filesystem::path& path, std::string_view bytes) {
  // Missing parent folders are created first.
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Runs qzc with the arguments; its output goes through files in `scratch`.
inline QzcResult RunQzc(std::vector<std::string> args, const std::filesystem::path& scratch) {
  std::filesystem::path outPath = scratch / "qzc-stdout.txt";
  std::filesystem::path errPath = scratch / "qzc-stderr.txt";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  // QZC_PATH is both the program spawned and its argv[0]; argv points into this local copy of the
  // arguments, which stays alive until the call returns.
  args.insert(args.begin(), QZC_PATH);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  QzcResult result;
  int spawned = posix_spawn(&pid, QZC_PATH, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // If the spawn fails, the result keeps exitCode -1 and empty outputs; a child killed by a signal
  // also keeps -1.
  if (spawned != 0) return result;
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  result.out = ReadFileBytes(outPath);
  result.err = ReadFileBytes(errPath);
  return result;
}

}  // namespace qz::testing
