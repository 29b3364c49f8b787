#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/vector3.h"

namespace dogsim {

/// A marker on the dog's skeleton (the hip, the chest) from which the
/// ground alignment casts its rays.
class Pivots : public Behaviour {
 public:
  /// Ray length factor for rays cast from this marker.
  float multiplier = 1.0f;

  Vector3 GetPivot() const;
  float Y() const { return GetPivot().y; }
};

}  // namespace dogsim
