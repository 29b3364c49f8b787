#include "platform/ui/button.h"

#include "platform/ui/ui_system.h"

namespace dogsim {

void Button::press() {
  if (!isInteractable()) return;
  if (UiSystem* ui = UiSystem::current()) ui->onButtonPressed().raise(*this);
  onClick_.raise();
}

void Button::onPointerClick(PointerEventData& /*data*/) { press(); }

}  // namespace dogsim
