#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/engine/vector2.h"
#include "platform/engine/vector3.h"
#include "platform/physics/raycast_hit.h"

namespace dogsim {

class BallControl;
class Rigidbody;
struct Touch;

/// Picks the ball up with one finger and flicks it: a touch that lands on
/// the ball holds it (no gravity) and drags it along; lifting the finger
/// above where the flick started throws it, harder the further the finger
/// went; a thrown ball is made ready again where it lies after a while.
class ThrowControl : public Behaviour {
 public:
  Vector2 sensivity{8.0f, 100.0f};
  float speed = 5.0f;
  float resetBallAfterSeconds = 5.0f;
  float lerpTimeFactorOnTouch = 7.0f;
  /// Throws also when the finger lifts below the flick's start.
  bool isThrowBackAvailable = false;
  /// The flick is measured from where the finger landed, not from the last frame.
  bool isFullPathThrow = true;
  Vector3 direction;
  /// The touch in screen pixels; z is unused.
  Vector3 inputPositionCurrent;
  Vector2 inputPositionPivot;
  Vector2 inputPositionDifference;
  Vector3 newBallPosition;
  Ref<BallControl> ballControl;
  Ref<Rigidbody> _rigidbody;
  RaycastHit raycastHit;
  bool isThrown = false;
  bool isHolding = false;
  bool isInputBegan = false;
  bool isInputEnded = false;
  bool isInputLast = false;

  void Awake() override;
  void Update() override;

  /// Cancels a pending reset; the ball, still where it is, stops and is free.
  void Reset();
  /// Throws towards the camera's view, from the pivot to screen point (x, y).
  void Throw(float x, float y);

 private:
  void ReadTouch(const Touch& touch);
  void FollowTouch();
  bool TouchHitsBall() const;
  void PickUp();
  void Release();
  Routine ResetLater();

  RoutineId resetRoutine_;
};

}  // namespace dogsim
