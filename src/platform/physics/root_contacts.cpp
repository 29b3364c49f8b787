#include "platform/physics/root_contacts.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace dogsim {

GameObject& RootContacts::rootOf(const Collider& collider) {
  if (const Rigidbody* body = collider.attachedRigidbody()) return body->gameObject();
  return collider.transform().root().gameObject();
}

GameObject* RootContacts::enter(const Collider& collider) {
  dropStale();
  GameObject& root = rootOf(collider);
  Inside* entry = find(root);
  if (entry == nullptr) {
    inside_.push_back({&root, {&collider}});
    return &root;
  }
  const bool known = std::any_of(entry->colliders.begin(), entry->colliders.end(),
                                 [&](const Ref<const Collider>& c) { return c.get() == &collider; });
  if (!known) entry->colliders.emplace_back(&collider);
  return nullptr;
}

GameObject* RootContacts::exit(const Collider& collider) {
  dropStale();
  GameObject& root = rootOf(collider);
  Inside* entry = find(root);
  if (entry == nullptr) return nullptr;
  const auto removed =
      std::erase_if(entry->colliders, [&](const Ref<const Collider>& c) { return c.get() == &collider; });
  if (removed == 0 || !entry->colliders.empty()) return nullptr;
  std::erase_if(inside_, [&](const Inside& i) { return i.root.get() == &root; });
  return &root;
}

bool RootContacts::contains(const GameObject& root) {
  dropStale();
  return find(root) != nullptr;
}

bool RootContacts::empty() {
  dropStale();
  return inside_.empty();
}

int RootContacts::rootCount() {
  dropStale();
  return static_cast<int>(inside_.size());
}

RootContacts::Inside* RootContacts::find(const GameObject& root) {
  auto it =
      std::find_if(inside_.begin(), inside_.end(), [&](const Inside& i) { return i.root.get() == &root; });
  return it == inside_.end() ? nullptr : &*it;
}

void RootContacts::dropStale() {
  for (Inside& entry : inside_) {
    std::erase_if(entry.colliders,
                  [](const Ref<const Collider>& c) { return !c || !c->isActiveAndEnabled(); });
  }
  std::erase_if(inside_, [](const Inside& i) { return !i.root || i.colliders.empty(); });
}

}  // namespace dogsim
