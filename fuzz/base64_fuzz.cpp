// Base64 decoding of text read back from the store: malformed text is
// refused, accepted text is exactly what encoding writes, and any bytes
// come back unchanged through encoding and decoding.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/engine/base64.h"
#include "platform/engine/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    dogsim::Log::setEcho(false);
    return true;
  }();
  (void)quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const auto decoded = dogsim::Base64::decode(text)) {
    if (dogsim::Base64::encode(*decoded) != text) __builtin_trap();
  }
  const std::span<const uint8_t> bytes(data, size);
  const auto back = dogsim::Base64::decode(dogsim::Base64::encode(bytes));
  if (!back || !std::equal(back->begin(), back->end(), bytes.begin(), bytes.end())) __builtin_trap();
  return 0;
}
