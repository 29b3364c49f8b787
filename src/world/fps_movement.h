#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/vector3.h"

namespace dogsim {

/// First-person walking with the stick, for trying out a map: the walker
/// moves in its own frame, falls at a steady speed and stops at whatever
/// solid it would run into.
class FpsMovement : public Behaviour {
 public:
  /// Units per second across the ground.
  float speed = 6.0f;
  /// Units per second downwards (negative).
  float gravity = -9.8f;

  void Update() override;

 private:
  /// The walker's round body, for stopping at what is in the way.
  static constexpr float kRadius = 0.3f;
  static constexpr float kSkin = 0.02f;

  void MoveAlong(Vector3 motion);
};

}  // namespace dogsim
