#include "platform/engine/ticks_text.h"

#include <charconv>

namespace dogsim {

TicksText::TicksText(Ticks ticks) {
  const std::to_chars_result written = std::to_chars(digits_.data(), digits_.data() + digits_.size(), ticks);
  size_ = static_cast<std::size_t>(written.ptr - digits_.data());
}

}  // namespace dogsim
