#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/engine/clock.h"

namespace dogsim {

/// Ticks as stored (decimal, no separators), written into a buffer of its
/// own, so a save made while playing needs no heap.
class TicksText {
 public:
  explicit TicksText(Ticks ticks);

  std::string_view view() const { return {digits_.data(), size_}; }

 private:
  // Enough for every 64-bit value with its sign.
  std::array<char, 20> digits_{};
  std::size_t size_ = 0;
};

}  // namespace dogsim
