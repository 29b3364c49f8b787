/*
 * Handles a reported paw landing: it makes the particle systems if needed, plays a random clip on
 * the paw and, for a new contact, casts a ray to place a footprint and dust. The sound does not
 * depend on the ray, so a paw with no ground within reach is still heard. The systems are kept and
 * emit again for later steps.
 */
#include "dog/steps_manager.h"

#include "dog/step_trigger.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/resources.h"
#include "platform/engine/transform.h"
#include "platform/physics/physics.h"
#include "platform/render/particle_system.h"

namespace dogsim {

void StepsManager::EnterStep(StepTrigger& foot) {
  makeOnce(Tracks, tracks_);
  makeOnce(Dust, dust_);
  if (!Active) return;
  playStepSound(foot);
  if (foot.HasTrack()) return;
  markGround(foot);
}

void StepsManager::makeOnce(const Template* source, MadeSystem& made) {
  if (source == nullptr || made.from == source) return;
  // Noted before the copy is checked, so a template without a particle system is tried and logged
  // once, not at each step.
  made.from = source;
  GameObject* copy = Resources::Instantiate(source, &transform());
  copy->transform().setLocalScale(Scale);
  made.system = copy->getComponentInChildren<ParticleSystem>(true);
  if (!made.system) {
    Log::warning("StepsManager on '" + gameObject().name() + "': '" + source->path +
                 "' has no particle system");
  }
}

void StepsManager::playStepSound(StepTrigger& foot) {
  AudioSource* audio = foot.StepAudio.get();
  if (audio == nullptr || clips.empty()) return;
  audio->clip = clips[static_cast<std::size_t>(Random::range(0, static_cast<int>(clips.size())))];
  audio->play();
}

void StepsManager::markGround(const StepTrigger& foot) {
  const Transform& paw = foot.transform();
  RaycastHit hit;
  // The animal's own body and paws are never the ground under a paw.
  const QueryFilter filter{GroundLayer, QueryTriggerInteraction::Ignore, &transform()};
  if (!Physics::raycast(paw.position(), -transform().up(), hit, 1.0f, filter)) return;
  // Turns the paw's rotation so that its backward axis points along the ground normal; on a slope
  // the print tilts with it.
  const Quaternion facing = Quaternion::fromToRotation(-paw.forward(), hit.normal) * paw.rotation();
  const Vector3 point{paw.position().x, hit.point.y + trackOffset, paw.position().z};
  if (ParticleSystem* tracks = tracks_.system.get()) {
    ParticleSystem::EmitParams print;
    // Particle positions are given in the system's simulation space, so the world point is
    // converted.
    print.position = tracks->simulationToWorld().inverse().multiplyPoint(point);
    print.rotation3D = facing.eulerAngles();
    tracks->emit(print, 1);
  }
  if (ParticleSystem* dust = dust_.system.get()) {
    dust->transform().setPositionAndRotation(point, facing);
    dust->transform().rotate({-90.0f, 0.0f, 0.0f});
    dust->emit(DustParticles);
  }
}

}  // namespace dogsim
