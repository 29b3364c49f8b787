#include "platform/render/mesh.h"

#include <limits>

namespace dogsim {

void Mesh::recalculateBounds() {
  if (positions.empty()) {
    bounds_ = {};
    return;
  }
  constexpr float inf = std::numeric_limits<float>::max();
  Vector3 lo{inf, inf, inf};
  Vector3 hi{-inf, -inf, -inf};
  for (const Vector3& p : positions) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
  bounds_ = Bounds::fromMinMax(lo, hi);
}

void Mesh::recalculateNormals() {
  normals.assign(positions.size(), Vector3::zero());
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    const std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
    if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
    const Vector3 n = Vector3::cross(positions[b] - positions[a], positions[c] - positions[a]);
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (Vector3& n : normals) n = n.normalized();
}

void Mesh::markChanged() {
  recalculateBounds();
  ++version_;
}

const std::shared_ptr<const Mesh>& Mesh::coarser() const {
  static const std::shared_ptr<const Mesh> none;
  return coarserMadeAt_ == version_ ? coarser_ : none;
}

void Mesh::setCoarser(std::shared_ptr<const Mesh> coarser) {
  coarser_ = std::move(coarser);
  coarserMadeAt_ = version_;
}

bool Mesh::isValid() const {
  if (normals.size() != positions.size() || uvs.size() != positions.size() || indices.size() % 3 != 0) {
    return false;
  }
  for (std::uint32_t index : indices) {
    if (index >= positions.size()) return false;
  }
  return true;
}

}  // namespace dogsim
