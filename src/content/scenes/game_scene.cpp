#include "content/progression/growth_entries.h"
#include "content/scenes/scenes.h"
#include "content/world/home_stage.h"
#include "petcare/pet_care_manager.h"
#include "platform/engine/game_object.h"

namespace dogsim {

void buildGameScene(Scene&) {
  GameObject& canvas = buildHomeScreen();
  buildGrowthEntries(canvas.transform());
  GameObject::create("PetCareManager")->addComponent<PetCareManager>();
}

}  // namespace dogsim
