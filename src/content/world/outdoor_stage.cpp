#include "content/world/outdoor_stage.h"

#include "content/cameras/dog_camera_rigs.h"
#include "content/sound/sound_player.h"
#include "content/world/world_kit.h"
#include "dog/out_door_load_dogs.h"
#include "petcare/pet_care_manager.h"
#include "platform/camera/state_driven_camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/quaternion.h"
#include "platform/engine/transform.h"
#include "platform/input/input_system.h"

namespace dogsim {
namespace {

/// The chosen dog of the roster at the spawn point, followed by the rigs, with the HUD.
void BuildDogAndCameras(Vector3 spawn, float yawDegrees) {
  const Quaternion facing = Quaternion::euler(0.0f, yawDegrees, 0.0f);
  GameObject* camera =
      world_kit::mainCamera(spawn + facing * Vector3{0.0f, 2.4f, -6.0f}, spawn + Vector3{0.0f, 0.8f, 0.0f});
  dog_camera_rigs::addBrain(*camera);
  GameObject* parent = GameObject::create("PlayerParent");
  parent->transform().setPosition(spawn);
  parent->transform().setRotation(facing);
  auto* loader = GameObject::create("OutDoorLoadDogs")->addComponent<OutDoorLoadDogs>();
  loader->cameraDriven = dog_camera_rigs::buildRig("CameraDriven", false);
  loader->cameraDrivenSmall = dog_camera_rigs::buildRig("CameraDrivenSmall", true);
  loader->playerParent = &parent->transform();
  loader->isLoadUI = true;
}

}  // namespace

void buildOutdoorStage(Vector3 spawn, float yawDegrees) {
  buildSoundPlayerObject();
  Engine::current().module<InputSystem>().setTouchControlsShown(true);
  BuildDogAndCameras(spawn, yawDegrees);
  GameObject::create("PetCareManager")->addComponent<PetCareManager>();
}

}  // namespace dogsim
