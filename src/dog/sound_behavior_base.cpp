/*
 * Finds or adds the AudioSource on entry and keeps it in `source`, from which both subclasses
 * play; OnStateUpdate later plays through the same PlaySound.
 */
#include "dog/sound_behavior_base.h"

#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"

namespace dogsim {

void SoundBehaviorBase::OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) {
  AudioSource* found = animator.getComponent<AudioSource>();
  if (found == nullptr) {
    found = animator.gameObject().addComponent<AudioSource>();
    found->playOnAwake = false;
  }
  found->spatialBlend = 1.0f;
  source = found;
  // `source` has to be set first, because PlaySound reads it.
  if (playOnEnter) PlaySound();
}

void SoundBehaviorBase::OnStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo,
                                      int layerIndex) {
  if (!playOnTime || stateInfo.normalizedTime <= NormalizedTime) return;
  AudioSource* s = source.get();
  if (s != nullptr && !s->isPlaying() && !animator.isInTransition(layerIndex)) PlaySound();
}

}  // namespace dogsim
