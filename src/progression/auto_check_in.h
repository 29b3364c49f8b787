#pragma once

#include "platform/engine/behaviour.h"

namespace dogsim {

/// Opens the check-in panel by itself on the home screen while today's
/// reward waits, once the welcome-back dialog of the care screens is gone.
class AutoCheckIn : public Behaviour {
 public:
  static constexpr float kFirstDelay = 0.5f;
  static constexpr float kAfterWelcomeBack = 0.3f;

  void Start() override;

 private:
  Routine OpenWhenFree();
};

}  // namespace dogsim
