#include "content/ads/service_objects.h"
#include "content/notifications/notification_content.h"
#include "content/scenes/scenes.h"
#include "content/sound/sound_player.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/input/input_system.h"
#include "screens/loading_scene_manager.h"

namespace dogsim {

void buildLoadScreenScene(Scene&) {
  // These keep their objects for the whole run; a later visit's copies remove themselves.
  buildAnalyticsManagerObject();
  buildMobileAdsManagerObject();
  buildNotificationManagerObject();
  buildSoundPlayerObject();
  GameObject* controller = GameObject::create("LoadingSceneManager");
  auto* loader = controller->addComponent<LoadingSceneManager>();
  loader->autoLoading = true;
  Engine::current().module<InputSystem>().setTouchControlsShown(false);
}

}  // namespace dogsim
