#include "support/game_process.h"

#include <csignal>
#include <cstdlib>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace dogsim::test {

std::filesystem::path gameBinary() {
  if (const char* dir = std::getenv("DOGSIM_TEST_BINARY_DIR"); dir != nullptr && *dir != '\0') {
    return std::filesystem::path(dir) / "src" / "app" / "dogsim";
  }
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "src" / "app" /
         "dogsim";
}

GameProcess::GameProcess(const std::vector<std::string>& arguments) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return;
  const std::string binary = gameBinary().string();
  std::vector<char*> argv{const_cast<char*>(binary.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
  if (posix_spawn(&pid_, binary.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
  posix_spawn_file_actions_destroy(&actions);
  close(pipeEnds[1]);
  output_ = fdopen(pipeEnds[0], "r");
}

GameProcess::~GameProcess() {
  if (pid_ > 0) {
    killNow();
    wait();
  }
  if (output_ != nullptr) std::fclose(output_);
}

std::optional<std::string> GameProcess::readLine() {
  if (output_ == nullptr) return std::nullopt;
  std::string line;
  for (int c = std::fgetc(output_); c != EOF; c = std::fgetc(output_)) {
    if (c == '\n') return line;
    line += static_cast<char>(c);
  }
  if (line.empty()) return std::nullopt;
  return line;
}

bool GameProcess::readUntil(const std::string& fragment) {
  while (std::optional<std::string> line = readLine()) {
    if (line->find(fragment) != std::string::npos) return true;
  }
  return false;
}

std::string GameProcess::readToEnd() {
  std::string all;
  while (std::optional<std::string> line = readLine()) all += *line + "\n";
  return all;
}

void GameProcess::killNow() {
  if (pid_ > 0) kill(pid_, SIGKILL);
}

int GameProcess::wait() {
  if (pid_ <= 0) return -1;
  int status = 0;
  const pid_t ended = waitpid(pid_, &status, 0);
  pid_ = -1;
  return ended > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace dogsim::test
