/*
 * Decides by text alone whether a server path may be appended to a base address, and appends it
 * unchanged; nothing is parsed as a URL or escaped.
 */
#include "services/houseads/house_ad_address.h"

#include <algorithm>

namespace dogsim {

std::string HouseAdAddress::RefusalOf(std::string_view path) {
  // The leading slash ends the host: after a base ending in host "a", the path ".b/x" would name
  // host "a.b", while "/b/x" stays on "a".
  if (!path.starts_with('/') || path.starts_with("//")) return "a server path must start with one \"/\"";
  if (path.find("://") != std::string_view::npos) return "a server path must not carry a scheme";
  // The unsigned type lets bytes from 0x80 up pass; as negative signed chars they would satisfy
  // the "<= 0x20" test.
  const bool hasForbidden = std::any_of(path.begin(), path.end(), [](unsigned char c) {
    return c == '@' || c == '\\' || c == '#' || c <= 0x20 || c == 0x7f;
  });
  if (hasForbidden) return "a server path must not carry \"@\", \"\\\", \"#\", spaces or control characters";
  return {};
}

std::optional<std::string> HouseAdAddress::Join(std::string_view base, std::string_view path) {
  if (!RefusalOf(path).empty()) return std::nullopt;
  return std::string(base) + std::string(path);
}

}  // namespace dogsim
