#pragma once

#include "platform/engine/component.h"
#include "platform/engine/vector2.h"

namespace dogsim {

/// Sets how many screen pixels a canvas unit is. By default the canvas is
/// laid out for 1920 x 1080 and scaled so that the whole reference fits on
/// the screen, whatever its shape: the canvas grows along the screen's
/// longer side instead of being cut off.
class CanvasScaler final : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  /// How ScaleWithScreenSize meets a screen of another shape: a blend of
  /// width and height, or the reference kept whole (the smaller of both).
  enum class ScreenMatchMode { MatchWidthOrHeight, Expand };

  ScaleMode uiScaleMode() const { return mode_; }
  void setUiScaleMode(ScaleMode mode);
  /// The factor used in ConstantPixelSize mode.
  float scaleFactor() const { return scaleFactor_; }
  void setScaleFactor(float factor);
  Vector2 referenceResolution() const { return referenceResolution_; }
  void setReferenceResolution(Vector2 resolution);
  ScreenMatchMode screenMatchMode() const { return matchMode_; }
  void setScreenMatchMode(ScreenMatchMode mode);
  /// With MatchWidthOrHeight: 0 follows the width, 1 the height; between, a blend of both.
  float matchWidthOrHeight() const { return match_; }
  void setMatchWidthOrHeight(float match);

  /// Screen pixels per canvas unit on a screen of this size.
  float scaleFactorFor(Vector2 screenSize) const;

 private:
  ScaleMode mode_ = ScaleMode::ScaleWithScreenSize;
  float scaleFactor_ = 1.0f;
  Vector2 referenceResolution_{1920.0f, 1080.0f};
  ScreenMatchMode matchMode_ = ScreenMatchMode::Expand;
  float match_ = 1.0f;
};

}  // namespace dogsim
