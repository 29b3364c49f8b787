#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/engine/vector3.h"

namespace dogsim {

class Animator;
class GlobalFlock;

/// One bird's steering: it stays within its flock's flight box and keeps
/// near, but not too near, the other birds while heading for the goal.
class Flock : public Behaviour {
 public:
  Ref<GlobalFlock> myFlockManager;
  float rotationSpeed = 4.0f;
  float minSpeed = 2.0f;
  float maxSpeed = 4.0f;
  float speed = 0.0f;
  /// Birds this close count as neighbours.
  float neighbourDistance = 5.0f;
  bool turning = false;

  void Start() override;
  void Update() override;

 private:
  /// Closer than this a neighbour is avoided.
  static constexpr float kAvoidDistance = 2.5f;

  bool InsideFlightBox(const GlobalFlock& flock) const;
  void TurnTowards(Vector3 direction);
  void ApplyRules(const GlobalFlock& flock);
  void PlayAnimationAtSpeed();

  Ref<Animator> animator_;
};

}  // namespace dogsim
