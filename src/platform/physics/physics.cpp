#include "platform/physics/physics.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/collider.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/terrain_collider.h"

namespace dogsim {
namespace {

// Shapes closer than this count as overlapping.
constexpr float kOverlapTolerance = 1e-3f;

bool finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool hitsTriggers(const PhysicsWorld& world, QueryTriggerInteraction triggers) {
  if (triggers == QueryTriggerInteraction::UseGlobal) return world.queriesHitTriggers();
  return triggers == QueryTriggerInteraction::Collide;
}

bool accepts(const QueryFilter& filter, bool withTriggers, const Collider& collider) {
  if (!LayerMask(filter.layerMask).contains(collider.gameObject().layer())) return false;
  if (collider.isTrigger() && !withTriggers) return false;
  const Transform* ignored = filter.ignoreHierarchy;
  return ignored == nullptr ||
         (&collider.transform() != ignored && !collider.transform().isChildOf(*ignored));
}

/// Lists a query fills and reads back, kept from query to query so the
/// steady frame's many ground probes and rays allocate nothing.
struct QueryScratch {
  std::vector<const btCollisionObject*> objects;
  std::vector<Collider*> colliders;
  std::vector<RaycastHit> hits;
};

QueryScratch& scratch() {
  thread_local QueryScratch lists;
  return lists;
}

/// Collision objects whose boxes a ray or a box reaches.
class CandidateObjects final : public btBroadphaseRayCallback {
 public:
  explicit CandidateObjects(std::vector<const btCollisionObject*>& found) : objects(found) {
    objects.clear();
  }
  std::vector<const btCollisionObject*>& objects;

  bool process(const btBroadphaseProxy* proxy) override {
    objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return true;
  }
  void prepareRay(const btVector3& from, const btVector3& to) {
    btVector3 direction = (to - from).normalized();
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = direction[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / direction[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0.0f ? 1u : 0u;
    }
    m_lambda_max = direction.dot(to - from);
  }
};

/// The filtered colliders of the candidate objects, in a stable order (in
/// the scratch list: read it before the next query).
const std::vector<Collider*>& filteredColliders(const CandidateObjects& candidates, const QueryFilter& filter,
                                                bool withTriggers) {
  std::vector<Collider*>& all = scratch().colliders;
  all.clear();
  for (const btCollisionObject* object : candidates.objects) PhysicsWorld::collidersOf(*object, all);
  std::erase_if(all, [&](const Collider* c) { return !accepts(filter, withTriggers, *c); });
  std::sort(all.begin(), all.end(),
            [](const Collider* a, const Collider* b) { return a->instanceId() < b->instanceId(); });
  all.erase(std::unique(all.begin(), all.end()), all.end());
  return all;
}

const btCollisionObject& objectOf(const Collider& collider) {
  Rigidbody* body = collider.attachedRigidbody();
  return (body != nullptr && !collider.isTrigger()) ? *PhysicsWorld::bodyObject(*body)
                                                    : *PhysicsWorld::standaloneObject(collider);
}

/// Keeps the nearest hit and the triangle it was on.
class NearestRay final : public btCollisionWorld::ClosestRayResultCallback {
 public:
  NearestRay(const btVector3& from, const btVector3& to) : ClosestRayResultCallback(from, to) {}
  int triangleIndex = -1;

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    triangleIndex = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
  }
};

/// Overlap found by a pair test: any point closer than the tolerance.
class OverlapResult final : public btManifoldResult {
 public:
  OverlapResult(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b)
      : btManifoldResult(a, b) {}
  bool touching = false;

  void addContactPoint(const btVector3& /*normal*/, const btVector3& /*point*/, btScalar depth) override {
    if (depth <= kOverlapTolerance) touching = true;
  }
};

bool overlaps(PhysicsWorld& world, const btCollisionShape& queryShape, const btTransform& queryPose,
              const Collider& collider) {
  btCollisionWorld& bullet = world.collisionWorld();
  btCollisionObject query;
  query.setCollisionShape(const_cast<btCollisionShape*>(&queryShape));
  query.setWorldTransform(queryPose);
  btTransform pose = PhysicsWorld::shapeWorldTransform(collider);
  btCollisionObjectWrapper queryWrap(nullptr, &queryShape, &query, queryPose, -1, -1);
  btCollisionObjectWrapper colliderWrap(nullptr, PhysicsWorld::shapeOf(collider), &objectOf(collider), pose,
                                        -1, -1);
  btCollisionAlgorithm* algorithm =
      bullet.getDispatcher()->findAlgorithm(&queryWrap, &colliderWrap, nullptr, BT_CLOSEST_POINT_ALGORITHMS);
  if (algorithm == nullptr) return false;
  OverlapResult result(&queryWrap, &colliderWrap);
  result.m_closestPointDistanceThreshold = kOverlapTolerance;
  algorithm->processCollision(&queryWrap, &colliderWrap, bullet.getDispatchInfo(), &result);
  algorithm->~btCollisionAlgorithm();
  bullet.getDispatcher()->freeCollisionAlgorithm(algorithm);
  return result.touching;
}

struct Cast {
  btVector3 from;
  btVector3 to;
  float length = 0.0f;
};

/// The cast's segment, or nothing (logged when the input is bad).
std::optional<Cast> castSegment(Vector3 origin, Vector3 direction, float maxDistance) {
  if (!finite(origin) || !finite(direction) || std::isnan(maxDistance)) {
    Log::warning("Physics query with a position or direction that is not a number; nothing is hit.");
    return std::nullopt;
  }
  if (direction.sqrMagnitude() < 1e-12f || maxDistance <= 0.0f) return std::nullopt;
  float length = std::min(maxDistance, Physics::kMaxDistance);
  Vector3 unit = direction.normalized();
  return Cast{toBt(origin), toBt(origin + unit * length), length};
}

const std::vector<Collider*>& boxCandidates(PhysicsWorld& world, const btVector3& lo, const btVector3& hi,
                                            const QueryFilter& filter) {
  CandidateObjects candidates(scratch().objects);
  world.collisionWorld().getBroadphase()->aabbTest(lo, hi, candidates);
  return filteredColliders(candidates, filter, hitsTriggers(world, filter.triggers));
}

/// Calls `found` with each collider the shape overlaps until it returns false.
template <typename Found>
void forEachOverlap(const btConvexShape& shape, const btTransform& pose, const QueryFilter& filter,
                    Found found) {
  PhysicsWorld& world = PhysicsWorld::current();
  world.syncForQuery();
  btVector3 lo, hi;
  shape.getAabb(pose, lo, hi);
  for (Collider* collider : boxCandidates(world, lo, hi, filter)) {
    if (overlaps(world, shape, pose, *collider) && !found(collider)) return;
  }
}

void overlapShape(const btConvexShape& shape, const btTransform& pose, const QueryFilter& filter,
                  std::vector<Collider*>& out) {
  out.clear();
  forEachOverlap(shape, pose, filter, [&](Collider* collider) {
    out.push_back(collider);
    return true;
  });
}

std::vector<Collider*> overlapShape(const btConvexShape& shape, const btTransform& pose,
                                    const QueryFilter& filter) {
  std::vector<Collider*> out;
  overlapShape(shape, pose, filter, out);
  return out;
}

bool anyOverlap(const btConvexShape& shape, const btTransform& pose, const QueryFilter& filter) {
  bool any = false;
  forEachOverlap(shape, pose, filter, [&](Collider*) {
    any = true;
    return false;
  });
  return any;
}

std::optional<btTransform> capsulePose(Vector3 point0, Vector3 point1, float radius, float& halfLength) {
  if (!finite(point0) || !finite(point1) || !std::isfinite(radius) || radius < 0.0f) {
    Log::warning("Physics capsule query with a bad position or radius; nothing overlaps.");
    return std::nullopt;
  }
  Vector3 axis = point1 - point0;
  halfLength = axis.magnitude() * 0.5f;
  Quaternion rotation =
      halfLength > 1e-6f ? Quaternion::fromToRotation(Vector3::up(), axis) : Quaternion::identity();
  return toBt((point0 + point1) * 0.5f, rotation);
}

/// Every hit of the ray into `hits`, in the order the colliders were found.
void castRay(Vector3 origin, Vector3 direction, float maxDistance, const QueryFilter& filter,
             std::vector<RaycastHit>& hits) {
  hits.clear();
  std::optional<Cast> cast = castSegment(origin, direction, maxDistance);
  if (!cast) return;
  PhysicsWorld& world = PhysicsWorld::current();
  world.syncForQuery();
  CandidateObjects candidates(scratch().objects);
  candidates.prepareRay(cast->from, cast->to);
  world.collisionWorld().getBroadphase()->rayTest(cast->from, cast->to, candidates);
  btTransform from(btQuaternion::getIdentity(), cast->from);
  btTransform to(btQuaternion::getIdentity(), cast->to);
  for (Collider* collider : filteredColliders(candidates, filter, hitsTriggers(world, filter.triggers))) {
    NearestRay result(cast->from, cast->to);
    // Height fields are wound the other way round in Bullet; they face up anyway.
    if (dynamic_cast<TerrainCollider*>(collider) == nullptr) {
      result.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    }
    btCollisionWorld::rayTestSingle(from, to, const_cast<btCollisionObject*>(&objectOf(*collider)),
                                    PhysicsWorld::shapeOf(*collider),
                                    PhysicsWorld::shapeWorldTransform(*collider), result);
    if (!result.hasHit()) continue;
    RaycastHit hit;
    hit.point = fromBt(cast->from.lerp(cast->to, result.m_closestHitFraction));
    hit.normal = fromBt(result.m_hitNormalWorld).normalized();
    hit.distance = result.m_closestHitFraction * cast->length;
    hit.triangleIndex = result.triangleIndex;
    hit.collider = collider;
    hits.push_back(hit);
  }
}

bool nearerHit(const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; }

}  // namespace

bool Physics::raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                      const QueryFilter& filter) {
  std::vector<RaycastHit>& hits = scratch().hits;
  castRay(origin, direction, maxDistance, filter, hits);
  if (hits.empty()) return false;
  // The first of the nearest, as a stable sort would put in front.
  hit = *std::min_element(hits.begin(), hits.end(), nearerHit);
  return true;
}

bool Physics::raycast(Vector3 origin, Vector3 direction, float maxDistance, const QueryFilter& filter) {
  std::vector<RaycastHit>& hits = scratch().hits;
  castRay(origin, direction, maxDistance, filter, hits);
  return !hits.empty();
}

std::vector<RaycastHit> Physics::raycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            const QueryFilter& filter) {
  std::vector<RaycastHit> hits;
  castRay(origin, direction, maxDistance, filter, hits);
  std::stable_sort(hits.begin(), hits.end(), nearerHit);
  return hits;
}

bool Physics::sphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                         const QueryFilter& filter) {
  std::optional<Cast> cast = castSegment(origin, direction, maxDistance);
  if (!cast || !(radius >= 0.0f)) return false;
  PhysicsWorld& world = PhysicsWorld::current();
  world.syncForQuery();
  btSphereShape sphere(std::max(radius, 1e-4f));
  btTransform from(btQuaternion::getIdentity(), cast->from);
  btTransform to(btQuaternion::getIdentity(), cast->to);
  btVector3 reach(radius, radius, radius);
  btVector3 lo = cast->from;
  btVector3 hi = cast->from;
  lo.setMin(cast->to);
  hi.setMax(cast->to);
  bool found = false;
  for (Collider* collider : boxCandidates(world, lo - reach, hi + reach, filter)) {
    if (overlaps(world, sphere, from, *collider)) continue;
    btCollisionWorld::ClosestConvexResultCallback result(cast->from, cast->to);
    btCollisionWorld::objectQuerySingle(
        &sphere, from, to, const_cast<btCollisionObject*>(&objectOf(*collider)),
        PhysicsWorld::shapeOf(*collider), PhysicsWorld::shapeWorldTransform(*collider), result, 0.0f);
    float distance = result.m_closestHitFraction * cast->length;
    if (!result.hasHit() || (found && distance >= hit.distance)) continue;
    found = true;
    hit.point = fromBt(result.m_hitPointWorld);
    hit.normal = fromBt(result.m_hitNormalWorld).normalized();
    hit.distance = distance;
    hit.triangleIndex = -1;
    hit.collider = collider;
  }
  return found;
}

std::vector<Collider*> Physics::overlapSphere(Vector3 position, float radius, const QueryFilter& filter) {
  if (!finite(position) || !std::isfinite(radius) || radius < 0.0f) {
    Log::warning("Physics sphere query with a bad position or radius; nothing overlaps.");
    return {};
  }
  btSphereShape sphere(std::max(radius, 1e-4f));
  return overlapShape(sphere, btTransform(btQuaternion::getIdentity(), toBt(position)), filter);
}

std::vector<Collider*> Physics::overlapCapsule(Vector3 point0, Vector3 point1, float radius,
                                               const QueryFilter& filter) {
  std::vector<Collider*> out;
  overlapCapsule(point0, point1, radius, out, filter);
  return out;
}

void Physics::overlapCapsule(Vector3 point0, Vector3 point1, float radius, std::vector<Collider*>& out,
                             const QueryFilter& filter) {
  out.clear();
  float halfLength = 0.0f;
  std::optional<btTransform> pose = capsulePose(point0, point1, radius, halfLength);
  if (!pose) return;
  btCapsuleShape capsule(std::max(radius, 1e-4f), halfLength * 2.0f);
  overlapShape(capsule, *pose, filter, out);
}

bool Physics::checkSphere(Vector3 position, float radius, const QueryFilter& filter) {
  if (!finite(position) || !std::isfinite(radius) || radius < 0.0f) return false;
  btSphereShape sphere(std::max(radius, 1e-4f));
  return anyOverlap(sphere, btTransform(btQuaternion::getIdentity(), toBt(position)), filter);
}

bool Physics::checkCapsule(Vector3 point0, Vector3 point1, float radius, const QueryFilter& filter) {
  float halfLength = 0.0f;
  std::optional<btTransform> pose = capsulePose(point0, point1, radius, halfLength);
  if (!pose) return false;
  btCapsuleShape capsule(std::max(radius, 1e-4f), halfLength * 2.0f);
  return anyOverlap(capsule, *pose, filter);
}

void Physics::addExplosionForce(float force, Vector3 position, float radius, float upwardsModifier,
                                const QueryFilter& filter) {
  std::set<std::uint64_t> pushed;
  for (Collider* collider : overlapSphere(position, radius, filter)) {
    Rigidbody* body = collider->attachedRigidbody();
    if (body == nullptr || !pushed.insert(body->instanceId()).second) continue;
    body->addExplosionForce(force, position, radius, upwardsModifier);
  }
}

Vector3 Physics::gravity() { return PhysicsWorld::current().gravity(); }
void Physics::setGravity(Vector3 gravity) { PhysicsWorld::current().setGravity(gravity); }
bool Physics::queriesHitTriggers() { return PhysicsWorld::current().queriesHitTriggers(); }
void Physics::setQueriesHitTriggers(bool hit) { PhysicsWorld::current().setQueriesHitTriggers(hit); }
void Physics::ignoreLayerCollision(int layer1, int layer2, bool ignore) {
  PhysicsWorld::current().ignoreLayerCollision(layer1, layer2, ignore);
}
bool Physics::getIgnoreLayerCollision(int layer1, int layer2) {
  return PhysicsWorld::current().getIgnoreLayerCollision(layer1, layer2);
}
void Physics::ignoreCollision(const Collider& a, const Collider& b, bool ignore) {
  PhysicsWorld::current().ignoreCollision(a, b, ignore);
}
void Physics::syncTransforms() { PhysicsWorld::current().syncTransforms(); }

}  // namespace dogsim
