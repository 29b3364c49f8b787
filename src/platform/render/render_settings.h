#pragma once

#include "platform/engine/color.h"
#include "platform/engine/engine_module.h"

namespace dogsim {

class Engine;

/// The scene-wide look: ambient light, sky gradient and distance fog. One
/// per run; scenes set it when they are built.
class RenderSettings : public EngineModule {
 public:
  explicit RenderSettings(Engine&) {}

  Color skyTopColor = Color::hex(0x8EC9F0);
  Color skyHorizonColor = Color::hex(0xE6F4FF);
  /// Light from the sky on faces that point up, and from the ground below.
  Color ambientSkyColor = Color::hex(0xB4C8DC);
  Color ambientGroundColor = Color::hex(0x7A7060);
  bool fog = true;
  Color fogColor = Color::hex(0xE6F4FF);
  float fogStartDistance = 60.0f;
  float fogEndDistance = 260.0f;
  /// A round disc in the sky where the sun's light comes from (the sun by
  /// day, the moon by night), `sunDiscDegrees` across.
  bool sunDisc = false;
  Color sunDiscColor = Color::hex(0xFFF8E1);
  float sunDiscDegrees = 3.0f;

  /// The running engine's settings (created on first use).
  static RenderSettings& current();
};

}  // namespace dogsim
