#pragma once

#include "platform/engine/engine_module.h"
#include "platform/engine/rect.h"

namespace dogsim {

enum class ScreenOrientation { Portrait, Landscape };

/// The screen as the device describes it: the safe area (the part no notch,
/// rounded corner or system bar covers) and the orientation. Game code
/// reaches it as `engine.findModule<DeviceScreen>()`.
class DeviceScreen : public EngineModule {
 public:
  /// In screen pixels, origin bottom-left.
  virtual Rect safeArea() const = 0;
  virtual ScreenOrientation orientation() const = 0;
};

}  // namespace dogsim
