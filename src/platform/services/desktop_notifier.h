#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dogsim {

/// Shows a message through the desktop's notifier (`notify-send`) when one
/// is installed. The texts are handed over as fixed arguments after "--", so
/// no text can pass for an option. It logs nothing, so any thread may call it.
class DesktopNotifier {
 public:
  enum class Outcome { Shown, NotInstalled, Failed };

  static std::vector<std::string> arguments(std::string_view title, std::string_view text,
                                            std::string_view iconPath);
  static Outcome show(std::string_view title, std::string_view text, std::string_view iconPath = {});
};

}  // namespace dogsim
