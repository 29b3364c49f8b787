#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"

namespace dogsim {

class Collider;
class Rigidbody;
class Transform;

/// A small prop the dog can carry in its mouth and drop again.
class CornController : public Behaviour {
 public:
  Ref<Collider> coll;
  Ref<Rigidbody> rigid;
  /// Whose local position and rotation the prop takes when carried.
  Ref<Transform> mouseTran;
  /// Where the prop returns when dropped; its own parent when not set.
  Ref<Transform> parent;

  void Start() override;

  /// Carried under `holder`; with `coll` false the prop stops colliding and falling.
  void SetMouseOn(Transform& holder, bool coll);
  void SetMouseDown();
};

}  // namespace dogsim
