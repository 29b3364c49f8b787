/*
 * Entering the state raises the jump flag and leaving it lowers it. While raised, the flag makes
 * `AnimalRotationToTerrain` cast its rays each frame, whatever its interval.
 */
#include "dog/jump_anim_behavior.h"

#include "dog/animal_animator.h"
#include "platform/animation/animator.h"

namespace dogsim {

AnimalAnimator* JumpAnimBehavior::find(Animator& animator) {
  if (!animal) animal = animator.getComponent<AnimalAnimator>();
  return animal.get();
}

void JumpAnimBehavior::OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) {
  if (AnimalAnimator* a = find(animator)) {
    a->Jump(true);
    a->Tired(0);
  }
}

void JumpAnimBehavior::OnStateExit(Animator& animator, const AnimatorStateInfo&, int) {
  if (AnimalAnimator* a = find(animator)) a->Jump(false);
}

}  // namespace dogsim
