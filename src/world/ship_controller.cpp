/*
 * Splits the boat's steering between frames and physics. Update reads the drive button, settles
 * velocityCurrent and turns the boat; FixedUpdate reports the position to the odometer and sets
 * the body's velocity from the stick and that speed.
 */
#include "world/ship_controller.h"

#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"
#include "world/quest_message.h"
#include "world/scen_drive_car_action.h"

namespace dogsim {
namespace {

constexpr int kDriveButton = 4;
// Degrees per frame at full stick for each second of physics step, so the
// turn rate follows the frame rate (120 degrees a second at 60 frames).
constexpr float kTurnFactor = 100.0f;

bool IsOffCentre(Vector2 stick) { return stick.x != 0.0f || stick.y != 0.0f; }

}  // namespace

void ShipController::Awake() {
  if (!rig) rig = getComponent<Rigidbody>();
}

void ShipController::OnEnable() {
  SendQuestMessage(*this, 0);
  odometer_.Restart();
}

void ShipController::Update() {
  if (Input::actionButtonUp(kDriveButton)) {
    if (ScenDriveCarAction* helm = driveCar.get()) helm->StopDrive();
    // The frame that gives up the helm neither turns the boat nor changes its speed.
    return;
  }
  StepSpeed(Time::deltaTime());
  Turn();
}

void ShipController::StepSpeed(float dt) {
  // Only a speed above cruising eases down; otherwise it is set to cruising at once. From 15, with
  // velocity 10 and dt 0.1, it drops to 14.
  if (velocityCurrent > velocity) {
    velocityCurrent -= dt * velocity;
  } else {
    velocityCurrent = velocity;
  }
}

void ShipController::Turn() {
  const Vector2 stick = Input::stick();
  if (!IsOffCentre(stick)) return;
  m_TurnAmount = stick.x;
  transform().rotate({0.0f, m_TurnAmount * kTurnFactor * Time::fixedDeltaTime(), 0.0f}, Space::Self);
}

void ShipController::FixedUpdate() {
  odometer_.MovedTo(transform().position());
  Rigidbody* body = rig.get();
  if (body == nullptr) return;
  const Vector2 stick = Input::stick();
  const float vertical = body->velocity().y;
  if (!IsOffCentre(stick)) {
    // A centred stick stops level movement at once but keeps the vertical speed, so rising and
    // falling go on.
    body->setVelocity({0.0f, vertical, 0.0f});
    return;
  }
  const Vector3 ahead = transform().forward() * (stick.y * velocityCurrent);
  MoveVec = {ahead.x, vertical, ahead.z};
  body->setVelocity(MoveVec);
}

}  // namespace dogsim
