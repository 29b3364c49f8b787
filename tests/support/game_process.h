#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace dogsim::test {

/// The dogsim executable of this build.
std::filesystem::path gameBinary();

/// The game run as a process of its own, its standard output and error on
/// one pipe that the test reads line by line. A process still running when
/// this ends is killed.
class GameProcess {
 public:
  explicit GameProcess(const std::vector<std::string>& arguments);
  ~GameProcess();
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  bool started() const { return pid_ > 0; }
  /// The next line the game wrote; none once it has closed its output.
  std::optional<std::string> readLine();
  /// Reads lines until one holds `fragment`; false when the output ends first.
  bool readUntil(const std::string& fragment);
  /// Everything the game writes from now until it ends.
  std::string readToEnd();
  void killNow();
  /// Waits for the process to end: its exit code, or -1 when a signal ended it.
  int wait();

 private:
  pid_t pid_ = -1;
  std::FILE* output_ = nullptr;
};

}  // namespace dogsim::test
