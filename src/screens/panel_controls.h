#pragma once

#include <string>
#include <utility>

#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace dogsim::panel_controls {

/// The small writes screens make to controls that a scene may lack: each
/// does nothing when the control is missing.
inline void SetText(const Ref<Text>& text, std::string value) {
  if (Text* label = text.get()) label->setText(std::move(value));
}

inline void SetShown(GameObject* object, bool shown) {
  if (object != nullptr) object->setActive(shown);
}

inline void SetShown(const Ref<Button>& button, bool shown) {
  if (Button* target = button.get()) target->gameObject().setActive(shown);
}

inline void SetBar(const Ref<Slider>& slider, int maximum, int value) {
  if (Slider* bar = slider.get()) {
    bar->setMaxValue(static_cast<float>(maximum));
    bar->setValue(static_cast<float>(value));
  }
}

template <typename Callback>
void OnClick(const Ref<Button>& button, Callback callback) {
  if (Button* target = button.get()) target->onClick().add(std::move(callback));
}

}  // namespace dogsim::panel_controls
