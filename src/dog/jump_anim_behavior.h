#pragma once

#include "platform/animation/state_machine_behaviour.h"
#include "platform/engine/ref.h"

namespace dogsim {

class AnimalAnimator;

/// On a jump state: flags the jump on the dog's animator wrapper while the
/// state plays, and a jump starts the idle count towards sleep again.
class JumpAnimBehavior : public StateMachineBehaviour {
 public:
  Ref<AnimalAnimator> animal;

  void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
  void OnStateExit(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;

 private:
  AnimalAnimator* find(Animator& animator);
};

}  // namespace dogsim
