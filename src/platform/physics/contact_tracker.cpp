#include "platform/physics/contact_tracker.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace dogsim {
namespace {

bool dynamicBody(const Collider& collider) {
  const Rigidbody* body = collider.attachedRigidbody();
  return body != nullptr && !body->isKinematic();
}

// Only scripts override the contact handlers; the engine's own components
// (colliders, bodies, renderers) never listen.
bool listens(const Component& component) { return component.receivesFrameCalls(); }

bool objectListens(const GameObject& object) {
  return std::any_of(object.components().begin(), object.components().end(),
                     [](const auto& component) { return listens(*component); });
}

bool findListeners(const Collider& collider) {
  if (objectListens(collider.gameObject())) return true;
  const Rigidbody* body = collider.attachedRigidbody();
  return body != nullptr && &body->gameObject() != &collider.gameObject() &&
         objectListens(body->gameObject());
}

}  // namespace

void ContactTracker::afterStep(PhysicsWorld& world) {
  findTouching(world);
  groupTouches();
  listEvents();
  delivering_ = true;
  for (const Event& event : events_) deliver(event);
  delivering_ = false;
  touching_.swap(now_);
  touchingPoints_.swap(nowPoints_);
  for (std::uint64_t id : forgottenDuringDelivery_) {
    std::erase_if(touching_, [id](const Touch& t) { return t.key.first == id || t.key.second == id; });
  }
  forgottenDuringDelivery_.clear();
}

void ContactTracker::forget(const Collider& collider) {
  std::uint64_t id = collider.instanceId();
  if (delivering_) {
    // The events being delivered point into the lists; drop the pairs after.
    forgottenDuringDelivery_.push_back(id);
    return;
  }
  std::erase_if(touching_, [id](const Touch& t) { return t.key.first == id || t.key.second == id; });
}

bool ContactTracker::forgotten(const Touch& touch) const {
  return std::any_of(forgottenDuringDelivery_.begin(), forgottenDuringDelivery_.end(),
                     [&](std::uint64_t id) { return touch.key.first == id || touch.key.second == id; });
}

void ContactTracker::markListeners(const std::vector<Collider*>& colliders,
                                   const std::vector<Rigidbody*>& bodies) {
  // Kept on the collision objects, which the narrow phase has at hand.
  for (Rigidbody* body : bodies) body->body_->setUserIndex3(0);
  for (Collider* collider : colliders) {
    bool listened = findListeners(*collider);
    if (collider->standalone_) collider->standalone_->setUserIndex3(listened ? 1 : 0);
    if (listened && collider->body_ != nullptr && collider->childIndex_ >= 0) {
      collider->body_->body_->setUserIndex3(1);
    }
  }
}

bool ContactTracker::anyoneListens(const btPersistentManifold& manifold) {
  return manifold.getBody0()->getUserIndex3() != 0 || manifold.getBody1()->getUserIndex3() != 0;
}

void ContactTracker::findTouching(PhysicsWorld& world) {
  nowPoints_.clear();
  btDispatcher& dispatcher = *world.collisionWorld().getDispatcher();
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
    // Pairs that nobody hears about are not recorded at all; a listener
    // added later hears an enter for a touch already under way.
    if (manifold.getNumContacts() == 0 || !anyoneListens(manifold)) continue;
    for (int j = 0; j < manifold.getNumContacts(); ++j) {
      const btManifoldPoint& point = manifold.getContactPoint(j);
      if (point.getDistance() > kContactOffset) continue;
      Collider* c0 = PhysicsWorld::colliderOf(*manifold.getBody0(), point.m_index0);
      Collider* c1 = PhysicsWorld::colliderOf(*manifold.getBody1(), point.m_index1);
      if (c0 == nullptr || c1 == nullptr || !world.collidersMayTouch(*c0, *c1)) continue;
      bool zeroIsA = c0->instanceId() < c1->instanceId();
      Collider* a = zeroIsA ? c0 : c1;
      Collider* b = zeroIsA ? c1 : c0;
      // Bullet's normal points from body 1 towards body 0.
      Vector3 normalTowardsA = fromBt(point.m_normalWorldOnB) * (zeroIsA ? 1.0f : -1.0f);
      Vector3 middle = fromBt((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
      nowPoints_.push_back({{a->instanceId(), b->instanceId()},
                            static_cast<int>(nowPoints_.size()),
                            a,
                            b,
                            middle,
                            normalTowardsA,
                            point.getDistance(),
                            point.getAppliedImpulse()});
    }
  }
  // In place and in found order within a pair, without a merge buffer.
  std::sort(nowPoints_.begin(), nowPoints_.end(), [](const PairPoint& x, const PairPoint& y) {
    return x.key != y.key ? x.key < y.key : x.order < y.order;
  });
}

void ContactTracker::groupTouches() {
  now_.clear();
  for (int i = 0; i < static_cast<int>(nowPoints_.size());) {
    const PairPoint& first = nowPoints_[static_cast<std::size_t>(i)];
    int end = i + 1;
    while (end < static_cast<int>(nowPoints_.size()) &&
           nowPoints_[static_cast<std::size_t>(end)].key == first.key) {
      ++end;
    }
    bool trigger = first.a->isTrigger() || first.b->isTrigger();
    // Solid pairs count only when something in them is pushed by physics.
    if (trigger || dynamicBody(*first.a) || dynamicBody(*first.b)) {
      now_.push_back({first.key, first.a, first.b, trigger, i, end - i});
    }
    i = end;
  }
}

void ContactTracker::listEvents() {
  events_.clear();
  enters_.clear();
  stays_.clear();
  // Exits go first, then enters, then stays. Both lists are sorted by key:
  // walk them side by side.
  std::size_t before = 0;
  for (const Touch& touch : now_) {
    while (before < touching_.size() && touching_[before].key < touch.key) {
      events_.push_back({Phase::Exit, &touching_[before], &touchingPoints_});
      ++before;
    }
    bool known = before < touching_.size() && touching_[before].key == touch.key;
    if (known) ++before;
    (known ? stays_ : enters_).push_back({known ? Phase::Stay : Phase::Enter, &touch, &nowPoints_});
  }
  for (; before < touching_.size(); ++before) {
    events_.push_back({Phase::Exit, &touching_[before], &touchingPoints_});
  }
  events_.insert(events_.end(), enters_.begin(), enters_.end());
  events_.insert(events_.end(), stays_.begin(), stays_.end());
}

void ContactTracker::deliver(const Event& event) {
  const Touch& touch = *event.touch;
  if (forgotten(touch)) return;
  if (touch.trigger) {
    deliverTrigger(event.phase, *touch.a, *touch.b);
    if (!forgotten(touch)) deliverTrigger(event.phase, *touch.b, *touch.a);
    return;
  }
  deliverCollision(event.phase, event, true);
  if (!forgotten(touch)) deliverCollision(event.phase, event, false);
}

const std::vector<Component*>& ContactTracker::receivers(const Collider& collider) {
  receivers_.clear();
  auto addAll = [this](const GameObject& object) {
    for (const auto& component : object.components()) {
      if (component->alive() && listens(*component)) receivers_.push_back(component.get());
    }
  };
  addAll(collider.gameObject());
  const Rigidbody* body = collider.attachedRigidbody();
  if (body != nullptr && &body->gameObject() != &collider.gameObject()) addAll(body->gameObject());
  return receivers_;
}

void ContactTracker::deliverTrigger(Phase phase, Collider& self, Collider& other) {
  // Destroys wait for the end of the frame, so the components stay valid here.
  for (Component* component : receivers(self)) {
    if (!component->alive() || !other.alive()) continue;
    switch (phase) {
      case Phase::Enter:
        component->OnTriggerEnter(other);
        break;
      case Phase::Stay:
        component->OnTriggerStay(other);
        break;
      case Phase::Exit:
        component->OnTriggerExit(other);
        break;
    }
  }
}

void ContactTracker::deliverCollision(Phase phase, const Event& event, bool selfIsA) {
  const Touch& touch = *event.touch;
  Collider& self = selfIsA ? *touch.a : *touch.b;
  Collider& other = selfIsA ? *touch.b : *touch.a;
  const std::vector<Component*>& listeners = receivers(self);
  if (listeners.empty()) return;
  // One record serves every notice, so its contact list keeps its storage.
  Collision& collision = collision_;
  collision.collider = &other;
  collision.rigidbody = other.attachedRigidbody();
  collision.impulse = Vector3::zero();
  collision.contacts.clear();
  auto before = [](const Collider& c) {
    const Rigidbody* body = c.attachedRigidbody();
    return body != nullptr ? body->velocityBeforeStep_ : Vector3::zero();
  };
  collision.relativeVelocity = before(other) - before(self);
  float sign = selfIsA ? 1.0f : -1.0f;
  if (phase != Phase::Exit) {
    for (int i = 0; i < touch.pointCount; ++i) {
      const PairPoint& p =
          (*event.points)[static_cast<std::size_t>(touch.firstPoint) + static_cast<std::size_t>(i)];
      collision.impulse += p.normalTowardsA * (p.impulse * sign);
      collision.contacts.push_back({p.point, p.normalTowardsA * sign, p.separation, &self, &other});
    }
  }
  for (Component* component : listeners) {
    if (!component->alive()) continue;
    switch (phase) {
      case Phase::Enter:
        component->OnCollisionEnter(collision);
        break;
      case Phase::Stay:
        component->OnCollisionStay(collision);
        break;
      case Phase::Exit:
        component->OnCollisionExit(collision);
        break;
    }
  }
}

}  // namespace dogsim
