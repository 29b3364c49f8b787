/*
 * Gives item builders the pieces they share: merged meshes, a mesh filter and renderer pair, child
 * objects, and preset particle effects. Each effect adds its components to the object it is given
 * and returns the particle system, so a caller can still adjust it. waterSpray also loads a clip
 * by path, so the item sounds have to be registered before it runs.
 */
#include "content/items/item_kit.h"

#include "content/items/item_sounds.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/engine/transform.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"

namespace dogsim::item_kit {

std::shared_ptr<Mesh> merged(const std::vector<MeshPart>& parts, const std::string& name) {
  return ProceduralMesh::merged(parts, name);
}

void drawOn(GameObject& object, std::shared_ptr<Mesh> mesh, Color color) {
  object.addComponent<MeshFilter>(std::move(mesh));
  object.addComponent<MeshRenderer>(Material::colored(color));
}

ParticleSystem& waterSpray(GameObject& object, float speed, float spread) {
  auto* spray = object.addComponent<ParticleSystem>();
  spray->shape = ParticleEmitterShape::Cone;
  spray->shapeAngle = spread;
  spray->shapeRadius = 0.05f;
  // Drops leave at 80 to 100 percent of the requested speed: 7 gives 5.6 to 7.
  spray->startSpeed = {speed * 0.8f, speed};
  spray->startLifetime = {0.6f, 0.9f};
  spray->startSize = {0.06f, 0.12f};
  spray->startColor = Color::hex(0xB3E5FC, 0.8f);
  spray->endColorTint = Color::white().withAlpha(0.0f);
  spray->endSizeFactor = 2.0f;
  spray->gravityModifier = 1.0f;
  // At 120 drops a second living at most 0.9 s, about 108 are alive at once, well under the cap of
  // 300. Raising rate or lifetime past that cap would thin the jet.
  spray->rateOverTime = 120.0f;
  spray->maxParticles = 300;
  spray->simulationSpace = ParticleSimulationSpace::World;
  auto* sound = object.addComponent<AudioSource>();
  sound->clip = Resources::LoadAsset<AudioClip>(item_sounds::kWater);
  sound->loop = true;
  sound->volume = 0.5f;
  sound->spatialBlend = 1.0f;
  sound->minDistance = 2.0f;
  sound->maxDistance = 25.0f;
  return *spray;
}

ParticleSystem& idleSparkles(GameObject& object, Color color, float radius) {
  auto* glow = object.addComponent<ParticleSystem>();
  glow->shape = ParticleEmitterShape::Sphere;
  glow->shapeRadius = radius;
  glow->startSpeed = {0.05f, 0.2f};
  glow->startLifetime = {1.0f, 1.6f};
  glow->startSize = {0.05f, 0.1f};
  glow->startColor = color;
  glow->endColorTint = Color::white().withAlpha(0.0f);
  // Negative gravity makes the sparkles drift upwards instead of falling.
  glow->gravityModifier = -0.05f;
  glow->rateOverTime = 12.0f;
  glow->maxParticles = 60;
  return *glow;
}

ParticleSystem& sparkleBurst(GameObject& object, Color color, int count) {
  auto* burst = object.addComponent<ParticleSystem>();
  burst->looping = false;
  burst->duration = 1.0f;
  burst->rateOverTime = 0.0f;
  // The continuous rate is zero, so all particles come from this single burst at time 0. The
  // particle cap below equals count, which lets the whole burst fit.
  burst->bursts = {{0.0f, count}};
  burst->shape = ParticleEmitterShape::Sphere;
  burst->shapeRadius = 0.3f;
  burst->startSpeed = {1.5f, 3.5f};
  burst->startLifetime = {0.5f, 1.0f};
  burst->startSize = {0.06f, 0.14f};
  burst->startColor = color;
  burst->endColorTint = Color::white().withAlpha(0.0f);
  burst->gravityModifier = 0.4f;
  burst->maxParticles = count;
  return *burst;
}

GameObject* child(const std::string& name, GameObject& parent, Vector3 localPosition, bool active) {
  GameObject* object = GameObject::create(name, &parent.transform());
  object->transform().setLocalPosition(localPosition);
  object->setActive(active);
  return object;
}

}  // namespace dogsim::item_kit
