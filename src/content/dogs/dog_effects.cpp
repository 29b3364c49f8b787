#include "content/dogs/dog_effects.h"

#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/render/particle_system.h"

namespace dogsim::dog_effects {
namespace {

/// A system that emits only when a paw asks, into the world.
ParticleSystem& onDemand(GameObject& root) {
  ParticleSystem* s = root.addComponent<ParticleSystem>();
  s->playOnAwake = false;
  s->looping = false;
  s->rateOverTime = 0.0f;
  s->simulationSpace = ParticleSimulationSpace::World;
  return *s;
}

void buildFootprints(GameObject& root) {
  ParticleSystem& s = onDemand(root);
  s.startSpeed = {0.0f, 0.0f};
  s.startLifetime = {8.0f, 8.0f};
  s.startSize = {0.1f, 0.1f};
  s.startColor = Color::hex(0x5D4037, 0.55f);
  s.endColorTint = Color::white().withAlpha(0.0f);
  s.maxParticles = 200;
}

void buildPawDust(GameObject& root) {
  ParticleSystem& s = onDemand(root);
  s.shape = ParticleEmitterShape::Cone;
  s.shapeAngle = 45.0f;
  s.shapeRadius = 0.05f;
  s.startSpeed = {0.2f, 0.6f};
  s.startLifetime = {0.5f, 0.9f};
  s.startSize = {0.05f, 0.1f};
  s.startColor = Color::hex(0xD7CCC8, 0.6f);
  s.endColorTint = Color::white().withAlpha(0.0f);
  s.endSizeFactor = 2.5f;
  s.gravityModifier = -0.02f;
  s.maxParticles = 300;
}

void buildMountEffect(GameObject& root) {
  ParticleSystem* s = root.addComponent<ParticleSystem>();
  s->looping = false;
  s->duration = 1.0f;
  s->rateOverTime = 0.0f;
  s->bursts = {{0.0f, 40}};
  s->shape = ParticleEmitterShape::Sphere;
  s->shapeRadius = 0.4f;
  s->startSpeed = {1.5f, 3.0f};
  s->startLifetime = {0.5f, 0.9f};
  s->startSize = {0.06f, 0.14f};
  s->startColor = Color::hex(0xFFD54F);
  s->endColorTint = Color::white().withAlpha(0.0f);
  s->gravityModifier = 0.3f;
}

}  // namespace

void registerDogEffects(Resources& resources) {
  resources.registerTemplate(kFootprints, buildFootprints);
  resources.registerTemplate(kPawDust, buildPawDust);
  resources.registerTemplate(kMountEffect, buildMountEffect);
}

}  // namespace dogsim::dog_effects
