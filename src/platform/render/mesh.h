#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/bounds.h"
#include "platform/engine/vector2.h"
#include "platform/engine/vector3.h"

namespace dogsim {

/// Triangles in object space. Front faces wind so that cross(b - a, c - a)
/// points out of the surface. The renderer uploads a mesh on first use and
/// again whenever `version` changes.
class Mesh {
 public:
  std::string name;
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;
  std::vector<Vector2> uvs;
  std::vector<std::uint32_t> indices;

  /// The box around every position (kept by recalculateBounds).
  const Bounds& bounds() const { return bounds_; }
  void recalculateBounds();
  /// Smooth normals from the triangles (area-weighted).
  void recalculateNormals();
  /// Call after changing the data: bounds are refreshed, the upload redone.
  void markChanged();
  std::uint64_t version() const { return version_; }
  std::size_t triangleCount() const { return indices.size() / 3; }
  /// Same number of positions, normals and uvs; every index in range.
  bool isValid() const;

  /// How far the triangles may stray from the smooth shape they stand for,
  /// in mesh units (0 when they are the shape).
  float shapeError = 0.0f;
  /// The same shape with fewer triangles, for views where the difference
  /// does not show; null when there is none or this mesh changed since.
  const std::shared_ptr<const Mesh>& coarser() const;
  void setCoarser(std::shared_ptr<const Mesh> coarser);

 private:
  Bounds bounds_;
  std::uint64_t version_ = 1;
  std::shared_ptr<const Mesh> coarser_;
  std::uint64_t coarserMadeAt_ = 0;
};

}  // namespace dogsim
