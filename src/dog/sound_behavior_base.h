#pragma once

#include "platform/animation/state_machine_behaviour.h"
#include "platform/engine/ref.h"

namespace dogsim {

class AudioSource;

/// What the two state sound behaviours share: on entering the state they
/// take the sound source of the controller's object (adding a fully 3D one
/// when it has none) and may play at once; while the state plays they may
/// play once its normalised time passes `NormalizedTime`, whenever the
/// source is quiet and the layer is not fading.
class SoundBehaviorBase : public StateMachineBehaviour {
 public:
  bool playOnEnter = true;
  bool playOnTime = false;
  float NormalizedTime = 0.5f;
  float pitch = 1.0f;

  void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
  void OnStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;

  /// Plays this behaviour's sound on the source.
  virtual void PlaySound() = 0;

 protected:
  Ref<AudioSource> source;
};

}  // namespace dogsim
