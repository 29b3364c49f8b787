#include "content/home/home_screen_layout.h"
#include "content/scenes/scenes.h"
#include "content/world/home_stage.h"
#include "petcare/pet_care_manager.h"
#include "platform/engine/game_object.h"

namespace dogsim {

void buildGameScene(Scene&) {
  Transform& characters = buildRosterStage();
  buildHomeScreenLayout(buildScreenCanvas(), characters);
  GameObject::create("PetCareManager")->addComponent<PetCareManager>();
}

}  // namespace dogsim
