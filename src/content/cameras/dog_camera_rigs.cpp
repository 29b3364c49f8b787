/*
 * Assembles a camera rig for following a dog: one parent that picks among child cameras by
 * animation state, each child built from a constant shot. The shots share one size factor and one
 * aim height, so a single flag adapts the rig to a small dog. The target is left unset here, and
 * the main camera gets its brain separately.
 */
#include "content/cameras/dog_camera_rigs.h"

#include "platform/camera/camera_aim.h"
#include "platform/camera/camera_brain.h"
#include "platform/camera/camera_follow.h"
#include "platform/camera/impulse_listener.h"
#include "platform/camera/state_driven_camera.h"
#include "platform/camera/virtual_camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"

namespace dogsim::dog_camera_rigs {
namespace {

struct Shot {
  const char* name;
  /// Behind and above the dog, in its heading's frame, for a normal dog.
  Vector3 offset;
  float fieldOfView;
};

// A little to the side, so the legs show as they move.
constexpr Shot kChase{"Chase", {0.6f, 1.8f, -4.2f}, 55.0f};
constexpr Shot kRunning{"Running", {1.1f, 2.0f, -5.4f}, 60.0f};
constexpr Shot kSwimming{"Swimming", {0.0f, 3.6f, -5.5f}, 55.0f};
constexpr Shot kBiting{"Biting", {1.3f, 1.3f, -2.8f}, 50.0f};
constexpr Shot kResting{"Resting", {2.6f, 1.8f, -2.6f}, 50.0f};

// The offset is scaled but the field of view is not: for a small dog the chase offset {0.6, 1.8,
// -4.2} becomes {0.36, 1.08, -2.52}.
VirtualCamera* addShot(StateDrivenCamera& rig, const Shot& shot, float scale, float aimHeight) {
  GameObject* object = GameObject::create(shot.name, &rig.transform());
  VirtualCamera* camera = object->addComponent<VirtualCamera>();
  camera->lens.fieldOfView = shot.fieldOfView;
  CameraFollow* follow = object->addComponent<CameraFollow>();
  follow->followOffset = shot.offset * scale;
  follow->damping = {0.5f, 0.4f, 0.6f};
  object->addComponent<CameraAim>()->trackedObjectOffset = {0.0f, aimHeight, 0.0f};
  return camera;
}

}  // namespace

StateDrivenCamera* buildRig(const char* name, bool smallDog) {
  GameObject* object = GameObject::create(name);
  StateDrivenCamera* rig = object->addComponent<StateDrivenCamera>();
  object->addComponent<ImpulseListener>();
  rig->defaultBlend = 0.6f;
  const float scale = smallDog ? 0.6f : 1.0f;
  const float aim = smallDog ? 0.3f : 0.6f;
  // The pointer is not kept because no instruction names this shot; it serves the states that the
  // list below leaves out.
  addShot(*rig, kChase, scale, aim);
  VirtualCamera* running = addShot(*rig, kRunning, scale, aim);
  VirtualCamera* swimming = addShot(*rig, kSwimming, scale, aim);
  VirtualCamera* biting = addShot(*rig, kBiting, scale, aim);
  // Half the aim height, 0.3 or 0.15, since a lying dog's body is nearer the ground.
  VirtualCamera* resting = addShot(*rig, kResting, scale, aim * 0.5f);
  // Short actions need a moment before the cut, and hold it a little.
  rig->instructions = {{"Run", running, 0.3f, 0.5f},
                       {"Swim", swimming, 0.0f, 1.0f},
                       {"Bite", biting, 0.0f, 0.6f},
                       {"Sleep", resting, 1.0f, 1.0f},
                       {"Death", resting, 0.0f, 0.0f}};
  // Switched off last, once the shots and instructions are in place.
  object->setActive(false);
  return rig;
}

void addBrain(GameObject& mainCamera) { mainCamera.addComponent<CameraBrain>()->defaultBlend = 0.6f; }

}  // namespace dogsim::dog_camera_rigs
