#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dogsim {

/// Starts desktop helper programs (the link opener, the notifier) the way a
/// launcher does: the arguments go to the program as they are, never
/// through a shell, and the game does not wait for it to finish.
class ProgramLauncher {
 public:
  /// The program's file on PATH; a name with a "/" is taken as a path.
  static std::optional<std::filesystem::path> find(std::string_view program);
  /// Starts `arguments[0]` with all of `arguments`; false when the program
  /// cannot be found or started.
  static bool launch(const std::vector<std::string>& arguments);
};

}  // namespace dogsim
