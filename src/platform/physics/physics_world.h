#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "platform/engine/engine_module.h"
#include "platform/engine/vector3.h"
#include "platform/physics/contact_tracker.h"

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionObject;
class btCollisionShape;
class btCollisionWorld;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
class btOverlapFilterCallback;
class btRigidBody;
class btTransform;
class btVector3;

namespace dogsim {

class Collider;
class Engine;
class Joint;
class PhysicsDispatcher;
class Rigidbody;

/// The physics of one run, on Bullet: owns the simulation, keeps bodies,
/// colliders and transforms in step both ways, steps exactly once per round
/// of FixedUpdate and sends contact notices after each step. Created on
/// first use through Engine::module<PhysicsWorld>().
class PhysicsWorld final : public EngineModule {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// The world of the current engine, created on first use.
  static PhysicsWorld& current();

  void fixedStep(float step) override;

  Vector3 gravity() const { return gravity_; }
  void setGravity(Vector3 gravity);
  bool queriesHitTriggers() const { return queriesHitTriggers_; }
  void setQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }
  /// The layer collision matrix: whether colliders on two layers touch.
  void ignoreLayerCollision(int layer1, int layer2, bool ignore);
  bool getIgnoreLayerCollision(int layer1, int layer2) const;
  /// Keeps two particular colliders from touching (or lets them again).
  void ignoreCollision(const Collider& a, const Collider& b, bool ignore);

  /// Brings every body and collider to its transform's placement and
  /// settings, hierarchy and scale; each step does this first.
  void syncTransforms();
  /// What a query needs: placements brought up to date; new, removed or
  /// reshaped colliders and bodies too, but a re-parented or re-scaled
  /// object only with the next step.
  void syncForQuery();
  /// Something registered, left or changed shape: resolve before the next query.
  void markStructureDirty() { structureDirty_ = true; }

  // Registration, called by the components.
  void addCollider(Collider& collider);
  void removeCollider(Collider& collider);
  void addBody(Rigidbody& body);
  void removeBody(Rigidbody& body);
  void bodyFlagsChanged(Rigidbody& body);
  void materialChanged(Collider& collider);
  void addJoint(Joint& joint);
  void removeJoint(Joint& joint);

  // For queries and contacts.
  btCollisionWorld& collisionWorld();
  btDiscreteDynamicsWorld& dynamicsWorld();
  /// Where a placed collider's shape is in the simulation.
  static btTransform shapeWorldTransform(const Collider& collider);
  static const btCollisionShape* shapeOf(const Collider& collider);
  static const btCollisionObject* bodyObject(const Rigidbody& body);
  static const btCollisionObject* standaloneObject(const Collider& collider);
  /// The solid colliders of a body's collision object, or the one collider
  /// of a static or trigger object.
  static Collider* colliderOf(const btCollisionObject& object, int childIndex);
  static void collidersOf(const btCollisionObject& object, std::vector<Collider*>& out);
  /// True when contacts between the two collision objects are wanted now.
  bool shouldCollide(const btCollisionObject& a, const btCollisionObject& b) const;
  /// True when the two colliders may touch (layers, ignored pairs, one body).
  bool collidersMayTouch(const Collider& a, const Collider& b) const;

 private:
  void resolveMembership();
  void placeCollider(Collider& collider, Rigidbody* body);
  void detachCollider(Collider& collider);
  bool ensureShape(Collider& collider, const Rigidbody* body);
  void rebuildCompound(Rigidbody& body);
  void syncBody(Rigidbody& body);
  void syncChildPoses(Rigidbody& body);
  /// Broadphase bounds of a kinematic body that just moved by `move`.
  void boundKinematic(btRigidBody& rigid, const btVector3& move);
  void syncStandalones();
  void syncStandalone(Collider& collider);
  void syncJoints();
  void wakeBodiesAround(const btCollisionObject& object);
  /// Damping as the game tunes it, and each velocity before the step for contact notices.
  void prepareBodiesForStep(float step);
  static void applyMaterial(Rigidbody& body);
  void writeBack();
  void writePose(Rigidbody& body);
  /// Every body's pose and layer handed over as its transform has them now.
  void noteBodiesSynced();
  static Rigidbody* nearestBody(const Collider& collider);

  std::unique_ptr<btCollisionConfiguration> configuration_;
  std::unique_ptr<PhysicsDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btConstraintSolver> solver_;
  std::unique_ptr<btOverlapFilterCallback> filter_;  // outlives the world that calls it
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::vector<Collider*> colliders_;
  std::vector<Collider*> standalones_;  // those of colliders_ with an object of their own
  std::vector<Rigidbody*> bodies_;
  std::vector<Joint*> joints_;
  struct MovedBody {
    int depth;
    std::size_t order;
    Rigidbody* body;
  };
  std::vector<MovedBody> moved_;
  ContactTracker contacts_;
  Vector3 gravity_{0.0f, -9.81f, 0.0f};
  bool queriesHitTriggers_ = true;
  bool structureDirty_ = true;
  std::uint64_t resolvedLayout_ = 0;
  // What the static shapes were last copied from: no move and no layer
  // change since means a query has nothing of theirs to copy.
  std::uint64_t standalonesMoveVersion_ = 0;
  std::uint64_t standalonesLayersVersion_ = 0;
  bool standalonesSynced_ = false;
  // The same for the bodies, since they were last read or written back.
  std::uint64_t bodiesMoveVersion_ = 0;
  std::uint64_t bodiesLayersVersion_ = 0;
  bool bodiesSynced_ = false;
  std::uint64_t listenersVersion_ = 0;
  std::array<std::uint32_t, 32> layerCollides_;
  std::set<std::pair<std::uint64_t, std::uint64_t>> ignoredPairs_;
  mutable std::vector<Collider*> scratchA_;
  mutable std::vector<Collider*> scratchB_;
};

}  // namespace dogsim
