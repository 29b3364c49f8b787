#include "platform/render/mesh_renderer.h"

#include "platform/engine/transform.h"
#include "platform/render/box_through_matrix.h"
#include "platform/render/mesh_filter.h"

namespace dogsim {

const Mesh* MeshRenderer::mesh() const {
  const MeshFilter* filter = getComponent<MeshFilter>();
  return filter != nullptr ? filter->mesh.get() : nullptr;
}

Bounds MeshRenderer::worldBounds() const {
  const Mesh* drawn = mesh();
  if (drawn == nullptr) return {transform().position(), Vector3::zero()};
  return boxThroughMatrix(drawn->bounds(), transform().localToWorldMatrix());
}

}  // namespace dogsim
