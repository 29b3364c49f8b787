#include "platform/navigation/nav_mesh_agent.h"

#include <limits>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"
#include "platform/navigation/navigation_module.h"

namespace dogsim {

namespace {

/// A destination this close to the one being walked to keeps the path.
constexpr float kSameDestination = 0.05f;

}  // namespace

bool NavMeshAgent::setDestination(Vector3 target) {
  NavigationModule* nav = navigation_;
  if (nav == nullptr || !isOnNavMesh()) {
    if (!destinationLogged_) {
      destinationLogged_ = true;
      Log::warning("NavMeshAgent on '" + gameObject().name() +
                   "': setDestination needs an active agent placed on the walkable surface");
    }
    return false;
  }
  bool sameAsBefore = wantsDestination_ && Vector3::distance(target, destination_) <= kSameDestination &&
                      (hasPath() || pathPending());
  if (sameAsBefore) return true;
  if (!nav->crowd().requestTarget(slot_, target)) return false;
  destination_ = target;
  wantsDestination_ = true;
  arrived_ = false;
  return true;
}

bool NavMeshAgent::isOnNavMesh() const {
  NavigationModule* nav = navigation_;
  return nav != nullptr && isActiveAndEnabled() && slot_ >= 0 && nav->crowd().onMesh(slot_);
}

float NavMeshAgent::remainingDistance() const {
  // Asked every frame by every walker: whether it is on the surface is looked at once.
  if (!isOnNavMesh()) return std::numeric_limits<float>::infinity();
  AgentCrowd& crowd = navigation_->crowd();
  if (wantsDestination_ && crowd.pathPending(slot_)) return std::numeric_limits<float>::infinity();
  if (!wantsDestination_ || !crowd.hasPath(slot_)) return 0.0f;
  return crowd.remainingDistance(slot_);
}

bool NavMeshAgent::pathPending() const {
  return wantsDestination_ && isOnNavMesh() && navigation_->crowd().pathPending(slot_);
}

bool NavMeshAgent::hasPath() const {
  return wantsDestination_ && isOnNavMesh() && navigation_->crowd().hasPath(slot_);
}

NavMeshPathStatus NavMeshAgent::pathStatus() const {
  if (!hasPath()) return NavMeshPathStatus::PathInvalid;
  return navigation_->crowd().pathPartial(slot_) ? NavMeshPathStatus::PathPartial
                                                 : NavMeshPathStatus::PathComplete;
}

void NavMeshAgent::resetPath() {
  wantsDestination_ = false;
  arrived_ = false;
  if (NavigationModule* nav = navigation_) nav->crowd().resetTarget(slot_);
}

bool NavMeshAgent::warp(Vector3 position) {
  NavigationModule* nav = navigation_;
  if (nav == nullptr || !isActiveAndEnabled()) return false;
  return nav->warp(*this, position);
}

Vector3 NavMeshAgent::velocity() const {
  return isOnNavMesh() ? navigation_->crowd().velocity(slot_) : Vector3::zero();
}

Vector3 NavMeshAgent::desiredVelocity() const {
  return isOnNavMesh() ? navigation_->crowd().desiredVelocity(slot_) : Vector3::zero();
}

Vector3 NavMeshAgent::nextPosition() const {
  return isOnNavMesh() ? navigation_->crowd().position(slot_) : transform().position();
}

Vector3 NavMeshAgent::steeringTarget() const {
  return isOnNavMesh() ? navigation_->crowd().steeringTarget(slot_) : transform().position();
}

void NavMeshAgent::OnEnable() {
  // Held from here on: looking the module up in every call costs more than the call.
  if (navigation_ == nullptr) {
    if (Engine* engine = Engine::currentOrNull()) navigation_ = &engine->module<NavigationModule>();
  }
  if (navigation_ != nullptr) navigation_->add(*this);
}

void NavMeshAgent::OnDisable() {
  wantsDestination_ = false;
  arrived_ = false;
  if (NavigationModule* nav = navigation_) nav->remove(*this);
}

}  // namespace dogsim
