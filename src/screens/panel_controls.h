#pragma once

#include <string>
#include <utility>

#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "screens/panel_lookup.h"

namespace dogsim::panel_controls {

/// The small writes screens make to controls that a scene may lack: each
/// does nothing when the control is missing.
inline void SetText(const Ref<Text>& text, std::string value) {
  if (Text* label = text.get()) label->setText(std::move(value));
}

inline void SetShown(GameObject* object, bool shown) {
  if (object != nullptr) object->setActive(shown);
}

inline void SetShown(const Ref<GameObject>& object, bool shown) { SetShown(object.get(), shown); }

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

/// An overlay panel's "CloseButton" and "Overlay" under `panel`; the panel's
/// own button stands for a missing overlay.
inline void BindCloseButtons(GameObject& panel, Ref<Button>& closeButton, Ref<Button>& overlayButton) {
  closeButton = PanelLookup::FindChild<Button>(&panel, "CloseButton");
  overlayButton = PanelLookup::FindChild<Button>(&panel, "Overlay");
  if (overlayButton == nullptr) overlayButton = panel.getComponent<Button>();
}

/// Both buttons close the panel.
template <typename Callback>
void OnCloseClicks(const Ref<Button>& closeButton, const Ref<Button>& overlayButton, Callback close) {
  OnClick(closeButton, close);
  OnClick(overlayButton, std::move(close));
}

}  // namespace dogsim::panel_controls
