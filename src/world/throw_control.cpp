/*
 * Turns the touch of a single finger into holding, dragging and throwing a ball. Each Update
 * copies the touch into the input fields, then follows, picks up or releases as isHolding and
 * isThrown allow. The flick is measured from inputPositionPivot, set at pick-up for a full path
 * throw and otherwise moved along every frame. Throw schedules a Reset, and until one runs the
 * ball cannot be picked up.
 */
#include "world/throw_control.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "world/ball_control.h"

namespace dogsim {
namespace {

constexpr float kPickUpReach = 100.0f;

/// The screen size, never zero, so flick strengths stay numbers.
Vector2 ScreenSize() {
  const Vector2 size = Engine::current().screenSize();
  return {std::max(size.x, 1.0f), std::max(size.y, 1.0f)};
}

}  // namespace

void ThrowControl::Awake() {
  _rigidbody = getComponent<Rigidbody>();
  if (!ballControl) ballControl = getComponent<BallControl>();
}

void ThrowControl::Update() {
  if (Input::touchCount() != 1) return;
  const Touch touch = Input::getTouch(0);
  ReadTouch(touch);
  if (isHolding) FollowTouch();
  if (isThrown) return;
  if (isInputBegan && TouchHitsBall()) PickUp();
  if (isInputEnded && isHolding) Release();
  // Comes last, so that Release still measures from the previous frame's position; moved earlier,
  // the flick would have no length.
  if (!isFullPathThrow) inputPositionPivot = touch.position;
}

void ThrowControl::ReadTouch(const Touch& touch) {
  isInputBegan = touch.phase == TouchPhase::Began;
  isInputEnded = touch.phase == TouchPhase::Ended;
  isInputLast = true;
  inputPositionCurrent = {touch.position.x, touch.position.y, 0.0f};
}

void ThrowControl::FollowTouch() {
  const Camera* camera = Camera::main();
  if (camera == nullptr) return;
  const Vector3 position = transform().position();
  // Keeps the ball's depth from the camera, so the finger moves it only across the view.
  const float depth = camera->worldToScreenPoint(position).z;
  const Vector3 target = camera->screenToWorldPoint({inputPositionCurrent.x, inputPositionCurrent.y, depth});
  // With a factor of 7 and a frame of 0.02 s the ball covers 0.14 of the gap. The clamp keeps a
  // long frame from carrying it past the finger.
  const float share = std::clamp(Time::deltaTime() * lerpTimeFactorOnTouch, 0.0f, 1.0f);
  transform().setPosition(position + (target - position) * share);
}

bool ThrowControl::TouchHitsBall() const {
  const Camera* camera = Camera::main();
  if (camera == nullptr) return false;
  const Ray ray = camera->screenPointToRay({inputPositionCurrent.x, inputPositionCurrent.y});
  RaycastHit hit;
  if (!Physics::raycast(ray.origin, ray.direction, hit, kPickUpReach)) return false;
  return hit.transform() == &transform();
}

void ThrowControl::PickUp() {
  Log::info("----------------raycastHit.transform----------------" + gameObject().name());
  isHolding = true;
  if (Rigidbody* body = _rigidbody.get()) body->setUseGravity(false);
  if (isFullPathThrow) inputPositionPivot = {inputPositionCurrent.x, inputPositionCurrent.y};
}

void ThrowControl::Release() {
  Log::info("----------isInputEnded---------");
  if (isThrowBackAvailable || inputPositionCurrent.y > inputPositionPivot.y) {
    Throw(inputPositionCurrent.x, inputPositionCurrent.y);
  }
}

void ThrowControl::Throw(float x, float y) {
  Log::info("---------Throw----------");
  if (BallControl* judge = ballControl.get()) judge->SetThrown();
  Rigidbody* body = _rigidbody.get();
  if (body != nullptr) body->setUseGravity(true);
  const Vector2 screen = ScreenSize();
  // A share of the screen height, so strength does not depend on resolution: a flick over a fifth
  // of it gives 20 at a sensivity of 100.
  const float dy = sensivity.y * (y - inputPositionPivot.y) / screen.y;
  const float across = (x - inputPositionPivot.x) / screen.x;
  // Squares the share but keeps its sign, so small sideways slips hardly count: with 8, a share of
  // 0.5 gives 2, and -0.1 only -0.08.
  const float dx = across * sensivity.x * std::abs(across);
  const Camera* camera = Camera::main();
  direction =
      camera != nullptr ? camera->transform().transformDirection({dx, 0.0f, 1.0f}) : Vector3{dx, 0.0f, 1.0f};
  // The added up vector lifts the throw into an arc.
  if (body != nullptr) body->addForce((direction + Vector3::up()) * speed * dy);
  isThrown = true;
  isHolding = false;
  // A reset left from an earlier throw would otherwise cut this one short.
  if (resetRoutine_) stopRoutine(resetRoutine_);
  resetRoutine_ = startRoutine(ResetLater());
}

Routine ThrowControl::ResetLater() {
  co_await WaitForSeconds(resetBallAfterSeconds);
  // Cleared before Reset, which would otherwise stop the very routine that is calling it.
  resetRoutine_ = {};
  Reset();
}

void ThrowControl::Reset() {
  if (resetRoutine_) stopRoutine(resetRoutine_);
  resetRoutine_ = {};
  newBallPosition = transform().position();
  isThrown = false;
  isHolding = false;
  if (Rigidbody* body = _rigidbody.get()) {
    body->setVelocity(Vector3::zero());
    body->setAngularVelocity(Vector3::zero());
  }
  transform().setRotation(Quaternion::identity());
}

}  // namespace dogsim
