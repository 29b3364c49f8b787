#include "platform/services/desktop_screen.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace dogsim {
namespace {

bool readInset(std::string_view part, float& out) {
  auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), out);
  return ec == std::errc{} && end == part.data() + part.size() && out >= 0.0f && out < 1e5f;
}

}  // namespace

ScreenInsets DesktopScreen::parseInsets(std::string_view text) {
  if (text.empty()) return {};
  std::array<float, 4> values{};
  std::string_view rest = text;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const std::size_t comma = rest.find(',');
    const bool last = i + 1 == values.size();
    if ((comma == std::string_view::npos) != last || !readInset(rest.substr(0, comma), values[i])) {
      Log::warning("Screen: simulated notch '" + std::string(text) +
                   "' is not four pixel counts 'left,top,right,bottom'; no notch");
      return {};
    }
    rest.remove_prefix(last ? rest.size() : comma + 1);
  }
  return {values[0], values[1], values[2], values[3]};
}

ScreenInsets DesktopScreen::insetsFromEnvironment() {
  const char* text = std::getenv("DOGSIM_SIMULATED_NOTCH");
  return parseInsets(text != nullptr ? text : "");
}

Rect DesktopScreen::safeArea() const {
  const Vector2 size = engine_.screenSize();
  const float left = std::min(notch_.left, size.x);
  const float bottom = std::min(notch_.bottom, size.y);
  return {left, bottom, std::max(0.0f, size.x - left - notch_.right),
          std::max(0.0f, size.y - bottom - notch_.top)};
}

ScreenOrientation DesktopScreen::orientation() const {
  const Vector2 size = engine_.screenSize();
  return size.x < size.y ? ScreenOrientation::Portrait : ScreenOrientation::Landscape;
}

}  // namespace dogsim
