#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/collider.h"
#include "platform/physics/joint.h"
#include "platform/physics/rigidbody.h"

namespace dogsim {

/// Runs the narrow phase only for pairs the world wants right now, so layer
/// and kinematic changes take effect at once; a refused pair loses its
/// contacts.
class PhysicsDispatcher final : public btCollisionDispatcher {
 public:
  PhysicsDispatcher(btCollisionConfiguration* configuration, PhysicsWorld& world)
      : btCollisionDispatcher(configuration), world_(world) {
    setNearCallback(&PhysicsDispatcher::filteredNearCallback);
  }

 private:
  static void filteredNearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                   const btDispatcherInfo& info) {
    auto& self = static_cast<PhysicsDispatcher&>(dispatcher);
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (self.world_.shouldCollide(*a, *b)) {
      bool trigger = ((a->getCollisionFlags() | b->getCollisionFlags()) &
                      btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
      if (trigger && pair.m_algorithm != nullptr) self.forgetContacts(*pair.m_algorithm);
      btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
      return;
    }
    if (pair.m_algorithm != nullptr) {
      pair.m_algorithm->~btCollisionAlgorithm();
      dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
      pair.m_algorithm = nullptr;
    }
  }

  /// A trigger's touch is found anew each step. Bullet would carry last
  /// step's points on, and one left as the shapes part along its normal
  /// holds the touch until the broadphase lets the pair go.
  void forgetContacts(btCollisionAlgorithm& algorithm) {
    manifolds_.resize(0);
    algorithm.getAllContactManifolds(manifolds_);
    for (int i = 0; i < manifolds_.size(); ++i) manifolds_[i]->clearManifold();
  }

  PhysicsWorld& world_;
  btManifoldArray manifolds_;
};

namespace {

Rigidbody* ownerBody(const btCollisionObject& object) {
  if (object.getUserIndex() == kBodyObject) return static_cast<Rigidbody*>(object.getUserPointer());
  if (object.getUserIndex() == kStandaloneObject) {
    return static_cast<Collider*>(object.getUserPointer())->attachedRigidbody();
  }
  return nullptr;
}

bool isTriggerObject(const btCollisionObject& object) {
  return (object.getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

bool isDynamicBodyObject(const btCollisionObject& object) {
  return object.getUserIndex() == kBodyObject && !object.isStaticOrKinematicObject();
}

// The layer of an object's game object, copied at each sync so the narrow
// phase reads it from the collision object it already has at hand.
int layerOf(const btCollisionObject& object) { return object.getUserIndex2(); }

/// Pairs that can never touch: parts of one body, two static shapes, and
/// solids none of which physics pushes (a kinematic body on the ground or
/// beside another). A change of kinematic or trigger setting re-enters the
/// object, so its pairs are looked at again.
class PairFilter final : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
    const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
    Rigidbody* bodyA = ownerBody(*a);
    Rigidbody* bodyB = ownerBody(*b);
    if (bodyA == nullptr && bodyB == nullptr) return false;
    if (bodyA == bodyB) return false;
    return isTriggerObject(*a) || isTriggerObject(*b) || isDynamicBodyObject(*a) || isDynamicBodyObject(*b);
  }
};

std::pair<std::uint64_t, std::uint64_t> orderedIds(const Collider& a, const Collider& b) {
  return std::minmax(a.instanceId(), b.instanceId());
}

bool validLayer(int layer) { return layer >= 0 && layer < 32; }

bool finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

/// False (logged) for a placement that is not a number: physics keeps the
/// last good one rather than poison the simulation.
bool usablePose(Vector3 position, Quaternion rotation, const GameObject& object) {
  if (finite(position) && std::isfinite(rotation.x) && std::isfinite(rotation.y) &&
      std::isfinite(rotation.z) && std::isfinite(rotation.w)) {
    return true;
  }
  Log::error(
      "'" + object.name() +
      "' was placed at a position or rotation that is not a number; physics keeps its last placement.");
  return false;
}

// Farthest a kinematic body moved by its transform travels in one step and
// still pushes what it meets; farther is a teleport.
constexpr float kKinematicSweepReach = 1.0f;

// A kinematic body walked by its transform is given broadphase bounds that
// reach this many of its last moves ahead (at most the longest reach), so a
// walker re-enters the broadphase tree every few steps rather than every one.
constexpr float kKinematicBoundsLeadMoves = 8.0f;
constexpr float kKinematicBoundsLongestLead = 1.0f;
// And some room all round, for a walker that turns or sways off its line.
constexpr float kKinematicBoundsRoom = 0.2f;

// Touching surfaces take the average of their two materials.
btScalar averageFriction(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getFriction() + b->getFriction()) * 0.5f;
}

btScalar averageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getRestitution() + b->getRestitution()) * 0.5f;
}

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& /*engine*/) {
  layerCollides_.fill(0xFFFFFFFFu);
  configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<PhysicsDispatcher>(configuration_.get(), *this);
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                     configuration_.get());
  filter_ = std::make_unique<PairFilter>();
  world_->getPairCache()->setOverlapFilterCallback(filter_.get());
  world_->setForceUpdateAllAabbs(false);
  world_->setGravity(toBt(gravity_));
  gCalculateCombinedFrictionCallback = &averageFriction;
  gCalculateCombinedRestitutionCallback = &averageRestitution;
}

PhysicsWorld::~PhysicsWorld() {
  for (Joint* joint : std::vector<Joint*>(joints_)) removeJoint(*joint);
  for (Collider* collider : std::vector<Collider*>(colliders_)) removeCollider(*collider);
  for (Rigidbody* body : std::vector<Rigidbody*>(bodies_)) removeBody(*body);
}

PhysicsWorld& PhysicsWorld::current() { return Engine::current().module<PhysicsWorld>(); }

btCollisionWorld& PhysicsWorld::collisionWorld() { return *world_; }
btDiscreteDynamicsWorld& PhysicsWorld::dynamicsWorld() { return *world_; }

void PhysicsWorld::fixedStep(float step) {
  if (step <= 0.0f) return;
  syncTransforms();
  prepareBodiesForStep(step);
  world_->stepSimulation(step, 0, step);
  writeBack();
  if (listenersVersion_ != GameObject::componentsVersion()) {
    ContactTracker::markListeners(colliders_, bodies_);
    listenersVersion_ = GameObject::componentsVersion();
  }
  contacts_.afterStep(*this);
}

void PhysicsWorld::setGravity(Vector3 gravity) {
  gravity_ = gravity;
  world_->setGravity(toBt(gravity));
  for (Rigidbody* body : bodies_) body->applyGravity();
}

void PhysicsWorld::ignoreLayerCollision(int layer1, int layer2, bool ignore) {
  if (!validLayer(layer1) || !validLayer(layer2)) {
    Log::error("Layer collision setting for layers " + std::to_string(layer1) + " and " +
               std::to_string(layer2) + " ignored: layers are 0..31.");
    return;
  }
  auto set = [&](int a, int b) {
    std::uint32_t bit = 1u << static_cast<unsigned>(b);
    layerCollides_[static_cast<std::size_t>(a)] = ignore
                                                      ? (layerCollides_[static_cast<std::size_t>(a)] & ~bit)
                                                      : (layerCollides_[static_cast<std::size_t>(a)] | bit);
  };
  set(layer1, layer2);
  set(layer2, layer1);
}

bool PhysicsWorld::getIgnoreLayerCollision(int layer1, int layer2) const {
  if (!validLayer(layer1) || !validLayer(layer2)) return false;
  return (layerCollides_[static_cast<std::size_t>(layer1)] & (1u << static_cast<unsigned>(layer2))) == 0;
}

void PhysicsWorld::ignoreCollision(const Collider& a, const Collider& b, bool ignore) {
  if (ignore) {
    ignoredPairs_.insert(orderedIds(a, b));
  } else {
    ignoredPairs_.erase(orderedIds(a, b));
  }
}

bool PhysicsWorld::collidersMayTouch(const Collider& a, const Collider& b) const {
  if (&a == &b) return false;
  if (a.body_ != nullptr && a.body_ == b.body_) return false;
  if (getIgnoreLayerCollision(a.gameObject().layer(), b.gameObject().layer())) return false;
  return ignoredPairs_.empty() || !ignoredPairs_.contains(orderedIds(a, b));
}

bool PhysicsWorld::shouldCollide(const btCollisionObject& a, const btCollisionObject& b) const {
  // The checks that read only the collision objects come first.
  if (!isTriggerObject(a) && !isTriggerObject(b) && !isDynamicBodyObject(a) && !isDynamicBodyObject(b)) {
    return false;
  }
  if (getIgnoreLayerCollision(layerOf(a), layerOf(b))) return false;
  if (ownerBody(a) == ownerBody(b)) return false;
  if (ignoredPairs_.empty()) return true;
  std::vector<Collider*>& listA = scratchA_;
  std::vector<Collider*>& listB = scratchB_;
  listA.clear();
  listB.clear();
  collidersOf(a, listA);
  collidersOf(b, listB);
  for (Collider* ca : listA) {
    for (Collider* cb : listB) {
      if (!ignoredPairs_.contains(orderedIds(*ca, *cb))) return true;
    }
  }
  return false;
}

Collider* PhysicsWorld::colliderOf(const btCollisionObject& object, int childIndex) {
  if (object.getUserIndex() == kStandaloneObject) return static_cast<Collider*>(object.getUserPointer());
  if (object.getUserIndex() != kBodyObject) return nullptr;
  const auto& list = static_cast<Rigidbody*>(object.getUserPointer())->colliders_;
  if (list.size() == 1) return list.front();
  if (childIndex < 0 || childIndex >= static_cast<int>(list.size())) return nullptr;
  return list[static_cast<std::size_t>(childIndex)];
}

void PhysicsWorld::collidersOf(const btCollisionObject& object, std::vector<Collider*>& out) {
  if (object.getUserIndex() == kStandaloneObject) {
    out.push_back(static_cast<Collider*>(object.getUserPointer()));
  } else if (object.getUserIndex() == kBodyObject) {
    const auto& list = static_cast<Rigidbody*>(object.getUserPointer())->colliders_;
    out.insert(out.end(), list.begin(), list.end());
  }
}

btTransform PhysicsWorld::shapeWorldTransform(const Collider& collider) {
  if (collider.standalone_) return collider.standalone_->getWorldTransform();
  const Rigidbody& body = *collider.body_;
  if (body.directShape_) return body.body_->getWorldTransform();
  return body.body_->getWorldTransform() * body.compound_->getChildTransform(collider.childIndex_);
}

const btCollisionShape* PhysicsWorld::shapeOf(const Collider& collider) { return collider.shape_.get(); }

const btCollisionObject* PhysicsWorld::bodyObject(const Rigidbody& body) { return body.body_.get(); }

const btCollisionObject* PhysicsWorld::standaloneObject(const Collider& collider) {
  return collider.standalone_.get();
}

void PhysicsWorld::addCollider(Collider& collider) {
  if (collider.world_ == this) return;
  collider.world_ = this;
  collider.shapeDirty_ = true;
  colliders_.push_back(&collider);
  structureDirty_ = true;
}

void PhysicsWorld::removeCollider(Collider& collider) {
  if (collider.world_ != this) return;
  detachCollider(collider);
  std::erase(colliders_, &collider);
  contacts_.forget(collider);
  collider.world_ = nullptr;
  structureDirty_ = true;
}

void PhysicsWorld::addBody(Rigidbody& body) {
  if (body.world_ == this) return;
  body.world_ = this;
  body.poseSynced_ = false;
  body.compoundDirty_ = true;
  bodies_.push_back(&body);
  structureDirty_ = true;
  body.body_->setUserIndex2(body.gameObject().layer());
  world_->addRigidBody(body.body_.get());
  body.applyGravity();
}

void PhysicsWorld::removeBody(Rigidbody& body) {
  if (body.world_ != this) return;
  for (Collider* collider : std::vector<Collider*>(body.colliders_)) detachCollider(*collider);
  for (Collider* collider : colliders_) {
    if (collider->body_ == &body) detachCollider(*collider);
  }
  for (Joint* joint : joints_) joint->bodyLeaving(*world_, body);
  wakeBodiesAround(*body.body_);
  world_->removeRigidBody(body.body_.get());
  std::erase(bodies_, &body);
  body.world_ = nullptr;
  structureDirty_ = true;
}

void PhysicsWorld::bodyFlagsChanged(Rigidbody& body) {
  if (body.world_ != this) return;
  world_->removeRigidBody(body.body_.get());
  world_->addRigidBody(body.body_.get());
  body.applyGravity();
  body.body_->activate(true);
}

void PhysicsWorld::materialChanged(Collider& collider) {
  if (collider.standalone_) {
    collider.standalone_->setFriction(collider.friction_);
    collider.standalone_->setRestitution(collider.bounciness_);
  }
  if (collider.body_ != nullptr && !collider.isTrigger_) applyMaterial(*collider.body_);
}

void PhysicsWorld::applyMaterial(Rigidbody& body) {
  if (body.colliders_.empty()) return;
  body.body_->setFriction(body.colliders_.front()->friction_);
  body.body_->setRestitution(body.colliders_.front()->bounciness_);
}

void PhysicsWorld::addJoint(Joint& joint) {
  if (std::find(joints_.begin(), joints_.end(), &joint) == joints_.end()) joints_.push_back(&joint);
}

void PhysicsWorld::removeJoint(Joint& joint) {
  joint.release(*world_);
  std::erase(joints_, &joint);
}

void PhysicsWorld::syncTransforms() {
  if (Transform::layoutVersion() != resolvedLayout_) structureDirty_ = true;
  syncForQuery();
}

void PhysicsWorld::syncForQuery() {
  if (structureDirty_) {
    resolvedLayout_ = Transform::layoutVersion();
    resolveMembership();
    standalonesSynced_ = false;
  }
  // When no transform moved and no layer changed since the bodies were last
  // read or written back, only a body with a move or a shape of its own to
  // hand over needs a look.
  bool bodiesCurrent = !structureDirty_ && bodiesSynced_ && Transform::moveVersion() == bodiesMoveVersion_ &&
                       GameObject::layersVersion() == bodiesLayersVersion_;
  structureDirty_ = false;
  for (Rigidbody* body : bodies_) {
    if (bodiesCurrent && !body->compoundDirty_ && body->poseSynced_ && !body->pendingPosition_ &&
        !body->pendingRotation_) {
      continue;
    }
    if (body->compoundDirty_) rebuildCompound(*body);
    syncBody(*body);
    syncChildPoses(*body);
  }
  noteBodiesSynced();
  syncStandalones();
  syncJoints();
}

void PhysicsWorld::noteBodiesSynced() {
  bodiesMoveVersion_ = Transform::moveVersion();
  bodiesLayersVersion_ = GameObject::layersVersion();
  bodiesSynced_ = true;
}

void PhysicsWorld::syncStandalones() {
  // Many queries in a row (every animal's ground rays) would otherwise each
  // read every static shape's placement anew.
  const std::uint64_t moves = Transform::moveVersion();
  const std::uint64_t layers = GameObject::layersVersion();
  if (standalonesSynced_ && moves == standalonesMoveVersion_ && layers == standalonesLayersVersion_) return;
  for (Collider* collider : standalones_) syncStandalone(*collider);
  standalonesMoveVersion_ = moves;
  standalonesLayersVersion_ = layers;
  standalonesSynced_ = true;
}

Rigidbody* PhysicsWorld::nearestBody(const Collider& collider) {
  for (Transform* t = &collider.transform(); t != nullptr; t = t->parent()) {
    Rigidbody* body = t->gameObject().getComponent<Rigidbody>();
    if (body != nullptr && body->world_ != nullptr) return body;
  }
  return nullptr;
}

void PhysicsWorld::resolveMembership() {
  listenersVersion_ = 0;  // objects may be new or have changed hands
  for (Collider* collider : colliders_) {
    Rigidbody* body = nearestBody(*collider);
    bool bodyChangedShape = collider->shapeDependsOnBody() &&
                            (body != collider->builtBody_ ||
                             (body != nullptr && body->isKinematic_ != collider->builtKinematic_));
    bool rebuild = collider->shapeDirty_ || bodyChangedShape ||
                   collider->transform().lossyScale() != collider->builtScale_;
    if (rebuild) {
      detachCollider(*collider);
      if (!ensureShape(*collider, body)) continue;
    }
    if (!collider->shape_) continue;
    // Concave shapes cannot be pushed around; on a moving body they stay put.
    if (body != nullptr && !collider->isTrigger_ && !body->isKinematic_ && collider->shape_->isConcave()) {
      body = nullptr;
    }
    bool wantStandalone = body == nullptr || collider->isTrigger_;
    bool placed = collider->standalone_ != nullptr || collider->childIndex_ >= 0;
    bool asWanted =
        placed && body == collider->body_ && wantStandalone == (collider->standalone_ != nullptr) &&
        (!collider->standalone_ || isTriggerObject(*collider->standalone_) == collider->isTrigger_);
    if (asWanted) continue;
    detachCollider(*collider);
    placeCollider(*collider, body);
  }
}

bool PhysicsWorld::ensureShape(Collider& collider, const Rigidbody* body) {
  collider.shape_.reset();
  collider.builtScale_ = collider.transform().lossyScale();
  collider.builtBody_ = body;
  collider.builtKinematic_ = body != nullptr && body->isKinematic_;
  collider.shapeDirty_ = false;
  collider.shape_ = collider.buildShape(collider.builtScale_);
  if (collider.shape_ && collider.shape_->isConcave() && body != nullptr && !body->isKinematic_ &&
      !collider.isTrigger_) {
    Log::warning("Collider on '" + collider.gameObject().name() +
                 "' has a concave shape and cannot move with its body; it stays where it is.");
  }
  return collider.shape_ != nullptr;
}

void PhysicsWorld::placeCollider(Collider& collider, Rigidbody* body) {
  collider.body_ = body;
  if (body != nullptr && !collider.isTrigger_) {
    body->colliders_.push_back(&collider);
    body->compoundDirty_ = true;
    return;
  }
  auto object = std::make_unique<btCollisionObject>();
  object->setCollisionShape(collider.shape_.get());
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  if (collider.isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  object->setCollisionFlags(flags);
  object->setUserPointer(&collider);
  object->setUserIndex(kStandaloneObject);
  object->setUserIndex2(collider.gameObject().layer());
  object->setFriction(collider.friction_);
  object->setRestitution(collider.bounciness_);
  collider.syncedPosition_ = collider.shapePosition();
  collider.syncedRotation_ = collider.shapeRotation();
  object->setWorldTransform(toBt(collider.syncedPosition_, collider.syncedRotation_));
  // Static solids sleep, so the narrow phase skips them against sleeping bodies.
  if (!collider.isTrigger_) object->forceActivationState(ISLAND_SLEEPING);
  world_->addCollisionObject(object.get());
  collider.standalone_ = std::move(object);
  standalones_.push_back(&collider);
}

void PhysicsWorld::detachCollider(Collider& collider) {
  if (collider.standalone_) {
    if (!collider.isTrigger_) wakeBodiesAround(*collider.standalone_);
    world_->removeCollisionObject(collider.standalone_.get());
    collider.standalone_.reset();
    std::erase(standalones_, &collider);
  }
  if (collider.childIndex_ >= 0 && collider.body_ != nullptr) {
    Rigidbody& body = *collider.body_;
    std::erase(body.colliders_, &collider);
    collider.childIndex_ = -1;
    collider.body_ = nullptr;
    rebuildCompound(body);
  }
  collider.childIndex_ = -1;
  collider.body_ = nullptr;
}

void PhysicsWorld::rebuildCompound(Rigidbody& body) {
  btCompoundShape& compound = *body.compound_;
  while (compound.getNumChildShapes() > 0) compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
  Vector3 bodyPosition = body.transform().position();
  Quaternion inverse = body.transform().rotation().inverse();
  for (std::size_t i = 0; i < body.colliders_.size(); ++i) {
    Collider& collider = *body.colliders_[i];
    collider.childIndex_ = static_cast<int>(i);
    collider.localPosition_ = inverse * (collider.shapePosition() - bodyPosition);
    collider.localRotation_ = (inverse * collider.shapeRotation()).normalized();
    compound.addChildShape(toBt(collider.localPosition_, collider.localRotation_), collider.shape_.get());
  }
  // One collider sitting at the body's own origin is used as it is: Bullet
  // handles a plain shape faster than a compound of one.
  const Collider* only = body.colliders_.size() == 1 ? body.colliders_.front() : nullptr;
  body.directShape_ = only != nullptr && &only->gameObject() == &body.gameObject() &&
                      only->localPosition_.sqrMagnitude() < 1e-12f &&
                      std::abs(only->localRotation_.w) > 0.9999999f;
  btCollisionShape* shape = body.colliders_.empty() ? static_cast<btCollisionShape*>(body.empty_.get())
                            : body.directShape_     ? only->shape_.get()
                                                    : &compound;
  btRigidBody& rigid = *body.body_;
  if (body.world_ == this) {
    world_->removeRigidBody(&rigid);
    rigid.setCollisionShape(shape);
    world_->addRigidBody(&rigid);
    body.applyGravity();
  } else {
    rigid.setCollisionShape(shape);
  }
  body.compoundDirty_ = false;
  applyMaterial(body);
  body.applyMassProperties();
  body.applyDetection();
}

void PhysicsWorld::syncBody(Rigidbody& body) {
  btRigidBody& rigid = *body.body_;
  rigid.setUserIndex2(body.gameObject().layer());
  if (body.pendingPosition_ || body.pendingRotation_) {
    btTransform target = rigid.getWorldTransform();
    if (body.pendingPosition_) target.setOrigin(toBt(*body.pendingPosition_));
    if (body.pendingRotation_) target.setRotation(toBt(*body.pendingRotation_));
    body.pendingPosition_.reset();
    body.pendingRotation_.reset();
    rigid.setWorldTransform(target);
    if (!body.isKinematic_) rigid.setInterpolationWorldTransform(target);
    body.pendingWriteBack_ = true;
    rigid.activate(true);
    world_->updateSingleAabb(&rigid);
    return;
  }
  Vector3 position = body.transform().position();
  Quaternion rotation = body.transform().rotation();
  if (body.poseSynced_ && position == body.syncedPosition_ && rotation == body.syncedRotation_) return;
  if (!usablePose(position, rotation, body.gameObject())) return;
  btTransform pose = toBt(position, rotation);
  rigid.setWorldTransform(pose);
  // A dynamic body moved by its transform is teleported. A kinematic one
  // moved a little keeps its last step's pose as the start, so the step sees
  // it sweep there and push what it meets (a lift, a door on its hinge); a
  // long jump (a re-parented rider) is a teleport too.
  bool sweep = body.isKinematic_ && body.poseSynced_ &&
               (rigid.getInterpolationWorldTransform().getOrigin() - pose.getOrigin()).length2() <=
                   kKinematicSweepReach * kKinematicSweepReach;
  if (!sweep) rigid.setInterpolationWorldTransform(pose);
  btVector3 move = body.poseSynced_ ? pose.getOrigin() - toBt(body.syncedPosition_) : btVector3(0, 0, 0);
  body.syncedPosition_ = position;
  body.syncedRotation_ = rotation;
  body.poseSynced_ = true;
  if (body.isKinematic_) {
    boundKinematic(rigid, move);
    return;
  }
  rigid.activate(true);
  world_->updateSingleAabb(&rigid);
}

void PhysicsWorld::boundKinematic(btRigidBody& rigid, const btVector3& move) {
  auto* proxy = static_cast<btDbvtProxy*>(rigid.getBroadphaseHandle());
  if (proxy == nullptr) return;
  btVector3 lo, hi;
  rigid.getCollisionShape()->getAabb(rigid.getWorldTransform(), lo, hi);
  // The margin Bullet gives every box for contacts about to begin.
  const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
  lo -= threshold;
  hi += threshold;
  if (proxy->leaf->volume.Contain(btDbvtVolume::FromMM(lo, hi))) return;
  const btVector3 room(kKinematicBoundsRoom, kKinematicBoundsRoom, kKinematicBoundsRoom);
  lo -= room;
  hi += room;
  btVector3 lead = move * kKinematicBoundsLeadMoves;
  if (lead.length2() > kKinematicBoundsLongestLead * kKinematicBoundsLongestLead) {
    lead *= kKinematicBoundsLongestLead / lead.length();
  }
  for (int axis = 0; axis < 3; ++axis) {
    if (lead[axis] < 0.0f) {
      lo[axis] += lead[axis];
    } else {
      hi[axis] += lead[axis];
    }
  }
  broadphase_->setAabb(proxy, lo, hi, dispatcher_.get());
}

void PhysicsWorld::syncChildPoses(Rigidbody& body) {
  if (body.colliders_.empty() || body.directShape_ || body.pendingWriteBack_) return;
  bool changed = false;
  bool framed = false;
  Vector3 bodyPosition;
  Quaternion inverse;
  for (Collider* collider : body.colliders_) {
    // A collider on the body's own object only moves with its centre or
    // scale, and those rebuild the compound.
    if (&collider->gameObject() == &body.gameObject()) continue;
    if (!framed) {
      bodyPosition = fromBt(body.body_->getWorldTransform().getOrigin());
      inverse = fromBt(body.body_->getWorldTransform().getRotation()).inverse();
      framed = true;
    }
    Vector3 local = inverse * (collider->shapePosition() - bodyPosition);
    Quaternion localRotation = (inverse * collider->shapeRotation()).normalized();
    if ((local - collider->localPosition_).sqrMagnitude() < 1e-10f &&
        std::abs(Quaternion::dot(localRotation, collider->localRotation_)) > 0.999999f) {
      continue;
    }
    collider->localPosition_ = local;
    collider->localRotation_ = localRotation;
    body.compound_->updateChildTransform(collider->childIndex_, toBt(local, localRotation), false);
    changed = true;
  }
  if (!changed) return;
  body.compound_->recalculateLocalAabb();
  world_->updateSingleAabb(body.body_.get());
}

void PhysicsWorld::syncStandalone(Collider& collider) {
  collider.standalone_->setUserIndex2(collider.gameObject().layer());
  Vector3 position = collider.shapePosition();
  Quaternion rotation = collider.shapeRotation();
  if (position == collider.syncedPosition_ && rotation == collider.syncedRotation_) return;
  if (!usablePose(position, rotation, collider.gameObject())) return;
  collider.syncedPosition_ = position;
  collider.syncedRotation_ = rotation;
  btCollisionObject& object = *collider.standalone_;
  // Bodies asleep on a static shape wake when it moves away, and where it arrives.
  if (!collider.isTrigger_) wakeBodiesAround(object);
  object.setWorldTransform(toBt(position, rotation));
  world_->updateSingleAabb(&object);
  if (!collider.isTrigger_) wakeBodiesAround(object);
}

void PhysicsWorld::wakeBodiesAround(const btCollisionObject& object) {
  struct Waker final : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
      auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
      if (other->getUserIndex() == kBodyObject && !other->isStaticOrKinematicObject()) other->activate(true);
      return true;
    }
  } waker;
  btVector3 lo, hi;
  object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
  btVector3 reach(kContactOffset * 4.0f, kContactOffset * 4.0f, kContactOffset * 4.0f);
  broadphase_->aabbTest(lo - reach, hi + reach, waker);
}

void PhysicsWorld::syncJoints() {
  for (Joint* joint : joints_) joint->sync(*world_);
}

void PhysicsWorld::prepareBodiesForStep(float step) {
  // Each step keeps (1 - drag * step) of the velocity, as the game's tuning
  // expects; Bullet's damping d keeps (1 - d)^step.
  auto bulletDamping = [step](float drag) {
    float kept = std::clamp(1.0f - drag * step, 0.0f, 1.0f);
    return 1.0f - std::pow(kept, 1.0f / step);
  };
  // One walk over the bodies: also what contact notices need of them before the step.
  for (Rigidbody* body : bodies_) {
    body->velocityBeforeStep_ = fromBt(body->body_->getLinearVelocity());
    if (body->dampingStep_ == step && body->dampingDrag_ == body->drag_ &&
        body->dampingAngularDrag_ == body->angularDrag_) {
      continue;
    }
    body->dampingStep_ = step;
    body->dampingDrag_ = body->drag_;
    body->dampingAngularDrag_ = body->angularDrag_;
    body->body_->setDamping(bulletDamping(body->drag_), bulletDamping(body->angularDrag_));
  }
}

void PhysicsWorld::writeBack() {
  moved_.clear();
  bool movedOthers = false;
  for (Rigidbody* body : bodies_) {
    bool moved = body->pendingWriteBack_ || (!body->isKinematic_ && body->body_->isActive());
    body->pendingWriteBack_ = false;
    if (!moved) continue;
    const Transform* parent = body->transform().parent();
    movedOthers = movedOthers || body->transform().childCount() > 0;
    // Roots first, in list order, as they come; nested bodies after them.
    if (parent == nullptr) {
      writePose(*body);
      continue;
    }
    int depth = 1;
    for (const Transform* t = parent->parent(); t != nullptr; t = t->parent()) ++depth;
    moved_.push_back({depth, moved_.size(), body});
  }
  // Parents first: placing a parent moves its children's transforms. Bodies
  // of one depth keep their order, by place in the list, without the buffer a
  // stable sort allocates.
  std::sort(moved_.begin(), moved_.end(), [](const MovedBody& a, const MovedBody& b) {
    return a.depth != b.depth ? a.depth < b.depth : a.order < b.order;
  });
  for (const MovedBody& entry : moved_) writePose(*entry.body);
  // What was written is what the bodies hold, unless it carried others along.
  if (!movedOthers) noteBodiesSynced();
}

void PhysicsWorld::writePose(Rigidbody& body) {
  const btTransform& pose = body.body_->getWorldTransform();
  Transform& transform = body.transform();
  // The transform normalises the rotation itself.
  transform.setPositionAndRotation(fromBt(pose.getOrigin()), fromBt(pose.getRotation()));
  body.syncedPosition_ = transform.position();
  body.syncedRotation_ = transform.rotation();
  body.poseSynced_ = true;
}

}  // namespace dogsim
