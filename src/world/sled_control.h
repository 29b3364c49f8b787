#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "world/drive_odometer.h"

namespace dogsim {

class Collider;
class ConfigurableJoint;
class GameObject;
class PlayerMoveController;
class Transform;

/// A sled the dog can pull: near it the HUD offers the mount button, and
/// mounting ties the sled behind the dog with its joint so that the dog
/// drags it along, rope shown, until it lets go.
class SledControl : public Behaviour {
 public:
  static constexpr const char* kHitchName = "SledTransform";

  /// The rope, shown while mounted.
  Ref<GameObject> RopeObj;
  /// The joint on the sled that ties it to the dog.
  Ref<ConfigurableJoint> conJoint;
  /// Mounted: the dog pulls this sled.
  bool isEquip = false;
  /// The dog standing at the sled.
  Ref<PlayerMoveController> player;
  /// Where bought vegetables are placed on the sled.
  Ref<Transform> VegTrans;

  void FixedUpdate() override;
  void OnTriggerEnter(Collider& other) override;
  /// A dog still at this sled that another sled let go of is taken up again.
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  /// The mount button: mounts or lets go.
  void SetMount();
  void MountSled();
  void DisMountSled();

 private:
  /// True when the dog already pulls another sled, which this one must not take over.
  bool PullsAnotherSled(const PlayerMoveController& dog) const;

  DriveOdometer odometer_;
};

}  // namespace dogsim
