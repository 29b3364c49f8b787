#include "platform/navigation/nav_mesh_static.h"

#include "platform/engine/engine.h"
#include "platform/engine/transform.h"
#include "platform/navigation/nav_mesh_geometry.h"
#include "platform/navigation/navigation_module.h"

namespace dogsim {

namespace {

/// Corner indices of a box's six faces, two triangles each.
constexpr int kBoxFaces[12][3] = {{0, 1, 2}, {0, 2, 3}, {4, 6, 5}, {4, 7, 6}, {0, 4, 5}, {0, 5, 1},
                                  {3, 2, 6}, {3, 6, 7}, {0, 3, 7}, {0, 7, 4}, {1, 5, 6}, {1, 6, 2}};

}  // namespace

void NavMeshStatic::addBox(Vector3 center, Vector3 size) { boxes_.push_back({center, size}); }

void NavMeshStatic::addTriangle(Vector3 a, Vector3 b, Vector3 c) {
  triangles_.insert(triangles_.end(), {a, b, c});
}

void NavMeshStatic::appendGeometry(NavMeshGeometry& geometry) const {
  for (const Box& box : boxes_) appendBox(box, geometry);
  const Transform& t = transform();
  for (std::size_t i = 0; i + 2 < triangles_.size(); i += 3) {
    geometry.addTriangle(t.transformPoint(triangles_[i]), t.transformPoint(triangles_[i + 1]),
                         t.transformPoint(triangles_[i + 2]), walkable);
  }
}

void NavMeshStatic::appendBox(const Box& box, NavMeshGeometry& geometry) const {
  Vector3 h = box.size * 0.5f;
  Vector3 c = box.center;
  const Transform& t = transform();
  // Bottom 0-3 and top 4-7, in the same order round the box.
  Vector3 corners[8] = {
      {c.x - h.x, c.y - h.y, c.z - h.z}, {c.x - h.x, c.y - h.y, c.z + h.z}, {c.x + h.x, c.y - h.y, c.z + h.z},
      {c.x + h.x, c.y - h.y, c.z - h.z}, {c.x - h.x, c.y + h.y, c.z - h.z}, {c.x - h.x, c.y + h.y, c.z + h.z},
      {c.x + h.x, c.y + h.y, c.z + h.z}, {c.x + h.x, c.y + h.y, c.z - h.z},
  };
  for (Vector3& corner : corners) corner = t.transformPoint(corner);
  for (const auto& face : kBoxFaces) {
    geometry.addTriangle(corners[face[0]], corners[face[1]], corners[face[2]], walkable);
  }
}

// The navigation module must exist to bake this scene in its first frame.
void NavMeshStatic::OnEnable() {
  if (Engine* engine = Engine::currentOrNull()) engine->module<NavigationModule>();
}

}  // namespace dogsim
