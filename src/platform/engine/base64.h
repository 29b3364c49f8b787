#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dogsim {

/// Standard Base64 (the RFC 4648 alphabet with '+' and '/', '=' padding),
/// for keeping bytes in text such as values of the key-value store.
class Base64 {
 public:
  Base64() = delete;

  static std::string encode(std::span<const std::uint8_t> bytes);
  /// The bytes of canonical Base64 text, exactly as `encode` writes it.
  /// Anything else (a length that is not a multiple of four, a character
  /// outside the alphabet, padding anywhere but at the end, bits left over
  /// in the last character) is refused with a log line; `error`, when
  /// given, receives the reason.
  static std::optional<std::vector<std::uint8_t>> decode(std::string_view text, std::string* error = nullptr);
};

}  // namespace dogsim
