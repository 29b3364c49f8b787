#pragma once

#include "platform/engine/vector3.h"

namespace dogsim {

/// One hit handed to its target, which takes off its own defence.
struct DamageValues {
  /// From the centre of the hit collider's bounds to the attacker (not normalised).
  Vector3 Direction;
  float Amount = 0.0f;

  DamageValues(Vector3 dir, float amount) : Direction(dir), Amount(amount) {}
};

}  // namespace dogsim
