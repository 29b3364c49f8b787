#pragma once

#include "platform/engine/ref.h"
#include "world/scene_item_action.h"

namespace dogsim {

class Collider;
class PlayerMoveController;
class ShipController;
class Transform;

/// The boarding point of a boat: near it the HUD offers the drive button;
/// the button seats the dog at the helm and, a second later, hands the
/// steering to the boat. Leaving puts the dog back into the water beside
/// the boat.
class ScenDriveCarAction : public SceneItemAction {
 public:
  static constexpr float kStepDelaySeconds = 1.0f;

  ScenDriveCarAction() { itemType = SceneItemType::DriveCar; }

  /// The dog's parent before it boarded.
  Ref<Transform> oldParent;
  bool isDrive = false;
  /// The boarding volume, off while the dog is aboard; optional.
  Ref<Collider> itemCollider;
  Ref<ShipController> shipController;
  /// The dog's movement controller, found on its first contact.
  Ref<PlayerMoveController> pmc;

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  /// The drive button at the boat: seats the dog at the helm.
  void OpenBox() override;
  /// The drive button at the helm: the dog goes back into the water.
  void StopDrive();
  void SetShipController();
  void ShowCollider();
  void PlayAudio();

 private:
  /// The dog of the contact, remembered from its first contact; null for other colliders.
  PlayerMoveController* DogOf(const Collider& other);
  /// Forgets this boat as the dog's drive item and hides the button, unless the dog stands at another.
  void Release(PlayerMoveController& dog);
  Routine SetShipControllerLater();
  Routine ShowColliderLater();
};

}  // namespace dogsim
