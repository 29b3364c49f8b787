#pragma once

#include <cstdint>

#include "platform/engine/ref.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"

namespace dogsim {

class Mesh;
class MeshFilter;

/// Draws the mesh of the object's MeshFilter with a material.
class MeshRenderer : public Renderer {
 public:
  MeshRenderer() = default;
  explicit MeshRenderer(Material surface) : material(std::move(surface)) {}

  Material material;
  bool castShadows = true;
  bool receiveShadows = true;

  /// The object's MeshFilter, or null.
  const MeshFilter* filter() const;
  /// The mesh to draw, or null when the object has no MeshFilter or mesh.
  const Mesh* mesh() const;
  /// The mesh's bounds through the object's transform; a point at the
  /// object's position when there is no mesh.
  Bounds worldBounds() const override;

 private:
  // Cameras and the renderer ask for both many times a frame; they change
  // only when a component is added or destroyed, or the object or mesh moves.
  mutable Ref<MeshFilter> filter_;
  mutable bool hadFilter_ = false;
  mutable std::uint64_t filterKnownAt_ = 0;
  mutable Bounds meshBounds_;
  mutable Bounds worldBounds_;
  mutable std::uint64_t boundsKnownAt_ = 0;
};

}  // namespace dogsim
