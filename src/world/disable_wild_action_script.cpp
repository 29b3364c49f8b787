/*
 * Switches the animal's behaviour with the visibility of one drawn part, after finding the animal
 * among its parents in Awake.
 */
#include "world/disable_wild_action_script.h"

#include "world/scene_wild_animal_action.h"

namespace dogsim {

void DisableWildActionScript::Awake() { itemScript = getComponentInParent<SceneWildAnimalAction>(); }

void DisableWildActionScript::OnBecameVisible() {
  if (SceneWildAnimalAction* animal = itemScript.get()) animal->setEnabled(true);
}

void DisableWildActionScript::OnBecameInvisible() {
  SceneWildAnimalAction* animal = itemScript.get();
  if (animal == nullptr) return;
  // Death is checked first, so a dead animal is removed instead of paused.
  if (animal->Death) {
    animal->DeathDestory();
    return;
  }
  animal->setEnabled(false);
}

}  // namespace dogsim
