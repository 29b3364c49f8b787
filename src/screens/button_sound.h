#pragma once

#include "platform/engine/behaviour.h"

namespace dogsim {

/// Makes the button on its object click through the sound player.
class ButtonSound : public Behaviour {
 public:
  void Start() override;
};

}  // namespace dogsim
