/*
 * Turns a one-finger drag into a throw and moves the toy through its flight by setting its
 * position directly. Update passes the first touch to TouchBegin, TouchMove and TouchEnd, which
 * note the starting points, drag the toy and release it. The release sets is_flay, and from then
 * on CheckFrisbeeFlay advances the flight frame by frame until the toy is back down at distance_y.
 * Drag, flight and the pick-up methods share the one transform, so the position left by one step
 * is where the next begins.
 */
#include "world/toy_frisbee.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/run_statics.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/input/input.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "screens/audio_manager.h"

namespace dogsim {

Ref<ToyFrisbee> ToyFrisbee::instance;

namespace {

const RunStaticsRegistrar kResetInstance{[] { ToyFrisbee::instance.reset(); }};

constexpr float kDragAcross = 4.0f;
constexpr float kDragDepth = 0.4f;
constexpr float kDragHeight = 3.36f;
constexpr float kDownSoundDistance = 2.0f;
constexpr float kTopFactor = 1.5f;
constexpr float kForwardPerRise = 2.0f;
constexpr float kBeyondFloor = 5.0f;
constexpr float kSpinDegrees = 15.0f;
constexpr float kOutOfSight = 10.0f;
constexpr float kBackPointDivisor = 8.0f;

/// The screen size, never zero, so drags stay numbers.
Vector2 ScreenSize() {
  const Vector2 size = Engine::current().screenSize();
  return {std::max(size.x, 1.0f), std::max(size.y, 1.0f)};
}

void Play(const std::shared_ptr<AudioClip>& clip) {
  if (AudioManager* sound = AudioManager::main.get()) sound->PlaySound(clip);
}

}  // namespace

void ToyFrisbee::Awake() { instance = this; }

void ToyFrisbee::OnDestroy() {
  // Clears the reference while it still points here, so destroying an older frisbee leaves a newer
  // one registered.
  if (instance.get() == this) instance.reset();
}

void ToyFrisbee::Update() {
  if (Input::touchCount() >= 1) {
    const Touch touch = Input::getTouch(0);
    switch (touch.phase) {
      case TouchPhase::Began:
        TouchBegin(touch.position.x, touch.position.y);
        break;
      case TouchPhase::Moved:
        TouchMove(touch.position.x, touch.position.y);
        break;
      case TouchPhase::Ended:
        TouchEnd();
        break;
      case TouchPhase::Stationary:
      case TouchPhase::Canceled:
        break;
    }
  }
  // Runs after the touch handling, so a release in this frame is already checked for landing and
  // moved.
  if (is_flay) CheckFrisbeeFlay();
}

void ToyFrisbee::TouchBegin(float x, float y) {
  Log::info("------------TouchBegin--------------");
  begin = {x, y, 0.0f};
  toy_begin_pos = transform().position();
}

void ToyFrisbee::TouchMove(float x, float y) {
  Log::info("------------TouchMove--------------");
  // The ray test matters until the toy is caught; after that is_move_frisbee stays set until
  // TouchEnd, so the finger may slide off the toy without dropping it. A toy in flight can't be
  // caught.
  if (!is_flay && TouchHitsToy(x, y)) is_move_frisbee = true;
  if (!is_move_frisbee) return;
  Log::info("------------TouchMove--------------");
  Drag(x, y);
}

bool ToyFrisbee::TouchHitsToy(float x, float y) const {
  const Camera* camera = Camera::main();
  if (camera == nullptr) return false;
  const Ray ray = camera->screenPointToRay({x, y});
  RaycastHit hit;
  if (!Physics::raycast(ray.origin, ray.direction, hit)) return false;
  const Transform* hitObject = hit.transform();
  return hitObject != nullptr && hitObject->gameObject().name() == gameObject().name();
}

// Offsets are taken from where the touch and the toy began, not from the last frame, so errors
// don't add up. On a screen 1000 wide, a finger moved 250 to the right shifts the toy by 4 / 1000
// * 250 = 1 unit along x. Moving the finger up lowers z.
void ToyFrisbee::Drag(float x, float y) {
  const Vector2 screen = ScreenSize();
  float height = distance_y;
  if (distance_y < toy_begin_pos.y + kDragDepth / screen.x * (y - begin.y)) {
    height = toy_begin_pos.y + (y - begin.y) * kDragHeight / screen.y;
  }
  transform().setPosition({toy_begin_pos.x + kDragAcross / screen.x * (x - begin.x), height,
                           toy_begin_pos.z + kDragDepth / screen.x * (begin.y - y)});
}

void ToyFrisbee::TouchEnd() {
  Log::info("------------TouchEnd--------------");
  if (is_move_frisbee) {
    // The release point is the base for both the top of the arc and the distance at which the
    // second sound plays.
    begin_flay_pos = transform().position();
    is_top = false;
    is_checktoget = true;
    is_flay = true;
    Play(frisbeeshoot);
  }
  is_move_frisbee = false;
}

void ToyFrisbee::CheckFrisbeeFlay() {
  const Vector3 position = transform().position();
  // Plays once per throw: the flag is cleared here and set again at the next release.
  if (is_checktoget && (position - begin_flay_pos).magnitude() >= kDownSoundDistance) {
    is_checktoget = false;
    Play(frisbeedown);
  }
  // Checked before the step, so a step that ends below distance_y is put back exactly onto it in
  // the next frame. A toy released at or below that height lands at once.
  if (position.y <= distance_y) {
    is_flay = false;
    transform().setPosition({position.x, distance_y, position.z});
    return;
  }
  Fly(Time::deltaTime());
  Spin();
}

void ToyFrisbee::Fly(float dt) {
  Vector3 position = transform().position();
  if (!is_top) {
    position += Vector3{0.0f, dt, kForwardPerRise * dt};
    // The climb is 1 unit per second. Released at height 2, the toy turns just above 3, after
    // about one second and 2 units of forward travel.
    if (position.y > kTopFactor * begin_flay_pos.y) is_top = true;
  } else {
    position += Vector3{0.0f, -dt, kForwardPerRise * dt};
    const BoxCollider* area = floor ? floor->getComponent<BoxCollider>() : nullptr;
    if (area != nullptr) {
      // Half the collider's depth reaches from the centre to the far edge: with the floor at z 0
      // and a depth of 20 the limit is 10 + 5 = 15. Without a floor or its collider the glide has
      // no limit in z.
      const float limit = floor->transform().position().z + area->size().z * 0.5f + kBeyondFloor;
      if (position.z >= limit) {
        position.z = limit;
        // Held at the limit the toy sinks a second dt, so it drops at twice the glide's speed
        // instead of travelling on.
        position.y -= dt;
      }
    }
  }
  transform().setPosition(position);
}

void ToyFrisbee::Spin() {
  // A fixed 15 degrees per flying frame, whatever the frame's length: 24 frames make a full turn.
  transform().setRotation(Quaternion::euler(0.0f, kSpinDegrees, 0.0f) * transform().rotation());
}

Vector3 ToyFrisbee::GetToyFrisbeePosition() {
  _Toyposition = transform().position();
  return _Toyposition;
}

bool ToyFrisbee::GetCanDiao() const { return !is_flay; }

void ToyFrisbee::GetFrisBeeEnd() {
  if (GameObject* mouth = dogfrisbee.get()) mouth->setActive(true);
  // The toy is lowered rather than switched off, so this component keeps its state.
  // GetFirsBeeBackEnd sets an absolute position, which undoes the shift.
  transform().setPosition(transform().position() - Vector3{0.0f, kOutOfSight, 0.0f});
}

void ToyFrisbee::GetFirsBeeBackEnd(float x, float /*y*/, float z) {
  if (GameObject* mouth = dogfrisbee.get()) mouth->setActive(false);
  transform().setPosition({x, distance_y, z});
}

Vector3 ToyFrisbee::GetBackPosition() const {
  const Camera* camera = Camera::main();
  const GameObject* area = floor.get();
  if (camera == nullptr || area == nullptr) return Vector3::zero();
  const Vector2 screen = Engine::current().screenSize();
  // Half the width and an eighth of the height: (400, 200) on a screen of 800 by 1600.
  const Vector2 point{std::floor(screen.x / 2.0f), std::floor(screen.y / kBackPointDivisor)};
  const Ray ray = camera->screenPointToRay(point);
  RaycastHit hit;
  if (!Physics::raycast(ray.origin, ray.direction, hit)) return Vector3::zero();
  const Collider* struck = hit.collider.get();
  // The collider that was hit has to sit on the floor object itself; if the ray reports something
  // else, the result is zero.
  return struck != nullptr && &struck->gameObject() == area ? hit.point : Vector3::zero();
}

}  // namespace dogsim
