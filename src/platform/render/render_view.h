#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>

#include "platform/camera/frustum.h"
#include "platform/engine/color.h"
#include "platform/engine/matrix4x4.h"
#include "platform/engine/vector3.h"

namespace dogsim {

/// What clears a view before the scene is drawn.
enum class ViewClear { Sky, Color, DepthOnly, Nothing };

/// Part of the frame in pixels from the lower-left corner.
struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

/// Where the 3D view is drawn from: a camera's matrices, place and settings.
struct RenderView {
  Matrix4x4 view;
  Matrix4x4 projection;
  Vector3 position;
  Vector3 forward = Vector3::forward();
  float farPlane = 1000.0f;
  ViewClear clear = ViewClear::Sky;
  Color background = Color::black();
  PixelRect viewport;
  /// Layers drawn, one bit per layer.
  std::uint32_t cullingMask = 0xFFFFFFFFu;
  /// Renderers outside it are not drawn (they still cast shadows into it).
  std::optional<Frustum> frustum;

  Matrix4x4 viewProjection() const { return projection * view; }
  /// Pixels on screen that one metre spans at `distance` in front of the view.
  float pixelsPerMetre(float distance) const {
    const float atUnit = projection.at(1, 1) * static_cast<float>(viewport.height) * 0.5f;
    const bool perspective = projection.at(3, 3) == 0.0f;
    return perspective ? atUnit / std::max(distance, 0.01f) : atUnit;
  }
};

}  // namespace dogsim
