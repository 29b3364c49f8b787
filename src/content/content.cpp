#include "content/content.h"

#include "content/dogs/dog_templates.h"
#include "content/petcare/care_icons.h"
#include "content/petcare/pet_care_templates.h"
#include "content/scenes/scenes.h"
#include "platform/engine/engine.h"

namespace dogsim {

void registerContent(Engine& engine) {
  SceneManager& scenes = engine.scenes();
  scenes.registerScene("LoadScreen", buildLoadScreenScene);
  scenes.registerScene("GameScene", buildGameScene);
  scenes.registerScene("Scene1", buildScene1);
  registerCareIcons(engine.resources());
  registerPetCareTemplates(engine.resources());
  registerDogContent(engine.resources());
}

}  // namespace dogsim
