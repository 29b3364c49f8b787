/*
 * Turns a door leaf between two angles recorded at Start. Clicks and trigger contacts only change
 * `open`; Update eases the leaf towards the angle that flag selects, and does nothing until Start
 * has found a leaf and set ready_.
 */
#include "world/open_door.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/quaternion.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "world/contact_tag.h"

namespace dogsim {

void OpenDoor::Start() {
  Transform* leaf = door.get();
  if (leaf == nullptr) {
    Log::warning("OpenDoor on " + name() + ": no door leaf to turn");
    return;
  }
  closedAngles_ = leaf->localEulerAngles();
  openAngles_ = closedAngles_ + Vector3{0.0f, DoorOpenAngle, 0.0f};
  ready_ = true;
}

void OpenDoor::Update() {
  Transform* leaf = door.get();
  if (!ready_ || leaf == nullptr) return;
  const Quaternion target = Quaternion::euler(open ? openAngles_ : closedAngles_);
  // The fraction of the remaining turn grows with frame time: 0.02 s at a smooth of 15 covers 0.3
  // of it. The cap at 1 makes a long frame land on the target instead of passing it.
  leaf->setLocalRotation(
      Quaternion::slerp(leaf->localRotation(), target, std::min(1.0f, Time::deltaTime() * smooth)));
}

void OpenDoor::OnMouseDown() { open = !open; }

void OpenDoor::OnTriggerStay(Collider& other) {
  if (autoOpen && OpensFor(other)) open = true;
}

bool OpenDoor::OpensFor(const Collider& other) const {
  return std::any_of(tagsToOpen.begin(), tagsToOpen.end(),
                     [&](const std::string& tag) { return ContactHasTag(other, tag); });
}

}  // namespace dogsim
