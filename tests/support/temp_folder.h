/*
 * Each folder is named from the process id and a counter shared by every TempFolder in the
 * process, so parallel test processes and successive tests get separate folders; Write and Read
 * move whole files as raw bytes.
 */
#pragma once
// A fresh folder under the system's temporary folder, removed with its
// contents when the test ends.

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace qz::testing {

class TempFolder {
 public:
  TempFolder() {
    static std::atomic<int> counter{0};
    // With process 4321 the first folder is qz-test-4321-0, the next qz-test-4321-1.
    path_ = std::filesystem::temp_directory_path() /
            ("qz-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Clears a leftover folder of the same name before use.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    // The error_code form keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  // Copies would remove the same folder twice.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

  void Write(std::string_view name, std::string_view bytes) const {
    std::ofstream(path_ / name, std::ios::binary).write(bytes.data(), bytes.size());
  }
  std::string Read(std::string_view name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    // A missing file reads as an empty string.
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::filesystem::path path_;
};

}  // namespace qz::testing
