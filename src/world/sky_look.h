#pragma once

#include "platform/engine/color.h"

namespace dogsim {

/// The colours of the sky and the air at one moment of the day.
struct SkyLook {
  Color skyTop;
  Color skyHorizon;
  Color ambientSky;
  Color ambientGround;
  Color fog;

  /// Each colour `t` of the way from `a` to `b` (t clamped to 0..1).
  static SkyLook lerp(const SkyLook& a, const SkyLook& b, float t) {
    return {Color::lerp(a.skyTop, b.skyTop, t), Color::lerp(a.skyHorizon, b.skyHorizon, t),
            Color::lerp(a.ambientSky, b.ambientSky, t), Color::lerp(a.ambientGround, b.ambientGround, t),
            Color::lerp(a.fog, b.fog, t)};
  }
};

}  // namespace dogsim
