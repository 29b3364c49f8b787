#include "platform/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/log.h"
#include "platform/ui/ui_system.h"

namespace dogsim {

void CanvasScaler::setUiScaleMode(ScaleMode mode) {
  mode_ = mode;
  UiSystem::markDirty();
}

void CanvasScaler::setScaleFactor(float factor) {
  if (!(factor > 0.0f)) {
    Log::warning("CanvasScaler: scale factor " + std::to_string(factor) + " is not positive; using 1");
    factor = 1.0f;
  }
  scaleFactor_ = factor;
  UiSystem::markDirty();
}

void CanvasScaler::setReferenceResolution(Vector2 resolution) {
  if (!(resolution.x > 0.0f && resolution.y > 0.0f)) {
    Log::warning("CanvasScaler: reference resolution must be positive; keeping 1920 x 1080");
    resolution = {1920.0f, 1080.0f};
  }
  referenceResolution_ = resolution;
  UiSystem::markDirty();
}

void CanvasScaler::setScreenMatchMode(ScreenMatchMode mode) {
  matchMode_ = mode;
  UiSystem::markDirty();
}

void CanvasScaler::setMatchWidthOrHeight(float match) {
  match_ = std::clamp(match, 0.0f, 1.0f);
  UiSystem::markDirty();
}

float CanvasScaler::scaleFactorFor(Vector2 screenSize) const {
  if (mode_ == ScaleMode::ConstantPixelSize) return scaleFactor_;
  if (!(screenSize.x > 0.0f && screenSize.y > 0.0f)) return 1.0f;
  float byWidth = screenSize.x / referenceResolution_.x;
  float byHeight = screenSize.y / referenceResolution_.y;
  if (matchMode_ == ScreenMatchMode::Expand) return std::min(byWidth, byHeight);
  // Blending in log space keeps a 2x wider and a 2x taller screen symmetric.
  float logWidth = std::log2(byWidth);
  float logHeight = std::log2(byHeight);
  return std::exp2(logWidth + (logHeight - logWidth) * match_);
}

}  // namespace dogsim
