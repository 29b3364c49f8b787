#include "content/ads/service_objects.h"
#include "content/loading/load_screen_view.h"
#include "content/notifications/notification_content.h"
#include "content/scenes/scenes.h"
#include "content/sound/sound_player.h"
#include "platform/engine/engine.h"
#include "platform/input/input_system.h"

namespace dogsim {

void buildLoadScreenScene(Scene&) {
  // These keep their objects for the whole run; a later visit's copies remove themselves.
  buildAnalyticsManagerObject();
  buildMobileAdsManagerObject();
  buildNotificationManagerObject();
  buildSoundPlayerObject();
  buildLoadScreenView();
  Engine::current().module<InputSystem>().setTouchControlsShown(false);
}

}  // namespace dogsim
