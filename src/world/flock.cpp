/*
 * Steers one bird per frame: outside the flight box it turns back to the flock's centre, inside it
 * now and then applies the flocking rules. Both change only rotation and speed; Update then moves
 * the bird along its own forward axis, so it flies in curves.
 */
#include "world/flock.h"

#include "platform/animation/animator.h"
#include "platform/engine/bounds.h"
#include "platform/engine/game_object.h"
#include "platform/engine/quaternion.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "world/global_flock.h"

namespace dogsim {

void Flock::Start() {
  speed = Random::range(minSpeed, maxSpeed);
  const Transform* parent = transform().parent();
  if (!myFlockManager && parent != nullptr) myFlockManager = parent->getComponentInParent<GlobalFlock>();
  animator_ = getComponentInChildren<Animator>();
}

void Flock::Update() {
  const GlobalFlock* flock = myFlockManager.get();
  if (flock == nullptr) return;
  if (!InsideFlightBox(*flock)) {
    turning = true;
    TurnTowards(flock->transform().position() - transform().position());
    speed = Random::range(minSpeed, maxSpeed);
  } else {
    turning = false;
    // One frame in ten on average, which spreads the walk over the whole flock across frames.
    if (Random::range(0, 10) == 0) ApplyRules(*flock);
  }
  transform().translate({0.0f, 0.0f, speed * Time::deltaTime()}, Space::Self);
  PlayAnimationAtSpeed();
}

bool Flock::InsideFlightBox(const GlobalFlock& flock) const {
  const Bounds box{flock.transform().position(), flock.flightLimits};
  return box.contains(transform().position());
}

void Flock::TurnTowards(Vector3 direction) {
  if (direction.sqrMagnitude() < 1e-12f) return;
  // At rotationSpeed 4 a frame of 0.02 s turns 0.08 of the way; the cap keeps a long frame from
  // turning past the target.
  const float share = std::min(1.0f, rotationSpeed * Time::deltaTime());
  transform().setRotation(
      Quaternion::slerp(transform().rotation(), Quaternion::lookRotation(direction), share));
}

void Flock::ApplyRules(const GlobalFlock& flock) {
  const Vector3 own = transform().position();
  Vector3 centre;
  Vector3 avoid;
  // The extra 0.2 is shared out: one neighbour at speed 3 gives 3.2, four give 12.2 / 4 = 3.05.
  float speedSum = 0.2f;
  int neighbours = 0;
  for (const Ref<GameObject>& ref : flock.allBirds) {
    const GameObject* other = ref.get();
    if (other == nullptr || other == &gameObject()) continue;
    const Vector3 there = other->transform().position();
    const float distance = Vector3::distance(own, there);
    if (distance > neighbourDistance) continue;
    centre += there;
    ++neighbours;
    if (const auto* steering = other->getComponent<Flock>()) speedSum += steering->speed;
    if (distance < kAvoidDistance) avoid += own - there;
  }
  if (neighbours == 0) return;
  // Together with the subtraction in the TurnTowards call this adds two pulls, to the neighbours'
  // middle and to the goal: on one axis, own 1, middle 3 and goal 6 give 2 + 5 = 7.
  centre = centre / static_cast<float>(neighbours) + (flock.goalPos - own);
  speed = speedSum / static_cast<float>(neighbours);
  TurnTowards(centre + avoid - own);
}

void Flock::PlayAnimationAtSpeed() {
  if (Animator* animator = animator_.get()) animator->setSpeed(speed);
}

}  // namespace dogsim
