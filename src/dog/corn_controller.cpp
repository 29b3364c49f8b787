/*
 * Moves the prop between a holder and its resting parent, switching its collider and body to
 * match. Start fills in only references left unset, and must run before the first carry so that
 * `parent` is the resting place and not the holder.
 */
#include "dog/corn_controller.h"

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace dogsim {

void CornController::Start() {
  if (!parent) parent = transform().parent();
  if (!coll) coll = getComponent<Collider>();
  if (!rigid) rigid = getComponent<Rigidbody>();
}

void CornController::SetMouseOn(Transform& holder, bool collide) {
  if (!collide) {
    if (Collider* c = coll.get()) c->setEnabled(false);
    if (Rigidbody* body = rigid.get()) {
      body->setUseGravity(false);
      body->setIsKinematic(true);
    }
  }
  transform().setParent(&holder, false);
  if (const Transform* mouth = mouseTran.get()) {
    transform().setLocalPosition(mouth->localPosition());
    transform().setLocalRotation(mouth->localRotation());
  }
}

void CornController::SetMouseDown() {
  if (Collider* c = coll.get()) c->setEnabled(true);
  transform().setParent(parent.get(), true);
  Vector3 local = transform().localPosition();
  // The height is read after reparenting, so it is relative to `parent`: a prop let go at -0.2 is
  // lifted to 0. The body starts falling only after this.
  if (local.y < 0.0f) {
    local.y = 0.0f;
    transform().setLocalPosition(local);
  }
  if (Rigidbody* body = rigid.get()) {
    body->setUseGravity(true);
    body->setIsKinematic(false);
  }
}

}  // namespace dogsim
