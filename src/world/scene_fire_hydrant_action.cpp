/*
 * Switches the water effect on; a repeated call just leaves it on.
 */
#include "world/scene_fire_hydrant_action.h"

#include "platform/engine/game_object.h"

namespace dogsim {

void SceneFireHydrantAction::OpenBox() {
  if (GameObject* water = waterFX.get()) water->setActive(true);
}

}  // namespace dogsim
