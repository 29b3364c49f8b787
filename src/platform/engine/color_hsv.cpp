#include "platform/engine/color_hsv.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/random.h"

namespace dogsim {

Color hsvToRgb(float hue, float saturation, float value) {
  const float s = std::clamp(saturation, 0.0f, 1.0f);
  const float v = std::clamp(value, 0.0f, 1.0f);
  const float h = std::clamp(hue, 0.0f, 1.0f) * 6.0f;
  const float sector = std::floor(h);
  const float f = h - sector;
  const float p = v * (1.0f - s);
  const float q = v * (1.0f - s * f);
  const float t = v * (1.0f - s * (1.0f - f));
  switch (static_cast<int>(sector) % 6) {
    case 0:
      return {v, t, p, 1.0f};
    case 1:
      return {q, v, p, 1.0f};
    case 2:
      return {p, v, t, 1.0f};
    case 3:
      return {p, q, v, 1.0f};
    case 4:
      return {t, p, v, 1.0f};
    default:
      return {v, p, q, 1.0f};
  }
}

Color randomColorHsv(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
                     float valueMax) {
  const float h = Random::range(hueMin, hueMax);
  const float s = Random::range(saturationMin, saturationMax);
  const float v = Random::range(valueMin, valueMax);
  return hsvToRgb(h, s, v);
}

}  // namespace dogsim
