/*
 * Shows a text and starts a coroutine that hides the object again.
 */
#include "screens/timed_notice.h"

#include "platform/engine/game_object.h"
#include "platform/ui/text.h"

namespace dogsim {

void TimedNotice::Show(const std::string& text) {
  if (Text* label = getComponentInChildren<Text>(true); label != nullptr) label->setText(text);
  gameObject().setActive(true);
  if (hideRoutine_) stopRoutine(hideRoutine_);
  hideRoutine_ = startRoutine(HideLater());
}

Routine TimedNotice::HideLater() {
  co_await WaitForSeconds(seconds);
  // Forgets this routine as it finishes, so a later Show does not try to stop it.
  hideRoutine_ = {};
  gameObject().setActive(false);
}

}  // namespace dogsim
