/*
 * Adds a click handler to its object's button at start; a click stays silent while no audio
 * manager exists.
 */
#include "screens/button_sound.h"

#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "screens/audio_manager.h"

namespace dogsim {

void ButtonSound::Start() {
  Button* button = getComponent<Button>();
  if (button == nullptr) return;
  button->onClick().add([] {
    if (AudioManager* player = AudioManager::main.get()) player->PlayButtonSound();
  });
}

}  // namespace dogsim
