#pragma once

#include "platform/animation/state_machine_behaviour.h"
#include "platform/engine/ref.h"

namespace dogsim {

class AnimalAnimator;

/// On idle and resting states: counts their loops and, once the dog has
/// idled long enough, writes `transitionID` to "IDInt" so the controller
/// lays it down. Idle states count towards the wrapper's `GotoSleep`;
/// other states count their own `Cycles` (or the wrapper's, when
/// `CyclesFromController`).
class SleepAnimBehavior : public StateMachineBehaviour {
 public:
  bool CyclesFromController = false;
  int Cycles = 0;
  int transitionID = 0;
  int currentCycle = 0;
  Ref<AnimalAnimator> animal;

  void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;

 private:
  void countIdleLoop(AnimalAnimator& dog);
  void countCycle(AnimalAnimator& dog);
};

}  // namespace dogsim
