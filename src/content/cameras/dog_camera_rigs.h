#pragma once

namespace dogsim {

class GameObject;
class StateDrivenCamera;

/// The follow cameras of an outdoor map.
namespace dog_camera_rigs {

/// A rig of virtual cameras chosen by the dog's animation states: a chase
/// camera by default, a wider one while running, a high one while swimming,
/// a close one for the bite, a side one while lying down or dead. Small
/// dogs get a lower, closer rig. Made switched off: the dog loader picks
/// one, points it at the dog and switches it on. It feels camera shakes.
StateDrivenCamera* buildRig(const char* name, bool smallDog);

/// Lets the follow rigs move the map's main camera.
void addBrain(GameObject& mainCamera);

}  // namespace dog_camera_rigs
}  // namespace dogsim
