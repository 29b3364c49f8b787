#include "platform/services/desktop_url_opener.h"

#include "platform/engine/log.h"
#include "platform/services/program_launcher.h"
#include "platform/services/store_links.h"

namespace dogsim {

std::string DesktopUrlOpener::desktopAddressOf(const std::string& url) {
  std::string web = StoreLinks::webAddressOf(url);
  return web.empty() ? url : web;
}

bool DesktopUrlOpener::launch(const std::string& url) {
  const std::string address = desktopAddressOf(url);
  if (!ProgramLauncher::find(program_)) {
    Log::warning("URL opener: " + program_ + " is not installed; not opened: " + address);
    return false;
  }
  if (!ProgramLauncher::launch({program_, address})) {
    Log::warning("URL opener: " + program_ + " could not be started for " + address);
    return false;
  }
  Log::info("URL opener: opened " + address);
  return true;
}

}  // namespace dogsim
