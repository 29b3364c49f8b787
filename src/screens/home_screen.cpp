#include "screens/home_screen.h"

#include "screens/game_scene_ui.h"

namespace dogsim {

bool IsHomeScreenShown() {
  const GameSceneUI* home = GameSceneUI::main.get();
  return home != nullptr && home->isActiveAndEnabled();
}

}  // namespace dogsim
