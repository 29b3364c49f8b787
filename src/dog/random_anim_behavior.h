#pragma once

#include <string>

#include "platform/animation/state_machine_behaviour.h"

namespace dogsim {

/// On an idle machine: each time the machine is entered, picks a variant
/// from 1 to `Range` (never 0, the value for moving) into an int parameter,
/// so the machine's entry can choose among idle states.
class RandomAnimBehavior : public StateMachineBehaviour {
 public:
  std::string Parameter = "IDInt";
  int Range = 0;

  void OnStateMachineEnter(Animator& animator, int stateMachinePathHash) override;
};

}  // namespace dogsim
