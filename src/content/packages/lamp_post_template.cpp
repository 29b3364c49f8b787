#include "content/packages/package_templates.h"
#include "content/world/world_kit.h"
#include "core/game_layers.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/physics/capsule_collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/procedural_mesh.h"
#include "platform/render/volumetric_light_beam.h"
#include "world/scene_lamp_post.h"

namespace dogsim::package_templates {
namespace {

constexpr float kPoleHeight = 4.2f;
constexpr float kArm = 0.9f;
constexpr Color kPole = Color::hex(0x37474F);
constexpr Color kGlass = Color::hex(0xCFD8DC);
constexpr Color kLit = Color::hex(0xFFE9A8);

/// The bulb's bright shell, shown while the beam shines.
GameObject* Glow(Transform& head) {
  GameObject* glow =
      world_kit::shape("Glow", &head, ProceduralMesh::sphere(0.42f), kLit, {0.0f, -0.22f, 0.0f});
  auto* renderer = glow->getComponent<MeshRenderer>();
  renderer->material.unlit = true;
  renderer->castShadows = false;
  return glow;
}

}  // namespace

void buildLampPost(GameObject& root) {
  root.setLayer(GameLayers::Lamp);
  Transform& r = root.transform();
  world_kit::shape("Base", &r, ProceduralMesh::cylinder(0.45f, 0.3f), kPole, {0.0f, 0.15f, 0.0f});
  world_kit::shape("Pole", &r, ProceduralMesh::cylinder(0.16f, kPoleHeight), kPole,
                   {0.0f, kPoleHeight * 0.5f, 0.0f});
  world_kit::shape("Arm", &r, ProceduralMesh::box({0.12f, 0.12f, kArm}), kPole,
                   {0.0f, kPoleHeight - 0.1f, kArm * 0.5f});
  GameObject* head = world_kit::shape("Head", &r, ProceduralMesh::cone(0.7f, 0.4f), kPole,
                                      {0.0f, kPoleHeight - 0.05f, kArm});
  world_kit::shape("Bulb", &head->transform(), ProceduralMesh::sphere(0.36f), kGlass, {0.0f, -0.2f, 0.0f});
  GameObject* beamObject = GameObject::create("LightBeam", &head->transform());
  beamObject->transform().setLocalPosition({0.0f, -0.3f, 0.0f});
  auto* beam = beamObject->addComponent<VolumetricLightBeam>();
  beam->length = kPoleHeight - 0.4f;
  beam->startRadius = 0.2f;
  beam->endRadius = 1.7f;
  beam->glow = Glow(head->transform());
  auto* body = root.addComponent<CapsuleCollider>();
  body->setRadius(0.2f);
  body->setHeight(kPoleHeight);
  body->setCenter({0.0f, kPoleHeight * 0.5f, 0.0f});
  root.addComponent<SceneLampPost>();
}

}  // namespace dogsim::package_templates
