#include "platform/physics/box_collider.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/physics/bullet_math.h"

namespace dogsim {
namespace {

constexpr float kMinimumHalfExtent = 1e-4f;
constexpr float kBoxMargin = 0.04f;

}  // namespace

void BoxCollider::setSize(Vector3 size) {
  if (size.x < 0.0f || size.y < 0.0f || size.z < 0.0f) {
    Log::warning("BoxCollider on '" + gameObject().name() +
                 "' got a negative size; using its absolute value.");
    size = absolute(size);
  }
  size_ = size;
  markShapeDirty();
}

std::unique_ptr<btCollisionShape> BoxCollider::buildShape(Vector3 scale) {
  Vector3 half = absolute(Vector3::scale(size_, scale)) * 0.5f;
  half = {std::max(half.x, kMinimumHalfExtent), std::max(half.y, kMinimumHalfExtent),
          std::max(half.z, kMinimumHalfExtent)};
  auto shape = std::make_unique<btBoxShape>(toBt(half));
  // Bullet keeps the margin inside the box; thin boxes need a thinner one.
  shape->setMargin(std::min(kBoxMargin, std::min({half.x, half.y, half.z}) * 0.5f));
  return shape;
}

void BoxCollider::appendWorldTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const {
  Vector3 h = size_ * 0.5f;
  Vector3 c = center();
  std::vector<Vector3> corners;
  corners.reserve(8);
  for (int i = 0; i < 8; ++i) {
    corners.push_back(
        c + Vector3{(i & 1) != 0 ? h.x : -h.x, (i & 2) != 0 ? h.y : -h.y, (i & 4) != 0 ? h.z : -h.z});
  }
  // Two triangles per face; each wound so that the cross product of its
  // first two edges points out of the box.
  static const std::vector<int> kFaces = {
      0, 2, 3, 0, 3, 1,  // -z
      4, 5, 7, 4, 7, 6,  // +z
      0, 4, 6, 0, 6, 2,  // -x
      1, 3, 7, 1, 7, 5,  // +x
      0, 1, 5, 0, 5, 4,  // -y
      2, 6, 7, 2, 7, 3,  // +y
  };
  appendTransformed(corners, kFaces, vertices, indices);
}

}  // namespace dogsim
