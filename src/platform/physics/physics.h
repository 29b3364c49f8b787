#pragma once

#include <limits>
#include <vector>

#include "platform/engine/vector3.h"
#include "platform/physics/raycast_hit.h"

namespace dogsim {

class Collider;
class Transform;

/// Whether a query meets trigger colliders: as the world setting says
/// (`Physics::queriesHitTriggers`, on by default), never, or always.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

/// What a query looks at: colliders on the layers of `layerMask`, triggers
/// as `triggers` says, and nothing of `ignoreHierarchy` (that transform and
/// everything under it) when it is set.
struct QueryFilter {
  int layerMask = ~(1 << 2);
  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal;
  const Transform* ignoreHierarchy = nullptr;
};

/// Questions to the physics world of the current run. Queries see moved
/// transforms and new or removed colliders at once; a re-parented or
/// re-scaled object takes its new place with the next physics step (or
/// after `syncTransforms`). Rays never hit the back
/// of a mesh's triangles nor a collider they start inside; a sphere cast
/// skips colliders it starts in. Lengths beyond kMaxDistance are cut there.
class Physics {
 public:
  static constexpr int kAllLayers = -1;
  /// Every layer but "Ignore Raycast" (2).
  static constexpr int kDefaultRaycastLayers = ~(1 << 2);
  static constexpr float kMaxDistance = 100000.0f;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  /// The nearest hit along the ray, within maxDistance.
  static bool raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                      const QueryFilter& filter = {});
  static bool raycast(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
                      const QueryFilter& filter = {});
  /// Every collider the ray meets (its nearest point each), nearest first.
  static std::vector<RaycastHit> raycastAll(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
                                            const QueryFilter& filter = {});
  /// The first collider a sphere of `radius` meets when swept from origin.
  static bool sphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                         float maxDistance = kInfinity, const QueryFilter& filter = {});
  /// Colliders touching or inside the sphere (filter defaults: all layers).
  static std::vector<Collider*> overlapSphere(Vector3 position, float radius,
                                              const QueryFilter& filter = all());
  /// Colliders touching or inside the capsule whose end spheres of `radius`
  /// sit at point0 and point1.
  static std::vector<Collider*> overlapCapsule(Vector3 point0, Vector3 point1, float radius,
                                               const QueryFilter& filter = all());
  /// The same colliders, written over `out`, whose storage a caller that asks often can keep.
  static void overlapCapsule(Vector3 point0, Vector3 point1, float radius, std::vector<Collider*>& out,
                             const QueryFilter& filter = all());
  static bool checkSphere(Vector3 position, float radius, const QueryFilter& filter = all());
  static bool checkCapsule(Vector3 point0, Vector3 point1, float radius, const QueryFilter& filter = all());

  /// Pushes every body with a collider in the sphere once, with linear falloff.
  static void addExplosionForce(float force, Vector3 position, float radius, float upwardsModifier = 0.0f,
                                const QueryFilter& filter = all());

  static Vector3 gravity();
  static void setGravity(Vector3 gravity);
  static bool queriesHitTriggers();
  static void setQueriesHitTriggers(bool hit);
  static void ignoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool getIgnoreLayerCollision(int layer1, int layer2);
  static void ignoreCollision(const Collider& a, const Collider& b, bool ignore = true);
  static void syncTransforms();

  static constexpr QueryFilter all() { return {kAllLayers, QueryTriggerInteraction::UseGlobal, nullptr}; }
  static constexpr QueryFilter mask(int layerMask) {
    return {layerMask, QueryTriggerInteraction::UseGlobal, nullptr};
  }
};

}  // namespace dogsim
