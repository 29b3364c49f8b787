/*
 * Moves the walker in two sweeps per frame, across and then down; in a single slanted sweep the
 * floor would stop the walking as well as the fall.
 */
#include "world/fps_movement.h"

#include <algorithm>

#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"

namespace dogsim {

void FpsMovement::Update() {
  const Vector2 stick = Input::stick();
  const Vector3 across = Vector3{stick.x * speed, 0.0f, stick.y * speed}.clampedTo(speed);
  const float dt = Time::deltaTime();
  MoveAlong(transform().transformDirection(across) * dt);
  MoveAlong(Vector3{0.0f, gravity, 0.0f} * dt);
}

void FpsMovement::MoveAlong(Vector3 motion) {
  const float length = motion.magnitude();
  if (length < 1e-6f) return;
  const Vector3 direction = motion / length;
  QueryFilter solids{Physics::kDefaultRaycastLayers, QueryTriggerInteraction::Ignore, &transform()};
  RaycastHit hit;
  float allowed = length;
  // The cast looks kSkin further ahead and the walker stops that much short: a hit at 0.05 allows
  // 0.03, one at 0.01 allows nothing.
  if (Physics::sphereCast(transform().position(), kRadius, direction, hit, length + kSkin, solids)) {
    allowed = std::max(0.0f, hit.distance - kSkin);
  }
  transform().setPosition(transform().position() + direction * allowed);
}

}  // namespace dogsim
