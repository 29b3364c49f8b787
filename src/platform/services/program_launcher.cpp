#include "platform/services/program_launcher.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include <sys/wait.h>
#include <unistd.h>

namespace dogsim {
namespace {

bool isExecutable(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec) && ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

std::optional<std::filesystem::path> ProgramLauncher::find(std::string_view program) {
  if (program.empty()) return std::nullopt;
  if (program.find('/') != std::string_view::npos) {
    std::filesystem::path path(program);
    return isExecutable(path) ? std::optional(path) : std::nullopt;
  }
  const char* searchPath = std::getenv("PATH");
  std::string_view folders = searchPath != nullptr ? searchPath : "";
  while (!folders.empty()) {
    const std::size_t end = std::min(folders.find(':'), folders.size());
    std::filesystem::path candidate = std::filesystem::path(folders.substr(0, end)) / program;
    if (end > 0 && isExecutable(candidate)) return candidate;
    folders.remove_prefix(std::min(end + 1, folders.size()));
  }
  return std::nullopt;
}

bool ProgramLauncher::launch(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return false;
  std::optional<std::filesystem::path> program = find(arguments.front());
  if (!program) return false;
  // Everything the children use is made before forking.
  const std::string file = program->string();
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  // The program runs as a grandchild that nobody waits for, so it never
  // lingers as a zombie; the short-lived child is reaped here at once.
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    const pid_t grandchild = ::fork();
    if (grandchild == 0) {
      ::execv(file.c_str(), argv.data());
      ::_exit(127);
    }
    ::_exit(grandchild < 0 ? 1 : 0);
  }
  int status = 0;
  pid_t waited = 0;
  do {
    waited = ::waitpid(child, &status, 0);
  } while (waited < 0 && errno == EINTR);
  return waited == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace dogsim
