#pragma once

#include <string_view>

#include "platform/services/device_screen.h"

namespace dogsim {

class Engine;

/// Edges of the screen that something covers, in screen pixels.
struct ScreenInsets {
  float left = 0.0f;
  float top = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;
};

/// The desktop's screen: the whole window is safe unless a notch is
/// simulated, so layout code can be tried against one; the orientation
/// follows the window's shape (portrait only when narrower than tall).
class DesktopScreen final : public DeviceScreen {
 public:
  explicit DesktopScreen(const Engine& engine, ScreenInsets simulatedNotch = {})
      : engine_(engine), notch_(simulatedNotch) {}

  /// "left,top,right,bottom" in pixels; empty text is no notch, and bad
  /// text is logged and means no notch too.
  static ScreenInsets parseInsets(std::string_view text);
  /// parseInsets of DOGSIM_SIMULATED_NOTCH.
  static ScreenInsets insetsFromEnvironment();

  Rect safeArea() const override;
  ScreenOrientation orientation() const override;

 private:
  const Engine& engine_;
  ScreenInsets notch_;
};

}  // namespace dogsim
