/*
 * Seats the dog on a boat and lets it off again. A contact stores the dog in pmc and makes this
 * its itemAction; OpenBox then switches off the boarding volume and the dog's controller, parents
 * the dog here and enables the ship after a delay. StopDrive disables the ship and restores the
 * parent, and ShowCollider brings volume and controller back after the same delay.
 */
#include "world/scen_drive_car_action.h"

#include "dog/player_move_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"
#include "platform/physics/collider.h"
#include "screens/explore_ui.h"
#include "world/dog_lookup.h"
#include "world/ship_controller.h"

namespace dogsim {
namespace {

constexpr Vector3 kSeatPosition{0.0f, 0.8f, -0.3f};
constexpr float kLeaveSideStep = 0.5f;

}  // namespace

PlayerMoveController* ScenDriveCarAction::DogOf(const Collider& other) {
  PlayerMoveController* found = DogControllerOf(other);
  if (found == nullptr) return nullptr;
  // The reference is filled only while empty, and the kept controller is what later contacts
  // return.
  if (!pmc) pmc = found;
  return pmc.get();
}

void ScenDriveCarAction::OnTriggerEnter(Collider& other) {
  PlayerMoveController* dog = DogOf(other);
  // A dog that is already driving keeps its current itemAction and button; the exit handler makes
  // the same test.
  if (dog == nullptr || dog->IsDriving) return;
  dog->itemAction = this;
  if (ExploreUI* hud = ExploreUI::main.get()) hud->ShowDriveButton();
}

void ScenDriveCarAction::OnTriggerExit(Collider& other) {
  PlayerMoveController* dog = DogOf(other);
  if (dog == nullptr || dog->IsDriving) return;
  Release(*dog);
}

void ScenDriveCarAction::Release(PlayerMoveController& dog) {
  if (dog.itemAction.get() != this) return;
  dog.itemAction.reset();
  if (ExploreUI* hud = ExploreUI::main.get()) hud->HideDriveButton();
}

void ScenDriveCarAction::OpenBox() {
  if (isDrive) return;
  PlayerMoveController* dog = pmc.get();
  if (dog == nullptr) {
    Log::warning("[ScenDriveCarAction] no dog has reached " + gameObject().name() + "; nobody boards");
    return;
  }
  // Raised before the delayed step starts, so a second press during the wait stops at the guard
  // above.
  isDrive = true;
  if (Collider* volume = itemCollider.get()) volume->setEnabled(false);
  dog->setEnabled(false);
  Transform& seat = dog->transform();
  // Must be read before setParent replaces it; StopDrive hands the dog back to this parent.
  oldParent = seat.parent();
  seat.setParent(&transform(), false);
  seat.setLocalPosition(kSeatPosition);
  seat.setLocalRotation(Quaternion::identity());
  startRoutine(SetShipControllerLater());
}

Routine ScenDriveCarAction::SetShipControllerLater() {
  co_await WaitForSeconds(kStepDelaySeconds);
  SetShipController();
}

void ScenDriveCarAction::SetShipController() {
  if (ShipController* ship = shipController.get()) ship->setEnabled(true);
}

void ScenDriveCarAction::StopDrive() {
  Log::info("--------------StopDrive-------------------");
  if (ShipController* ship = shipController.get()) ship->setEnabled(false);
  // Cleared before the check for a dog, so the boat counts as free even if the dog is gone.
  isDrive = false;
  PlayerMoveController* dog = pmc.get();
  if (dog == nullptr) return;
  dog->StopDrive();
  Transform& seat = dog->transform();
  // Half a unit to the dog's own left in the world, however the boat is turned.
  seat.setPosition(seat.position() - seat.right() * kLeaveSideStep);
  seat.setParent(oldParent.get(), true);
  // The boarding volume is off, so the dog's leaving it was never heard:
  // without this the drive button would pull it back aboard from afar.
  Release(*dog);
  startRoutine(ShowColliderLater());
}

Routine ScenDriveCarAction::ShowColliderLater() {
  co_await WaitForSeconds(kStepDelaySeconds);
  ShowCollider();
}

// Reverses the two disables made in OpenBox. On the way out it runs after the dog has been moved
// aside and given its old parent.
void ScenDriveCarAction::ShowCollider() {
  if (Collider* volume = itemCollider.get()) volume->setEnabled(true);
  if (PlayerMoveController* dog = pmc.get()) dog->setEnabled(true);
}

void ScenDriveCarAction::PlayAudio() {
  if (AudioSource* source = audioSource.get()) source->play();
}

}  // namespace dogsim
