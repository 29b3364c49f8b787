#pragma once

#include <memory>

#include "platform/engine/color.h"
#include "platform/engine/texture.h"
#include "platform/engine/vector2.h"

namespace dogsim {

/// How a mesh's surface looks: a flat colour, optionally times a texture,
/// lit by the scene's light (or unlit), opaque or blended.
struct Material {
  Color color = Color::white();
  std::shared_ptr<Texture2D> texture;
  /// Texture repeats over the surface.
  Vector2 textureScale{1.0f, 1.0f};
  /// Ignore light and shadow (glowing signs, effects).
  bool unlit = false;
  /// Blend by the colour's alpha (water, glass); drawn after opaque meshes.
  bool transparent = false;
  /// Adds its light to what lies behind it (light beams): drawn after the
  /// blended meshes from both sides, never hiding anything. The alpha scales
  /// the light, which also fades towards the surface's edges as seen from the
  /// camera and along its v texture coordinate from 1 (full) to 0 (none).
  bool additive = false;

  static Material colored(Color color) {
    Material m;
    m.color = color;
    m.transparent = color.a < 1.0f;
    return m;
  }
};

}  // namespace dogsim
