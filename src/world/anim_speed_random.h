#pragma once

#include "platform/engine/behaviour.h"

namespace dogsim {

/// Starts an animation at a random speed, so that a row of the same props
/// does not move in step.
class AnimSpeedRandom : public Behaviour {
 public:
  float minSpeed = 1.0f;
  float maxSpeed = 1.0f;
  /// The speed picked at start.
  float speed = 1.0f;

  void Start() override;
};

}  // namespace dogsim
