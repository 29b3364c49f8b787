#include "platform/camera/renderer_group.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/bounds.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"

namespace dogsim {
namespace {

float LargestScale(Vector3 s) { return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}); }

/// How far a point of the object's own meshes can get from the group's
/// origin, when the object's origin is at most `origin` from it and `scale`
/// is the largest scale down to the object, its own included.
float FurthestOwnMesh(const GameObject& object, float origin, float scale) {
  float furthest = 0.0f;
  for (const auto& c : object.components()) {
    const auto* renderer = dynamic_cast<const MeshRenderer*>(c.get());
    const Mesh* mesh = renderer != nullptr && c->alive() ? renderer->mesh() : nullptr;
    if (mesh == nullptr) continue;
    const Bounds& box = mesh->bounds();
    furthest = std::max(furthest, origin + (box.center.magnitude() + box.extents.magnitude()) * scale);
  }
  return furthest;
}

/// The same for the object and everything below it but nested groups.
float FurthestBelow(const GameObject& object, float origin, float scale) {
  float furthest = FurthestOwnMesh(object, origin, scale);
  const Transform& t = object.transform();
  for (int i = 0; i < t.childCount(); ++i) {
    const Transform& child = *t.getChild(i);
    if (child.gameObject().getComponent<RendererGroup>() != nullptr) continue;
    const float childOrigin = origin + child.localPosition().magnitude() * scale;
    const float childScale = scale * LargestScale(child.localScale());
    furthest = std::max(furthest, FurthestBelow(child.gameObject(), childOrigin, childScale));
  }
  return furthest;
}

}  // namespace

void RendererGroup::fitReach(float slack) {
  // The group's own scale is left out: the cameras apply it with its placement.
  reach = FurthestBelow(gameObject(), 0.0f, 1.0f) + std::max(0.0f, slack);
}

}  // namespace dogsim
