#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/ref.h"

namespace dogsim {

class Collider;
class GameObject;

/// Counts contacts per object root, so that a thing made of several
/// colliders (a dog with its body, bite and paw triggers) enters and leaves
/// once, however many of its colliders touch. A component feeds it every
/// enter and exit notice it hears and acts on the answers.
///
/// The root of a collider is the object of the body it moves with, or, for
/// a collider without a body, the root of its hierarchy. A collider that is
/// destroyed or switched off while inside sends no exit; it stops counting
/// the next time the counts are read.
class RootContacts {
 public:
  static GameObject& rootOf(const Collider& collider);

  /// Counts the collider in. Returns its root when that root had no other
  /// collider inside (the root entered), else null.
  GameObject* enter(const Collider& collider);
  /// Counts the collider out. Returns its root when it was that root's last
  /// collider inside (the root left), else null.
  GameObject* exit(const Collider& collider);

  bool contains(const GameObject& root);
  bool empty();
  /// Roots with at least one collider inside.
  int rootCount();

 private:
  struct Inside {
    Ref<GameObject> root;
    std::vector<Ref<const Collider>> colliders;
  };

  Inside* find(const GameObject& root);
  /// Drops colliders that are gone or off, and roots left with none.
  void dropStale();

  std::vector<Inside> inside_;
};

}  // namespace dogsim
