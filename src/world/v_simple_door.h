#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/event.h"
#include "platform/engine/ref.h"
#include "platform/engine/vector3.h"
#include "platform/physics/root_contacts.h"

namespace dogsim {

class AudioClip;
class AudioSource;
class NavMeshObstacle;
class Transform;

/// A swinging door: it opens away from the dog when the dog comes near,
/// from whichever side, and closes behind it. It can also lead back to the
/// map the dog came from through the portal.
class vSimpleDoor : public Behaviour {
 public:
  /// The door leaf's hinge; without one the door switches itself off.
  Ref<Transform> pivot;
  bool autoOpen = true;
  bool autoClose = true;
  /// Degrees the leaf swings open.
  float angleOfOpen = 90.0f;
  /// While swinging, the side it opens to changes only within this many
  /// degrees of closed.
  float angleToInvert = 30.0f;
  /// Hundreds of degrees per second.
  float speedClose = 2.0f;
  float speedOpen = 2.0f;
  /// Seconds the door waits before it closes.
  float timeToClose = 1.0f;
  std::vector<std::string> tagsToOpen{"Player"};
  bool isOpen = false;
  bool isInTransition = false;
  /// The hinge's local angles, in degrees within −180..180.
  Vector3 currentAngle;
  /// The angle between the door's forward and the way to the last opener.
  float forwardDotVelocity = 0.0f;
  bool invertAngle = false;
  bool canOpen = false;
  bool stop = false;
  Ref<NavMeshObstacle> navMeshObstacle;
  Event<> onOpen;
  Event<> onClose;
  Ref<AudioSource> audioSource;
  std::shared_ptr<AudioClip> openDoorClip;

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  /// Starts opening a closed door, or closing an open one; a door that is
  /// already swinging carries on.
  void Open();
  void Close();
  void SetAutoOpen(bool value) { autoOpen = value; }
  void SetAutoClose(bool value) { autoClose = value; }
  /// Saves this map's quests and leads back to the map recorded by the portal, through "LoadScreen";
  /// nothing when none is recorded, and only once.
  void LoadPreviousScene();

 private:
  static constexpr float kAheadDegrees = 60.0f;
  static constexpr float kBehindDegrees = 120.0f;

  bool OpensFor(const Collider& other) const;
  /// Picks the side to open to from where the opener stands; false when it
  /// stands beside the door.
  bool ChooseSide(const Collider& other);
  bool MayChangeSide() const;
  void StartOpening();
  void StartClosing();
  Routine Opening();
  Routine Closing();
  /// Turns the hinge towards `target` by this frame's share; true once there.
  bool TurnHinge(float target, float speed);
  void PlayOpenSound() const;

  RootContacts openers_;
  bool swinging_ = false;
  bool leaving_ = false;
};

}  // namespace dogsim
