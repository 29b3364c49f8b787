#pragma once

#include <memory>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/engine/vector3.h"

namespace dogsim {

class AudioClip;
class ParticleSystem;
class StepTrigger;
struct Template;

/// Footsteps of an animal: its paws (StepTrigger) report each landing
/// here, and the manager plays a random step sound on the paw and leaves a
/// footprint and a puff of dust on the ground under it, turned to the
/// ground's slope and the paw's heading. The footprint and dust systems
/// are made from their templates under the manager on the first step and
/// serve every later step.
class StepsManager : public Behaviour {
 public:
  /// Steps are handled; paws under an inactive manager switch themselves off.
  bool Active = true;
  /// What the ground ray under a paw hits.
  int GroundLayer = 1;
  /// Footprints: one particle a step.
  const Template* Tracks = nullptr;
  /// Dust: `DustParticles` particles a step.
  const Template* Dust = nullptr;
  /// Volume of each paw's sound source.
  float StepsVolume = 0.2f;
  int DustParticles = 30;
  /// Local scale of the particle systems made from the templates.
  Vector3 Scale = Vector3::one();
  std::vector<std::shared_ptr<AudioClip>> clips;
  /// Height of footprints and dust above the ground.
  float trackOffset = 0.0085f;

  /// A paw landed.
  void EnterStep(StepTrigger& foot);
  void EnableSteps(bool active) { Active = active; }

  /// The systems made from the templates, once the first step made them.
  ParticleSystem* tracksSystem() const { return tracks_.system.get(); }
  ParticleSystem* dustSystem() const { return dust_.system.get(); }

 private:
  /// A particle system made from a template, and the template it came from.
  struct MadeSystem {
    const Template* from = nullptr;
    Ref<ParticleSystem> system;
  };

  /// Makes the system from `source` under the manager, once per template.
  void makeOnce(const Template* source, MadeSystem& made);
  void playStepSound(StepTrigger& foot);
  void markGround(const StepTrigger& foot);

  MadeSystem tracks_;
  MadeSystem dust_;
};

}  // namespace dogsim
