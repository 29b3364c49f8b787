#include "screens/fallback_panel.h"

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/ui/canvas.h"
#include "screens/panel_lookup.h"

namespace dogsim {

namespace {

void CallIfSet(const std::function<void()>& call) {
  if (call) call();
}

}  // namespace

GameObject* FallbackPanel::CreatePanel() {
  if (GameObject* existing = panel_.get()) return existing;
  GameObject* made = FindOrMake();
  if (made == nullptr) return nullptr;
  panel_ = made;
  if (recipe_.wire) recipe_.wire(*made);
  return made;
}

GameObject* FallbackPanel::FindOrMake() {
  if (GameObject* found = PanelLookup::FindInScene(recipe_.panelName)) {
    if (recipe_.bind) recipe_.bind(*found);
    return found;
  }
  Canvas* canvas = PanelLookup::FindMainCanvas();
  if (canvas == nullptr) {
    Log::warning("[" + recipe_.panelName + "] no canvas in the scene; the panel is not made");
    return nullptr;
  }
  const Template* source = recipe_.templatePath.empty() ? nullptr : Resources::Load(recipe_.templatePath);
  if (source != nullptr) {
    GameObject* copy = Resources::Instantiate(source, &canvas->transform());
    copy->setName(recipe_.panelName);
    if (recipe_.bind) recipe_.bind(*copy);
    return copy;
  }
  if (!recipe_.buildFallback) return nullptr;
  return recipe_.buildFallback(canvas->transform());
}

void FallbackPanel::OpenPanel() {
  CallIfSet(recipe_.overlayOpened);
  GameObject* made = CreatePanel();
  if (made != nullptr) made->setActive(true);
  isOpen_ = true;
  CallIfSet(recipe_.refresh);
  CallIfSet(recipe_.afterOpen);
}

void FallbackPanel::ClosePanel() {
  if (GameObject* made = panel_.get()) made->setActive(false);
  isOpen_ = false;
  CallIfSet(recipe_.overlayClosed);
  CallIfSet(recipe_.afterClose);
}

void FallbackPanel::TogglePanel() {
  if (isOpen_) {
    ClosePanel();
  } else {
    OpenPanel();
  }
}

}  // namespace dogsim
