#include "platform/engine/base64.h"

#include <array>

#include "platform/engine/log.h"

namespace dogsim {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::int8_t kNotInAlphabet = -1;

constexpr std::array<std::int8_t, 256> makeDecodeTable() {
  std::array<std::int8_t, 256> table{};
  table.fill(kNotInAlphabet);
  for (std::size_t i = 0; i < kAlphabet.size(); ++i) {
    table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
  }
  return table;
}

constexpr std::array<std::int8_t, 256> kDecodeTable = makeDecodeTable();

std::optional<std::vector<std::uint8_t>> refuse(std::string reason, std::string* error) {
  Log::warning("Base64: refused text: " + reason);
  if (error != nullptr) *error = std::move(reason);
  return std::nullopt;
}

std::size_t paddingLength(std::string_view text) {
  if (text.empty() || text.back() != '=') return 0;
  return text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
}

}  // namespace

std::string Base64::encode(std::span<const std::uint8_t> bytes) {
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const std::uint32_t group =
        (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
    for (int shift = 18; shift >= 0; shift -= 6) text.push_back(kAlphabet[(group >> shift) & 0x3Fu]);
  }
  const std::size_t rest = bytes.size() - i;
  if (rest == 0) return text;
  std::uint32_t group = std::uint32_t{bytes[i]} << 16;
  if (rest == 2) group |= std::uint32_t{bytes[i + 1]} << 8;
  text.push_back(kAlphabet[(group >> 18) & 0x3F]);
  text.push_back(kAlphabet[(group >> 12) & 0x3F]);
  text.push_back(rest == 2 ? kAlphabet[(group >> 6) & 0x3F] : '=');
  text.push_back('=');
  return text;
}

std::optional<std::vector<std::uint8_t>> Base64::decode(std::string_view text, std::string* error) {
  if (text.size() % 4 != 0) {
    return refuse("length " + std::to_string(text.size()) + " is not a multiple of four", error);
  }
  const std::size_t padding = paddingLength(text);
  const std::size_t digits = text.size() - padding;
  std::vector<std::uint8_t> bytes;
  bytes.reserve(text.size() / 4 * 3);
  std::uint32_t group = 0;
  int bits = 0;
  for (std::size_t i = 0; i < digits; ++i) {
    const std::int8_t value = kDecodeTable[static_cast<unsigned char>(text[i])];
    if (value == kNotInAlphabet) {
      return refuse("character " + std::to_string(static_cast<unsigned char>(text[i])) + " at " +
                        std::to_string(i) + " is not Base64",
                    error);
    }
    group = (group << 6) | static_cast<std::uint32_t>(value);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      bytes.push_back(static_cast<std::uint8_t>((group >> bits) & 0xFF));
    }
  }
  if ((group & ((1u << bits) - 1u)) != 0) return refuse("bits left over in the last character", error);
  return bytes;
}

}  // namespace dogsim
