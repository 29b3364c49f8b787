#include "platform/physics/joint.h"

#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace dogsim {

Joint::Joint() = default;

Joint::~Joint() {
  if (constraint_ != nullptr) PhysicsWorld::current().removeJoint(*this);
}

void Joint::setConnectedBody(Rigidbody* body) {
  connectedBody_ = body;
  resync_ = true;
}

void Joint::setBreakForce(float force) {
  if (std::isnan(force) || force < 0.0f) {
    Log::warning("Joint on '" + gameObject().name() + "' got a bad break force; it never breaks.");
    force = std::numeric_limits<float>::infinity();
  }
  breakForce_ = force;
  resync_ = true;
}

void Joint::OnEnable() {
  if (getComponent<Rigidbody>() == nullptr) {
    Log::warning("Joint on '" + gameObject().name() +
                 "' needs a Rigidbody on the same object; it holds nothing.");
  }
  resync_ = true;
  PhysicsWorld::current().addJoint(*this);
}

void Joint::OnDisable() { PhysicsWorld::current().removeJoint(*this); }

void Joint::release(btDiscreteDynamicsWorld& world) {
  if (constraint_ == nullptr) return;
  world.removeConstraint(constraint_.get());
  constraint_.reset();
  heldBody_ = nullptr;
  heldConnected_ = nullptr;
}

void Joint::bodyLeaving(btDiscreteDynamicsWorld& world, const Rigidbody& body) {
  if (heldBody_ == &body || heldConnected_ == &body) {
    release(world);
    resync_ = true;
  }
}

void Joint::sync(btDiscreteDynamicsWorld& world) {
  if (constraint_ != nullptr && !constraint_->isEnabled()) {
    release(world);
    broken_ = true;
  }
  Rigidbody* body = getComponent<Rigidbody>();
  Rigidbody* connected = connectedBody_.get();
  bool ready = !broken_ && body != nullptr && body->world_ != nullptr && connected != body &&
               (connected == nullptr || connected->world_ != nullptr);
  if (!ready) {
    release(world);
    return;
  }
  if (constraint_ != nullptr && !resync_ && heldBody_ == body && heldConnected_ == connected) return;
  release(world);
  btRigidBody& a = *body->body_;
  btRigidBody& b = connected != nullptr ? *connected->body_ : btTypedConstraint::getFixedBody();
  btTransform frameB = b.getWorldTransform().inverse() * a.getWorldTransform();
  constraint_ = buildConstraint(a, b, frameB);
  if (std::isfinite(breakForce_)) {
    constraint_->setBreakingImpulseThreshold(breakForce_ * Time::fixedDeltaTime());
  }
  world.addConstraint(constraint_.get(), true);
  heldBody_ = body;
  heldConnected_ = connected;
  resync_ = false;
}

}  // namespace dogsim
