#include "platform/services/store_links.h"

#include <cstdio>

namespace dogsim {
namespace {

constexpr std::string_view kMarketScheme = "market://";

bool isUnreserved(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

std::string percentEncoded(std::string_view text) {
  std::string out;
  for (unsigned char c : text) {
    if (isUnreserved(c)) {
      out += static_cast<char>(c);
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      out += escaped;
    }
  }
  return out;
}

}  // namespace

std::string StoreLinks::marketLink(std::string_view appId) {
  return "market://details?id=" + std::string(appId);
}

std::string StoreLinks::webPage(std::string_view appId) {
  return std::string(kWebAppsAddress) + "details?id=" + percentEncoded(appId);
}

std::string StoreLinks::webAddressOf(std::string_view marketLink) {
  if (!marketLink.starts_with(kMarketScheme)) return {};
  return std::string(kWebAppsAddress) + std::string(marketLink.substr(kMarketScheme.size()));
}

}  // namespace dogsim
