#include "screens/home_screen.h"

#include "platform/engine/scene_manager.h"

namespace dogsim {

bool IsHomeScreenShown() { return SceneManager::activeSceneName() == "GameScene"; }

}  // namespace dogsim
