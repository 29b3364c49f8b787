/*
 * Counts state entries and lays the dog down after enough of them: idle entries add to `tired`,
 * which lives on the dog, and other entries to this behaviour's own `currentCycle`.
 */
#include "dog/sleep_anim_behavior.h"

#include "dog/animal_animator.h"
#include "platform/animation/animator.h"

namespace dogsim {

void SleepAnimBehavior::OnStateEnter(Animator& animator, const AnimatorStateInfo&, int layerIndex) {
  if (!animal) animal = animator.getComponent<AnimalAnimator>();
  AnimalAnimator* dog = animal.get();
  if (dog == nullptr || dog->GotoSleep == 0) return;
  if (animator.currentStateInfo(layerIndex).isTag("Idle")) {
    countIdleLoop(*dog);
  } else {
    countCycle(*dog);
  }
}

void SleepAnimBehavior::countIdleLoop(AnimalAnimator& dog) {
  currentCycle = 0;
  dog.tired += 1;
  // While the dog is mounted the count goes on, so the first idle entry after that can reach the
  // limit at once.
  if (dog.tired >= dog.GotoSleep && !dog.isMount) {
    dog.SetIntID(transitionID);
    dog.tired = 0;
  }
}

void SleepAnimBehavior::countCycle(AnimalAnimator& dog) {
  if (CyclesFromController) {
    Cycles = dog.GotoSleep;
    if (Cycles == 0) return;
  }
  currentCycle += 1;
  if (currentCycle >= Cycles && !dog.isMount) {
    dog.SetIntID(transitionID);
    currentCycle = 0;
  }
}

}  // namespace dogsim
