/*
 * Ties a sled to the dog with a joint and lets it go again. Coming near links both sides, player
 * here and sledControl on the dog; SetMount then switches between tied and free. Leaving the
 * trigger undoes the links, except while mounted, so they last for the whole ride.
 */
#include "world/sled_control.h"

#include "dog/player_move_controller.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"
#include "platform/physics/configurable_joint.h"
#include "platform/physics/rigidbody.h"
#include "screens/explore_ui.h"
#include "world/dog_lookup.h"
#include "world/quest_message.h"

namespace dogsim {
namespace {

void ShowMountButton(bool show) {
  if (ExploreUI* hud = ExploreUI::main.get()) hud->SetMountButton(show);
}

}  // namespace

// A dog that only stands at another sled does not count, and may be taken over.
bool SledControl::PullsAnotherSled(const PlayerMoveController& dog) const {
  const SledControl* current = dog.sledControl.get();
  return current != nullptr && current != this && current->isEquip;
}

void SledControl::OnTriggerEnter(Collider& other) {
  PlayerMoveController* dog = DogControllerOf(other);
  if (dog == nullptr || PullsAnotherSled(*dog)) return;
  ShowMountButton(true);
  if (player) return;
  player = dog;
  dog->sledControl = this;
}

void SledControl::OnTriggerStay(Collider& other) {
  if (isEquip) return;
  PlayerMoveController* dog = DogControllerOf(other);
  // A dog linked to any sled is left alone, or two overlapping sleds would keep taking it from
  // each other.
  if (dog == nullptr || dog->sledControl) return;
  ShowMountButton(true);
  player = dog;
  dog->sledControl = this;
}

void SledControl::OnTriggerExit(Collider& other) {
  PlayerMoveController* dog = DogControllerOf(other);
  if (dog == nullptr || isEquip) return;
  player.reset();
  // A dog between two sleds keeps the other one's reference and button.
  if (dog->sledControl.get() != this) return;
  ShowMountButton(false);
  dog->sledControl.reset();
}

void SledControl::SetMount() {
  if (isEquip) {
    DisMountSled();
  } else {
    MountSled();
  }
}

void SledControl::FixedUpdate() {
  if (isEquip) odometer_.MovedTo(transform().position());
}

void SledControl::MountSled() {
  PlayerMoveController* dog = player.get();
  ConfigurableJoint* joint = conJoint.get();
  // Checked before any state changes, so a failed mount leaves isEquip false.
  if (dog == nullptr || joint == nullptr) {
    Log::warning("[SledControl] " + gameObject().name() + " has no dog or no joint; it stays where it is");
    return;
  }
  isEquip = true;
  odometer_.Restart();
  if (Transform* hitch = dog->transform().findDeep(kHitchName)) {
    // The joint moves to the hitch before it is connected, so the tie is made there and not where
    // the sled happened to stand.
    joint->transform().setPositionAndRotation(hitch->position(), hitch->rotation());
  } else {
    Log::warning("[SledControl] the dog has no " + std::string(kHitchName) +
                 "; the sled is tied where it stands");
  }
  joint->setConnectedBody(dog->rig.get());
  if (GameObject* rope = RopeObj.get()) rope->setActive(true);
  SendQuestMessage(*this, 0);
}

// The links to the dog stay, so the button can mount the same sled again.
void SledControl::DisMountSled() {
  isEquip = false;
  if (ConfigurableJoint* joint = conJoint.get()) joint->setConnectedBody(nullptr);
  if (GameObject* rope = RopeObj.get()) rope->setActive(false);
}

}  // namespace dogsim
