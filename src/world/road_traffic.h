#pragma once

#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/engine/vector3.h"

namespace dogsim {

class CarBreakable;
class GameObject;
class Rigidbody;
class Transform;
struct Template;

/// Cars driving round a closed loop of waypoints on a road: each one heads
/// for its next waypoint at a set speed, turning towards it, and waits
/// while the dog (or another car) stands a short way ahead of it. A wrecked
/// car stays where it broke. The cars are made from a template at start,
/// spread evenly along the loop; their bodies are kinematic, so the dog can
/// ram a moving car as it rams a parked one.
class RoadTraffic : public Behaviour {
 public:
  /// One car on the loop.
  struct Car {
    Ref<Rigidbody> body;
    Ref<CarBreakable> breakable;
    /// Index of the waypoint it drives to.
    int nextWaypoint = 0;
    /// Stopped for what is ahead of it.
    bool waiting = false;
  };

  /// The loop in driving order, in world space at road height (a car's base rides on
  /// it); the last point leads back to the first.
  std::vector<Vector3> waypoints;
  const Template* carTemplate = nullptr;
  int carCount = 2;
  /// Metres a second.
  float speed = 6.0f;
  /// Degrees a second.
  float turnSpeed = 120.0f;
  /// How near a waypoint counts as reached.
  float arriveDistance = 0.5f;
  /// How far ahead of a car's centre, and how far to either side, it looks
  /// for the dog or another car before it moves on.
  float lookAhead = 6.0f;
  float lookHalfWidth = 1.6f;

  const std::vector<Car>& cars() const { return cars_; }

  void Start() override;
  void FixedUpdate() override;

 private:
  void SpawnCars();
  /// The point `distance` metres along the loop and the index of the waypoint after it.
  Vector3 PointAlongLoop(float distance, int& nextWaypoint) const;
  float LoopLength() const;
  void Drive(Car& car, const Transform* dog, float dt);
  /// The dog or another car within the look-ahead along `travel`.
  bool BlockedAhead(const Car& car, Vector3 position, Vector3 travel, const Transform* dog) const;
  bool Ahead(Vector3 position, Vector3 travel, Vector3 point) const;
  /// The dog, looked up by its tag (again each second while there is none).
  const Transform* Dog(float dt);

  std::vector<Car> cars_;
  Ref<GameObject> dog_;
  float dogLookupWait_ = 0.0f;
};

}  // namespace dogsim
