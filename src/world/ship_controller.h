#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/engine/vector3.h"
#include "world/drive_odometer.h"

namespace dogsim {

class Rigidbody;
class ScenDriveCarAction;

/// The boat's steering, on only while the dog is at the helm: the stick's
/// vertical axis drives along the boat's facing at the cruising speed, the
/// horizontal axis turns it, and the drive button hands the dog back.
class ShipController : public Behaviour {
 public:
  /// Cruising speed in units per second.
  float velocity = 10.0f;
  /// The boat's boarding point.
  Ref<ScenDriveCarAction> driveCar;
  /// The boat's body; the one on this object when not set.
  Ref<Rigidbody> rig;
  float velocityCurrent = 0.0f;
  Vector3 MoveVec;
  float m_TurnAmount = 0.0f;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  void StepSpeed(float dt);
  void Turn();

  DriveOdometer odometer_;
};

}  // namespace dogsim
