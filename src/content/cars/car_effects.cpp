/*
 * Defines the particle effects of the cars as templates built on demand. Two helpers set up the
 * common cases, a steady rising plume and a single burst, and return the system so that each
 * builder can override what differs. Particles live in world space, so those already in the air
 * stay behind when their source moves.
 */
#include "content/cars/car_effects.h"

#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/engine/transform.h"
#include "platform/render/particle_system.h"

namespace dogsim::car_effects {
namespace {

/// Rising puffs that spread and fade, on a child turned to blow upwards
/// (a copy's root takes the car's rotation).
ParticleSystem& Plume(GameObject& root, const char* name, Color color, float rate) {
  GameObject* plume = GameObject::create(name, &root.transform());
  // A cone blows along its forward axis; -90 degrees about x points that axis up. The turn sits on
  // the child because a rotation set on the root would be overwritten.
  plume->transform().setLocalRotation(Quaternion::euler(-90.0f, 0.0f, 0.0f));
  ParticleSystem* s = plume->addComponent<ParticleSystem>();
  s->looping = true;
  s->rateOverTime = rate;
  s->shape = ParticleEmitterShape::Cone;
  s->shapeAngle = 15.0f;
  s->shapeRadius = 0.2f;
  s->startSpeed = {0.8f, 1.4f};
  s->startLifetime = {1.5f, 2.5f};
  s->startSize = {0.3f, 0.5f};
  s->startColor = color;
  s->endColorTint = Color::white().withAlpha(0.0f);
  s->endSizeFactor = 3.0f;
  s->simulationSpace = ParticleSimulationSpace::World;
  // Well above what the plumes need: 18 a second living up to 2.5 seconds is about 45 at once.
  s->maxParticles = 120;
  return *s;
}

/// One burst that flies out and is gone.
ParticleSystem& Burst(GameObject& root, int count, ParticleRange speed, ParticleRange size) {
  ParticleSystem* s = root.addComponent<ParticleSystem>();
  s->looping = false;
  s->duration = 1.0f;
  // With no steady rate and no looping, the burst at time 0 is all that is emitted.
  s->rateOverTime = 0.0f;
  s->bursts = {{0.0f, count}};
  s->shape = ParticleEmitterShape::Sphere;
  s->shapeRadius = 0.2f;
  s->startSpeed = speed;
  s->startSize = size;
  s->startLifetime = {0.3f, 0.7f};
  s->endColorTint = Color::white().withAlpha(0.0f);
  s->simulationSpace = ParticleSimulationSpace::World;
  return *s;
}

void BuildSmoke(GameObject& root) { Plume(root, "Smoke", Color::hex(0x9E9E9E, 0.7f), 12.0f); }

void BuildHit(GameObject& root) {
  ParticleSystem& sparks = Burst(root, 24, {2.5f, 5.0f}, {0.05f, 0.12f});
  sparks.startColor = Color::hex(0xFFD54F);
  sparks.gravityModifier = 0.8f;
  // The dust has its own object because the root already carries the sparks' system, and the two
  // differ in speed, size and gravity.
  GameObject* dust = GameObject::create("Dust", &root.transform());
  ParticleSystem& puff = Burst(*dust, 10, {0.5f, 1.2f}, {0.25f, 0.45f});
  puff.startColor = Color::hex(0xD7CCC8, 0.7f);
  puff.endSizeFactor = 2.0f;
}

void BuildWreck(GameObject& root) {
  Plume(root, "Smoke", Color::hex(0x424242, 0.8f), 18.0f);
  ParticleSystem& fire = Plume(root, "Flames", Color::hex(0xFF7043, 0.9f), 25.0f);
  // Flames reuse the smoke's plume but live under a second and shrink to 0.3 of their size instead
  // of swelling to 3, so they stay low beneath the smoke.
  fire.startLifetime = {0.4f, 0.8f};
  fire.startSize = {0.25f, 0.4f};
  fire.endSizeFactor = 0.3f;
  fire.endColorTint = Color::hex(0xFFEB3B).withAlpha(0.0f);
}

void BuildExplosion(GameObject& root) {
  ParticleSystem& fire = Burst(root, 60, {3.0f, 7.0f}, {0.4f, 0.9f});
  fire.startColor = Color::hex(0xFFA726);
  fire.endColorTint = Color::hex(0xE53935).withAlpha(0.0f);
  fire.endSizeFactor = 2.5f;
  fire.startLifetime = {0.5f, 1.0f};
  // Leaves room for the whole burst of 60; a limit below that would cut the fireball short.
  fire.maxParticles = 80;
}

}  // namespace

// The builders are registered under the paths from the header, which the car templates load by the
// same constants.
void registerCarEffects(Resources& resources) {
  resources.registerTemplate(kSmoke, BuildSmoke);
  resources.registerTemplate(kHit, BuildHit);
  resources.registerTemplate(kWreck, BuildWreck);
  resources.registerTemplate(kExplosion, BuildExplosion);
}

}  // namespace dogsim::car_effects
