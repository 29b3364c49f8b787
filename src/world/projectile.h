#pragma once

#include "platform/engine/behaviour.h"

namespace dogsim {

/// A thrown or pitched ball that clears itself away after a while.
class Projectile : public Behaviour {
 public:
  /// Seconds left before the ball goes.
  float timer = 0.0f;

  void Start() override;
  void Update() override;

 private:
  static constexpr float kLifetime = 5.0f;
};

}  // namespace dogsim
