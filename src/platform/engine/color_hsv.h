#pragma once

#include "platform/engine/color.h"

namespace dogsim {

/// The opaque colour of hue, saturation and value, each 0..1 (hue wraps
/// around: 0 and 1 are both red). Values outside 0..1 are clamped.
Color hsvToRgb(float hue, float saturation, float value);

/// A random opaque colour, hue, saturation and value each drawn evenly from
/// its range with the engine's random numbers.
Color randomColorHsv(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
                     float valueMax);

}  // namespace dogsim
