#include "platform/camera/frustum.h"

#include <cmath>

namespace dogsim {
namespace {

Plane planeFrom(const Matrix4x4& m, int row, float sign) {
  Vector3 n{m.at(3, 0) + sign * m.at(row, 0), m.at(3, 1) + sign * m.at(row, 1),
            m.at(3, 2) + sign * m.at(row, 2)};
  float d = m.at(3, 3) + sign * m.at(row, 3);
  const float length = n.magnitude();
  if (length > 1e-12f) {
    n = n / length;
    d /= length;
  }
  return {n, d};
}

}  // namespace

Frustum Frustum::fromMatrix(const Matrix4x4& worldToClip) {
  Frustum f;
  for (std::size_t axis = 0; axis < 3; ++axis) {
    f.planes_[axis * 2] = planeFrom(worldToClip, static_cast<int>(axis), 1.0f);
    f.planes_[axis * 2 + 1] = planeFrom(worldToClip, static_cast<int>(axis), -1.0f);
  }
  return f;
}

bool Frustum::contains(Vector3 point) const {
  for (const Plane& p : planes_) {
    if (p.signedDistance(point) < 0.0f) return false;
  }
  return true;
}

bool Frustum::intersects(const Bounds& box) const {
  for (const Plane& p : planes_) {
    // The box corner furthest along the plane's normal.
    const Vector3 far{box.center.x + (p.normal.x >= 0.0f ? box.extents.x : -box.extents.x),
                      box.center.y + (p.normal.y >= 0.0f ? box.extents.y : -box.extents.y),
                      box.center.z + (p.normal.z >= 0.0f ? box.extents.z : -box.extents.z)};
    if (p.signedDistance(far) < 0.0f) return false;
  }
  return true;
}

bool Frustum::intersectsSphere(Vector3 centre, float radius) const {
  for (const Plane& p : planes_) {
    if (p.signedDistance(centre) < -radius) return false;
  }
  return true;
}

bool Frustum::containsSphere(Vector3 centre, float radius) const {
  for (const Plane& p : planes_) {
    if (p.signedDistance(centre) < radius) return false;
  }
  return true;
}

}  // namespace dogsim
