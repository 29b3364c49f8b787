#pragma once

#include <array>

#include "platform/engine/bounds.h"
#include "platform/engine/matrix4x4.h"
#include "platform/engine/vector3.h"

namespace dogsim {

/// A plane n·p + d = 0 whose normal points to the inside.
struct Plane {
  Vector3 normal = Vector3::up();
  float distance = 0.0f;

  float signedDistance(Vector3 p) const { return Vector3::dot(normal, p) + distance; }
};

/// The six planes that bound what a camera sees: left, right, bottom, top,
/// near, far.
class Frustum {
 public:
  /// From a world-to-clip matrix (projection × view) in the OpenGL clip convention.
  static Frustum fromMatrix(const Matrix4x4& worldToClip);

  const std::array<Plane, 6>& planes() const { return planes_; }
  bool contains(Vector3 point) const;
  /// True when some part of the box may be inside: boxes that straddle a
  /// corner of the frustum can count as inside, never the other way round.
  bool intersects(const Bounds& box) const;
  /// The same for a sphere.
  bool intersectsSphere(Vector3 centre, float radius) const;
  /// True when all of the sphere is inside.
  bool containsSphere(Vector3 centre, float radius) const;

 private:
  std::array<Plane, 6> planes_{};
};

}  // namespace dogsim
