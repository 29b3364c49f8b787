#pragma once

#include "platform/engine/behaviour.h"

namespace dogsim {

/// Spins a fan's blades about their own z axis.
class Rotatefan : public Behaviour {
 public:
  /// Degrees a frame.
  float speed = 5.0f;

  void Update() override;
};

}  // namespace dogsim
