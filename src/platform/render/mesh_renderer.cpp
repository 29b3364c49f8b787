#include "platform/render/mesh_renderer.h"

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/render/box_through_matrix.h"
#include "platform/render/mesh_filter.h"

namespace dogsim {

const MeshFilter* MeshRenderer::filter() const {
  const MeshFilter* known = filter_.get();
  const bool lost = hadFilter_ && (known == nullptr || !known->alive());
  if (lost || filterKnownAt_ != GameObject::componentsVersion()) {
    filter_ = getComponent<MeshFilter>();
    known = filter_.get();
    hadFilter_ = known != nullptr;
    filterKnownAt_ = GameObject::componentsVersion();
  }
  return known;
}

const Mesh* MeshRenderer::mesh() const {
  const MeshFilter* found = filter();
  return found != nullptr ? found->mesh.get() : nullptr;
}

Bounds MeshRenderer::worldBounds() const {
  const Mesh* drawn = mesh();
  if (drawn == nullptr) return {transform().position(), Vector3::zero()};
  const Matrix4x4& toWorld = transform().localToWorldMatrix();
  const Bounds& local = drawn->bounds();
  const bool same = boundsKnownAt_ == transform().worldVersion() && local.center == meshBounds_.center &&
                    local.extents == meshBounds_.extents;
  if (!same) {
    worldBounds_ = boxThroughMatrix(local, toWorld);
    meshBounds_ = local;
    boundsKnownAt_ = transform().worldVersion();
  }
  return worldBounds_;
}

}  // namespace dogsim
