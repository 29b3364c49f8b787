/*
 * Places cars evenly round a closed waypoint loop and drives them in the fixed step. Start fills
 * cars_, and leaves it empty for fewer than two waypoints, so nothing drives. Each step fetches
 * the dog once and then takes the cars in turn: a car moves on to its next waypoint if it has
 * arrived, tests the way ahead, and either waits or moves its body.
 */
#include "world/road_traffic.h"

#include <cmath>
#include <string>

#include "core/game_layers.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/quaternion.h"
#include "platform/engine/resources.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/physics/rigidbody.h"
#include "world/car_breakable.h"

namespace dogsim {
namespace {

constexpr float kDogLookupSeconds = 1.0f;

Vector3 Flat(Vector3 v) { return {v.x, 0.0f, v.z}; }

// Uses the ground part of the direction, so a height difference does not tilt the car. With almost
// no ground part there is no heading to compute, and `otherwise` is returned.
Quaternion Facing(Vector3 direction, Quaternion otherwise) {
  const Vector3 flat = Flat(direction);
  return flat.sqrMagnitude() > 1e-6f ? Quaternion::lookRotation(flat) : otherwise;
}

}  // namespace

void RoadTraffic::Start() {
  if (waypoints.size() < 2) {
    Log::warning("RoadTraffic: road " + gameObject().name() + " has " + std::to_string(waypoints.size()) +
                 " waypoints; a loop needs two, so no car drives");
    return;
  }
  SpawnCars();
}

void RoadTraffic::SpawnCars() {
  // The length includes the closing stretch: a 20 by 10 rectangle gives 60, so two cars start at 0
  // and 30. The max keeps the divisor above zero when carCount is 0.
  const float spacing = LoopLength() / static_cast<float>(std::max(carCount, 1));
  for (int i = 0; i < carCount; ++i) {
    Car car;
    // This call also fills car.nextWaypoint, which the heading below reads, so it must come first.
    const Vector3 at = PointAlongLoop(spacing * static_cast<float>(i), car.nextWaypoint);
    const Vector3 heading = waypoints[static_cast<std::size_t>(car.nextWaypoint)] - at;
    GameObject* copy =
        Resources::Instantiate(carTemplate, at, Facing(heading, transform().rotation()), &transform());
    if (copy == nullptr) {
      Log::warning("RoadTraffic: road " + gameObject().name() + " has no car template");
      return;
    }
    car.body = copy->getComponent<Rigidbody>();
    car.breakable = copy->getComponent<CarBreakable>();
    if (!car.body) {
      Log::warning("RoadTraffic: car " + copy->name() + " has no rigid body and stays parked");
      // The copy stays in the scene but not in cars_, so it is never driven and other cars do not
      // look out for it.
      continue;
    }
    car.body->setIsKinematic(true);
    cars_.push_back(car);
  }
}

float RoadTraffic::LoopLength() const {
  float length = 0.0f;
  for (std::size_t i = 0; i < waypoints.size(); ++i) {
    length += Vector3::distance(waypoints[i], waypoints[(i + 1) % waypoints.size()]);
  }
  return length;
}

Vector3 RoadTraffic::PointAlongLoop(float distance, int& nextWaypoint) const {
  for (std::size_t i = 0; i < waypoints.size(); ++i) {
    const Vector3 from = waypoints[i];
    const Vector3 to = waypoints[(i + 1) % waypoints.size()];
    const float segment = Vector3::distance(from, to);
    // A distance that ends on a corner belongs to the stretch starting there: with sides 20, 10,
    // 20 and 10, 30 drops to 10, then 0, and gives the third point with next waypoint 3. The last
    // stretch takes whatever is left, so rounding in the summed length cannot run off the loop.
    if (distance < segment || i + 1 == waypoints.size()) {
      nextWaypoint = static_cast<int>((i + 1) % waypoints.size());
      return segment > 0.0f ? Vector3::lerp(from, to, std::min(distance / segment, 1.0f)) : from;
    }
    distance -= segment;
  }
  nextWaypoint = 0;
  return waypoints.front();
}

void RoadTraffic::FixedUpdate() {
  if (waypoints.empty()) return;
  const float dt = Time::fixedDeltaTime();
  const Transform* dog = Dog(dt);
  for (Car& car : cars_) Drive(car, dog, dt);
}

void RoadTraffic::Drive(Car& car, const Transform* dog, float dt) {
  Rigidbody* body = car.body.get();
  const CarBreakable* breakable = car.breakable.get();
  // A broken car is no longer moved, yet it remains in cars_, so BlockedAhead still finds it and
  // cars behind it wait.
  if (body == nullptr || (breakable != nullptr && breakable->broken)) return;
  const std::size_t count = waypoints.size();
  auto next = static_cast<std::size_t>(car.nextWaypoint) % count;
  const Vector3 position = body->transform().position();
  // Switching before the target is read lets the car aim for the following point in this same
  // step.
  if (Vector3::distance(position, waypoints[next]) <= arriveDistance) {
    next = (next + 1) % count;
    car.nextWaypoint = static_cast<int>(next);
  }
  const Vector3 toTarget = waypoints[next] - position;
  const Quaternion heading = body->transform().rotation();
  // Ahead is the way the car is going, so a car still turning out of a
  // corner already sees what waits on the next stretch.
  const Vector3 travel = Facing(toTarget, heading) * Vector3::forward();
  car.waiting = BlockedAhead(car, position, travel, dog);
  if (car.waiting) return;
  // The cap stops the car at the waypoint instead of beyond it. At 6 metres a second a step of
  // 0.02 s covers 0.12 m.
  const float step = std::min(speed * dt, toTarget.magnitude());
  // Only the turn is rate-limited, at 120 degrees a second 2.4 degrees in 0.02 s; the position
  // goes straight for the waypoint whatever the body's heading.
  body->moveRotation(Quaternion::rotateTowards(heading, Facing(toTarget, heading), turnSpeed * dt));
  body->movePosition(position + toTarget.normalized() * step);
}

bool RoadTraffic::BlockedAhead(const Car& car, Vector3 position, Vector3 travel, const Transform* dog) const {
  if (dog != nullptr && Ahead(position, travel, dog->position())) return true;
  for (const Car& other : cars_) {
    const Rigidbody* body = other.body.get();
    // Comparing bodies leaves the car itself out of its own search.
    if (body != nullptr && body != car.body.get() && Ahead(position, travel, body->transform().position())) {
      return true;
    }
  }
  return false;
}

bool RoadTraffic::Ahead(Vector3 position, Vector3 travel, Vector3 point) const {
  const Vector3 offset = Flat(point - position);
  const Vector3 forward = Flat(travel).normalized();
  // Splits the ground offset into a part along the travel and a rest to the side. A point 4 m
  // ahead and 1 m aside gives 4 and 1, within the default 6 and 1.6, so it blocks; one 2 m aside
  // does not, and one behind has a negative `along`.
  const float along = Vector3::dot(offset, forward);
  const float side = (offset - forward * along).magnitude();
  return along > 0.0f && along <= lookAhead && side <= lookHalfWidth;
}

const Transform* RoadTraffic::Dog(float dt) {
  if (GameObject* dog = dog_.get(); dog != nullptr && dog->activeInHierarchy()) return &dog->transform();
  // The wait starts at zero, so the first call without a dog searches at once, and a failed search
  // holds off the next for kDogLookupSeconds. An inactive dog counts as missing.
  dogLookupWait_ -= dt;
  if (dogLookupWait_ > 0.0f) return nullptr;
  dogLookupWait_ = kDogLookupSeconds;
  const std::vector<GameObject*> tagged = GameObject::findGameObjectsWithTag(GameTags::Player);
  dog_ = tagged.empty() ? nullptr : tagged.front();
  return tagged.empty() ? nullptr : &tagged.front()->transform();
}

}  // namespace dogsim
