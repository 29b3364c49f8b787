#include "platform/render/bounds_renderer.h"

#include <cmath>

#include "platform/engine/transform.h"
#include "platform/render/box_through_matrix.h"

namespace dogsim {

Bounds BoundsRenderer::worldBounds() const {
  const Vector3 half{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f, std::fabs(size.z) * 0.5f};
  return boxThroughMatrix({center, half}, transform().localToWorldMatrix());
}

}  // namespace dogsim
