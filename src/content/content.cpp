#include "content/content.h"

#include "content/animals/animals.h"
#include "content/cars/cars_content.h"
#include "content/dogs/dog_templates.h"
#include "content/houseads/house_ad_templates.h"
#include "content/houseads/house_ads_scene.h"
#include "content/hud/explore_hud.h"
#include "content/items/items_content.h"
#include "content/maps/maps_content.h"
#include "content/notifications/notification_content.h"
#include "content/packages/packages_content.h"
#include "content/petcare/care_icons.h"
#include "content/petcare/pet_care_templates.h"
#include "content/progression/growth_icons.h"
#include "content/progression/growth_templates.h"
#include "content/puzzle/puzzle_scenes.h"
#include "content/quests/quests_content.h"
#include "content/scenes/scenes.h"
#include "content/select/select_scene.h"
#include "content/sound/sound_library.h"
#include "content/store/player_store_panel.h"
#include "content/testpark/test_park.h"
#include "content/vehicles/vehicles_content.h"
#include "content/zones/zones_content.h"
#include "platform/engine/engine.h"
#include "screens/accessibility_settings.h"

namespace dogsim {

void registerContent(Engine& engine) {
  SceneManager& scenes = engine.scenes();
  scenes.registerScene("LoadScreen", buildLoadScreenScene);
  scenes.registerScene("GameScene", buildGameScene);
  registerMapScenes(scenes);
  scenes.registerScene("Scene6", buildScene6);
  scenes.registerScene("SelectScene", buildSelectScene);
  scenes.registerScene("TestPark", buildTestPark);
  scenes.registerScene("HouseAds", buildHouseAdsScene);
  registerPuzzleScenes(scenes);
  registerSoundLibrary(engine.resources());
  registerCareIcons(engine.resources());
  registerGrowthIcons(engine.resources());
  registerAchievementTemplates(engine.resources());
  registerChallengeTemplates(engine.resources());
  registerCheckInTemplates(engine.resources());
  registerHudEntryTemplates(engine.resources());
  registerPetCareTemplates(engine.resources());
  registerHouseAdTemplates(engine.resources());
  registerNotificationIcon(engine.resources());
  registerDogContent(engine.resources());
  registerExploreHud(engine.resources());
  registerCarsContent(engine.resources());
  registerVehiclesContent(engine.resources());
  registerPackagesContent(engine.resources());
  registerItemsContent(engine.resources());
  registerAnimalsContent(engine.resources());
  registerZonesContent(engine.resources());
  registerMapsContent(engine.resources());
  registerQuestsContent(engine.resources());
  registerStoreContent(engine.resources());
  AccessibilitySettings::Install(engine);
}

}  // namespace dogsim
