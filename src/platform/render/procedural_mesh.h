#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/quaternion.h"
#include "platform/render/mesh.h"

namespace dogsim {

/// Meshes built from shapes, centred on the origin, with normals and uvs.
/// Sizes are full sizes (a unit box spans -0.5..0.5). Segment counts are
/// clamped to sensible minimums.
class ProceduralMesh {
 public:
  /// One shape of a merged mesh, placed within it.
  struct Part {
    std::shared_ptr<const Mesh> mesh;
    Vector3 offset;
    Quaternion rotation = Quaternion::identity();
  };

  static std::shared_ptr<Mesh> box(Vector3 size = Vector3::one());
  static std::shared_ptr<Mesh> sphere(float diameter = 1.0f, int segments = 24, int rings = 16);
  /// Upright along Y; `height` includes both rounded caps.
  static std::shared_ptr<Mesh> capsule(float diameter = 1.0f, float height = 2.0f, int segments = 24,
                                       int capRings = 8);
  static std::shared_ptr<Mesh> cylinder(float diameter = 1.0f, float height = 2.0f, int segments = 24);
  /// Base at y = -height / 2, tip at +height / 2.
  static std::shared_ptr<Mesh> cone(float diameter = 1.0f, float height = 1.0f, int segments = 24);
  /// Flat in XZ facing up, `size` along X and Z, cut into `cells` squares a side.
  static std::shared_ptr<Mesh> plane(Vector2 size = {10.0f, 10.0f}, int cells = 1);
  /// A grid of `columns` x `rows` heights (row-major, row 0 at -Z) spread
  /// over `size` (X and Z) with heights scaled by `size.y`. Missing heights
  /// count as 0. Each cell is split along its diagonal from (column, row)
  /// to (column + 1, row + 1), as TerrainCollider splits its cells.
  static std::shared_ptr<Mesh> heightField(const std::vector<float>& heights, int columns, int rows,
                                           Vector3 size);
  /// The parts as one mesh; its coarser copies are made of the parts' own.
  static std::shared_ptr<Mesh> merged(const std::vector<Part>& parts, const std::string& name);
};

}  // namespace dogsim
