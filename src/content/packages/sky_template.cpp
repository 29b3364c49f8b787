#include "content/packages/package_templates.h"
#include "platform/engine/game_object.h"
#include "platform/render/light.h"
#include "world/sky_manager.h"

namespace dogsim::package_templates {

void buildSky(GameObject& root) {
  auto* sky = root.addComponent<SkyManager>();
  // A whole day in 24 minutes of play: a dusk comes round in one outing.
  sky->gameMinutesPerSecond = 1.0f;
  sky->startHour = 10;
  GameObject* sun = GameObject::create("Sun", &root.transform());
  auto* light = sun->addComponent<Light>();
  light->shadowStrength = 0.6f;
  sky->sun = light;
}

}  // namespace dogsim::package_templates
