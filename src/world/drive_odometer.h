#pragma once

#include <optional>

#include "platform/engine/vector3.h"

namespace dogsim {

/// Counts the ground a vehicle covers and reports it to the game-wide
/// "driven" event in whole metres, so listeners that count whole metres
/// (challenges, achievements) see every metre however small the steps.
class DriveOdometer {
 public:
  /// Adds the level distance from the last position given.
  void MovedTo(Vector3 position);
  /// The next position starts a new leg (the vehicle was put down elsewhere).
  void Restart() { last_.reset(); }

 private:
  std::optional<Vector3> last_;
  float pending_ = 0.0f;
};

}  // namespace dogsim
