#include "platform/services/house_ad_server_settings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>

#include "platform/engine/log.h"

namespace dogsim {
namespace {

bool isHostCharacter(unsigned char c) { return std::isalnum(c) != 0 || c == '.' || c == '-'; }

bool validPort(std::string_view digits) {
  int port = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
  return !digits.empty() && ec == std::errc{} && end == digits.data() + digits.size() && port >= 1 &&
         port <= 65535;
}

std::string lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

}  // namespace

std::optional<std::string> HouseAdServerSettings::validBaseUrl(std::string_view text) {
  const std::size_t schemeEnd = text.find("://");
  if (schemeEnd == std::string_view::npos) return std::nullopt;
  const std::string scheme = lower(text.substr(0, schemeEnd));
  if (scheme != "http" && scheme != "https") return std::nullopt;
  std::string_view authority = text.substr(schemeEnd + 3);
  if (authority.ends_with('/')) authority.remove_suffix(1);
  const std::size_t colon = authority.find(':');
  const std::string_view host = authority.substr(0, colon);
  if (host.empty() || !std::all_of(host.begin(), host.end(), isHostCharacter)) return std::nullopt;
  if (colon != std::string_view::npos && !validPort(authority.substr(colon + 1))) return std::nullopt;
  return scheme + "://" + std::string(authority);
}

std::unique_ptr<HouseAdServerSettings> HouseAdServerSettings::fromBuildAndEnvironment() {
  const char* fromEnvironment = std::getenv("DOGSIM_HOUSE_ADS_URL");
  // The build's address comes from the CMake cache variable of that name.
  const std::string_view address =
      fromEnvironment != nullptr && *fromEnvironment != '\0' ? fromEnvironment : DOGSIM_HOUSE_ADS_URL;
  if (address.empty()) return nullptr;
  std::optional<std::string> base = validBaseUrl(address);
  if (!base) {
    Log::warning("House ads: '" + std::string(address) +
                 "' is not an http address of a host and port; house ads stay off");
    return nullptr;
  }
  return std::make_unique<HouseAdServerSettings>(*base);
}

}  // namespace dogsim
