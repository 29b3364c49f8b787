#include "platform/render/volumetric_light_beam.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"

namespace dogsim {
namespace {

constexpr int kSegments = 24;

/// An open cone from y = 0 (radius `top`) down to y = -length (radius
/// `bottom`); v runs from 1 at the top to 0 at the bottom, where the beam
/// has faded out.
std::shared_ptr<Mesh> openCone(float top, float bottom, float length) {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "LightBeam";
  const float slope = (bottom - top) / length;
  const float normalY = slope / std::sqrt(1.0f + slope * slope);
  const float normalRadial = 1.0f / std::sqrt(1.0f + slope * slope);
  for (int ring = 0; ring < 2; ++ring) {
    const float radius = ring == 0 ? top : bottom;
    const float y = ring == 0 ? 0.0f : -length;
    for (int s = 0; s <= kSegments; ++s) {
      const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(s) / kSegments;
      const float c = std::cos(angle);
      const float sn = std::sin(angle);
      mesh->positions.push_back({radius * c, y, radius * sn});
      mesh->normals.push_back({normalRadial * c, normalY, normalRadial * sn});
      mesh->uvs.push_back({static_cast<float>(s) / kSegments, ring == 0 ? 1.0f : 0.0f});
    }
  }
  constexpr auto kRing = static_cast<std::uint32_t>(kSegments + 1);
  for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(kSegments); ++s) {
    const std::uint32_t a = s;
    const std::uint32_t b = s + kRing;
    mesh->indices.insert(mesh->indices.end(), {a, a + 1, b, a + 1, b + 1, b});
  }
  mesh->recalculateBounds();
  return mesh;
}

}  // namespace

void VolumetricLightBeam::Awake() {
  buildCone();
  apply();
}

void VolumetricLightBeam::setOn(bool on) {
  on_ = on;
  apply();
}

void VolumetricLightBeam::buildCone() {
  if (length <= 0.0f) {
    Log::warning("VolumetricLightBeam on " + gameObject().name() + ": length " + std::to_string(length) +
                 " is not positive, using 1");
    length = 1.0f;
  }
  const float top = std::max(startRadius, 0.0f);
  const float bottom = std::max(endRadius, 0.0f);
  GameObject& object = gameObject();
  MeshFilter* filter = object.getComponent<MeshFilter>();
  if (filter == nullptr) filter = object.addComponent<MeshFilter>();
  filter->mesh = openCone(top, bottom, length);
  MeshRenderer* renderer = object.getComponent<MeshRenderer>();
  if (renderer == nullptr) renderer = object.addComponent<MeshRenderer>();
  renderer->material.color = color;
  renderer->material.unlit = true;
  renderer->material.additive = true;
  renderer->castShadows = false;
  renderer->receiveShadows = false;
  renderer_ = renderer;
}

void VolumetricLightBeam::apply() {
  if (MeshRenderer* renderer = renderer_.get()) renderer->setEnabled(on_);
  if (GameObject* bulb = glow.get()) bulb->setActive(on_);
}

}  // namespace dogsim
