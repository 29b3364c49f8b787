#pragma once

#include <string>

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"

namespace dogsim {

class AmbientSoundManager;
class Camera;
class GameObject;
class StateDrivenCamera;
class Transform;
class VirtualCameraBase;

/// Opens an outdoor map with the chosen dog: makes it from its template
/// under `playerParent`, ends a one-outing trial, and points the cameras at
/// it. The multi-dog edition ("Brindoc") has a template per dog,
/// "OutDoor/Animal" + the stored dog index; other editions share
/// "OutDoor/Animal", and "Quorvel" scales its dogs.
class OutDoorLoadDogs : public Behaviour {
 public:
  Ref<StateDrivenCamera> cameraDriven;
  Ref<StateDrivenCamera> cameraDrivenSmall;
  /// A single follow camera used instead of the rigs, when set.
  Ref<VirtualCameraBase> ThirdPersonCamera;
  /// The ambient sound, told the dog as its player object.
  Ref<AmbientSoundManager> am;
  /// The camera the dog's navigation markers see the screen through.
  Ref<Camera> playerCamera;
  Ref<Transform> playerParent;
  bool isLoadUI = false;
  bool ScalePlayer = false;
  float playerScale = 1.0f;
  Ref<StateDrivenCamera> activeCamera;

  static constexpr const char* kMultiDogEdition = "Brindoc";
  static constexpr const char* kScaledEdition = "Quorvel";
  /// True when the running product is the named edition.
  static bool isEdition(const char* name);

  /// The trial end: when the stored dog is the one on trial, the dog chosen
  /// before becomes the stored dog again (owned and chosen) and the trial is
  /// over. The trial dog still plays the outing that ends it.
  static void EndTrialOfCurrentDog();

  /// Chooses the rig for a normal or a small dog (switching the other one
  /// off), makes it follow and look at `dog`, drives its virtual cameras by
  /// the dog's animation states and switches it on. The camera step for a
  /// dog with a movement controller, which keeps the rig.
  StateDrivenCamera* FollowWithRig(GameObject& dog, bool isSmall);

  void Awake() override;

 private:
  /// The template's path in this edition.
  static std::string dogTemplatePath(bool multiDogEdition);
  void scaleForEdition(GameObject& dog) const;
  void followWithCamera(GameObject& dog);
  void introduceToPackages(GameObject& dog);
  void loadUi();
  /// The HUD learns the dog's movement controller and quest journal and the map's quest giver.
  static void introduceToHud(GameObject& dog);
};

}  // namespace dogsim
