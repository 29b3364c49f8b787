#include "platform/services/desktop_notifier.h"

#include "platform/services/program_launcher.h"

namespace dogsim {
namespace {

constexpr const char* kNotifier = "notify-send";

}  // namespace

std::vector<std::string> DesktopNotifier::arguments(std::string_view title, std::string_view text,
                                                    std::string_view iconPath) {
  std::vector<std::string> args{kNotifier, "--app-name=dogsim"};
  if (!iconPath.empty()) args.push_back("--icon=" + std::string(iconPath));
  args.emplace_back("--");
  args.emplace_back(title);
  args.emplace_back(text);
  return args;
}

DesktopNotifier::Outcome DesktopNotifier::show(std::string_view title, std::string_view text,
                                               std::string_view iconPath) {
  if (!ProgramLauncher::find(kNotifier)) return Outcome::NotInstalled;
  return ProgramLauncher::launch(arguments(title, text, iconPath)) ? Outcome::Shown : Outcome::Failed;
}

}  // namespace dogsim
