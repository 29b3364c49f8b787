#pragma once

#include "platform/engine/vector3.h"
#include "platform/render/renderer.h"

namespace dogsim {

/// A renderer that draws nothing but has a box in the view: an object that
/// should learn when its place comes into view or leaves it (a spawner of
/// animals) carries one. The box is given in the object's own space and
/// follows its placement, rotation and scale.
class BoundsRenderer final : public Renderer {
 public:
  Vector3 center;
  /// Full size of the box; a negative edge counts as its length.
  Vector3 size = Vector3::one();

  Bounds worldBounds() const override;
};

}  // namespace dogsim
