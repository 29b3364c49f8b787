#include "world/drive_odometer.h"

#include <cmath>

#include "core/game_events.h"

namespace dogsim {

namespace {

// A step longer than this is a teleport, not driving.
constexpr float kLongestStep = 5.0f;

}  // namespace

void DriveOdometer::MovedTo(Vector3 position) {
  if (last_) {
    const float step = std::hypot(position.x - last_->x, position.z - last_->z);
    if (step <= kLongestStep) pending_ += step;
  }
  last_ = position;
  const float whole = std::floor(pending_);
  if (whole < 1.0f) return;
  pending_ -= whole;
  GameEvents::OnDriveDistance.raise(whole);
}

}  // namespace dogsim
