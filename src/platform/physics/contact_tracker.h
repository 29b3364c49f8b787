#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/engine/vector3.h"
#include "platform/physics/collision.h"

class btPersistentManifold;

namespace dogsim {

class Collider;
class Component;
class PhysicsWorld;
class Rigidbody;

/// Finds which colliders touch after each physics step and sends collision
/// and trigger enter, stay (every step) and exit to every component of the
/// objects involved that listen (scripts), disabled ones too.
class ContactTracker {
 public:
  void afterStep(PhysicsWorld& world);
  /// Notes on each collision object whether a script hears of its contacts;
  /// pairs without one are not recorded.
  static void markListeners(const std::vector<Collider*>& colliders, const std::vector<Rigidbody*>& bodies);
  /// Drops a collider's pairs without notices (it left the world); during
  /// delivery its remaining notices of this step are dropped too.
  void forget(const Collider& collider);

 private:
  enum class Phase { Enter, Stay, Exit };
  using PairKey = std::pair<std::uint64_t, std::uint64_t>;
  /// One point of a pair as collider `a` (the lower instance id) sees it.
  struct PairPoint {
    PairKey key;
    int order;
    Collider* a;
    Collider* b;
    Vector3 point;
    Vector3 normalTowardsA;
    float separation;
    float impulse;
  };
  /// Two colliders touching; a and b stay valid while the pair is listed,
  /// since a collider leaving the world is forgotten first.
  struct Touch {
    PairKey key;
    Collider* a;
    Collider* b;
    bool trigger;
    int firstPoint;
    int pointCount;
  };
  struct Event {
    Phase phase;
    const Touch* touch;
    const std::vector<PairPoint>* points;
  };

  void findTouching(PhysicsWorld& world);
  static bool anyoneListens(const btPersistentManifold& manifold);
  void groupTouches();
  void listEvents();
  void deliver(const Event& event);
  void deliverTrigger(Phase phase, Collider& self, Collider& other);
  void deliverCollision(Phase phase, const Event& event, bool selfIsA);
  const std::vector<Component*>& receivers(const Collider& collider);
  bool forgotten(const Touch& touch) const;

  std::vector<Touch> touching_;
  std::vector<PairPoint> touchingPoints_;
  std::vector<Touch> now_;
  std::vector<PairPoint> nowPoints_;
  std::vector<Event> events_;
  std::vector<Event> enters_;
  std::vector<Event> stays_;
  std::vector<Component*> receivers_;
  std::vector<Collider*> listenerScratch_;
  Collision collision_;
  std::vector<std::uint64_t> forgottenDuringDelivery_;
  bool delivering_ = false;
};

}  // namespace dogsim
