/*
 * Turns a wire press into a plain explode-or-defuse call on the bomb and shows the countdown text
 * on the panel.
 */
#include "world/bomb_ui.h"

#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/ui/text.h"
#include "world/bomb_control.h"

namespace dogsim {

void BombUI::SelectLine(int number) {
  BombControl* bomb = BombSet.get();
  // An unset BombSet means a scene search on each press; the bomb found is not stored.
  if (bomb == nullptr) bomb = GameObject::findObjectOfType<BombControl>();
  if (bomb == nullptr) {
    Log::warning("[BombUI] no bomb for wire " + std::to_string(number));
    return;
  }
  bomb->SetBombState(number != BombControl::kDefusingWire);
}

void BombUI::SetTime(std::string_view text) {
  if (Text* label = TimeText.get()) label->setText("Time  " + std::string(text));
}

}  // namespace dogsim
