/*
 * Spawns a ball one unit ahead of the machine with the machine's rotation and pushes it along its
 * own axes, so the pitch follows wherever the machine points.
 */
#include "world/scene_pitching_machine_action.h"

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/engine/transform.h"
#include "platform/physics/rigidbody.h"
#include "screens/audio_manager.h"

namespace dogsim {

void ScenePitchingMachineAction::Pitch() {
  if (projectile == nullptr) {
    Log::warning("ScenePitchingMachineAction on " + name() + ": no projectile to pitch");
    return;
  }
  const Transform& machine = transform();
  GameObject* ball =
      Resources::Instantiate(projectile, machine.position() + machine.forward(), machine.rotation());
  // A plain force: the solver applies it over the next physics step only.
  if (auto* body = ball->getComponent<Rigidbody>()) {
    // Forward 10000 with up 5000 aims the push about 27 degrees above the machine's forward axis.
    body->addRelativeForce(Vector3::forward() * kForwardForce + Vector3::up() * kUpForce);
  }
  if (AudioManager* audio = AudioManager::main.get()) audio->PlaySound(shootClip);
}

}  // namespace dogsim
