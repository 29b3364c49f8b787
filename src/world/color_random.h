#pragma once

#include "platform/engine/behaviour.h"

namespace dogsim {

/// Gives a prop a bright colour of its own at start: any hue, full
/// saturation, value 0.5 to 1.
class ColorRandom : public Behaviour {
 public:
  void Start() override;
};

}  // namespace dogsim
