/*
 * Draws a whole number from 1 to Range when a state machine is entered, and writes it to the
 * animator and, for "IDInt", to the dog's AnimalAnimator too.
 */
#include "dog/random_anim_behavior.h"

#include "dog/animal_animator.h"
#include "platform/animation/animator.h"
#include "platform/engine/random.h"

namespace dogsim {

void RandomAnimBehavior::OnStateMachineEnter(Animator& animator, int) {
  // A range below 1 leaves only variant 1.
  const int value = Random::range(1, Range + 1);
  animator.setInteger(Parameter, value);
  AnimalAnimator* animal = animator.getComponent<AnimalAnimator>();
  if (animal != nullptr && Parameter == "IDInt") animal->SetIntID(value);
}

}  // namespace dogsim
