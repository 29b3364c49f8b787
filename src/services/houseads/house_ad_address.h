#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace dogsim {

/// Addresses on the house-ad server. Paths come from the server's records,
/// so they are joined to the base address only when the result can reach
/// nothing but the base's scheme, host and port.
class HouseAdAddress {
 public:
  /// Why `path` cannot be joined; empty when it can. A path must start with
  /// exactly one "/" and carry no "@", "\", scheme ("://"), fragment, space
  /// or control character.
  static std::string RefusalOf(std::string_view path);
  /// base + path, or none when the path is refused.
  static std::optional<std::string> Join(std::string_view base, std::string_view path);
};

}  // namespace dogsim
